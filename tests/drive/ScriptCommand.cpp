#include "app/CommandLine.h"
#include "drive/Commands.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "drive/Steps.h"
#include "drive/TemporaryFolder.h"
#include "engine/core/Clock.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace {

struct ScriptRun {
    std::filesystem::path file;
    ApplicationOptions options = DrivenGame::DefaultOptions();
    std::string date{DrivenGame::kFirstDate};
};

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
            RunStep({game, run.file.parent_path()}, line.words);
        } catch (const std::exception& error) {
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
    const TemporaryFolder saves;
    if (run.options.platform.dataDir.empty())
        run.options.platform.dataDir = saves.Path();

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
    const auto run = std::make_shared<ScriptRun>();
    CLI::App& command = *program.add_subcommand("script", "Plays a script, one step a line");
    command.add_option("FILE", run->file)->required()->check(CLI::ExistingFile);
    AddPlatformOptions(command, run->options.platform);
    command.add_option("--seed", run->options.seed, "The seed of all chance")->capture_default_str();
    command.footer(DescribeSteps());
    command.callback([run] { Play(*run); });
}
