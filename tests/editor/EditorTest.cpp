/*
 * Exercises the level editor by painting cells through its manager and then comparing three things
 * that must agree: the level data, the slots of the view and the popups. The manager, the menus
 * and the tests share the static state of MapData, so the first fixture resets it and builds a
 * small scene from JSON before each of its tests. The second fixture adds a content server on a
 * temporary folder behind a loopback HTTP server; there a load or save is a chain of requests, and
 * Settle must run before its result is read. Tests without a fixture check the area functions and
 * the editor's sprites directly.
 */
#include "editor/MapToolAreas.h"
#include "editor/MapToolLevel.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolPanels.h"
#include "editor/MapToolTopMenu.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "playerdata/net/NetworkManager.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "server/ContentServer.h"
#include "shell/GameConfigValue.h"
#include "shell/ui/UIManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <mutex>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace velmora::vq::maptool;
using Layer = MapToolSlot::Layer;

// The editor's manager over its board, with a top menu and the popups, as the editor scene holds them.
class EditorTest : public EngineTest {
protected:
    EditorTest()
    {
        // These are statics and outlive a test. They are put back before the scene is built, so
        // that no width, table or level of an earlier test reaches this one.
        MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
        MapData::dicServerGameDataA.clear();
        MapData::dicServerGameDataB.clear();
        MapData::dicArrayServerMapDataA.clear();
        MapData::dicArrayServerMapDataB.clear();
        MapData::main = std::make_shared<MapData>();
        // Paths such as "/Canvas/Cells" and "/Top" tie the manager to objects of this same tree,
        // so renaming an object means changing its path too. The keys of dicSpriteBlockList are
        // item codes of the kind that Paint takes.
        root = Build(R"({"name": "Editor", "children": [
            {"name": "PopupManager", "base": "PopupManager"},
            {"name": "UIManager", "components": {"UIManager": {}}},
            {"name": "Top", "components": {"MapToolTopMenu": {}}},
            {"name": "Canvas", "components": {"Canvas": {}}, "children": [
              {"name": "Cells", "components": {"RectTransform": {}}}]},
            {"name": "Manager", "components": {"MapToolManager": {
              "BoardParent": "/Canvas/Cells", "topMenu": "/Top",
              "dicSpriteBlockList": {"N3": "game/chip_yellow", "O1": "game/jail", "O2.1": "game/crunky_1",
                "B2": "game/rock_candy_lv2", "DR": "editor/arrow_right", "G": "editor/generator", "GS": "editor/generator_special",
                "WH": "editor/wall_h",
                "BDS": "game/bringdown_start", "BDE": "game/bringdown_end", "SLOT": "editor/slot", "Rail": "editor/rail",
                "Tutorial": "editor/tutorial", "Eraser": "editor/eraser", "O13.1": "game/choc_red_1", "GateEnter": "editor/gate_enter"}}}}]})");
        manager = root->GetTransform().Find("Manager")->GetObject().GetComponent<MapToolManager>();
        top = root->GetTransform().Find("Top")->GetObject().GetComponent<MapToolTopMenu>();
        RunFrames();
        // The cells are built once for each fixture. Tests that put another level into
        // MapData::main call Reset alone, which brings that level into the cells already there.
        manager->BuildBoard();
        manager->Reset();
    }

    // The level hangs on a static pointer, so it would otherwise live on after the scene that
    // shows it.
    ~EditorTest() override { MapData::main.reset(); }

    // Clicks a cell by its name, as the pointer does: a press, then its release.
    void Paint(MenuType menu, const std::string& key, int x, int y)
    {
        // The choice of item outlasts the click. A test can therefore follow one Paint with plain
        // Click calls to put the same item on further cells, as the tutorial test does.
        manager->OnSelectItem(menu, key);
        Click(x, y);
    }

    // The right button takes the chip off a cell instead of painting the selected item.
    void Click(int x, int y, bool right = false)
    {
        manager->OnSelectSlot(Cell(x, y), right);
        // Forgetting the pressed cell stands for the release. Without it, a second click on the
        // same cell would count as the first press still held and would do nothing.
        manager->prevInputDownSlot = {};
    }

    // Takes the column first and then the row, while the object's name has them the other way
    // round: cell (5, 2) is named "2x5".
    Ref<GameObject> Cell(int x, int y) const { return manager->SlotAt(x, y)->Object(); }

    // Looks the board up anew at each call, so it follows a test that replaces MapData::main. A
    // reference kept from an earlier call stays with the earlier board. There must be a current
    // level with a current board.
    static MapBoardData& Board() { return *MapData::main->CurrentMapBoardData(); }

    // The popup on top, if any.
    static std::string PopupTitle()
    {
        // A dynamic_cast of a null pointer gives null, so no popup, a popup of another kind and
        // one without a title all come out as an empty string.
        const Popup* popup = PopupManager::Instance()->Current();
        const auto* common = dynamic_cast<const PopupCommon*>(popup);
        return common && common->TextTitle ? common->TextTitle->GetText() : "";
    }

    // Empty when no popup is open, which is how the test of the shipped levels recognises that
    // nothing was reported.
    static std::string PopupMessage()
    {
        const auto* common = dynamic_cast<const PopupCommon*>(PopupManager::Instance()->Current());
        return common && common->TextMessage ? common->TextMessage->GetText() : "";
    }

    Ref<GameObject> root;
    Ref<MapToolManager> manager;
    Ref<MapToolTopMenu> top;
};

// The level file of these records, which compares all that a save keeps.
std::string FileOf(const MapData& level, int width)
{
    // Writing both sides as text turns the comparison of two levels into one comparison of
    // strings. Boards are numbered from 1 by their place in the list, so index 0 becomes board 1,
    // whichever board is being edited.
    LevelRecords records{PacketGameLevelData{level}, {}};
    for (std::size_t i = 0; i < level.listBoardData.size(); ++i)
        records.maps.emplace_back(level.gid, static_cast<int>(i) + 1, level.target, *level.listBoardData[i]);
    // Counted from the records just made, so that the header agrees with the boards written below
    // it.
    records.level.map_count = static_cast<int>(records.maps.size());
    return LevelFile::Write(records, width);
}

