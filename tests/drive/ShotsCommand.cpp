#include "drive/Commands.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "drive/ShotList.h"
#include "engine/resources/Templates.h"
#include "leveldata/MapData.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/Popup.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupManager.h"
#include "popups/shops/PopupInGameItemStoreNew.h"
#include "services/store/IAPManager.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace {

// Long enough for whatever slides or pops in to have come to rest.
constexpr float kSettleSeconds = 2.f;
// Long enough for the first scene to have loaded the title over itself.
constexpr float kStartSeconds = 1.f;

// The lobby's room, bare, under the windows.
constexpr std::string_view kRoom = R"({"name": "Room", "children": [
    {"name": "Camera", "components": {"Camera": {"main": true, "backgroundColor": "#FAD2A6"}}},
    {"name": "Picture", "components": {"SpriteRenderer": {"sprite": "lobby/room", "drawMode": "Cover",
        "sortingLayer": "Background"}}}]})";

struct ShotsRun {
    std::filesystem::path folder;
    ApplicationOptions options = DrivenGame::DefaultOptions();
};

// Only the first scene stays, for its window manager; the room takes the title's place, and the window opens as the
// game opens it, over its blocker.
void OpenAlone(DrivenGame& game, PopupType type)
{
    game.RunSeconds(kStartSeconds);
    std::vector<Ref<GameObject>> loaded;
    for (Transform* const root : GameObject::Roots())
        if (root->GetObject().Name() != "FirstLoad")
            loaded.emplace_back(root->GetObject());
    for (const Ref<GameObject>& root : loaded)
        DestroyNow(root);
    (void)Templates::Build(nlohmann::json::parse(kRoom), "Room");
    // The store's prices, as the lobby has them.
    (void)IAPManager::Instance();
    game.RunFrame();
    PopupManager* const manager = PopupManager::Instance();
    Popup* const window = manager ? manager->Create(type) : nullptr;
    if (!window)
        throw std::runtime_error("the window cannot be made");
    // Those that their openers fill, filled as they do: the player's next level, and the first booster.
    if (auto* const start = dynamic_cast<PopupGameStart*>(window)) {
        const int level = PlayerDataManager::Instance()->CurrentLevelNo;
        MapData::main = std::make_shared<MapData>(level);
        start->Open(level);
    } else if (auto* const store = dynamic_cast<PopupInGameItemStoreNew*>(window)) {
        store->Open(Booster::BoosterType::Hammer);
    } else {
        window->BaseOpen();
    }
}

std::string Take(const Shot& shot, ShotsRun run)
{
    run.options.scene = shot.scene;
    DrivenGame game{run.options, shot.date.empty() ? DrivenGame::kFirstDate : std::string_view{shot.date}};
    if (shot.window)
        OpenAlone(game, *shot.window);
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
    CLI::App& command = *program.add_subcommand(
        "shots",
        "Saves a picture of everything that the player can see: each scene, and each window alone over a room");
    command.add_option("DIR", run->folder)->required();
    command.add_option("--language", run->options.platform.language, "The language, such as de")->type_name("CODE");
    command.callback([run] { TakeAll(*run); });
}
