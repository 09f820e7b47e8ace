/*
 * Runs the level editor's top bar and, at the end, the scene that hosts it. Choosing an episode or
 * level turns dropdown indices into a level id and puts a fresh MapData in MapData::main, which
 * the handlers here then edit in place. Loading, saving and making an episode are chains of server
 * requests in which each reply starts the next step, one request at a time. The busy flag spans a
 * whole chain, and failures meet in Fail, which ends it. The scene part hooks the level data code
 * up to the editor and ends a test play when the editor is shown again.
 */
#include "editor/MapToolTopMenu.h"

#include "editor/MapToolLevel.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolPanels.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "platform/Reachability.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/packets/EditorPackets.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "shell/GlobalSetting.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <fmt/core.h>

#include <charconv>

namespace velmora::vq::maptool {

REGISTER_COMPONENT(MapToolTopMenu);
REGISTER_COMPONENT(SceneMapTool);

namespace {

constexpr int kPerEpisode = MapData::LEVEL_NORMAL_COUNT_PER_EPISODE;
// Added to a level's entry by ResetLevelList and cut off again by its length after a save, so both
// places must use this one constant.
constexpr std::string_view kEmptyMark = " X";

// Accepts a text only if the number fills it completely: "120" gives 120, while "", "12a", " 5"
// and "+5" give none, as does a number too large for int. "-3" parses, so a caller that wants no
// negatives must test for them.
std::optional<int> ParseWhole(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

MapToolManager& Manager()
{
    return *MapToolManager::Instance();
}

// Creates an empty level when there is none, so callers get a valid reference without a check.
// Code that should do nothing without a level, such as Reset, tests MapData::main first. Don't
// hold the reference across ChangeLevel, which puts another object in MapData::main.
MapData& Level()
{
    if (!MapData::main)
        MapData::main = std::make_shared<MapData>();
    return *MapData::main;
}

// The answer arrives later through the popup's OK event, so the state may have changed by the time
// yes runs. If no popup can be created, yes runs at once, as if the user had agreed.
void AskYesNo(const std::string& title, const std::string& message, std::function<void()> yes)
{
    auto* const popup = PopupManager::Instance()->Create<PopupCommonYesNo>(PopupType::PopupCommonYesNo);
    if (!popup) {
        yes();
        return;
    }
    popup->SetOKEvent(std::move(yes));
    popup->Open(title, message, "", "");
}

} // namespace

void MapToolTopMenu::Describe(Fields<MapToolTopMenu>& f)
{
    f.Field("ButtonSaveMobile", &MapToolTopMenu::ButtonSaveMobile);
    f.Field("ButtonPlay", &MapToolTopMenu::ButtonPlay);
    f.Field("ButtonNewEpisode", &MapToolTopMenu::ButtonNewEpisode);
    f.Field("DropDownEpisode", &MapToolTopMenu::DropDownEpisode);
    f.Field("DropDownGameMode", &MapToolTopMenu::DropDownGameMode);
    f.Field("DropDownLevel", &MapToolTopMenu::DropDownLevel);
    f.Field("DropDownMoveCount", &MapToolTopMenu::DropDownMoveCount);
    f.Field("ImageCollectBlock", &MapToolTopMenu::ImageCollectBlock);
    f.Field("ObjCollectInfos", &MapToolTopMenu::ObjCollectInfos);
    f.Field("TextCollectCount", &MapToolTopMenu::TextCollectCount);
    f.Field("InputTextScore", &MapToolTopMenu::InputTextScore);
    f.Field("ModeSubMenuBonus", &MapToolTopMenu::ModeSubMenuBonus);
    f.Field("ModeSubMenuBringDown", &MapToolTopMenu::ModeSubMenuBringDown);
    f.Field("ModeSubMenuDigging", &MapToolTopMenu::ModeSubMenuDigging);
    f.Field("ModeSubMenuRescueVS", &MapToolTopMenu::ModeSubMenuRescueVS);
    f.Field("ModeSubMenuToffeeway", &MapToolTopMenu::ModeSubMenuToffeeway);
    f.Field("ObjScorePanel", &MapToolTopMenu::ObjScorePanel);
    f.Field("TextEditorLogPrev", &MapToolTopMenu::TextEditorLogPrev);
    f.Field("TextEditorLogLast", &MapToolTopMenu::TextEditorLogLast);
    f.Operation("OnSelectDropDownEpisode", &MapToolTopMenu::OnSelectDropDownEpisode);
    f.Operation("OnSelectDropDownLevel", &MapToolTopMenu::OnSelectDropDownLevel);
    f.Operation("OnSelectDropDownGameMode", &MapToolTopMenu::OnSelectDropDownGameMode);
    f.Operation("OnSelectDropDownMoveCount", &MapToolTopMenu::OnSelectDropDownMoveCount);
    f.Operation("OnPressButtonPrevLevel", &MapToolTopMenu::OnPressButtonPrevLevel);
    f.Operation("OnPressButtonNextLevel", &MapToolTopMenu::OnPressButtonNextLevel);
    f.Operation("OnEndEditScore0", &MapToolTopMenu::OnEndEditScore0);
    f.Operation("OnEndEditScore1", &MapToolTopMenu::OnEndEditScore1);
    f.Operation("OnEndEditScore2", &MapToolTopMenu::OnEndEditScore2);
    f.Operation("OnPressButtonSaveMobile", &MapToolTopMenu::OnPressButtonSaveMobile);
    f.Operation("OnPressButtonNewEpisode", &MapToolTopMenu::OnPressButtonNewEpisode);
    f.Operation("OnPressButtonGamePlay", &MapToolTopMenu::OnPressButtonGamePlay);
    f.Operation("ToggleScoreDetailPanel", &MapToolTopMenu::ToggleScoreDetailPanel);
}

void MapToolTopMenu::OnStart()
{
    // Must be filled before ShowModeSubMenu, which looks the panel up here. Two panels serve two
    // goals each: the bonus panel for BonusRoulette and BonusScore, the bring-down panel for
    // BringDown and CollectCracker.
    dicModeSubMenu = {{GoalTarget::RescueVS, ModeSubMenuRescueVS},       {GoalTarget::Toffeeway, ModeSubMenuToffeeway},
                      {GoalTarget::BringDown, ModeSubMenuBringDown},     {GoalTarget::BonusRoulette, ModeSubMenuBonus},
                      {GoalTarget::BonusScore, ModeSubMenuBonus},        {GoalTarget::Digging, ModeSubMenuDigging},
                      {GoalTarget::CollectCracker, ModeSubMenuBringDown}};
    ShowModeSubMenu(Level().target);
    InitUI();
    Reset();
    RefreshCollect();
    RefreshSaveAndPlayButtonInteractive();
}

// Fills the lists with entries that need no server data. The level names are placeholders until
// ResetLevelList replaces them with the ids of the chosen episode.
void MapToolTopMenu::InitUI()
{
    if (DropDownLevel) {
        std::vector<std::string> levels;
        for (int i = 1; i <= 50; ++i)
            levels.push_back(fmt::format("LEVEL {}", i));
        DropDownLevel->SetOptions(levels);
    }
    if (DropDownGameMode) {
        // This extra first entry shifts the list by one against GoalTarget: Reset shows target + 1
        // and OnSelectDropDownGameMode stores index - 1. Entry 0 therefore stands for the value
        // -1, and the order of kModeNames has to follow the enum.
        std::vector<std::string> modes{"NotAssign"};
        for (const std::string_view name : LevelFile::kModeNames)
            modes.emplace_back(name);
        DropDownGameMode->SetOptions(modes);
    }
    if (DropDownMoveCount) {
        std::vector<std::string> moves;
        for (int i = 1; i <= kMoveEntries; ++i)
            moves.push_back(fmt::format("{} MOVE", i));
        DropDownMoveCount->SetOptions(moves);
    }
    for (const Ref<GameObject>& info : ObjCollectInfos)
        if (info)
            info->SetActive(false);
    if (TextEditorLogPrev)
        TextEditorLogPrev->SetText("");
    if (TextEditorLogLast)
        TextEditorLogLast->SetText("");
}

// Lists at least one episode even when maxSize is 0. With 45 levels per episode, the second entry
// would read "2 (46~90)". It leaves no level selected, so the caller has to pick one afterwards,
// as RecvMapData does.
void MapToolTopMenu::ResetEpisodeList(int maxSize)
{
    if (DropDownEpisode) {
        std::vector<std::string> episodes;
        for (int k = 1; k <= std::max(maxSize, 1); ++k)
            episodes.push_back(fmt::format("{} ({}~{})", k, kPerEpisode * (k - 1) + 1, kPerEpisode * k));
        DropDownEpisode->SetOptions(episodes);
    }
    ResetLevelList(0, 1);
}

// Entry i stands for level startLevel + i. The mark goes to levels whose table row has game_mode
// -1; a level with no row at all gets no mark.
void MapToolTopMenu::ResetLevelList(int /*episode*/, int startLevel)
{
    if (DropDownLevel) {
        std::vector<std::string> levels;
        const MapData::LevelTable& table = MapData::dicServerGameData();
        for (int i = 0; i < kLevelEntries; ++i) {
            const int gid = startLevel + i;
            std::string entry = fmt::format("LEVEL {}", gid);
            if (const auto found = table.find(gid); found != table.end() && found->second.game_mode == -1)
                entry += kEmptyMark;
            levels.push_back(std::move(entry));
        }
        DropDownLevel->SetOptions(levels);
    }
    // Id 0 means that no level is chosen, which switches Save and Play off until ChangeLevel
    // brings in a level with its own id.
    Level().gid = 0;
    RefreshSaveAndPlayButtonInteractive();
}

// Both dropdowns count from 0 and ids from 1. With 45 levels per episode, entry 4 of the episode
// at index 2 is 4 + 2 * 45 + 1 = level 95.
int MapToolTopMenu::GidOfEntry(int index) const
{
    const int episode = DropDownEpisode ? DropDownEpisode->Value() : 0;
    return index + episode * kPerEpisode + 1;
}

// The level id is worked out from the episode dropdown's own value and not from index, so that
// dropdown must already show the episode when this is called from code.
void MapToolTopMenu::OnSelectDropDownEpisode(int index)
{
    ResetLevelList(index, index * kPerEpisode + 1);
    // Set without notification, because the direct call below loads the level; a notifying change
    // could load it a second time.
    if (DropDownLevel)
        DropDownLevel->SetValueWithoutNotify(0);
    OnSelectDropDownLevel(0);
}

// The two indices are stored in the manager so that RecvMapData can return to the same episode and
// level after the tables are loaded again.
void MapToolTopMenu::OnSelectDropDownLevel(int index)
{
    Manager().CurrentSelectLevelIndex = index;
    if (DropDownEpisode)
        Manager().CurrentSelectEpisodeIndex = DropDownEpisode->Value();
    ChangeLevel(GidOfEntry(index));
}

void MapToolTopMenu::OnPressButtonPrevLevel()
{
    // SetValue rather than SetValueWithoutNotify, since nothing here loads the level itself: that
    // is left to the dropdown's change handler.
    if (DropDownLevel && DropDownLevel->Value() > 0)
        DropDownLevel->SetValue(DropDownLevel->Value() - 1);
}

void MapToolTopMenu::OnPressButtonNextLevel()
{
    // Stops at the last entry of the list; it does not move on to the next episode.
    if (DropDownLevel && DropDownLevel->Value() + 1 < static_cast<int>(DropDownLevel->Options().size()))
        DropDownLevel->SetValue(DropDownLevel->Value() + 1);
}

// Makes a new MapData for the id, so edits to the level shown before are not carried over. The id
// is set once more after construction, so it holds whatever the constructor left there.
void MapToolTopMenu::ChangeLevel(int gid)
{
    MapData::main = std::make_shared<MapData>(gid);
    MapData::main->gid = gid;
    MapToolManager& manager = Manager();
    // Digging levels have their own form of the board list and also a scroll direction, so the
    // panel is filled according to the target of the level just made.
    if (manager.mainMenuMode) {
        if (MapData::main->target == GoalTarget::Digging) {
            manager.mainMenuMode->ResetSubLevelListDiggingMode(MapData::main->SubMapCount());
            manager.mainMenuMode->SetDiggingDirection(MapData::main->diggingScrollDirection);
        } else {
            manager.mainMenuMode->ResetSubLevelList(MapData::main->SubMapCount());
        }
    }
    manager.ChangeLevel();
    Reset();
    RefreshCollect();
    RefreshSaveAndPlayButtonInteractive();
}

void MapToolTopMenu::Reset()
{
    if (!MapData::main)
        return;
    // The controls are filled without notification, because their handlers write to the level. A
    // notifying change of the move dropdown, for example, would replace a count beyond the list
    // with the clamped one.
    if (DropDownGameMode)
        DropDownGameMode->SetValueWithoutNotify(static_cast<int>(Level().target) + 1);
    // A count beyond the list is shown as the last entry and kept as it is.
    if (DropDownMoveCount)
        DropDownMoveCount->SetValueWithoutNotify(std::clamp(Level().moveCount, 1, kMoveEntries) - 1);
    for (std::size_t i = 0; i < InputTextScore.size() && i < Level().scorePoint.size(); ++i)
        if (InputTextScore[i])
            InputTextScore[i]->SetTextWithoutNotify(std::to_string(Level().scorePoint[i]));
}

// A goal is shown only if its count is not 0 and its block has a sprite. A hidden goal keeps its
// old text and picture, which are set again before it is next shown.
void MapToolTopMenu::RefreshCollect()
{
    if (!MapData::main)
        return;
    for (std::size_t i = 0; i < ObjCollectInfos.size() && i < Level().collectBlocks.size(); ++i) {
        const MapDataCollectBlock& goal = Level().collectBlocks[i];
        const Sprite sprite = Manager().GetBlockSprite(goal.blockType);
        const bool shown = goal.count != 0 && sprite;
        if (ObjCollectInfos[i])
            ObjCollectInfos[i]->SetActive(shown);
        if (!shown)
            continue;
        if (i < TextCollectCount.size() && TextCollectCount[i])
            TextCollectCount[i]->SetText(std::to_string(goal.count));
        if (i < ImageCollectBlock.size() && ImageCollectBlock[i])
            ImageCollectBlock[i]->SetSprite(sprite);
    }
}

// Has to run after each change of target, id or loadFailed, since the buttons do not follow these
// by themselves. A new episode needs no chosen level, only loaded tables. The busy flag plays no
// part here; the press handlers test it.
void MapToolTopMenu::RefreshSaveAndPlayButtonInteractive()
{
    const bool usable = MapData::main && Level().target != GoalTarget::NotAssign && Level().gid != 0 && !loadFailed;
    if (ButtonSaveMobile)
        ButtonSaveMobile->SetInteractable(usable);
    if (ButtonPlay)
        ButtonPlay->SetInteractable(usable);
    if (ButtonNewEpisode)
        ButtonNewEpisode->SetInteractable(!loadFailed);
}

void MapToolTopMenu::OnSelectDropDownGameMode(int index)
{
    Level().target = static_cast<GoalTarget>(index - 1);
    ShowModeSubMenu(Level().target);
    // The panel of the new kind shows this level's values and boards.
    if (Manager().mainMenuMode)
        Manager().mainMenuMode->Reset();
    RefreshSaveAndPlayButtonInteractive();
}

// All panels are hidden before one is shown. Hiding the others one by one instead could switch off
// the right panel through its second entry, as some goals share a panel.
void MapToolTopMenu::ShowModeSubMenu(GoalTarget target)
{
    for (const auto& [kind, panel] : dicModeSubMenu)
        if (panel)
            panel->SetActive(false);
    const auto found = dicModeSubMenu.find(target);
    const bool shown = found != dicModeSubMenu.end() && found->second;
    if (shown)
        found->second->SetActive(true);
    // Existing() is asked first, so that without a manager the hint is skipped and Manager() is
    // not reached. The hint appears for goals without a panel, NotAssign among them.
    if (MapToolManager::Existing() && Manager().mainMenuMode && Manager().mainMenuMode->TextMode)
        Manager().mainMenuMode->TextMode->SetText(shown ? "" : "This goal mode has no values of its own.");
}

void MapToolTopMenu::ToggleScoreDetailPanel(bool show)
{
    if (ObjScorePanel)
        ObjScorePanel->SetActive(show);
}

void MapToolTopMenu::OnSelectDropDownMoveCount(int index)
{
    // Entry 0 is one move. Both counts are set, so the original count follows the edit too.
    Level().moveCount = Level().orgMoveCount = index + 1;
}

// Empty text returns early and leaves the field empty, so the user can clear it and type anew.
// Text such as "-5" or "abc" leaves the score alone, and the field shows the old score again.
void MapToolTopMenu::OnValueChangedInputScore(int index, const std::string& text)
{
    if (index < 0 || index >= static_cast<int>(Level().scorePoint.size()) || text.empty())
        return;
    // Text that is no number keeps the old score.
    if (const std::optional<int> value = ParseWhole(text); value && *value >= 0)
        Level().scorePoint[static_cast<std::size_t>(index)] = *value;
    else if (index < static_cast<int>(InputTextScore.size()) && InputTextScore[static_cast<std::size_t>(index)])
        InputTextScore[static_cast<std::size_t>(index)]->SetTextWithoutNotify(
            std::to_string(Level().scorePoint[static_cast<std::size_t>(index)]));
}

// Names the table set in save requests. Load requests pass IsLoadTypeA directly, so both follow
// the same switch.
std::string MapToolTopMenu::AbTestType() const
{
    return Manager().IsLoadTypeA ? "a" : "b";
}

bool MapToolTopMenu::Offline() const
{
    return Reachability::Status() == NetStatus::Offline;
}

void MapToolTopMenu::Log(const std::string& line)
{
    // The last line moves up before the new one replaces it, so the two fields hold the two latest
    // messages.
    if (TextEditorLogPrev && TextEditorLogLast)
        TextEditorLogPrev->SetText(TextEditorLogLast->GetText());
    if (TextEditorLogLast)
        TextEditorLogLast->SetText(line);
}

// The common end of a failed step: it releases busy, hides the loading screen and reports the
// message. A caller that fails to load tables must set loadFailed before calling, because the
// button state is worked out here at the end.
void MapToolTopMenu::Fail(const std::string& message)
{
    busy = false;
    // The new episode's flow edits the default level under the shown level's id: the shown level comes back.
    if (const int gid = std::exchange(levelBeforeNewEpisode, 0); gid > 0)
        ChangeLevel(gid);
    UIManager::Instance()->HideLoading();
    Log(message);
    Manager().SetMessageLog(message);
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, "Error", message);
    RefreshSaveAndPlayButtonInteractive();
}

// Asks for the game data first and for the boards once that has arrived. The busy flag stays set
// across both replies, until RecvMapData or Fail clears it.
void MapToolTopMenu::LoadTables()
{
    if (busy)
        return;
    busy = true;
    UIManager::Instance()->ShowLoading();
    if (Offline()) {
        loadFailed = true;
        Fail("Load game data error (Network)");
        return;
    }
    NetRequestLoadGameData::Request(Manager().IsLoadTypeA,
                                    {this, [this](const ResPacketLoadGameData* res) { RecvGameData(res); }});
}

void MapToolTopMenu::RecvGameData(const ResPacketLoadGameData* res)
{
    if (!res || Offline()) {
        loadFailed = true;
        Fail("Load game data error (Network)");
        return;
    }
    MapData::ReceiveServerGameData(res->game);
    NetRequestLoadMapData::Request(Manager().IsLoadTypeA,
                                   {this, [this](const ResPacketLoadMapData* reply) { RecvMapData(reply); }});
}

void MapToolTopMenu::RecvMapData(const ResPacketLoadMapData* res)
{
    if (!res) {
        loadFailed = true;
        Fail("Load map data error (Network)");
        return;
    }
    // Cleared only when the second table has arrived as well, so that half a load does not enable
    // saving.
    loadFailed = false;
    MapData::ReceiveServerMapData(res->map);
    MapToolManager& manager = Manager();
    const int episode = manager.CurrentSelectEpisodeIndex;
    const int level = manager.CurrentSelectLevelIndex;
    ResetEpisodeList(MapData::MaxEpisode);
    // The index counts from 0 and MaxEpisode is a count: with 3 episodes, index 3 is already past
    // the end and falls back to the first level of the first episode.
    if (episode >= MapData::MaxEpisode) {
        UIManager::Instance()->HideLoading();
        PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, "Error",
                                                  "해당 에피소드가 없어 1 에피소드로 이동합니다.");
        manager.CurrentSelectEpisodeIndex = manager.CurrentSelectLevelIndex = 0;
    } else {
        manager.CurrentSelectLevelIndex = level;
    }
    // Must come before OnSelectDropDownEpisode, because GidOfEntry reads the episode from this
    // dropdown.
    if (DropDownEpisode)
        DropDownEpisode->SetValueWithoutNotify(manager.CurrentSelectEpisodeIndex);
    // Copied because OnSelectDropDownEpisode selects level 0 and thereby overwrites the manager's
    // index. Level 0 needs no second selection below, as it is loaded by then.
    const int chosenLevel = manager.CurrentSelectLevelIndex;
    OnSelectDropDownEpisode(manager.CurrentSelectEpisodeIndex);
    if (DropDownLevel && chosenLevel != 0) {
        DropDownLevel->SetValueWithoutNotify(chosenLevel);
        OnSelectDropDownLevel(chosenLevel);
    }
    busy = false;
    UIManager::Instance()->HideLoading();
    Log(fmt::format("Set {} loaded: {} levels", AbTestType(), MapData::LevelCount()));
    RefreshSaveAndPlayButtonInteractive();
}