TEST_F(EditorTest, ClicksPaintTheCellAsTheLevelCodeSays)
{
    // All six items go on one cell and lie in different layers, so none pushes out another. The
    // expected code has an order of its own and not that of the clicks: G is painted after DRL but
    // stands before it.
    Paint(MenuType::Block, "N3", 5, 2);
    Paint(MenuType::Obstacle, "O1", 5, 2);
    Paint(MenuType::Slot, "B2", 5, 2);
    manager->OnSelectItem(MenuType::Direction, "DR");
    // The arrow's key is put together from two parts: "DR" is chosen and "L" is added, which gives
    // the "DRL" found in the code below. The suffix has to come after OnSelectItem, which sets the
    // key.
    manager->SelectedSpriteKey += "L";
    Click(5, 2);
    Paint(MenuType::Direction, "G", 5, 2);
    Paint(MenuType::Obstacle, "WH", 5, 2);
    EXPECT_EQ(Board().GetSlotInfoJsonFormat(5, 2, GoalTarget::Score), "N3:G:DRL:O1:B2:WH");
    EXPECT_EQ(manager->SlotAt(5, 2)->Object()->Name(), "2x5") << "cells are named row by column";

    // A second press on the same cell without a release paints nothing.
    manager->OnSelectItem(MenuType::Slot, "B2");
    // The cell already holds B2, so the first press takes it off and the tile reads 0. If the
    // second press counted as well, B2 would be back and the tile would read 2.
    manager->OnSelectSlot(Cell(5, 2), false);
    manager->OnSelectSlot(Cell(5, 2), false);
    EXPECT_EQ(Board().rockCandyTile(5, 2), 0);
}

TEST_F(EditorTest, TheViewAndTheDataAgreeAfterEachPaint)
{
    // The two bring-down markers replace each other in both.
    Paint(MenuType::Direction, "BDS", 1, 1);
    // Goes on the same cell as the marker before it. The start flag must fall as the goal flag
    // rises, or the cell would be both ends at once.
    Paint(MenuType::Direction, "BDE", 1, 1);
    EXPECT_FALSE(Board().bringDownGenerator(1, 1));
    EXPECT_TRUE(Board().bringDownGoal(1, 1));

    // A right-click keeps the arrow, the gate and the tutorial in the data, and shows them again.
    manager->OnSelectItem(MenuType::Direction, "DR");
    Click(3, 3);
    Paint(MenuType::Direction, "GateEnter", 3, 3);
    Paint(MenuType::Block, "N3", 3, 3);
    Click(3, 3, true);
    // The direction is checked twice, in the board data and in the slot, because a click that
    // updates only one of them would still look right from the other side. Only the chip is gone,
    // so GetChip gives 0.
    EXPECT_EQ(Board().dropDirection(3, 3), DropDirection::Right);
    EXPECT_EQ(manager->SlotAt(3, 3)->dropDirection, DropDirection::Right);
    EXPECT_TRUE(manager->SlotAt(3, 3)->Has(Layer::RoadGate));
    EXPECT_EQ(Board().GetChip(3, 3), 0);

    // A removed cell takes its generator with it, and its row does not make it again.
    Paint(MenuType::Direction, "G", 4, 8);
    EXPECT_EQ(manager->listGeneratorSlot.size(), 1u);
    // Painting SLOT on a cell that exists removes it. Its generator has to leave the manager's
    // list and the drop table keyed by {4, 8} as well, since a rebuild of the view works from the
    // data.
    Paint(MenuType::Slot, "SLOT", 4, 8);
    EXPECT_FALSE(Board().slots(4, 8));
    EXPECT_FALSE(Board().dicGeneratorDropBlock.contains({4, 8}));
    EXPECT_TRUE(manager->listGeneratorSlot.empty());
    manager->ResetCurrentBoardData();
    EXPECT_FALSE(manager->SlotAt(4, 8)->isGenerator);
}

TEST_F(EditorTest, NumberChocolatesKeepTheirOrderAndStopAtNine)
{
    for (int x = 0; x < 3; ++x)
        Paint(MenuType::Obstacle, "O13.1", x, 0);
    // The three cells hold 1, 2 and 3. Erasing the middle one leaves 1 and 3, and the gap is
    // closed, so the cell at column 2 goes from 3 to 2 in both the data and the view.
    Paint(MenuType::Obstacle, "Eraser", 1, 0);
    EXPECT_EQ(Board().inOrder(0, 0), 1);
    EXPECT_EQ(Board().inOrder(2, 0), 2) << "the third is renumbered";
    EXPECT_EQ(manager->SlotAt(2, 0)->NumberChocolateIndex(), 2);

    // Rebuilding the view changes nothing in the data.
    manager->ResetCurrentBoardData();
    // The second rebuild would show a change that adds up from one run to the next, such as
    // numbers handed out again on top of the old ones.
    manager->ResetCurrentBoardData();
    EXPECT_EQ(Board().blocks(0, 0), IBlockType::NumberChocolate_1);
    EXPECT_EQ(Board().inOrder(2, 0), 2);

    // Two are left on row 0 and eight more are tried here. Columns 3 to 9 take the numbers 3 to 9;
    // column 10 would need a tenth, so its cell stays empty.
    for (int x = 3; x < 11; ++x)
        Paint(MenuType::Obstacle, "O13.1", x, 1);
    EXPECT_EQ(manager->FindMaxInOrder(), MapToolManager::kMaxNumberChocolateOrder);
    EXPECT_EQ(Board().blocks(10, 1), IBlockType::None) << "the game has no picture for a tenth";
}

