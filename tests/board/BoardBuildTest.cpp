/*
 * Checks the board that a level becomes: its cells and their links, walls, tunnels, drop
 * directions, gravity pauses and jelly. Most tests lay out a small level with Play and then
 * question the cells by x and y. The rows of a level are written from the top down while y counts
 * from the bottom, so the last string is row 0. The last tests build the shipped levels from their
 * tables and ask the registry for templates by key.
 */
#include "board/BoardFixture.h"
#include "board/Wall.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentNode.h"
#include "engine/resources/Resources.h"
#include "ingame/blockers/BlockInterface.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"
#include "shell/Utils.h"

#include <nlohmann/json.hpp>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using BoardBuild = BoardFixture;

std::vector<std::pair<int, int>> Places(const std::vector<Ref<Slot>>& cells)
{
    // Keeps the order of the list, so that ElementsAre checks it too: column by column, each from
    // the bottom up.
    std::vector<std::pair<int, int>> places;
    for (const Ref<Slot>& cell : cells)
        places.emplace_back(cell->x, cell->y);
    return places;
}

TEST_F(BoardBuild, MakesTheCellsOfTheLevelWithTheirNeighboursPlacesAndChips)
{
    Play({"R R 0", "R R R", "N1 0 N2"});

    EXPECT_THAT(Places(board->Cells()), ElementsAre(std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 1},
                                                    std::pair{1, 2}, std::pair{2, 0}, std::pair{2, 1}));
    // A hole in the level and places beyond either edge all give null.
    EXPECT_EQ(board->GetSlot(1, 0), nullptr);
    EXPECT_EQ(board->GetSlot(-1, 0), nullptr);
    EXPECT_EQ(board->GetSlot(12, 0), nullptr);
    EXPECT_EQ(Cell(2, 1).GetObject().Name(), "Slot_2x1");

    for (const Ref<Slot>& cell : board->Cells()) {
        EXPECT_EQ(cell->GetTransform().Position(), board->GetSlotPosition(cell->x, cell->y));
        for (const Side side : Utils::allSides) {
            const Slot* near = (*cell)[side];
            // The level has no walls, so each link must be just what GetSlot finds at that offset,
            // null at holes and edges included.
            EXPECT_EQ(near, board->GetSlot(cell->x + Utils::SideOffsetX(side), cell->y + Utils::SideOffsetY(side)));
            // Links go both ways: the neighbour's mirrored side leads back to this cell.
            if (near)
                EXPECT_EQ((*near)[Utils::MirrorSide(side)], cell.Get());
        }
    }
    // Cells lie 68 apart, so three columns and two rows make 204 and 136.
    EXPECT_EQ(board->GetSlotPosition(3, 2) - board->GetSlotPosition(0, 0), Vector3(3 * 68.f, 2 * 68.f));

    const Chip* red = ChipAt(0, 0);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->id, 0);
    EXPECT_EQ(red->GetObject().Name(), "Chip_Red");
    EXPECT_EQ(red->Cell(), &Cell(0, 0));
    // Level text numbers chips from 1 and ids start at 0: N1 is id 0 and N2 is id 1.
    EXPECT_EQ(ChipAt(2, 0)->id, 1);
    EXPECT_EQ(board->boardData->chips(2, 0), 1);
    // The hole holds -1, which means no chip.
    EXPECT_EQ(board->boardData->chips(1, 0), -1);
    for (const Ref<Slot>& cell : board->Cells())
        EXPECT_NE(cell->GetChip(), nullptr);
    EXPECT_EQ(level->gravity, 0) << "every chip landed on its cell";

    // Neighbouring cells take different backgrounds, so the two sprites alternate up the column.
    EXPECT_EQ(Cell(0, 0).SlotSpriteRenderer->GetSprite(), board->SpritesSlotBackground[0]);
    EXPECT_EQ(Cell(0, 1).SlotSpriteRenderer->GetSprite(), board->SpritesSlotBackground[1]);
}

TEST_F(BoardBuild, CentresTheUsedRowsAndShiftsHalfACellWhenTheEmptyColumnsDifferByAnOddNumber)
{
    struct Case {
        std::string row;
        float x;
    };
    // Used and empty columns add up to 12. Three used from the left leave 0 and 9 empty; the
    // difference of 9 is odd, so the board shifts by 34, half of a 68 wide cell. With 0 and 2 the
    // difference is even and it stays at 0.
    const Case cases[] = {
        {"R R R", 34.f},                  // 0 empty on the left, 9 on the right
        {"0 R R R R R R R R R R 0", 0.f}, // 1 and 1
        {"R R R R R R R R R R", 0.f},     // 0 and 2
        {"R R R R R R R R R R R", 34.f},  // 0 and 1
        {"0 0 0 R R R R R R 0 0 0", 0.f}, // 3 and 3
    };
    for (const Case& c : cases) {
        Play({c.row});
        // The height is the same for each case, as each has one row: 68 * 4.5 - 34 = 272.
        EXPECT_EQ(board->slotGroup->GetTransform().LocalPosition(), Vector3(c.x, 68.f * 4.5f - 34.f)) << c.row;
    }
}