void MapToolTopMenu::OnPressButtonSaveMobile()
{
    if (busy)
        return;
    AskYesNo("Save", "[Mobile] Save ?", [this] { OnPopupSaveYes(); });
}

// Starts the save chain: the level's row, a clearing of its stored boards if needed, the boards
// one by one, then a reload of the row and the boards. The checks come before anything in the
// level is changed, and each of them reports its reason through Fail.
void MapToolTopMenu::OnPressButtonSave()
{
    if (busy)
        return;
    MapData& level = Level();
    if (loadFailed || level.gid <= 0) {
        Fail("The level tables are not loaded, so nothing can be saved");
        return;
    }
    if (level.target == GoalTarget::NotAssign) {
        Fail("Choose a goal mode before saving");
        return;
    }
    if (const std::optional<std::string> why = FindUnsavableCell(level)) {
        Fail(*why);
        return;
    }
    busy = true;
    UIManager::Instance()->ShowLoading();
    // Only Toffeeway and Digging keep several boards. This must come before the board count is
    // used below: if one board is left of three received, 1 < 3 makes the save clear the stored
    // boards first.
    if (level.SubMapCount() > 1 && level.target != GoalTarget::Toffeeway && level.target != GoalTarget::Digging)
        level.SetCurrentOneMap();
    // A new level is cleared first as well, so that a retry after a failure does not add its boards twice.
    clearAllMap = level.isNewLevel || level.SubMapCount() < level.receivedServerMapCount;
    // After a clearing the server holds none of these boards, so each counts as new until
    // RecvSaveMapData confirms it.
    if (clearAllMap)
        for (const auto& board : level.listBoardData)
            board->isNewMap = true;
    // The later steps of the chain use this id for their requests and for updating the tables, so
    // it stays fixed from here on.
    savingGid = level.gid;
    reqSaveMapIndex = 0;
    ReqPacketSaveGameData request{level};
    request.abtest_type = AbTestType();
    request.map_count = level.SubMapCount();
    request.type = MapData::dicServerGameData().contains(level.gid) ? "UP" : "IN";
    Log(fmt::format("Saving level {} of set {}", level.gid, request.abtest_type));
    if (Offline()) {
        Fail("Save game data error (Network)");
        return;
    }
    NetRequestSaveGameData::Request(std::move(request),
                                    {this, [this](const ResPacketSaveGameData* res) { RecvSaveGameData(res); }});
}