TEST_F(EditorTest, ARailAndTheTutorialCellsFollowTheirRules)
{
    // A rail takes two clicks: the first marks the start and the second gives the cell it leads
    // to. The entry is stored under the start, here {1, 1} leading to {4, 1}.
    Paint(MenuType::Direction, "Rail", 1, 1);
    Click(4, 1);
    ASSERT_TRUE(Board().dicRailNextPosition.contains({1, 1}));
    EXPECT_EQ(Board().dicRailNextPosition.at({1, 1}), (BoardPosition{4, 1}));

    // A rail waiting for its second cell ends with its level.
    Paint(MenuType::Direction, "Rail", 2, 2);
    ASSERT_TRUE(manager->isReadyNextRail);
    // This second owner keeps the first level alive after MapData::main is replaced, so that it
    // can still be looked at below.
    const std::shared_ptr<MapData> first = MapData::main;
    MapData::main = std::make_shared<MapData>();
    // Reset must drop the waiting start. Otherwise the next click, at (6, 6) in the new level,
    // would be taken as the second cell of a rail that begins at (2, 2) in the old one.
    manager->Reset();
    EXPECT_FALSE(manager->isReadyNextRail);
    Paint(MenuType::Direction, "Rail", 6, 6);
    EXPECT_FALSE(first->CurrentMapBoardData()->dicRailNextPosition.contains({2, 2}));
    EXPECT_TRUE(manager->SlotAt(6, 6)->isRail) << "a first click again";
    EXPECT_TRUE(manager->isReadyNextRail);
    Click(6, 6);

    // The first two clicks fill the two tutorial positions in turn. With both taken, the click at
    // (3, 1) leaves no mark.
    Paint(MenuType::Direction, "Tutorial", 1, 1);
    Click(2, 1);
    Click(3, 1);
    EXPECT_EQ(Board().tutorial1X, 1);
    EXPECT_EQ(Board().tutorial2X, 2);
    EXPECT_FALSE(manager->SlotAt(3, 1)->Has(Layer::Tutorial)) << "a third is refused";
}

TEST_F(EditorTest, SetAShowsAndPaintsOnlyItsNineColumns)
{
    // The width is set before the level is made and before Reset, so that both see nine columns.
    // The cells themselves were built at set B's width, which is why column 10 still has an object
    // here and is merely inactive. Column 8 is the last one in use.
    MapData::MaxWidth = MapData::TYPE_A_MAX_WIDTH;
    MapData::main = std::make_shared<MapData>();
    manager->Reset();
    EXPECT_FALSE(manager->SlotAt(10, 3)->Object()->IsActiveSelf());
    Paint(MenuType::Slot, "B2", 10, 3);
    Paint(MenuType::Slot, "B2", 8, 3);
    EXPECT_EQ(Board().rockCandyTile(8, 3), 2);
    // Put back for tests that run without this fixture's constructor, since the width is shared by
    // the whole process.
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
}

// Every level that ships and every fixture comes back unchanged from the editor and a test play.
TEST_F(EditorTest, EveryLevelLoadsPlaysAndSavesBackUnchanged)
{
    // Three steps up from tests/editor/EditorTest.cpp lead through tests/editor and tests to the
    // root of the source tree.
    const fs::path source = fs::path{__FILE__}.parent_path().parent_path().parent_path();
    std::vector<std::pair<fs::path, int>> files;
    for (const auto& [folder, width] : {std::pair{source / "content/levels", MapData::TYPE_B_MAX_WIDTH},
                                        std::pair{source / "content/levels/a", MapData::TYPE_A_MAX_WIDTH},
                                        std::pair{source / "tests/levels", MapData::TYPE_B_MAX_WIDTH}}) {
        // With an error code, a folder that cannot be opened yields no entries instead of an
        // exception; the count after the loop catches that. The iterator does not go into
        // subfolders, so the files of "content/levels/a" are not also listed with set B's width.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".json")
                files.emplace_back(entry.path(), width);
    }
    ASSERT_GE(files.size(), 10u);
    for (const auto& [file, width] : files) {
        SCOPED_TRACE(file.filename().string());
        const int gid = 7;
        const LevelRecords records = LevelFile::Read(*Files::Read(file), gid, width);
        MapData::MaxWidth = width;
        // The level is built by its gid from the static tables, so the width and both kinds of
        // record have to be in place before MapData is made with that same gid.
        MapData::ReceiveServerGameData({records.level});
        MapData::ReceiveServerMapData(records.maps);
        MapData::main = std::make_shared<MapData>(gid);
        manager->Reset();
        // Written from the loaded level instead of taken from the file's text, so spacing and
        // layout in the shipped JSON play no part in the comparison.
        const std::string before = FileOf(*MapData::main, width);

        // The boards are altered in place between the start and the end of the test play.
        // EndTestGamePlay therefore has real changes to undo, and the final comparison fails if
        // any of them stays.
        manager->InitTestGamePlay();
        // The game turns the colour codes of the level it builds into ids.
        for (const auto& board : MapData::main->listBoardData) {
            board->InitForGamePlay();
            board->FirstChipGeneration();
        }
        manager->EndTestGamePlay();
        // A rebuild works on the current board only, so the index is moved over every board. A
        // rebuild that writes to its data would then show up whichever board it concerns.
        for (int index = 0; index < MapData::main->SubMapCount(); ++index) {
            MapData::main->currentBoardDataIndex = index;
            manager->ResetCurrentBoardData();
        }
        MapData::main->currentBoardDataIndex = 0;
        EXPECT_EQ(FileOf(*MapData::main, width), before);
    }
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
}

TEST_F(EditorTest, TheGoalCheckNamesTheKindAndTheIndexOfTheGoalThatDisagrees)
{
    // A goal is put at index 0 so that the one under test sits at index 1. The message "Crunky/1
    // ... 3 in board" then gives the goal's place in the list and the number found, not the 5 that
    // were asked for.
    MapData::main->collectBlocks[0] = {"N1", 18};
    MapData::main->collectBlocks[1] = {"O2.1", 5};
    for (int x = 0; x < 3; ++x)
        Paint(MenuType::Obstacle, "O2.1", x, 4);
    EXPECT_FALSE(manager->CheckCollectCount(true));
    EXPECT_EQ(PopupTitle(), "FixME");
    EXPECT_EQ(PopupMessage(), "Crunky/1 mismatch - 3 in board.");
    // Closed so that the title read next belongs to the second check and not to this one.
    PopupManager::Instance()->CloseAllPopup(false);

    // Two more make five, which is what the goal asks for.
    for (int x = 3; x < 5; ++x)
        Paint(MenuType::Obstacle, "O2.1", x, 4);
    EXPECT_TRUE(manager->CheckCollectCount(true));
    EXPECT_EQ(PopupTitle(), "OK");
}

