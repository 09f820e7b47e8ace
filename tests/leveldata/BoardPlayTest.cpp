/*
 * Checks the board data while a level is played and edited: colour draws, the first fill,
 * generator drops, digging, moving and rotating areas, and the text the board is written back to.
 * Tests set weights or cells directly on a board or on MapData::main and mostly call
 * InitForGamePlay before they draw, since that prepares the board for play. Random results are
 * checked as sets over many draws or over repeated rounds. Colours count from 0 in the data and
 * from 1 in the cell texts, so N4 is chip 3.
 */
#include "engine/scene/GameObject.h"
#include "leveldata/LevelDataTest.h"

#include <set>

namespace {

using BoardPlay = LevelDataTest;
using testing::ElementsAre;

// Collects the distinct results of 500 draws. Even a colour with a one in four chance is
// practically certain to turn up, so the sets can be compared exactly.
std::set<int> Draws(const std::function<int()>& draw)
{
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(draw());
    return seen;
}

TEST_F(BoardPlay, DrawsFollowTheWeightsAndSurviveBadOnes)
{
    // Empty weights fall back to the first four colours, and a negative weight counts as none. Two
    // weights of INT_MAX add up to more than an int can hold, yet both colours must still come up.
    const std::pair<MapBoardData::ColorWeights, std::set<int>> cases[] = {
        {{0, 10, 0, 0, 5, 0}, {1, 4}}, {{}, {0, 1, 2, 3}}, {{-5, 0, 3}, {2}}, {{INT_MAX, 0, 0, 0, 0, INT_MAX}, {0, 5}}};
    MapBoardData board;
    for (const auto& [weights, colors] : cases) {
        board.dropBlockProb = weights;
        board.InitForGamePlay();
        EXPECT_EQ(Draws([&] { return board.GetRandomChip(); }), colors);
    }
    // The board still has the last weights of the loop, for colours 0 and 5. Leaving out 5
    // therefore gives 0 every time.
    EXPECT_THAT(Draws([&] { return board.GetRandomChipExceptOneColor(5); }), ElementsAre(0));
    EXPECT_THAT(Draws([&] { return board.GetRandomBringDown(); }), ElementsAre(0, 1, 2));

    board.dropBlockProb = {0, 0, 7};
    MapData::main->dropBringDownProb = {};
    board.InitForGamePlay();
    // Colour 2 is the only one with a weight, so it is given even though it is the one to leave
    // out.
    EXPECT_EQ(board.GetRandomChipExceptOneColor(2), 2);
    EXPECT_EQ(board.GetRandomBringDown(), 0);
}

TEST_F(BoardPlay, TheStartFillKeepsSetChipsAndMakesNoMatch)
{
    // The fill is random, so it is repeated to give a forbidden match the chance to show up.
    for (int round = 0; round < 20; ++round) {
        MapBoardData board = Board("N4,R,N4,0,E,O2.1,E:O1,O13.3:1,O13.3:2");
        board.dropBlockProb = {10, 10, 10, 10, 10, 0};
        board.InitForGamePlay();
        board.FirstChipGeneration();

        // Gives -1 outside the grid, so the neighbour checks below can look past the edge.
        const auto chip = [&](int x, int y) { return board.chips.Contains(x, y) ? board.chips(x, y) : -1; };
        EXPECT_THAT((std::array{chip(0, 0), chip(3, 0), chip(4, 0), chip(5, 0), chip(7, 0), chip(8, 0)}),
                    ElementsAre(3, -1, -1, -1, 2, -1));
        EXPECT_GE(chip(6, 0), 0);
        for (int x = 0; x < board.width; ++x) {
            for (int y = 0; y < board.height; ++y) {
                const auto same = [&](int dx, int dy) { return chip(x, y) >= 0 && chip(x + dx, y + dy) == chip(x, y); };
                // A match is three in a row, three in a column or a two by two square. Looking
                // only towards higher x and y is enough, because every cell is tried as the start.
                EXPECT_FALSE((same(1, 0) && same(2, 0)) || (same(0, 1) && same(0, 2)) ||
                             (same(1, 0) && same(0, 1) && same(1, 1)));
            }
        }
    }

    MapBoardData oneColor;
    oneColor.dropBlockProb = {0, 1};
    // With one colour a match can't be avoided, so the fill has to give up on avoiding it and
    // still fill all 12 by 9 cells.
    oneColor.FirstChipGeneration();
    EXPECT_EQ(oneColor.chips, Grid<int>(12, 9, 1));
}

TEST_F(BoardPlay, TheTunedDrawAppliesOnlyInsideItsLimitsAndAlwaysGivesAColor)
{
    MapBoardData board;
    board.dropBlockProb = {0, 0, 1};
    // The defaults lie inside the limits. Each call below moves one argument past its limit: 21 or
    // 9 moves, 9 open, 4 specials, or a favourite of -1.
    const auto draw = [&](int moves, int open, int specials, int favourite = 5) {
        return board.GetRandomChip(moves, {{favourite, 9}}, std::array{10, 10}, std::array{open, 0}, specials);
    };
    IngameSettings::SetRandomColorInc({100});
    EXPECT_EQ(draw(20, 10, 3), 5);
    EXPECT_TRUE(IngameSettings::IsAutoRelevanceAction());
    // Colour 2 is the only one with a weight, so a 2 shows that the ordinary draw was used instead
    // of the tuned one.
    EXPECT_THAT((std::array{draw(21, 10, 3), draw(9, 10, 3), draw(20, 9, 3), draw(20, 10, 4), draw(20, 10, 3, -1)}),
                testing::Each(2));
    EXPECT_FALSE(IngameSettings::IsAutoRelevanceAction());

    IngameSettings::SetRandomColorInc({-1, 0, 0, 200});
    EXPECT_EQ(draw(20, 10, 3), 2);
    IngameSettings::SetRandomColorInc({-1});
    // Colour 1 has no weight, so this result can only come from the tuned draw.
    EXPECT_EQ(draw(20, 10, 3), 1);
    MapData::main->collectBlocks[2] = {"N0O", 1};
    EXPECT_EQ(draw(20, 10, 3), 2);
}

TEST_F(BoardPlay, AnAddedColorReachesTheBagAndTheLiveDropTables)
{
    MapBoardData board;
    board.dropBlockProb = {1, 1, 1, 0, 1, 1};
    board.InitForGamePlay();
    for (const char* code : {"N1", "N3H", "N4V", "N5B", "N6"})
        board.SetGeneratorSpecialDropBlock({0, 8}, MapDataGeneratorSpecialDrop::IndexOfCode(code), code, 1);
    board.AddGeneratorSpecialDropList({1, 8});
    // A copy, handed out through the hook as the table in play. The checks below read this copy
    // and not the board's own table.
    auto live = board.dicGeneratorSpecialDropBlock;
    LevelDataSeams::Instance().liveSpecialDrops = [&] { return &live; };

    // Called twice on purpose: the numbers below are the totals after both calls.
    board.AddChipTypeInRandomList();
    board.AddChipTypeInRandomList();
    EXPECT_EQ(std::ranges::count(board.dropRandomChipColor, 3), 20);
    EXPECT_EQ(live.at({1, 8}).GetJsonFormat(), "GS|18=N2-30");
    EXPECT_EQ(live.at({1, 8}).totalProb, 30);
}

TEST_F(BoardPlay, DiggingFeedsTheSubMapsInOrderInEveryDirection)
{
    MapData& level = *MapData::main;
    level.target = GoalTarget::Digging;
    level.AddNewSubMap();
    level.AddNewSubMap();
    // Each sub-map is filled with its own number, so a chip tells which sub-map its line came
    // from. The second has no slots, which makes its cells come in as DiggingBlank.
    level.listBoardData[1]->chips = {12, 9, 1};
    level.listBoardData[2]->chips = {12, 9, 2};
    level.listBoardData[2]->slots = {12, 9, false};
    const auto screen = level.CurrentMapBoardData();

    // Not one of the four directions tried below, so no line is fed and the chip is 0.
    level.diggingScrollDirection = 5;
    screen->InitForGamePlay();
    EXPECT_EQ(screen->GetChipDig(0, 0), 0);

    // The direction, a cell of its entry line, the cell of sub-map 1 that enters there first, and lines a sub-map.
    const std::tuple<int, int2, int2, int> cases[] = {
        {1, {5, 0}, {5, 8}, 9}, {2, {5, 8}, {5, 0}, 9}, {3, {0, 3}, {11, 3}, 12}, {4, {11, 3}, {0, 3}, 12}};
    for (const auto& [direction, entry, first, lines] : cases) {
        SCOPED_TRACE(direction);
        level.diggingScrollDirection = direction;
        screen->InitForGamePlay();
        const int2 step = level.GetDiggingDirectionXYDelta();
        EXPECT_TRUE(level.DigCheckLastLine(entry.x, entry.y));
        // The step points into the board: one step on from the entry line there is a slot, one
        // step back there is none.
        EXPECT_TRUE(screen->GetSlot(entry.x + step.x, entry.y + step.y) &&
                    !screen->GetSlot(entry.x - step.x, entry.y - step.y));
        for (int line = 0; line < 2 * lines; ++line) {
            level.currentLineDataIndex = line + 1;
            const auto [x, y] = level.TransformXYConsiderCurrentLineDataIndex(entry.x, entry.y);
            EXPECT_EQ(screen->GetChipDig(x, y), 1 + line / lines);
            EXPECT_EQ(level.blocksDig(x, y), line < lines ? IBlockType::None : IBlockType::DiggingBlank);
            EXPECT_EQ(level.TransformXYToBoardDataXY(x, y),
                      (int2{first.x - step.x * (line % lines), first.y - step.y * (line % lines)}));
        }
    }
}

TEST_F(BoardPlay, AnAreaIsTriggeredWhereItStandsNow)
{
    const auto triggers = [](auto& area, int x, int y) {
        // Clears the trigger of the check before, so the same area can be asked again and again.
        area.TurnStartGamePlay();
        area.CheckTriggerCrushSlot(x, y);
        return area.IsTriggerOnGamePlay();
    };
    MapDataMovingSlot moving{2, 5, 6, 5, 2, 3};
    // The area is 2 wide and 3 high with its top left at (2, 5), so it covers columns 2 to 3 and
    // rows 3 to 5. After the move it starts at (6, 5) and covers columns 6 to 7.
    EXPECT_TRUE(triggers(moving, 3, 3) && !triggers(moving, 3, 2) && !triggers(moving, 4, 5));
    moving.MoveEndGamePlay();
    EXPECT_TRUE(triggers(moving, 7, 3) && !triggers(moving, 3, 4));

    MapDataRotationSlot odd{false, 4, 4, 3, true};
    MapDataRotationSlot even{true, 4, 4, 2, true};
    // Size 3 around (4, 4) reaches from 3 to 5 both ways. An even size has no middle cell: size 2
    // covers 3 to 4.
    EXPECT_TRUE(triggers(odd, 3, 3) && triggers(odd, 5, 5) && !triggers(odd, 6, 5));
    EXPECT_TRUE(triggers(even, 3, 3) && triggers(even, 4, 4) && !triggers(even, 4, 5) && !triggers(even, 5, 4));

    int despawned = 0;
    LevelDataSeams::Instance().despawnEffect = [&](Ref<GameObject>) { ++despawned; };
    moving.listEffects = {GameObject::Create(), nullptr};
    moving.InitForGamePlay();
    // The null entry is passed over, so just one effect is despawned, and the list is emptied all
    // the same.
    EXPECT_EQ(despawned, 1);
    EXPECT_TRUE(moving.listEffects.empty() && !moving.isMoveReverse);
}

TEST_F(BoardPlay, EditingKeepsTheBoardConsistent)
{
    MapBoardData board = Board("O2.1,R:O1,N2");
    board.SetChip(0, 0, ChipType::RainbowBomb, 4);
    board.SetChip(1, 0, ChipType::HorseChip, 4);
    board.SetChip(2, 0, ChipType::CrossBomb, 4);
    // A rainbow bomb has no colour, so the 4 passed in is dropped and the cell is written as N0W.
    EXPECT_EQ(board.chips(0, 0), 0);
    EXPECT_THAT(board.GetBoardJsonFormat(GoalTarget::Score), testing::StartsWith("N0W,N4S:O1,N2,"));

    board.AddMovingSlot(2, 5, MovingDirection::Down, 3, 2, 4);
    board.AddMovingSlot(2, 5, MovingDirection::Up, 1, 1, 1);
    board.AddRotationSlot(false, 4, 4, 3, false);
    board.AddRotationSlot(true, 4, 4, 2, true);
    // The first area goes from (2, 5) down by 4 to (2, 1) and is 3 by 2, which gives this text.
    // The second one at the same cell is not taken, and the same holds for the rotation below.
    EXPECT_EQ(board.GetMovingJsonFormat(), "2521:32");
    EXPECT_EQ(board.GetRotaitonJsonFormat(), "44:3R");

    MapData level;
    level.AddNewSubMap();
    level.RemoveSubMap(-1);
    level.RemoveSubMap(0);
    level.RemoveSubMap(0);
    level.currentBoardDataIndex = 4;
    // Three removals leave one board standing, and the index 4 past its end still yields a board,
    // a new one.
    EXPECT_EQ(level.SubMapCount(), 1);
    EXPECT_TRUE(level.CurrentMapBoardData()->isNewMap);
}

} // namespace