// The callback passes its reply pointer, which converts to bool: a null reply arrives here as
// false.
void MapToolTopMenu::RecvSaveGameData(bool ok)
{
    if (!ok || Offline()) {
        Fail("Save game data error (Network)");
        return;
    }
    if (!clearAllMap) {
        RequestSaveMapData(0);
        return;
    }
    // The first board is sent only from the reply to the clearing; sent earlier, it could be
    // removed along with the old boards.
    ReqPacketClearAllMapData clear{savingGid};
    clear.abtest_type = AbTestType();
    NetRequestSaveMapData::RequestClearAllMap(std::move(clear), {this, [this](const ResPacketSaveMapData* res) {
                                                                     if (!res || Offline())
                                                                         Fail("Save map data error (Network)");
                                                                     else
                                                                         RequestSaveMapData(0);
                                                                 }});
}

// The index must name an existing board. The first call passes 0, so the level needs at least one
// board; RecvSaveMapData checks the later ones against the count.
void MapToolTopMenu::RequestSaveMapData(int index)
{
    MapData& level = Level();
    reqSaveMapIndex = index;
    const MapBoardData& board = *level.listBoardData[static_cast<std::size_t>(index)];
    // The server numbers the boards of a new level itself; the others, cleared first or not, are boards 1 to n.
    const int mid = level.isNewLevel ? 0 : index + 1;
    ReqPacketSaveMapData request{savingGid, mid, level.target, board};
    request.abtest_type = AbTestType();
    NetRequestSaveMapData::Request(std::move(request),
                                   {this, [this](const ResPacketSaveMapData* res) { RecvSaveMapData(res); }});
}