// A designer who opens a shipped level, or turns to any of its boards, is told of no goal that the board disagrees
// with.
TEST_F(EditorTest, NoShippedLevelOpensWithAGoalMismatch)
{
    const fs::path source = fs::path{__FILE__}.parent_path().parent_path().parent_path();
    int levels = 0;
    for (const auto& [folder, width] : {std::pair{source / "content/levels", MapData::TYPE_B_MAX_WIDTH},
                                        std::pair{source / "content/levels/a", MapData::TYPE_A_MAX_WIDTH}}) {
        // A folder that cannot be opened adds no level and throws nothing, so the lower bound on
        // the count at the end is what makes the test fail in that case.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().extension() != ".json")
                continue;
            SCOPED_TRACE(entry.path().lexically_relative(source).string());
            ++levels;
            const int gid = 7;
            const LevelRecords records = LevelFile::Read(*Files::Read(entry.path()), gid, width);
            MapData::MaxWidth = width;
            MapData::ReceiveServerGameData({records.level});
            MapData::ReceiveServerMapData(records.maps);
            MapData::main = std::make_shared<MapData>(gid);
            manager->Reset();
            EXPECT_EQ(PopupMessage(), "");
            PopupManager::Instance()->CloseAllPopup(false);
            // Reset has already shown board 0, so the walk begins at 1. Popups are closed after
            // each board, or one message would be held against the boards that follow it.
            for (int index = 1; index < MapData::main->SubMapCount(); ++index) {
                MapData::main->currentBoardDataIndex = index;
                manager->ResetCurrentBoardData();
                EXPECT_EQ(PopupMessage(), "") << "board " << index + 1;
                PopupManager::Instance()->CloseAllPopup(false);
            }
        }
    }
    EXPECT_GE(levels, 105);
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
}

// The first member of that name in a tree of content, depth first.
const nlohmann::json* FindMember(const nlohmann::json& tree, std::string_view name)
{
    // A member of the object itself wins over one deeper down. The check with contains must come
    // first, because the const operator[] of nlohmann::json requires the key to exist. The pointer
    // returned leads into the tree, so the tree must outlive it.
    if (tree.is_object() && tree.contains(name))
        return &tree[std::string{name}];
    // Arrays are searched like objects; strings, numbers and null have no children and end the
    // search on their branch.
    if (tree.is_structured())
        for (const nlohmann::json& child : tree)
            if (const nlohmann::json* found = FindMember(child, name))
                return found;
    return nullptr;
}

// The editor's palette and cells show each candy factory as the board shows it, in its own colour.
TEST(EditorContentTest, EachCandyFactoryIsDrawnAsTheBoardDrawsIt)
{
    const fs::path content = fs::path{__FILE__}.parent_path().parent_path().parent_path() / "content";
    const nlohmann::json scene = nlohmann::json::parse(*Files::Read(content / "scenes/Editor.json"));
    const nlohmann::json templates =
        nlohmann::json::parse(*Files::Read(content / "templates/ingame/blockers_turn.json"));
    const nlohmann::json* found = FindMember(scene, "dicSpriteBlockList");
    ASSERT_TRUE(found && found->is_object());
    const nlohmann::json& sprites = *found;
    // The base template holds one sprite name with a "${colour}" placeholder, and each recipe
    // built on it supplies the colour and the block's code. The code leads to the palette key, the
    // colour to the sprite expected under that key.
    const std::string pattern = templates.at("JamBottleBase").at("components").at("SpriteRenderer").at("sprite");
    std::set<int> factories;
    for (const auto& [name, recipe] : templates.items()) {
        if (recipe.value("base", "") != "JamBottleBase")
            continue;
        const auto type = static_cast<IBlockType>(recipe["with"]["code"].get<int>());
        const std::string key = MapData::GetBlockJsonFormat(type);
        std::string expected = pattern;
        // A pattern of the form "name_${colour}" with the colour "red" would become "name_red". If
        // the placeholder were missing, find would give npos and replace would throw, which fails
        // the test.
        expected.replace(expected.find("${colour}"), std::string_view{"${colour}"}.size(),
                         recipe["with"]["colour"].get<std::string>());
        // A key that the palette lacks reads as an empty string, so it is reported as a mismatch
        // under the recipe's name.
        EXPECT_EQ(sprites.value(key, ""), expected) << name;
        factories.insert(static_cast<int>(type));
    }
    // The set holds distinct block types, so two recipes that share a code count once and bring
    // the number below six.
    EXPECT_EQ(factories.size(), 6u);
}

TEST_F(EditorTest, ACellThatNoRecordCanNameIsRefusedBeforeSaving)
{
    MapData::main->gid = 3;
    MapData::main->target = GoalTarget::Score;
    Paint(MenuType::Direction, "GateEnter", 10, 4);
    // Gives the reason as text, or nothing when the level can be saved. It must be tested before
    // it is dereferenced, and it names the cell as column, then row.
    const std::optional<std::string> why = FindUnsavableCell(*MapData::main);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("(10, 4)"), std::string::npos);
}

