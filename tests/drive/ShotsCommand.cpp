#include "drive/Commands.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "engine/scene/Scenes.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace {

// Long enough for whatever slides or pops in to have come to rest.
constexpr float kSettleSeconds = 2.f;

// One picture, and what brings a newly started game to its subject.
struct Shot {
    std::string name;
    std::string scene;
    std::function<void(DrivenGame&)> arrange;
};

struct ShotsRun {
    std::filesystem::path folder;
    ApplicationOptions options = DrivenGame::DefaultOptions();
};

std::vector<Shot> AllShots()
{
    std::vector<Shot> shots;
    for (const std::string& scene : Scenes::Names())
        shots.push_back({"scene-" + scene, scene, {}});
    return shots;
}

std::string Take(const Shot& shot, ShotsRun run)
{
    run.options.scene = shot.scene;
    DrivenGame game{run.options, DrivenGame::kFirstDate};
    if (shot.arrange)
        shot.arrange(game);
    game.RunSeconds(kSettleSeconds);
    const std::filesystem::path file = run.folder / (shot.name + ".png");
    game.SaveScreenshot(file);
    game.Quit();
    return file;
}

void TakeAll(const ShotsRun& run)
{
    const std::vector<Shot> shots = AllShots();
    if (shots.empty())
        throw std::runtime_error("The game's content is missing");
    std::string failed;
    for (const Shot& shot : shots) {
        if (const std::optional<std::string> file = InFreshProcess([&] { return Take(shot, run); }))
            fmt::print("{}\n", *file);
        else
            failed += " " + shot.name;
    }
    if (!failed.empty())
        throw std::runtime_error("These pictures failed:" + failed);
}

} // namespace

void AddShotsCommand(CLI::App& program)
{
    const auto run = std::make_shared<ShotsRun>();
    CLI::App& command = *program.add_subcommand("shots", "Saves a picture of everything that the player can see");
    command.add_option("DIR", run->folder)->required();
    command.add_option("--language", run->options.platform.language, "The language, such as de")->type_name("CODE");
    command.callback([run] { TakeAll(*run); });
}