// A reply is matched to its board only by reqSaveMapIndex, so the next board may be sent only
// after the reply to the previous one. With three boards, the indices 0, 1 and 2 are sent; then 3
// < 3 fails and the reload begins.
void MapToolTopMenu::RecvSaveMapData(bool ok)
{
    if (!ok || Offline()) {
        Fail(fmt::format("Save map data error (Network): board {}", reqSaveMapIndex + 1));
        return;
    }
    MapData& level = Level();
    level.listBoardData[static_cast<std::size_t>(reqSaveMapIndex)]->isNewMap = false;
    if (reqSaveMapIndex + 1 < level.SubMapCount()) {
        RequestSaveMapData(reqSaveMapIndex + 1);
        return;
    }
    NetRequestLoadGameData::Request(Manager().IsLoadTypeA, savingGid, {this, [this](const ResPacketLoadGameData* res) {
                                                                           RecvReloadCurrentGameData(res);
                                                                       }});
}

void MapToolTopMenu::RecvReloadCurrentGameData(const ResPacketLoadGameData* res)
{
    if (!res || res->game.empty()) {
        Fail("Reload game data error (Network)");
        return;
    }
    MapData& level = Level();
    // Not cleared sooner, because RequestSaveMapData sends board number 0 for as long as it is
    // set. If a step before this one fails, the flag stays set and the next save clears the stored
    // boards first.
    level.isNewLevel = false;
    clearAllMap = false;
    MapData::UpdateServerGameData(savingGid, res->game);
    // The next save compares its board count with this one, so it has to be what the server now
    // holds. The empty reply was turned away above, so front() has a row.
    level.receivedServerMapCount = res->game.front().map_count;
    NetRequestLoadMapData::Request(Manager().IsLoadTypeA, savingGid, {this, [this](const ResPacketLoadMapData* reply) {
                                                                          RecvReloadCurrentMapData(reply);
                                                                      }});
}