// Where a new moving area may start, on a 12 x 9 board around one placed 2 x 2 area at (3, 5).
TEST_F(EditorTest, ADiggingLevelsBoardsAreChosenInTheirOwnList)
{
    const Ref<GameObject> panel = Build(R"({"name": "Mode", "components": {"MapToolMainMenuMode": {
        "DropDownSubLevel": "Boards", "DropDownSubLevelDigging": "Digging"}}, "children": [
        {"name": "Boards", "base": "Dropdown"}, {"name": "Digging", "base": "Dropdown"}]})");
    const Ref<MapToolMainMenuMode> mode = panel->GetComponent<MapToolMainMenuMode>();
    // The fixture's scene has no mode menu, so the panel built here is handed to the manager
    // directly.
    manager->mainMenuMode = mode;
    MapData& level = *MapData::main;
    level.gid = 7;
    level.AddNewSubMap();
    top->OnSelectDropDownGameMode(static_cast<int>(GoalTarget::Digging) + 1);
    const Ref<Dropdown> digging = panel->GetTransform().Find("Digging")->GetObject().GetComponent<Dropdown>();
    // Each entry is the level's gid and the board's number counted from 1, so the list index is
    // one less: entry 1, "7 - 2", stands for listBoardData[1].
    EXPECT_EQ(digging->Options(), (std::vector<std::string>{"7 - 1", "7 - 2"}));

    mode->OnSelectDropDownSubLevelDigging(1);
    Paint(MenuType::Slot, "B2", 3, 3);
    EXPECT_EQ(level.listBoardData[1]->rockCandyTile(3, 3), 2) << "the chosen board is painted";
    EXPECT_EQ(level.listBoardData[0]->rockCandyTile(3, 3), 0);
    manager->ResetCurrentBoardData();
    EXPECT_EQ(level.currentBoardDataIndex, 1) << "a rebuild keeps the board being edited";
    EXPECT_EQ(digging->Value(), 1);

    // The new board goes to the end and is edited at once, at index 2 of three. Removing then
    // takes that current board away and returns to index 0, so the painted board at index 1 is
    // left alone.
    mode->OnPressButtonNewSubLevelDigging();
    EXPECT_EQ(level.SubMapCount(), 3);
    EXPECT_EQ(level.currentBoardDataIndex, 2);
    EXPECT_EQ(digging->Value(), 2);
    mode->OnPressButtonRemoveSubLevelDigging();
    EXPECT_EQ(level.SubMapCount(), 2);
    EXPECT_EQ(level.currentBoardDataIndex, 0);
    EXPECT_EQ(digging->Options().size(), 2u);
    EXPECT_EQ(level.listBoardData[1]->rockCandyTile(3, 3), 2) << "the board that stays keeps its paint";
}

TEST_F(EditorTest, ADropListEntryTakesAChipAndItsRowFollowsTheGenerators)
{
    const Ref<GameObject> panel = Build(R"({"name": "Drops", "components": {"MapToolGeneratorMenu": {
        "ObjGeneratorListContent": "Rows", "PrefabGeneratorList": "@EditorGeneratorRow"}},
        "children": [{"name": "Rows", "components": {"RectTransform": {}}}]})");
    const Ref<MapToolGeneratorMenu> menu = panel->GetComponent<MapToolGeneratorMenu>();
    manager->generatorMenu = menu;
    manager->ResetCurrentBoardData();
    // Everything below is counted from here, so the test holds however many generators the fresh
    // level already has. If there were nine, the two new ones would be numbers 10 and 11.
    const std::size_t before = manager->listGeneratorSlot.size();
    Paint(MenuType::Direction, "G", 2, 4);
    Paint(MenuType::Direction, "G", 7, 4);
    ASSERT_EQ(menu->listGeneratorDropList.size(), before + 2);
    GeneratorDropList& last = *menu->listGeneratorDropList.back();
    EXPECT_EQ(last.GeneratorNo(), static_cast<int>(before) + 2);

    // Chooses the third entry of the last row, as entries count from 0. The key press that follows
    // then writes colour 3 into dropBlocks[2] of the generator at {7, 4}.
    last.OnPressSelectDropBlockButton(2);
    EXPECT_EQ(manager->selectedDropListGeneratorNo, static_cast<int>(before) + 2);
    menu->OnKeyPressSelectBlock(3);
    const MapDataDropBlock& entry = Board().dicGeneratorDropBlock.at({7, 4}).dropBlocks[2];
    EXPECT_EQ(entry.chipType, ChipType::SimpleChip);
    EXPECT_EQ(entry.chipColor, 3);
    EXPECT_TRUE(last.ImageDropBlocks[2]->GetSprite()) << "the entry shows its chip";

    // The generator before it goes: the row moves up a number and stays chosen, in the panel and on the board.
    Paint(MenuType::Direction, "G", 2, 4);
    // Painting G on a generator takes it away, so one row fewer is left.
    ASSERT_EQ(menu->listGeneratorDropList.size(), before + 1);
    EXPECT_EQ(menu->listGeneratorDropList.back()->GeneratorNo(), static_cast<int>(before) + 1);
    EXPECT_EQ(manager->selectedDropListGeneratorNo, static_cast<int>(before) + 1);
    EXPECT_EQ(manager->SlotAt(7, 4)->GeneratorIndex(), static_cast<int>(before) + 1);
    // No entry is pressed again before this key. That colour 5 lands in the same entry of {7, 4}
    // shows that the selection followed the generator to its new number.
    menu->OnKeyPressSelectBlock(5);
    EXPECT_EQ(Board().dicGeneratorDropBlock.at({7, 4}).dropBlocks[2].chipColor, 5);
}