TEST_F(BoardBuild, WallsCutTheLinksAcrossThemAndDropWallsKeepThem)
{
    // WH puts a wall on the top edge of the middle cell and WV one on its right edge.
    Play({"R R R", "R R:WH:WV R", "R R R"});
    const auto linked = [this](int ax, int ay, Side side) { return Cell(ax, ay)[side] != nullptr; };

    EXPECT_FALSE(linked(1, 1, Side::Top));
    EXPECT_FALSE(linked(1, 2, Side::Bottom));
    // Diagonals are not cut evenly. Those between the cell under the wall and the upper corners
    // go, while the one from (0, 1) to (1, 2), past the same end of the wall, stays.
    EXPECT_FALSE(linked(0, 2, Side::BottomRight));
    EXPECT_FALSE(linked(2, 2, Side::BottomLeft));
    EXPECT_TRUE(linked(0, 1, Side::TopRight)) << "the diagonal past the wall's end into the upper cell stays";
    EXPECT_TRUE(Cell(1, 1).HasWall(Side::Top));

    EXPECT_FALSE(linked(1, 1, Side::Right));
    EXPECT_FALSE(linked(2, 1, Side::Left));
    // The upright wall does likewise: the way from (1, 0) up into (2, 1) is cut, and the one from
    // (2, 0) up into (1, 1) is kept.
    EXPECT_FALSE(linked(1, 0, Side::TopRight));
    EXPECT_TRUE(linked(2, 0, Side::TopLeft));
    ASSERT_EQ(board->listWall.size(), 2u);
    // The upright wall comes first in the list, although the level text names the other one first.
    EXPECT_EQ(board->listWall[0]->GetObject().Name(), "WallV_1x1");
    EXPECT_EQ(board->listWall[1]->GetObject().Name(), "WallH_1x1");

    SetLevel(LevelText({"R R", "R R:WV"}));
    // The drop walls are written into the level's data between SetLevel and StartBoard, because
    // the build reads them from there. The one at (1, 1) faces x = 2, where this level has no
    // cell, and so does the WV wall at (1, 0).
    MapBoardData& data = *MapData::main->CurrentMapBoardData();
    data.dropWallsH(0, 0) = true;
    data.dropWallsV(1, 1) = true;
    board->StartBoard();
    EXPECT_EQ(Cell(0, 0).GetTransform().LocalScale(), Vector3{}) << "cells wait for the intro";
    RunFrames(1);
    EXPECT_TRUE(Cell(0, 0).HasDropWall(Side::Top));
    EXPECT_TRUE(Cell(0, 1).HasDropWall(Side::Bottom));
    EXPECT_TRUE(linked(0, 0, Side::Top));
    EXPECT_FALSE(data.dropWallsV(1, 1)) << "a drop wall toward a hole is dropped";
    EXPECT_FALSE(Cell(1, 0).HasWall(Side::Right)) << "a wall toward a hole marks nothing";
    EXPECT_TRUE(board->listWall.empty()) << "and removes itself, from the board's list too";
}

TEST_F(BoardBuild, TunnelsLeaveOnlyTheirPassage)
{
    struct Case {
        std::string token;
        std::vector<Side> open;
    };
    const Case cases[] = {
        {"TN1", {Side::Right, Side::Left}},
        {"TN2", {Side::Top, Side::Bottom}},
        {"TN3", {Side::Bottom, Side::Left}},
        {"TN6", {Side::Top, Side::Left}},
    };
    for (const Case& c : cases) {
        Play({"R R R", "R R:" + c.token + " R", "R R R"});
        // Every side is tried and not just the open ones, so a passage that leaves too much open
        // fails as well.
        for (const Side side : Utils::allSides) {
            const bool open = std::ranges::find(c.open, side) != c.open.end();
            EXPECT_EQ(Cell(1, 1)[side] != nullptr, open) << c.token << " side " << static_cast<int>(side);
        }
    }
}