void MapToolTopMenu::RecvReloadCurrentMapData(const ResPacketLoadMapData* res)
{
    if (!res || res->map.empty()) {
        Fail("Reload map data error (Network)");
        return;
    }
    MapData::UpdateServerMapData(savingGid, res->map);
    busy = false;
    UIManager::Instance()->HideLoading();
    if (DropDownLevel) {
        std::vector<std::string> options = DropDownLevel->Options();
        const int shown = DropDownLevel->Value();
        // The saved level is no longer empty, so "LEVEL 7 X" becomes "LEVEL 7". The selection is
        // put back without notification, since selecting the level anew would load it again.
        if (shown >= 0 && shown < static_cast<int>(options.size()) && options[shown].ends_with(kEmptyMark)) {
            options[shown].resize(options[shown].size() - kEmptyMark.size());
            DropDownLevel->SetOptions(options);
            DropDownLevel->SetValueWithoutNotify(shown);
        }
    }
    Log(fmt::format("Level {} saved", savingGid));
    Manager().SetMessageLog("MapData Saved");
}

// The new ids are counted on from MaxEpisode, so no episode is made after a failed load of the
// tables.
void MapToolTopMenu::OnPressButtonNewEpisode()
{
    if (busy || loadFailed)
        return;
    AskYesNo("Really?", "Makes 45Level. Proces ?", [this] { OnPressNewEpisodeYes(); });
}