TEST(EditorAreaTest, AMovingAreaFitsOnlyOnFreeCellsThatStayOnTheBoard)
{
    // Rows count upwards and posY is the top row, so this area holds columns 3 and 4 in rows 5 and
    // 4; row 3 below it is free.
    const std::vector<areas::Placed> placed{{.posX = 3, .posY = 5, .width = 2, .height = 2}};
    struct Case {
        BoardPosition cell;
        int width;
        int height;
        MovingDirection direction;
        int count;
        bool free;
    };
    // The board has columns 0 to 11 and rows 0 to 8, and a move must end inside them. Two wide
    // from column 9 and moved by two ends on 11 and 12, which is off; from column 8 it ends on 10
    // and 11. Down by two from row 1 would be row -1, from row 2 it is row 0.
    const std::vector<Case> cases{
        // The placed area's own cells, from its top left one down.
        {{3, 5}, 1, 1, MovingDirection::Right, 1, false},
        {{4, 4}, 1, 1, MovingDirection::Right, 1, false},
        {{5, 5}, 1, 1, MovingDirection::Right, 1, true},
        {{3, 3}, 1, 1, MovingDirection::Right, 1, true},
        // Two wide and moving two to the right: from column 9 it would leave the board, from 8 it stays.
        {{9, 1}, 2, 1, MovingDirection::Right, 2, false},
        {{8, 1}, 2, 1, MovingDirection::Right, 2, true},
        // Two high from row 7 covers rows 6 and 7, both free.
        {{3, 7}, 1, 2, MovingDirection::Up, 1, true},
        // But starting in row 6 it covers row 5, which the placed area holds.
        {{3, 6}, 1, 2, MovingDirection::Up, 1, false},
        // Moving down by two from row 1 leaves the board.
        {{0, 1}, 1, 1, MovingDirection::Down, 2, false},
        {{0, 2}, 1, 1, MovingDirection::Down, 2, true},
    };
    for (const Case& c : cases) {
        // One candidate for each case, so the answer cannot depend on other candidates. Looking it
        // up with at throws if the cell has no entry.
        const std::vector<BoardPosition> candidates{c.cell};
        const areas::FreeMap free =
            areas::MovingFree(12, 9, placed, candidates, c.width, c.height, c.direction, c.count);
        EXPECT_EQ(free.at(c.cell), c.free) << c.cell.x << "," << c.cell.y;
    }
    // Cells off a set-A board of nine columns are never free.
    const std::vector<BoardPosition> none;
    EXPECT_FALSE(areas::MovingFree(9, 9, {}, none, 1, 1, MovingDirection::Right, 1).contains({10, 0}));
}

TEST(EditorAreaTest, RotatingSquaresMayTouchButNotOverlap)
{
    // The same candidates serve every size: cells are centres for odd squares, grid points for
    // even ones. Point p lies between cells p - 1 and p, so a 2 x 2 square about (11, 8) holds
    // columns 10 and 11 and rows 7 and 8, and just fits.
    const std::vector<BoardPosition> cells{{7, 4}, {6, 4}, {1, 1}, {4, 8}};
    const std::vector<BoardPosition> points{{6, 4}, {5, 4}, {1, 1}, {11, 8}};
    // A 3 x 3 square about cell (4, 4) holds the cells 3..5 in both directions.
    const std::vector<areas::Placed> odd{{.posX = 4, .posY = 4, .width = 3, .height = 3}};
    const areas::RotationFreeMaps three = areas::RotationFree(12, 9, odd, cells, points, 3);
    EXPECT_TRUE(three.cellFree.at({7, 4}));  // 6..8 touches at the edge
    EXPECT_FALSE(three.cellFree.at({6, 4})); // 5..7 overlaps
    EXPECT_FALSE(three.cellFree.at({4, 8})); // rows 7..9 leave the board
    EXPECT_TRUE(three.cellFree.at({1, 1}));
    // Centres of the wrong kind are either refused or left out of the map; this loop accepts both.
    for (const auto& [point, free] : three.pointFree)
        EXPECT_FALSE(free) << "an odd size has no grid centres";

    // A 2 x 2 square about the grid point (4, 4) holds the cells 3..4 and the points 3..5.
    const std::vector<areas::Placed> even{{.posX = 4, .posY = 4, .width = 2, .height = 2, .isGrid = true}};
    const areas::RotationFreeMaps two = areas::RotationFree(12, 9, even, cells, points, 2);
    EXPECT_TRUE(two.pointFree.at({6, 4}));  // cells 5..6: touching
    EXPECT_FALSE(two.pointFree.at({5, 4})); // cells 4..5: overlapping
    EXPECT_TRUE(two.pointFree.at({1, 1}));
    EXPECT_TRUE(two.pointFree.at({11, 8}));
    for (const auto& [cell, free] : two.cellFree)
        EXPECT_FALSE(free) << "an even size has no cell centres";
    // A 4 x 4 square needs grid points inside the board on every side of its centre.
    const areas::RotationFreeMaps four = areas::RotationFree(12, 9, {}, cells, points, 4);
    // A square of four reaches two cells to each side of its point. About (1, 1) it would need
    // columns -1 to 2 and about (11, 8) columns 9 to 12, both off the board; about (6, 4) it takes
    // columns 4 to 7 and rows 2 to 5.
    EXPECT_FALSE(four.pointFree.at({1, 1}));
    EXPECT_FALSE(four.pointFree.at({11, 8}));
    EXPECT_TRUE(four.pointFree.at({6, 4}));
}

// The editor against the development server over a copy of a small content folder.
class EditorServerTest : public EditorTest {
protected:
    EditorServerTest()
    {
        // mkdtemp replaces the six X's in place, so it needs a string it may write to and not a
        // temporary or a literal.
        std::string name = (fs::temp_directory_path() / "plumvista-editor-XXXXXX").string();
        folder = mkdtemp(name.data());
        std::string rows;
        for (int row = 0; row < 9; ++row)
            rows += fmt::format("{}\"R:G R R R R R R R R\"", row ? ", " : "");
        // Doubled braces come out as single ones, because fmt reads a single brace as a place for
        // an argument. The file must be there before Start, which makes the content server on this
        // folder.
        Files::Write(folder / "levels/001.json",
                     fmt::format(R"({{"mode": "Score", "moves": 20, "goals": ["N1:18"], "stars": [1, 2, 3],
                                    "boards": [{{"rows": [{}]}}]}})",
                                 rows));
        Start();
    }

    ~EditorServerTest() override
    {
        // The server goes first, while all that its handlers use still exists. Members are
        // destroyed in reverse order, so without this the mutex and the list of sent boards,
        // declared after it, would be gone before the server was.
        http.reset();
        // The settings hold the address of a server that has just gone, so they return to their
        // defaults before the next test.
        Settings::Current() = {};
        fs::remove_all(folder);
    }

    void Start()
    {
        // Replaces the content server that handlers of a running HTTP server refer to. A test that
        // calls Start again therefore resets http first.
        content = std::make_unique<ContentServer>(folder);
        http = std::make_unique<LoopbackServer>();
        // Each board that the editor saves is noted before the server answers it.
        http->Post("/plum_vista/save_map", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // Handlers run on the server's threads while the test reads the list on its own,
                // hence the lock. The inner block releases it before the request is answered.
                const std::scoped_lock guard{sending};
                sentMaps.push_back(request.params);
            }
            const ServerReply reply = content->Answer("save_map", request.params, request.body);
            response.status = reply.status;
            response.set_content(reply.body, reply.contentType);
        });
        content->Attach(*http);
        // Only a started server has an address. It goes into the settings first, because the URL
        // made on the next line is derived from them, and it has to be set again for each new
        // server.
        Settings::Current().gameServerHost = http->Start();
        NetworkManager::Instance()->MapToolURL = GameConfigValue::MapPrivateURL();
    }

    // Lets the requests of a flow go and come back, one after another.
    static void Settle()
    {
        // A reply handled in a frame may send the next request, which the next round waits for.
        // Forty rounds thus carry a chain of about forty requests; a longer one needs further
        // calls.
        for (int i = 0; i < 40; ++i) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames();
        }
    }

    // The mid of each save_map sent so far, "del" for the one that drops every board.
    std::vector<std::string> SentMids()
    {
        const std::scoped_lock guard{sending};
        std::vector<std::string> mids;
        // A request without "del" must carry "mid", as the result of find is used unchecked.
        // Clearing a level and sending two boards reads as "del", "1", "2".
        for (const ContentServer::Fields& fields : sentMaps)
            mids.push_back(fields.contains("del") ? "del" : fields.find("mid")->second);
        return mids;
    }

    fs::path folder;
    std::unique_ptr<ContentServer> content;
    std::unique_ptr<LoopbackServer> http;
    std::mutex sending;
    std::vector<ContentServer::Fields> sentMaps;
};

