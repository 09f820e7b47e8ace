/*
 * Tests what a board sets up for its goals as a level starts: rails, road gates, jelly, empty and
 * milk tiles, rescued figures and yarn. Levels are written as rows of tokens, top row first, so
 * the last string is y = 0. Play starts them in one call; SetLevel and StartBoard are called apart
 * when map data has to change in between. The tests then read the cells, the map data and the
 * objects laid under the cells. Static members of Slot are shared by the tests, so their values
 * outlive a single board.
 */
#include "board/BoardFixture.h"
#include "board/TestPieces.h"
#include "engine/render/SpriteRenderer.h"
#include "ingame/blockers/Yarn.h"
#include "shell/Utils.h"

#include <algorithm>

namespace {

using testing::ElementsAre;

using GoalFixtures = BoardFixture;

// The pieces of a kind under a cell, by the start of their names.
std::vector<Ref<GameObject>> PiecesUnder(const Slot& cell, std::string_view prefix)
{
    // Looks at direct children only and keeps their order, so portals30[1] below means the second
    // matching child. A cell without a match gives an empty vector.
    std::vector<Ref<GameObject>> found;
    const Transform& transform = cell.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i)
        if (GameObject& child = transform.Child(i).GetObject(); child.Name().starts_with(prefix))
            found.emplace_back(&child);
    return found;
}

