#include "app/CommandLine.h"
#include "drive/Commands.h"
#include "engine/resources/Templates.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv)
try {
    CLI::App program{"Runs Plum Vista on a virtual clock and works it through pointer and keys.", "plumvista-drive"};
    program.require_subcommand(1);
    // Each play and measurement runs in a copy of this process. The first question about the templates parses them,
    // so that every copy finds them parsed already.
    (void)Templates::Has("");
    AddScriptCommand(program);
    AddShotsCommand(program);
    AddPlayCommand(program);
    AddBenchCommand(program);
    AddSoakCommand(program);
    return ParseCommandLine(program, argc, argv).value_or(EXIT_SUCCESS);
} catch (const std::exception& error) {
    fmt::print(stderr, "plumvista-drive: {}\n", error.what());
    return EXIT_FAILURE;
}
