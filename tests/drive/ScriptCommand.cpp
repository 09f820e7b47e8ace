/*
 * Adds the "script" subcommand, which plays a script as one or more lives of the game, parted by
 * "restart" lines. Play reads all steps first, then prepares the data folder, the optional server
 * and the merged settings, and hands each stretch of steps to PlayOneLife through InFreshProcess.
 * The lives share the data folder and settings file, while the date travels from one to the next
 * as the returned string.
 */
#include "app/CommandLine.h"
#include "drive/Commands.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "drive/ScriptServer.h"
#include "drive/Steps.h"
#include "drive/TemporaryFolder.h"
#include "engine/core/Clock.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// Play takes this by value and fills in its own copy: the data folder, the settings file and,
// after each life, the date.
struct ScriptRun {
    std::filesystem::path file;
    ApplicationOptions options = DrivenGame::DefaultOptions();
    std::string date{DrivenGame::kFirstDate};
    bool offline = false;
    // A content folder to serve, as the development server does, for the game server.
    std::filesystem::path served;
    // Settings keys given on the command line, as KEY=VALUE, over those of the settings file.
    std::vector<std::string> sets;
};

// A value that reads as JSON (true, 3, "x") is taken so, any other as a string.
nlohmann::json SettingValue(const std::string& text)
{
    // With exceptions off, text that is no JSON comes back discarded instead of throwing. So "3"
    // becomes a number and "absent" stays a string.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? nlohmann::json(text) : value;
}

nlohmann::json ReadSettingsFile(const std::filesystem::path& file)
{
    std::ifstream stream{file};
    if (!stream)
        throw std::runtime_error(file.string() + " cannot be read");
    nlohmann::json settings = nlohmann::json::parse(stream, nullptr, false);
    // A discarded parse is no object either, so this refuses broken JSON as well as a valid array.
    // Play sets keys by name, which needs an object.
    if (!settings.is_object())
        throw std::runtime_error(file.string() + " is not a JSON object");
    return settings;
}

bool IsRestart(const ScriptLine& line)
{
    return line.words.size() == 1 && line.words.front() == "restart";
}

// Runs the game once, from start to quit, and gives the date at its end.
std::string PlayOneLife(const ScriptRun& run, std::span<const ScriptLine> lines)
{
    DrivenGame game{run.options, run.date};
    for (const ScriptLine& line : lines) {
        try {
            RunStep({game, run.file.parent_path(), run.options.seed}, line.words);
        } catch (const std::exception& error) {
            // Taken while the game still exists, and put in the working directory: "menu.script"
            // leaves "menu-failed.png".
            const auto picture = std::filesystem::absolute(run.file.stem().string() + "-failed.png");
            const std::string note = Display::SaveScreenshot(picture) ? "\n  see " + picture.string() : "";
            throw std::runtime_error(fmt::format("{}\n  {}{}", line.source, error.what(), note));
        }
    }
    game.Quit();
    return Clock::UtcNow().ToString();
}

void Play(ScriptRun run)
{
    const std::vector<ScriptLine> lines = ReadScript(run.file);
    // Declared outside the loop over lives, so what one life saves is there for the next. It also
    // holds the merged settings when the data folder was given by option.
    const TemporaryFolder saves;
    if (run.options.platform.dataDir.empty())
        run.options.platform.dataDir = saves.Path();

    // The server's process outlives every life of the game.
    std::optional<ScriptServer> server;
    if (!run.served.empty())
        server.emplace(run.served);
    if (run.offline || server || !run.sets.empty()) {
        nlohmann::json settings = run.options.platform.settingsFile.empty()
                                      ? nlohmann::json::object()
                                      : ReadSettingsFile(run.options.platform.settingsFile);
        for (const std::string& set : run.sets) {
            // Only the first "=" divides, so "a=b=c" sets a to "b=c". The key is taken whole, not
            // as a path into nested objects.
            const std::size_t equals = set.find('=');
            if (equals == std::string::npos || equals == 0)
                throw std::runtime_error(fmt::format("--set {} is not KEY=VALUE", set));
            settings[set.substr(0, equals)] = SettingValue(set.substr(equals + 1));
        }
        // Written after the --set values, so the flag and the server's address win over them.
        if (run.offline)
            settings["offline"] = true;
        if (server)
            settings["gameServerHost"] = server->Host();
        const std::filesystem::path file = saves.Path() / "settings.json";
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // game reads it. The settings file that was given is left unchanged.
        std::ofstream{file} << settings.dump();
        run.options.platform.settingsFile = file;
    }

    // The steps A, restart, B make two lives, A and then B. A script without steps still plays one
    // empty life, and a "restart" at the end adds one.
    for (auto first = lines.begin();;) {
        const auto last = std::find_if(first, lines.end(), IsRestart);
        const std::optional<std::string> date = InFreshProcess([&] { return PlayOneLife(run, {first, last}); });
        if (!date)
            throw std::runtime_error(fmt::format("{} failed with seed {}", run.file.string(), run.options.seed));
        if (last == lines.end())
            return;
        run.date = *date;
        first = last + 1;
    }
}

} // namespace

void AddScriptCommand(CLI::App& program)
{
    // The callback runs during parsing, after this function has returned. The options write into
    // this object, and the callback's copy of the pointer keeps it alive.
    const auto run = std::make_shared<ScriptRun>();
    CLI::App& command = *program.add_subcommand("script", "Plays a script, one step a line");
    command.add_option("FILE", run->file)->required()->check(CLI::ExistingFile);
    AddPlatformOptions(command, run->options.platform);
    command.add_option("--seed", run->options.seed, "The seed of all chance")->capture_default_str();
    CLI::Option* const offline = command.add_flag("--offline", run->offline, "Forces the game offline");
    command
        .add_option("--server", run->served,
                    "Serves a copy of this content folder on loopback as the game server, and records what it is sent")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    command.add_option("--set", run->sets, "Gives a settings key a value, as in the settings file: --set store=absent")
        ->option_text("KEY=VALUE");
    // Both options must exist by now, since they are looked up by name. --set is not excluded, so
    // it can be laid over a given file.
    command.get_option("--settings")->excludes(offline)->excludes("--server");
    command.footer(DescribeSteps());
    command.callback([run] { Play(*run); });
}
