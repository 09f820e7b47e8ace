/*
 * Brings up the real game scene on a level written as text, and gives tests the means to press
 * booster buttons, touch cells and read the outcome. The constructor puts clock, stored data,
 * hooks and random draws into a known state. Start then turns the level into JSON, reads it back
 * as a level file, makes it MapData::main and only then loads the scene, whose start hook picks it
 * up from there. The cell and chip helpers need that scene, so they work only after Start.
 */
#include "ingame/boosters/BoosterFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "ingame/boosters/ButtonBooster.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUIOrientationVariable.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "match/MatchSeams.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/ui/UIManager.h"
#include "support/LevelSettling.h"

#include <algorithm>

BoosterFixture::BoosterFixture()
{
    // The fixed clock and the emptied stores come before the player data is asked for, so that
    // nothing from an earlier test is read into it.
    Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
    Preferences::Plain().DeleteAll();
    Preferences::Obscured().DeleteAll();
    PlayerDataSeams::Instance() = {};
    LevelDataSeams::Instance() = {};
    IngameSettings::Instance() = {};
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
    PlayerDataManager::Instance();
    RunFrames(1);
    ServerDataTable& options = *ServerDataTable::Instance();
    options.IsSpecialIlexColorAbled = false;
    options.DynamicBalancingOnOff = false;
    // A fixed seed makes the random draws of a test repeat from run to run.
    Random::SeedAll(1);
    // Reads MapData::main when the level starts, not now, so Start can set a new map for every
    // load.
    MatchSeams::startLevel = [](GameMain& started) { started.StartProto(MapData::main); };
}

BoosterFixture::~BoosterFixture()
{
    MatchSeams::startLevel = {};
    PlayerDataSeams::Instance() = {};
    MapData::main = std::make_shared<MapData>();
    Clock::UseReal();
}

// Builds the level file text. Short boards are filled up with "0" cells above and to the right, so
// the given rows lie at the bottom left and the last one is y = 0.
std::string BoosterFixture::LevelText(const Level& level)
{
    std::string text = R"({"mode": ")" + level.mode + R"(", "moves": )" + std::to_string(level.moves) +
                       R"(, "goals": )" + level.goals + R"(, "stars": [100, 200, 300], "boards": [{)" +
                       R"("colours": [25, 25, 25, 25, 0, 0], "rows": [)";
    const int empty = MapData::MaxHeight - static_cast<int>(level.rows.size());
    for (int i = 0; i < MapData::MaxHeight; ++i) {
        std::string row = i < empty ? "0" : level.rows[static_cast<std::size_t>(i - empty)];
        // Cells are counted by their spaces: "N1 N2 N3 N4 N1 N2" has five, so it is six cells long
        // and gets six more, while a lone "0" gets eleven.
        for (int cells = static_cast<int>(std::ranges::count(row, ' ')) + 1; cells < 12; ++cells)
            row += " 0";
        text += (i ? ", \"" : "\"") + row + "\"";
    }
    return text + "]}]}";
}

void BoosterFixture::Start(const Level& text)
{
    const LevelRecords records = LevelFile::Read(LevelText(text), 1, MapData::TYPE_B_MAX_WIDTH);
    auto made = std::make_shared<MapData>(records.level);
    for (const PacketGameMapData& map : records.maps)
        made->listBoardData.push_back(std::make_shared<MapBoardData>(map));
    // Must be set before the scene loads, because the start hook plays whatever map stands here.
    MapData::main = made;
    // One level at a time: the scene of an earlier start goes first.
    if (scene) {
        Destroy(Ref<Entity>{*scene});
        // The frame lets the old scene go before the new one is loaded.
        RunFrames(1);
    }
    scene = Scenes::LoadNow("Game");
    RunFrames(2);
    level = GameMain::main;
    RunUntilLevelBegins(*level);
    Settle();
}

void BoosterFixture::Settle(float limitSeconds)
{
    SettleLevel(*level, limitSeconds);
}

Booster& BoosterFixture::BarBooster(Booster::BoosterType type) const
{
    return *BarButton(type).booster;
}

ButtonBooster& BoosterFixture::BarButton(Booster::BoosterType type) const
{
    const CPanelGameUI* const display = CPanelGameUI::Instance();
    // Buttons without a booster are skipped, so the reference that BarBooster takes from the
    // result is valid. An unknown kind throws instead of giving null.
    if (display && display->varPortrait)
        for (const Ref<ButtonBooster>& button : display->varPortrait->boosterUI)
            if (button && button->boosterType == type && button->booster)
                return *button;
    throw std::runtime_error("no bar button for booster " + std::to_string(static_cast<int>(type)));
}

void BoosterFixture::PressButton(Booster::BoosterType type)
{
    BarButton(type).UseBoosterInterface();
    RunFrames(1);
}

void BoosterFixture::Touch(int x, int y)
{
    const Vector2 at = Camera::Main()->WorldToScreenPoint(Cell(x, y).GetTransform().Position()).XY();
    // Move and press share a frame and the release gets the next one, so the game sees the button
    // held down in between.
    Input::QueueMouseMove(at);
    Input::QueueMouseButton(MouseButton::Left, true);
    RunFrames(1);
    Input::QueueMouseButton(MouseButton::Left, false);
    RunFrames(1);
}

void BoosterFixture::SetOwned(Booster::BoosterType type, int count)
{
    PlayerDataManager::Instance()->BoosterCount.at(static_cast<std::size_t>(type)) = count;
    // Saved as well, so that the stored count agrees with the one in memory.
    PlayerDataManager::Instance()->SaveBoosterData();
}

int BoosterFixture::Owned(Booster::BoosterType type)
{
    return PlayerDataManager::Instance()->BoosterCount.at(static_cast<std::size_t>(type));
}

Slot& BoosterFixture::Cell(int x, int y) const
{
    Slot* const cell = BoardManager::main->GetSlot(x, y);
    if (!cell)
        throw std::runtime_error("no cell at " + std::to_string(x) + ", " + std::to_string(y));
    return *cell;
}

// Null means an empty cell. A position with no cell at all throws in Cell.
Chip* BoosterFixture::ChipAt(int x, int y) const
{
    return Cell(x, y).GetChip().Get();
}

bool BoosterFixture::InUse() const
{
    const CPanelGameUI* const display = CPanelGameUI::Instance();
    return display && display->isPlayingBoosterItem;
}