void MapToolTopMenu::OnPressNewEpisodeYes()
{
    // Tested again because the answer comes some time after the button was pressed, and another
    // chain may have started since.
    if (busy)
        return;
    busy = true;
    UIManager::Instance()->ShowLoading();
    newEpisodeSubLevelIndex = newEpisodeSubMapIndex = 0;
    // With 45 levels per episode and 3 episodes, the new one starts at 45 * 3 + 1 = 136 and ends
    // at 180.
    newEpisodeFirstGid = kPerEpisode * MapData::MaxEpisode + 1;
    // Read before MapDataReset touches the level. While it is above 0, Fail brings this level
    // back.
    levelBeforeNewEpisode = Level().gid;
    Manager().MapDataReset();
    SendNewEpisode();
}

// Each call sends one request, and its reply raises a counter and calls this again. First come the
// rows of all the new levels, then one board for each, so 45 levels take 90 requests. The counters
// alone tell how far the chain is.
void MapToolTopMenu::SendNewEpisode()
{
    if (Offline()) {
        Fail("New episode error (Network)");
        return;
    }
    if (newEpisodeSubLevelIndex < kPerEpisode) {
        MapData empty;
        empty.target = GoalTarget::NotAssign;
        empty.gid = newEpisodeFirstGid + newEpisodeSubLevelIndex;
        ReqPacketSaveGameData request{empty};
        request.abtest_type = AbTestType();
        request.type = "IN";
        request.map_count = 0;
        NetRequestSaveGameData::Request(std::move(request), {this, [this](const ResPacketSaveGameData* res) {
                                                                 if (!res) {
                                                                     Fail("New episode error (Network)");
                                                                     return;
                                                                 }
                                                                 ++newEpisodeSubLevelIndex;
                                                                 SendNewEpisode();
                                                             }});
        return;
    }
    if (newEpisodeSubMapIndex < kPerEpisode) {
        // Each new level gets the same board, the current one of the level that MapDataReset
        // prepared. Board number 0 leaves the numbering to the server, as for a new level in
        // RequestSaveMapData.
        ReqPacketSaveMapData request{newEpisodeFirstGid + newEpisodeSubMapIndex, 0, GoalTarget::NotAssign,
                                     *Level().CurrentMapBoardData()};
        request.abtest_type = AbTestType();
        NetRequestSaveMapData::Request(std::move(request), {this, [this](const ResPacketSaveMapData* res) {
                                                                if (!res) {
                                                                    Fail("New episode error (Network)");
                                                                    return;
                                                                }
                                                                ++newEpisodeSubMapIndex;
                                                                SendNewEpisode();
                                                            }});
        return;
    }
    // LoadTables returns at once while busy is set, so it has to be cleared first. The remembered
    // level is dropped too; otherwise a failure of that load would make Fail switch back to it.
    busy = false;
    levelBeforeNewEpisode = 0;
    UIManager::Instance()->HideLoading();
    Log(fmt::format("Levels {} to {} made", newEpisodeFirstGid, newEpisodeFirstGid + kPerEpisode - 1));
    LoadTables();
}

