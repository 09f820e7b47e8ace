#include "drive/Commands.h"
#include "drive/DrivenGame.h"
#include "drive/FreshProcess.h"
#include "drive/ShotList.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scenes.h"
#include "leveldata/MapData.h"
#include "meta/build/EpisodeShows.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/Popup.h"
#include "popups/PopupCommon.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupManager.h"
#include "popups/episode/PopupDialog.h"
#include "popups/season/PopupEventEpisodeInfo.h"
#include "popups/season/PopupSeasonEventPackageShop.h"
#include "popups/shops/PopupInGameItemStoreNew.h"
#include "popups/shops/PopupRewardItems.h"
#include "services/store/IAPManager.h"
#include "shell/localization/LocalizingStringManager.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace {

// Long enough for whatever slides or pops in to have come to rest.
constexpr float kSettleSeconds = 2.f;
// Long enough for a story line to have been typed out.
constexpr float kStorySeconds = 5.f;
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

// Those that their openers fill, filled as they do when a player first meets them: the player's next level with its
// goals, the first booster, the first tutorial card, the first story line of the first room with its speakers, the
// game's own messages, and the rewards of the first room. Returns how much longer than others it takes to come to rest.
float Fill(Popup& window)
{
    const LocalizingStringManager& words = *LocalizingStringManager::Instance();
    const int level = PlayerDataManager::Instance()->CurrentLevelNo;
    MapData::main = std::make_shared<MapData>(level);
    if (auto* const start = dynamic_cast<PopupGameStart*>(&window)) {
        start->Open(level);
    } else if (auto* const store = dynamic_cast<PopupInGameItemStoreNew*>(&window)) {
        store->Open(Booster::BoosterType::Hammer);
    } else if (auto* const card = dynamic_cast<PopupLiteTutorial*>(&window)) {
        card->Open(0);
    } else if (auto* const story = dynamic_cast<KXBuildUp::PopupDialog*>(&window)) {
        std::vector<PacketDataSpecDialog> lines;
        for (const PacketDataSpecDialog& row : ServerDataTable::Instance()->m_listTableEpisodeDialog)
            if (row.episode == 1 && (lines.empty() || row.object_idx == lines.front().object_idx))
                lines.push_back(row);
        if (lines.empty())
            throw std::runtime_error("the first room has no story");
        story->SetBlocking(false, false);
        story->Open(std::move(lines));
        // The bars come in, then the speaker's line is typed.
        return kStorySeconds;
    } else if (auto* const ask = dynamic_cast<PopupCommonYesNo*>(&window)) {
        ask->Open(words.GetLangValue("EVENT_SPECIAL_PACK_CLOSE_POP_UP_TITLE"),
                  words.GetLangValue("EVENT_SPECIAL_PACK_CLOSE_POP_UP_DESC"), words.GetLangValue("BUTTON_CLOSE"),
                  words.GetLangValue("BUTTON_SPECIAL_PACK_RETURN"));
    } else if (auto* const message = dynamic_cast<PopupCommon*>(&window)) {
        // The news of new rooms, as the game's data loader gives it.
        message->Open("News", "New episodes have been updated.", {});
    } else if (auto* const reward = dynamic_cast<PopupRewardItems*>(&window)) {
        reward->Open(KXBuildUp::AnimateEpisodeEnding::Rewards(1));
    } else if (auto* const packs = dynamic_cast<PopupSeasonEventPackageShop*>(&window)) {
        packs->Open();
    } else if (auto* const notice = dynamic_cast<PopupEventEpisodeInfo*>(&window)) {
        // The event room that opens next, started as the lobby starts it, with its clock running; the room that the
        // player was in, for the notice of its end.
        PlayerDataManager& player = *PlayerDataManager::Instance();
        if (window.popupType == PopupType::PopupEventEpisodeInfoEnter) {
            player.CurrentEventEpisodeNo = KXBuildUp::BuildUpManager::NextEventEpisodeNo();
            player.StartEventEpisode();
        }
        const int room = player.CurrentEventEpisodeNo;
        notice->Open(room != 0 ? room : KXBuildUp::BuildUpManager::NextEventEpisodeNo());
    } else if (window.popupType == PopupType::PopupSpecialOffer) {
        // The lobby starts the first offer's clock as it opens it.
        PlayerDataManager& player = *PlayerDataManager::Instance();
        if (!player.specialOfferSaveDatas.empty())
            player.specialOfferSaveDatas.front().Start();
        window.BaseOpen();
    } else if (window.popupType == PopupType::PopupStarterPack) {
        PlayerDataManager::Instance()->StartStarterPack();
        window.BaseOpen();
    } else {
        window.BaseOpen();
    }
    return 0.f;
}

// The first scene stays, for its window manager; the room takes the title's place, and the window opens as the
// game opens it, over its blocker.
float OpenAlone(DrivenGame& game, PopupType type)
{
    game.RunSeconds(kStartSeconds);
    // The title and whatever it opened go; the managers that the game made for itself stay, with the player's data and
    // the tables that they have read.
    std::vector<Ref<GameObject>> loaded;
    for (Transform* const root : GameObject::Roots()) {
        const std::string& name = root->GetObject().Name();
        if (name != "FirstLoad" && (Scenes::Exists(name) || name == "SimulatedSignInDialog"))
            loaded.emplace_back(root->GetObject());
    }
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
    return Fill(*window);
}

std::string Take(const Shot& shot, ShotsRun run)
{
    run.options.scene = shot.scene;
    DrivenGame game{run.options, shot.date.empty() ? DrivenGame::kFirstDate : std::string_view{shot.date}};
    const float longer = shot.window ? OpenAlone(game, *shot.window) : 0.f;
    game.RunSeconds(kSettleSeconds + longer);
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
