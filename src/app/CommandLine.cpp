/*
 * Binds the shared options to a PlatformOptions and turns the outcome of a parse into either a
 * go-ahead or an exit status.
 */
#include "app/CommandLine.h"

#include "platform/Platform.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

void AddPlatformOptions(CLI::App& command, PlatformOptions& options)
{
    // The parser keeps references to these fields and fills them during the parse, so `options`
    // must still be alive then.
    command.add_option("--data-dir", options.dataDir, "Where saves and caches are kept")->type_name("DIR");
    command.add_option("--settings", options.settingsFile, "A settings file in JSON")->type_name("FILE");
    command.add_option("--language", options.language, "The language, such as en, de or pt_BR")->type_name("CODE");
}

std::optional<int> ParseCommandLine(CLI::App& program, int argc, const char* const* argv)
{
    try {
        program.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& help) {
        // CLI::Success derives from CLI::ParseError, so its handler has to come first.
        return program.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", program.get_name(), error.what());
        return 2;
    }
}