// Only Toffeeway is checked: each of its boards needs at least one cell with a rockCandyTile level
// above 0. Both loops stop at the first such cell, and the first board without one blocks the play
// and shows the popup.
bool MapToolTopMenu::CheckTestPlay()
{
    const MapData& level = Level();
    if (level.target != GoalTarget::Toffeeway)
        return true;
    for (const auto& board : level.listBoardData) {
        bool hasBackTile = false;
        for (int x = 0; x < board->width && !hasBackTile; ++x)
            for (int y = 0; y < board->height && !hasBackTile; ++y)
                hasBackTile = board->rockCandyTile(x, y) > 0;
        if (!hasBackTile) {
            PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, "Error", "0 BackTile");
            return false;
        }
    }
    return true;
}

void MapToolTopMenu::OnPressButtonGamePlay()
{
    SoundSFX::Play(SFXIndex::ButtonClick);
    if (busy || !CheckTestPlay())
        return;
    ServerDataTable::Instance()->Is2x2UsedAbled = IsOneColor;
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = IsOneColor;
    // Must come before the scene change. Its counterpart is EndTestGamePlay, which
    // SceneMapTool::OnSceneShow calls on the way back.
    Manager().InitTestGamePlay();
    SceneControlManager::Instance()->LoadScene(SceneType::Game, SceneChangeEffect::Color);
}