// RAILxy names the cell that comes next, so the lower row holds the ring (0, 0), (1, 0), (3, 0)
// and back. In the upper row (3, 1) leads to (7, 1), which points to (6, 1) and is pointed at by
// it. Two more digits, as in RAIL3012, give the cell's picture.
TEST_F(GoalFixtures, RailsListOnlyTheLoopsThatCloseAndGiveEachJumpAPortalPairInTheNextColour)
{
    // A loop along the bottom row that jumps twice, an open rail, and a rail that runs into a loop of its own.
    Play({"R R R R:RAIL71 R R R:RAIL71 R:RAIL61", "R:RAIL10 R:RAIL3012 R R:RAIL0003 R R R R"});

    ASSERT_EQ(board->listRailStartSlot.size(), 1u);
    EXPECT_EQ(board->listRailStartSlot[0].Get(), &Cell(0, 0));
    EXPECT_EQ(Cell(0, 0).railNextSlot.Get(), &Cell(1, 0));
    EXPECT_EQ(Cell(1, 0).railNextSlot.Get(), &Cell(3, 0));
    EXPECT_EQ(Cell(3, 0).railNextSlot.Get(), &Cell(0, 0));
    EXPECT_TRUE(Cell(3, 0).isRailRoad);

    // The jumps (1, 0) to (3, 0) and (3, 0) to (0, 0) have one portal pair each, the second in the next colour.
    const auto letterOf = [](const Ref<GameObject>& portal) { return portal->Name().substr(8, 1); };
    const auto portals01 = PiecesUnder(Cell(1, 0), "EffPotal");
    const auto portals30 = PiecesUnder(Cell(3, 0), "EffPotal");
    const auto portals00 = PiecesUnder(Cell(0, 0), "EffPotal");
    ASSERT_EQ(portals01.size(), 1u);
    // One jump lands on (3, 0) and the next leaves from it, so it holds two portals: index 0
    // belongs to the first pair, index 1 to the second.
    ASSERT_EQ(portals30.size(), 2u);
    ASSERT_EQ(portals00.size(), 1u);
    EXPECT_TRUE(PiecesUnder(Cell(2, 0), "EffPotal").empty());
    const std::string letters = "ROYGBP";
    // The first pair's colour is left open and only the step to the second is checked. From Y at
    // index 2 it goes to G at 3; from P at 5, (5 + 1) % 6 wraps round to R.
    const std::size_t first = letters.find(letterOf(portals01[0]));
    EXPECT_EQ(letterOf(portals30[0]), letterOf(portals01[0]));
    EXPECT_EQ(letterOf(portals30[1]), letters.substr((first + 1) % 6, 1));
    EXPECT_EQ(letterOf(portals00[0]), letterOf(portals30[1]));
    // The leaving portal turns by the picture of its cell (12: 90 degrees), the arriving one by its own (3: 0).
    EXPECT_FLOAT_EQ(portals01[0]->GetTransform().LocalRotation(), 90.f);
    EXPECT_FLOAT_EQ(portals30[0]->GetTransform().LocalRotation(), 0.f);
    EXPECT_FLOAT_EQ(portals00[0]->GetTransform().LocalRotation(), 0.f) << "no picture leaves it unturned";

    // (3, 1) runs to (7, 1) and stops: no loop. (6, 1) and (7, 1) loop, but (3, 1) reached them first.
    EXPECT_TRUE(Cell(3, 1).isRailRoad);
    // The link stays even though the way from here never comes back; only the list of starts
    // leaves the rail out.
    EXPECT_EQ(Cell(3, 1).railNextSlot.Get(), &Cell(7, 1));
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(GoalFixtures, EachRailStepLaysHalfATrackInBothCellsAndAJumpLaysNone)
{
    // (0, 0) -> (1, 0) -> (1, 1), then jumps to (3, 1) and on to (0, 1), which closes the loop at (0, 0).
    Play({"R:RAIL00 R:RAIL31 R R:RAIL01", "R:RAIL10 R:RAIL11 R R"});
    ASSERT_EQ(board->listRailStartSlot.size(), 1u);

    // The turns of a cell's halves, toward its neighbours on the rail: 0 right, 90 up, 180 left, 270 down.
    const auto turns = [](const Slot& cell) {
        // Sorted, so the expected lists hold in whatever order the halves were laid. EXPECT is
        // used since ASSERT needs a function that returns nothing.
        std::vector<float> found;
        for (const Ref<GameObject>& piece : PiecesUnder(cell, "RailTrack")) {
            EXPECT_EQ(piece->GetTransform().LocalPosition(), Vector3{}) << "from the cell's centre";
            found.push_back(piece->GetTransform().LocalRotation());
        }
        std::ranges::sort(found);
        return found;
    };
    EXPECT_THAT(turns(Cell(0, 0)), ElementsAre(0.f, 90.f)) << "a corner";
    EXPECT_THAT(turns(Cell(1, 0)), ElementsAre(90.f, 180.f)) << "a corner";
    EXPECT_THAT(turns(Cell(1, 1)), ElementsAre(270.f)) << "the rail jumps on from here";
    // (3, 1) is two columns from (1, 1) and three from (0, 1), so neither of its steps joins
    // neighbours and it gets no half.
    EXPECT_THAT(turns(Cell(3, 1)), ElementsAre()) << "jumped to and from";
    EXPECT_THAT(turns(Cell(0, 1)), ElementsAre(270.f)) << "the rail lands here";
    EXPECT_THAT(turns(Cell(2, 1)), ElementsAre()) << "off the rail";

    // A straight: the middle cell of a row has both halves, end to end.
    Play({"R:RAIL00 R:RAIL01 R:RAIL11", "R:RAIL10 R:RAIL20 R:RAIL21"});
    // The ring runs right along the lower row and left along the upper one. Both middle cells show
    // the same two halves, so the direction of travel makes no difference.
    EXPECT_THAT(turns(Cell(1, 1)), ElementsAre(0.f, 180.f));
    EXPECT_THAT(turns(Cell(1, 0)), ElementsAre(0.f, 180.f));
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(GoalFixtures, AnOpenRailIsNotListed)
{
    struct Case {
        std::string row;
        const char* why;
    };
    // In the first row (1, 0) carries no rail, and in the second x = 3 is outside a row of three.
    // In the third the way goes 0, 1, 2, 1 and on without reaching 0 again; the loop between 1 and
    // 2 is not listed either.
    const Case cases[] = {
        {"R:RAIL10 R R", "its end has no way on"},
        {"R:RAIL30 R R", "it leads to a hole"},
        {"R:RAIL10 R:RAIL20 R:RAIL10", "it runs into a loop that does not hold its start"},
    };
    for (const Case& c : cases) {
        Play({c.row});
        EXPECT_TRUE(board->listRailStartSlot.empty()) << c.why;
    }
}

// A Toffeeway level of two boards, so that the first one keeps its exit.
std::string RoadLevel(std::string_view entry, std::string_view exit, int boards)
{
    // Nine rows of twelve cells: x runs from 0 to 11, y from 0 to 8. The gates are pasted in as
    // raw JSON, so callers pass text such as [3, 0]. With one board, that board is also the last
    // and ends up without an exit.
    std::string rows;
    for (int i = 0; i < 9; ++i)
        rows += std::string{i ? ", " : ""} + "\"R R R R R R R R R R R R\"";
    std::string text = R"({"mode": "Toffeeway", "moves": 20, "goals": ["N1:10"], "stars": [1, 2, 3], "boards": [)";
    for (int i = 0; i < boards; ++i)
        text += std::string{i ? ", " : ""} + R"({"colours": [25, 25, 25, 25, 0, 0], "rows": [)" + rows +
                R"(], "entryGate": )" + std::string{entry} + R"(, "exitGate": )" + std::string{exit} + "}";
    return text + "]}";
}

TEST_F(GoalFixtures, TheRoadsGatesStandOutsideTheirEdgeCellsTurnedTowardsTheBoard)
{
    SetLevel(RoadLevel("[0, 8]", "[3, 0]", 2));
    board->StartBoard();

    const Ref<GameObject> enter = board->objToffeewayGateEnter;
    const Ref<GameObject> exit = board->objToffeewayGateExit;
    ASSERT_TRUE(enter);
    ASSERT_TRUE(exit);
    EXPECT_EQ(enter->GetTransform().Parent(), &board->slotGroup->GetTransform());
    EXPECT_EQ(enter->GetTransform().Position(), board->GetSlotPosition(0, 8) + Vector3(0.f, 68.f))
        << "a top corner counts as the top row";
    EXPECT_FLOAT_EQ(enter->GetTransform().Rotation(), 0.f);
    EXPECT_EQ(exit->GetTransform().Position(), board->GetSlotPosition(3, 0) + Vector3(0.f, -68.f));
    // A gate's turn follows its edge: 0 at the top, 180 at the bottom, and in the cases below 90
    // on the left and -90 on the right.
    EXPECT_FLOAT_EQ(exit->GetTransform().Rotation(), 180.f);
    ASSERT_TRUE(board->objToffeewayGateExitArrow);
    EXPECT_EQ(board->objToffeewayGateExitArrow->GetTransform().Parent(), &exit->GetTransform());
    EXPECT_FLOAT_EQ(board->objToffeewayGateExitArrow->GetTransform().LocalRotation(), 180.f);
    EXPECT_EQ(enter->GetTransform().ChildCount(), 1) << "the milk pours in at the entry";
    EXPECT_EQ(exit->GetTransform().ChildCount(), 1) << "only the arrow";

    board->StartEffectToffeewayGateFillMilk(false);
    RunFrames(1);
    // After a frame the board refers to no arrow, while the exit still has one child turned by
    // 180. The child count alone would not show the change.
    EXPECT_FALSE(board->objToffeewayGateExitArrow);
    ASSERT_EQ(exit->GetTransform().ChildCount(), 1);
    EXPECT_FLOAT_EQ(exit->GetTransform().Child(0).LocalRotation(), 180.f);

    struct Case {
        int x;
        int y;
        Vector3 offset;
        float turn;
    };
    const Case cases[] = {{0, 4, {-68.f, 0.f}, 90.f}, {11, 4, {68.f, 0.f}, -90.f}, {5, 4, {}, 0.f}};
    for (const Case& c : cases) {
        SetLevel(RoadLevel("[5, 4]", "[3, 0]", 1));
        // SetLevel loads the gate at [5, 4] and StartBoard places the object from the data as it
        // then stands, so the change has to come between the two calls.
        MapData::main->listBoardData[0]->gateEnterX = c.x;
        MapData::main->listBoardData[0]->gateEnterY = c.y;
        board->StartBoard();
        const MapBoardData& data = *board->boardData;
        EXPECT_EQ(board->objToffeewayGateEnter->GetTransform().Position(), board->GetSlotPosition(c.x, c.y) + c.offset)
            << c.x;
        EXPECT_FLOAT_EQ(board->objToffeewayGateEnter->GetTransform().Rotation(), c.turn) << c.x;
        EXPECT_EQ(data.gateExitX, -1) << "the last board has no exit";
        EXPECT_FALSE(board->objToffeewayGateExit);
        EXPECT_FALSE(board->objToffeewayGateExitArrow);
    }
    EXPECT_EQ(board->GetGateDirection(2, 0), Side::Bottom);
    EXPECT_EQ(board->GetGateDirection(0, 8), Side::Top);
    EXPECT_EQ(board->GetGateDirection(0, 3), Side::Left);
    EXPECT_EQ(board->GetGateDirection(11, 3), Side::Right);
}

TEST_F(GoalFixtures, TheStartJellyOpensPlayWhenItLandsOrAtOnceWhenThereIsNone)
{
    Play({"R R:J R", "R R R"}, "Jelly");
    EXPECT_FALSE(Slot::isFirstJellyComplete);
    for (const Ref<Slot>& cell : board->Cells())
        ASSERT_TRUE(cell->JellyLayer) << "every cell of a jelly level can take jelly";
    board->GenerateJellyFirst();
    // The cell counts as painted once the jelly is sent off, while the flag waits for the landing.
    // The three seconds run below cover the flight.
    EXPECT_TRUE(Cell(1, 1).IsPaintedJelly);
    EXPECT_FALSE(Cell(1, 0).IsPaintedJelly);
    EXPECT_FALSE(Slot::isFirstJellyComplete) << "the jelly is on its way";
    RunSeconds(3.f);
    EXPECT_TRUE(Slot::isFirstJellyComplete);
    EXPECT_TRUE(Cell(1, 1).JellyLayer->IsEnabled());

    Play({"R R R"}, "Jelly");
    board->GenerateJellyFirst();
    EXPECT_TRUE(Slot::isFirstJellyComplete) << "no flight starts, so nothing would ever open play";

    Play({"R R R:J:RAIL00"}, "Jelly");
    board->GenerateJellyFirst();
    EXPECT_TRUE(Slot::isFirstJellyComplete) << "a rail takes no jelly";
}

TEST_F(GoalFixtures, EmptyTilesShowOnlyUnderFactoriesAndPastryBags)
{
    Play({"R R R"});
    board->GenerateEmptyTile();
    EXPECT_FALSE(Cell(0, 0).EmptyLayer) << "no marker kind is chosen";

    // The index is static. It goes back to 0 before the first ASSERT, which could otherwise leave
    // the test early and pass the 1 on to later tests.
    Slot::jellyModeTileTestLogicIndex = 1;
    const Ref<GameObject> bag = Build(R"({"components": {"CountingBlock": {"blockType": 18}}})");
    Cell(2, 0).SetBlock(bag->GetComponent<CountingBlock>());
    board->GenerateEmptyTile();
    Slot::jellyModeTileTestLogicIndex = 0;
    ASSERT_TRUE(Cell(0, 0).EmptyLayer);
    EXPECT_FALSE(Cell(0, 0).EmptyLayer->IsEnabled());
    ASSERT_TRUE(Cell(2, 0).EmptyLayer);
    EXPECT_TRUE(Cell(2, 0).EmptyLayer->IsEnabled());
}

TEST_F(GoalFixtures, MilkTilesFillFromTheLevelAndRowByRow)
{
    Play({"R R R", "R:MK R R", "R R:MK R"}, "CollectCracker");
    // The tokens stand at (0, 1) and (1, 0), so 1 matches the upper milk row, not the number of
    // tiles.
    EXPECT_EQ(level->curOreoMilkHeight, 1);
    EXPECT_TRUE(Cell(0, 1).MilkLayer->IsEnabled());
    EXPECT_TRUE(Cell(1, 0).MilkLayer->IsEnabled());
    EXPECT_FALSE(Cell(0, 0).MilkLayer->IsEnabled());

    board->GenerateMilkTileRow(2);
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(Cell(x, 2).MilkLayer->IsEnabled()) << x;
    // Rows 9 and -1 lie outside a board of three rows; such calls must do no more than return
    // without an exception.
    board->GenerateMilkTileRow(9);
    board->GenerateMilkTileRow(-1);
    EXPECT_TRUE(TakeExceptions().empty());

    Play({"R R R"}, "CollectCracker");
    EXPECT_EQ(level->curOreoMilkHeight, 0) << "a board without milk tiles";
}

TEST_F(GoalFixtures, RescuedFiguresCoverTheirFootprintAndStandAtItsCentre)
{
    struct Case {
        std::string token;
        std::vector<std::pair<int, int>> cells;
        float turn;
    };
    // The digits are width and height in cells, counted right and down from the token's cell (3,
    // 5), which is the top left corner. RB24 therefore ends at (4, 2). Of the three, only the wide
    // RB21 is turned.
    const Case cases[] = {
        {"RB21", {{3, 5}, {4, 5}}, 90.f},
        {"RB12", {{3, 5}, {3, 4}}, 0.f},
        {"RB24", {{3, 5}, {4, 5}, {3, 4}, {4, 4}, {3, 3}, {4, 3}, {3, 2}, {4, 2}}, 0.f},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows(6, "R R R R R R");
        rows[0] = "R R R R:" + c.token + " R R";
        SetLevel(LevelText(rows, "RescueGingerMan"));
        MapData::main->collectBlocks[0].blockType = "RB";
        MapData::main->collectBlocks[0].count = 1;
        board->StartBoard();
        const MapBoardData& data = *board->boardData;
        for (const auto& [x, y] : c.cells) {
            // The covered cells share one size value, and the sub-positions give the way back to
            // the corner: (4, 2) under RB24 has 1 and 3, which leads to (4 - 1, 2 + 3) = (3, 5).
            EXPECT_EQ(data.rescueGinerManSize(x, y), data.rescueGinerManSize(3, 5)) << c.token << " " << x << "," << y;
            EXPECT_EQ(data.rescueGingerManSubPosX(x, y), x - 3) << c.token;
            EXPECT_EQ(data.rescueGingerManSubPosY(x, y), 5 - y) << c.token;
        }
        EXPECT_EQ(data.rescueGinerManSize(5, 5), RescueGingerManSize::Null) << c.token;
        ASSERT_EQ(board->ObjRescueGingerMan.size(), 1u) << c.token;
        const Ref<GameObject> figure = board->ObjRescueGingerMan.at("3x5");
        EXPECT_EQ(figure->Name(), "3x5");
        EXPECT_EQ(figure->GetTransform().Parent(), &board->rescueGingerManGroup->GetTransform());
        // The mean of the cells' positions. For RB24 each of eight cells adds an eighth, which
        // gives the point midway between columns 3 and 4 and rows 3 and 4.
        Vector3 centre;
        for (const auto& [x, y] : c.cells)
            centre = centre + board->GetSlotPosition(x, y) * (1.f / static_cast<float>(c.cells.size()));
        EXPECT_EQ(figure->GetTransform().Position(), centre) << c.token;
        EXPECT_FLOAT_EQ(figure->GetTransform().Rotation(), c.turn) << c.token;
        EXPECT_FALSE(board->rescueGingerManGroup->IsActiveSelf()) << "hidden until the intro ends";
    }
}

TEST_F(GoalFixtures, AFigureThatReachesPastTheBoardMarksOnlyItsCellsOnTheBoard)
{
    // Twelve tokens in a single row put the figure at (11, 0). Four by eight cells from there
    // would reach x = 14 and y = -7, so its corner is the one cell that can be marked.
    SetLevel(LevelText({"R R R R R R R R R R R R:RB48"}, "RescueGingerMan"));
    MapData::main->collectBlocks[0].blockType = "RB";
    MapData::main->collectBlocks[0].count = 1;
    board->StartBoard();
    EXPECT_TRUE(TakeExceptions().empty());
    const MapBoardData& data = *board->boardData;
    EXPECT_EQ(data.rescueGinerManSize(11, 0), RescueGingerManSize::Size4x8);
    EXPECT_EQ(data.rescueGingerManSubPosX(11, 0), 0);
    EXPECT_TRUE(board->ObjRescueGingerMan.contains("11x0"));
}

TEST_F(GoalFixtures, YarnIsLaidBetweenTwoButtonsAndEachCellKnowsTheNextAlongTheLine)
{
    // The lower row has buttons at x = 0 and x = 4 with three plain threads between them. The
    // thread at x = 5 has a button on one side only.
    Play({"N1 N2 N3 N1 N2 N3", "R:YARN.1 R:YARN R:YARN R:YARN R:YARN.2 R:YARN"});
    const auto yarn = [this](int x) { return Cell(x, 0).GetBlock().As<Yarn>().Get(); };
    for (int x = 0; x < 5; ++x)
        ASSERT_NE(yarn(x), nullptr) << x;
    EXPECT_EQ(yarn(5), nullptr) << "a thread that reaches no button is not laid";
    EXPECT_EQ(Cell(5, 0).GetBlock(), nullptr);
    EXPECT_EQ(yarn(0)->clothButtonLevel, 1);
    EXPECT_EQ(yarn(2)->clothButtonLevel, 0);
    EXPECT_EQ(yarn(4)->clothButtonLevel, 2);
    EXPECT_EQ(Cell(2, 0).GetObject().Name(), "Slot_2x0");
    EXPECT_EQ(yarn(2)->GetObject().Name(), "Yarn_2x0");
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(yarn(x)->dicYarn[Side::Right].Get(), yarn(x + 1)) << x;
        EXPECT_EQ(yarn(x + 1)->dicYarn[Side::Left].Get(), yarn(x)) << x;
    }
    // The line ends at its buttons, so no thread picture points outwards from them, not even
    // towards the yarn token at x = 5.
    EXPECT_FALSE(yarn(0)->dicYarnImg.contains(Side::Left));
    EXPECT_TRUE(yarn(2)->dicYarnImg.contains(Side::Left) && yarn(2)->dicYarnImg.contains(Side::Right))
        << "both buttons laid their thread through the middle";
    EXPECT_FALSE(yarn(4)->dicYarnImg.contains(Side::Right));
    EXPECT_EQ(board->boardData->blocks(2, 0), IBlockType::Yarn);
}

} // namespace