TEST_F(EditorServerTest, AFailedSaveLosesNoEditAndARetrySucceeds)
{
    top->LoadTables();
    Settle();
    ASSERT_EQ(MapData::main->gid, 1);
    Paint(MenuType::Slot, "B2", 5, 2);

    // With the server gone, nothing answers at the address that the editor still holds, so the
    // save has to fail.
    http.reset();
    top->OnPressButtonSave();
    Settle();
    EXPECT_EQ(PopupTitle(), "Error");
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading) << "the veil goes";
    EXPECT_FALSE(top->IsBusy());
    EXPECT_EQ(Board().rockCandyTile(5, 2), 2) << "the edit stays";

    PopupManager::Instance()->CloseAllPopup(false);
    http = std::make_unique<LoopbackServer>();
    // The same content server goes behind a new HTTP server. The recording handler is not added
    // again, so SentMids would not see this save.
    content->Attach(*http);
    Settings::Current().gameServerHost = http->Start();
    NetworkManager::Instance()->MapToolURL = GameConfigValue::MapPrivateURL();
    top->OnPressButtonSave();
    Settle();
    EXPECT_NE(PopupTitle(), "Error");
    // Read from the disk and not from the editor's memory, so it shows that the retry reached the
    // file.
    const LevelRecords saved = LevelFile::Read(*Files::Read(folder / "levels/001.json"), 1, 12);
    ASSERT_EQ(saved.maps.size(), 1u);
    EXPECT_NE(saved.maps[0].board_data.find("B2"), std::string::npos);
}

TEST_F(EditorServerTest, SetAIsLoadedAndSavedAsSetA)
{
    // Both the width and the manager's load type are switched before the tables are asked for, so
    // that the level arrives as nine columns and the save goes to the folder of set A.
    MapData::MaxWidth = MapData::TYPE_A_MAX_WIDTH;
    manager->SetLoadTypeA(true);
    top->LoadTables();
    Settle();
    ASSERT_EQ(MapData::main->gid, 1);
    EXPECT_EQ(Board().width, MapData::TYPE_A_MAX_WIDTH);
    Paint(MenuType::Slot, "J", 4, 4);
    top->OnPressButtonSave();
    Settle();
    EXPECT_TRUE(Files::Exists(folder / "levels/a/001.json"));
    const LevelRecords setB = LevelFile::Read(*Files::Read(folder / "levels/001.json"), 1, 12);
    EXPECT_EQ(setB.maps[0].board_data.find(":J"), std::string::npos) << "set B is untouched";
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
}

TEST_F(EditorServerTest, ANewLevelIsSavedAndListedWithoutItsMark)
{
    top->LoadTables();
    Settle();
    top->ChangeLevel(2);
    ASSERT_TRUE(MapData::main->isNewLevel);
    // A goal mode is chosen before saving because a level without one is not written as a file, as
    // the episode test shows.
    MapData::main->target = GoalTarget::Score;
    Paint(MenuType::Slot, "B1", 0, 0);
    top->OnPressButtonSave();
    Settle();
    EXPECT_FALSE(MapData::main->isNewLevel);
    ASSERT_TRUE(Files::Exists(folder / "levels/002.json"));
    // A second save after that keeps one board.
    top->OnPressButtonSave();
    Settle();
    EXPECT_EQ(LevelFile::Read(*Files::Read(folder / "levels/002.json"), 2, 12).maps.size(), 1u);
}

TEST_F(EditorServerTest, ALevelThatLostABoardIsClearedAndSavedAsBoardsOneToN)
{
    std::string rows;
    for (int row = 0; row < 9; ++row)
        rows += fmt::format("{}\"R:G R R R R R R R R\"", row ? ", " : "");
    const std::string board = fmt::format(R"({{"rows": [{}]}})", rows);
    // The index {0} puts the same board in three times from a single argument.
    Files::Write(folder / "levels/002.json",
                 fmt::format(R"({{"mode": "Digging", "moves": 20, "goals": ["N1:18"], "stars": [1, 2, 3],
                                "options": "Direction:1", "boards": [{0}, {0}, {0}]}})",
                             board));
    // The old server stops before Start replaces the content that its handlers use. The new one is
    // made with level 2 already in the folder.
    http.reset();
    Start();
    top->LoadTables();
    Settle();
    top->ChangeLevel(2);
    ASSERT_EQ(MapData::main->SubMapCount(), 3);
    MapData::main->RemoveSubMap(2);
    top->OnPressButtonSave();
    Settle();
    ASSERT_NE(PopupTitle(), "Error");
    // "del" has to come first: boards 1 and 2 alone would overwrite two of the three on the server
    // and leave the third there.
    EXPECT_EQ(SentMids(), (std::vector<std::string>{"del", "1", "2"}));
    EXPECT_EQ(LevelFile::Read(*Files::Read(folder / "levels/002.json"), 2, 12).maps.size(), 2u);

    // A level that is not yet on the server has its boards numbered there.
    top->ChangeLevel(3);
    MapData::main->target = GoalTarget::Score;
    top->OnPressButtonSave();
    Settle();
    // The list runs on from the start of the test, so the first three entries belong to the save
    // before. The new level's board is sent as "0", which leaves the choice of number to the
    // server.
    EXPECT_EQ(SentMids(), (std::vector<std::string>{"del", "1", "2", "del", "0"}));
}