void SceneMapTool::Describe(Fields<SceneMapTool>& f)
{
    f.Base<SceneClass>();
}

void SceneMapTool::OnCreate()
{
    SceneClass::OnCreate();
    if (!MapData::main)
        MapData::main = std::make_shared<MapData>();
    // The level data code reaches the editor through these hooks. They capture nothing, so they do
    // not depend on this scene object's lifetime, and those that need the scene control or the top
    // menu check that it exists.
    LevelDataSeams& seams = LevelDataSeams::Instance();
    seams.isEditorScene = [] {
        return SceneControlManager::Existing() &&
               SceneControlManager::Existing()->CurrentSceneType == SceneType::MapTool;
    };
    seams.showInfoPopup = [](const std::string& title, const std::string& text) {
        PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, title, text);
    };
    seams.changeEditorLevel = [](int gid) {
        if (MapToolManager* const manager = MapToolManager::Existing(); manager && manager->topMenu)
            manager->topMenu->ChangeLevel(gid);
    };
}

void SceneMapTool::OnStart()
{
    // The editor may be the first scene of the run, with nobody before it to read the build's settings.
    Time::SetTargetFrameRate(GlobalSetting::FPS);
    GlobalSetting::LoadConfigData();
    SceneControlManager::Instance()->SetFirstMapToolSet(this);
    MapToolManager* const manager = MapToolManager::Instance();
    if (manager->topMenu)
        manager->topMenu->RefreshSaveAndPlayButtonInteractive();
    UIManager::Instance()->HideLoading();
}

Routine SceneMapTool::OnSceneShow()
{
    // Back from a test play: the game scene is gone, and the edited level returns as it was.
    if (MapToolManager* const manager = MapToolManager::Existing(); manager && manager->IsTestPlaying())
        manager->EndTestGamePlay();
    // The base class's step runs last, so the edited level is already back in place when it
    // starts.
    co_await SceneClass::OnSceneShow();
}

} // namespace velmora::vq::maptool