TEST_F(BoardBuild, DropDirectionsTurnEveryLookupWithThem)
{
    struct Case {
        std::string token;
        Side down, up, left, right, downLeft, downRight, head;
    };
    // Each row is the first one turned as a whole: DR by a quarter counterclockwise, DL by a
    // quarter clockwise and DU by half a turn. With DR, down becomes right and left becomes
    // bottom. The head is the side that chips come from, the same as up.
    const Case cases[] = {
        {"", Side::Bottom, Side::Top, Side::Left, Side::Right, Side::BottomLeft, Side::BottomRight, Side::Top},
        {":DR", Side::Right, Side::Left, Side::Bottom, Side::Top, Side::BottomRight, Side::TopRight, Side::Left},
        {":DL", Side::Left, Side::Right, Side::Top, Side::Bottom, Side::TopLeft, Side::BottomLeft, Side::Right},
        {":DU", Side::Top, Side::Bottom, Side::Right, Side::Left, Side::TopRight, Side::TopLeft, Side::Bottom},
    };
    for (const Case& c : cases) {
        Play({"R R R", "R R" + c.token + " R", "R R R"});
        // The middle of a full 3 by 3 board has a neighbour on each side, so no comparison passes
        // merely because both are null.
        const Slot& centre = Cell(1, 1);
        EXPECT_EQ(centre.GetNearSlotDropDown(), centre[c.down]) << c.token;
        EXPECT_EQ(centre.GetNearSlotDropUp(), centre[c.up]) << c.token;
        EXPECT_EQ(centre.GetNearSlotDropLeft(), centre[c.left]) << c.token;
        EXPECT_EQ(centre.GetNearSlotDropRight(), centre[c.right]) << c.token;
        EXPECT_EQ(centre.GetNearSlotDropDownLeft(), centre[c.downLeft]) << c.token;
        EXPECT_EQ(centre.GetNearSlotDropDownRight(), centre[c.downRight]) << c.token;
        EXPECT_EQ(centre.GetSideSlotHead(), c.head) << c.token;
    }
}

TEST_F(BoardBuild, TheFeedingCellAndTheShadowFollowTheChainUpstream)
{
    // Two cells feed (1, 0): the one above it, which drops down, and (0, 0), which drops right.
    Play({"E E", "E:DR E"});
    EXPECT_EQ(Cell(1, 0).GetNearSlotDropHead(), &Cell(1, 1)) << "the top feeder comes before the left one";
    EXPECT_FALSE(Cell(0, 0).GetChipShadow()) << "no chip comes down its chain";

    // A closed ring of empty cells: right, up, left, down.
    Play({"E E:DL", "E:DR E:DU"});
    EXPECT_EQ(Cell(0, 0).GetNearSlotDropHead(), &Cell(0, 1));
    // Going upstream from (0, 0) leads back to it, so the search has to end at a ring instead of
    // circling; a ring counts as shadowed even without a chip.
    EXPECT_TRUE(Cell(0, 0).GetChipShadow());

    Play({"R", "E", "E"});
    EXPECT_TRUE(Cell(0, 0).GetChipShadow()) << "a chip waits up the chain";
    // The pause sits on the middle cell, between the chip at the top and the cell that is asked.
    Cell(0, 1).PauseGravity(0.f);
    EXPECT_FALSE(Cell(0, 0).GetChipShadow()) << "the chain stops at a paused cell";
}

TEST_F(BoardBuild, AGravityPauseLastsUntilTheLastTimerOrTheResume)
{
    Play({"R"});
    Slot& cell = Cell(0, 0);
    // The first timer would end at 0.5 s. The second starts at 0.3 s and ends at 0.8 s, so the
    // cell is still paused at 0.6 s and free at 0.9 s.
    cell.PauseGravity(0.5f);
    RunSeconds(0.3f);
    cell.PauseGravity(0.5f);
    RunSeconds(0.3f);
    EXPECT_TRUE(cell.isPausingGravity) << "the second pause replaced the first timer";
    RunSeconds(0.3f);
    EXPECT_FALSE(cell.isPausingGravity);

    // A length of 0 sets no timer at all: the pause holds until ResumeGravity, which also clears
    // the mark for an endless one.
    cell.PauseGravity(0.f);
    RunSeconds(2.f);
    EXPECT_TRUE(cell.isPausingGravity && cell.isInfinityPauseGravity);
    cell.ResumeGravity();
    EXPECT_FALSE(cell.isPausingGravity || cell.isInfinityPauseGravity);
}