TEST_F(EditorServerTest, ANewEpisodeMakesEmptyLevelsThatOnlyTheEditorSees)
{
    top->LoadTables();
    Settle();
    // One Settle covers about forty requests in a row, so ninety take around three. The limit of
    // ten lets a flow that hangs end in the failed assertion below instead of an endless loop.
    top->OnPressNewEpisodeYes();
    // Ninety requests, one after another.
    for (int i = 0; i < 10 && top->IsBusy(); ++i)
        Settle();
    ASSERT_FALSE(top->IsBusy());
    const MapData::LevelTable& levels = MapData::dicServerGameData();
    ASSERT_TRUE(levels.contains(46));
    ASSERT_TRUE(levels.contains(90));
    EXPECT_EQ(levels.at(46).game_mode, -1);
    EXPECT_EQ(MapData::MaxEpisode, 2);
    EXPECT_EQ(MapData::main->gid, 1) << "the level shown before comes back";
    EXPECT_FALSE(Files::Exists(folder / "levels/046.json")) << "an empty level is no file";
    // Asks the content server directly, past the editor, for the table that the game reads. It
    // lists level 1 alone, although the editor's own table holds the new levels too.
    const ServerReply tables = content->Answer("spec/get_spec_data", {{"data", "game_b"}}, "");
    EXPECT_EQ(nlohmann::json::parse(tables.body)["data"]["game_b"].size(), 1u) << "nor a level of the game";

    // Given a goal mode and saved, it becomes a file.
    top->ChangeLevel(46);
    MapData::main->target = GoalTarget::Score;
    top->OnPressButtonSave();
    Settle();
    EXPECT_TRUE(Files::Exists(folder / "levels/046.json"));
}

TEST_F(EditorServerTest, AWeightedGeneratorsTableIsSavedAndLoadedBack)
{
    const Ref<GameObject> panel = Build(R"({"name": "Special", "components": {"MapToolGeneratorSpecialMenu": {
        "ObjGeneratorListContent": "Rows", "PrefabGeneratorList": "@EditorGeneratorSpecialRow"}},
        "children": [{"name": "Rows", "components": {"RectTransform": {}}}]})");
    const Ref<MapToolGeneratorSpecialMenu> menu = panel->GetComponent<MapToolGeneratorSpecialMenu>();
    manager->generatorSpecialMenu = menu;
    top->LoadTables();
    Settle();
    ASSERT_EQ(MapData::main->gid, 1);
    Paint(MenuType::Direction, "GS", 2, 0);
    Paint(MenuType::Direction, "GS", 6, 0);
    ASSERT_EQ(menu->listGeneratorSpecialDropList.size(), 2u);
    // Stands for typing into the field of one item in one row. Rows count from 0, so row 1 belongs
    // to the second generator painted, the one at (6, 0).
    const auto type = [&](std::size_t row, const std::string& name, const std::string& text) {
        menu->listGeneratorSpecialDropList[row]->dicItems.at(name)->OnEndEdit(text);
    };
    type(1, "N3", "60");
    type(1, "N0W", "40");
    type(1, "N1", "lots");
    const GeneratorSpecialDropList& row = *menu->listGeneratorSpecialDropList[1];
    // The total is 60 + 40 + 0: the text "lots" adds nothing and its field is set to 0.
    EXPECT_EQ(row.TextTotalProb->GetText(), "100%");
    EXPECT_EQ(row.dicItems.at("N1")->InputFieldProb->GetText(), "0") << "text that is no number counts 0";

    // The first goes; the second becomes number 1 and keeps its table.
    Paint(MenuType::Direction, "GS", 2, 0);
    ASSERT_EQ(menu->listGeneratorSpecialDropList.size(), 1u);
    EXPECT_EQ(menu->listGeneratorSpecialDropList[0]->GeneratorNo(), 1);
    // Row 0 is now the generator that was second. An edit here must go to the table at {6, 0},
    // whose 60 and 40 are expected again after the save.
    type(0, "N2", "0");
    top->OnPressButtonSave();
    Settle();
    ASSERT_NE(PopupTitle(), "Error");

    // Opens the same level again, so the checks below read what came back and not the table as it
    // was typed.
    top->ChangeLevel(1);
    const auto table = Board().dicGeneratorSpecialDropBlock.find({6, 0});
    ASSERT_NE(table, Board().dicGeneratorSpecialDropBlock.end());
    // Chances are stored by position in dropBlocks, so the item's name is first turned into its
    // index.
    const auto prob = [&](std::string_view name) {
        return table->second
            .dropBlocks[static_cast<std::size_t>(MapToolGeneratorSpecialMenu::GetGeneratorSpecialBlockIndex(name))]
            .prob;
    };
    EXPECT_EQ(prob("N3"), 60);
    EXPECT_EQ(prob("N0W"), 40);
    EXPECT_FALSE(Board().dicGeneratorSpecialDropBlock.contains({2, 0}));
    ASSERT_EQ(menu->listGeneratorSpecialDropList.size(), 1u);
    EXPECT_EQ(menu->listGeneratorSpecialDropList[0]->dicItems.at("N3")->InputFieldProb->GetText(), "60");
    EXPECT_EQ(menu->listGeneratorSpecialDropList[0]->TextTotalProb->GetText(), "100%");
}

} // namespace