TEST_F(BoardBuild, JellyIsPaintedOnceAndOnlyOnJellyLevels)
{
    Play({"R R R"});
    Cell(0, 0).PaintJelly(true);
    EXPECT_FALSE(Cell(0, 0).IsPaintedJelly) << "not a jelly level";

    Play({"R R R"}, "Jelly");
    for (const Ref<Slot>& cell : board->Cells())
        cell->GenerateJellyLayer();
    Cell(2, 0).isRailRoad = true;
    Cell(2, 0).PaintJelly(true);
    EXPECT_FALSE(Cell(2, 0).IsPaintedJelly) << "rails take no jelly";

    // Starts the goal at 5, so that painting the same cell twice shows as 4 when it counts once
    // and as 3 when it counts twice.
    level->countOfEachTargetCount[static_cast<int>(CollectBlockType::Jelly)] = 5;
    Cell(0, 0).PaintJelly(true);
    Cell(0, 0).PaintJelly(true);
    EXPECT_TRUE(Cell(0, 0).IsPaintedJelly);
    EXPECT_EQ(level->countOfEachTargetCount[static_cast<int>(CollectBlockType::Jelly)], 4) << "counted once";
    // The cell is painted at once, but its layer appears later, between 1.3 and 1.5 seconds after
    // the hit.
    RunSeconds(1.3f);
    EXPECT_FALSE(Cell(0, 0).JellyLayer->IsEnabled());
    RunSeconds(0.2f);
    EXPECT_TRUE(Cell(0, 0).JellyLayer->IsEnabled());
}

TEST_F(BoardBuild, ABuildForgetsThePiecesOfTheBoardBefore)
{
    Play({"R R R"});
    const Ref<GameObject> oldGroup = board->slotGroup;
    // The place and the chip are entered by hand, so that the next build has something to forget.
    board->AddCurrentStepNotDestroyPostion("1_0");
    board->listHorseBlock.push_back(ChipAt(0, 0));
    Play({"R R"});
    // A Ref turns false when its object is destroyed, which shows that the old group is gone and
    // not just replaced.
    EXPECT_FALSE(oldGroup);
    EXPECT_EQ(board->Cells().size(), 2u);
    EXPECT_TRUE(board->listHorseBlock.empty());
    EXPECT_FALSE(board->CheckNotExploded(1, 0));
}

TEST_F(BoardBuild, EveryShippedLevelBuildsItsBoardWithItsBlockersAndChips)
{
    // The tables are stored encrypted. value() throws when a table cannot be read or decrypted, so
    // the test cannot go on with nothing.
    const auto table = [](const std::string& name) {
        return nlohmann::json::parse(
            Cipher::DecryptText(Resources::ReadText("Table/" + name).value(), Settings::kDefaultTableKey).value());
    };
    MapData::ReceiveServerGameDataB(table("LevelDataB"));
    MapData::ReceiveServerMapDataB(table("MapDataB"));
    // Without this, empty tables would let the loop below pass without building a single board.
    ASSERT_GE(MapData::LevelCount(), 3);
    for (const auto& [gid, record] : MapData::dicServerGameData()) {
        SCOPED_TRACE(testing::Message() << "level " << gid);
        // StartBoard builds whatever level `main` holds, so it has to be replaced first.
        MapData::main = std::make_shared<MapData>(gid);
        board->StartBoard();
        const MapBoardData& data = *board->boardData;
        int cells = 0;
        for (int x = 0; x < data.width; ++x)
            for (int y = 0; y < data.height; ++y)
                cells += data.slots(x, y) ? 1 : 0;
        EXPECT_EQ(static_cast<int>(board->Cells().size()), cells);
        for (const Ref<Slot>& cell : board->Cells()) {
            // A chip is due where the data names one, 0 or above, and the cell is either without a
            // blocker or under one that holds chips.
            const bool free = !cell->block || MapData::IsBlockTypeIncludingChip(cell->block->blockType);
            if (free && data.GetChip(cell->x, cell->y) >= 0)
                EXPECT_TRUE(cell->GetChip()) << "cell " << cell->x << ", " << cell->y;
        }
    }
    // Asked once after the loop, so an exception logged while building any of the levels fails the
    // test.
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(BoardBuild, TheRegistryCopiesItsTemplatesAndNamesAMissingKey)
{
    const Ref<GameObject> copy = ContentAssistant::main->GetItem("Wall", {5.f, 6.f});
    EXPECT_TRUE(copy->GetComponent<Wall>());
    EXPECT_EQ(copy->GetTransform().Position(), Vector3(5.f, 6.f));
    // A second request gives another object, so changing one copy leaves the other alone.
    EXPECT_NE(copy, ContentAssistant::main->GetItem("Wall"));

    try {
        ContentAssistant::main->GetItem("Obstacle_Nowhere");
        // Reached just when GetItem returns; without it a quiet null would pass the test.
        ADD_FAILURE() << "a missing key must not give an object";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Obstacle_Nowhere\""));
    }

    // A repeated name is logged and does not stop the build, so it is looked for among the
    // exceptions taken and not caught here.
    Build(R"({"components": {"ContentAssistant": {"cItems": [{"item": "@Wall"}, {"item": "@Wall"}]}}})");
    const std::vector<std::string> logged = TakeExceptions();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("two templates are named \"Wall\""));
}

} // namespace
