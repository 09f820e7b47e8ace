/*
 * Lays boards with dig blocks, hits them and checks what each kind does as it breaks: blasts that
 * take chips, collectables that fly to their goals, and a blank that nothing breaks. Hit opens a
 * board event and crushes one cell, and Crushed then collects the chips marked by the blast. The
 * event counter is shared by the whole board, so whether two crushes fall in one event decides how
 * many layers a block loses.
 */
#include "ingame/blockers/Dig.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/blockers/DigBlank.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"

#include <set>
#include <utility>

namespace {

class DigTest : public MatchFixture {
protected:
    DigTest()
    {
        for (const char* name :
             {"Obstacle_D_normal_Candy_lv2", "Obstacle_D_normal_Treasure_G3_lv1", "Obstacle_D_Question_b1_lv1",
              "Obstacle_D_Question_b2_lv1", "Obstacle_D_Question_b3_lv1", "Obstacle_D_Blank"})
            ContentAssistant::main->content[name] = Templates::Get(name);
    }

    // Five rows of seven chips with one dig block in the middle.
    void LayAround(const std::string& block)
    {
        // Rows are listed from the top while y counts from the bottom; the third of five is y 2
        // either way, so the block lands at (3, 2).
        Lay(Level{.rows = {"N1 N2 N3 N4 N1 N2 N3", "N2 N3 N4 N1 N2 N3 N4", "N3 N4 N1 " + block + " N3 N4 N1",
                           "N4 N1 N2 N3 N4 N1 N2", "N1 N2 N3 N4 N1 N2 N3"}});
    }

    // The cells whose chips a blast has taken.
    std::set<std::pair<int, int>> Crushed()
    {
        // A taken chip is known by its destroing flag while it still stands in its cell, so this
        // has to be read right after the hit, before any frames run.
        std::set<std::pair<int, int>> cells;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y)
                if (Chip* chip = ChipAt(x, y); chip && chip->destroing)
                    cells.emplace(x, y);
        return cells;
    }

    // The new event comes first because a block that was already hit in the current one would not
    // lose another layer.
    void Hit(int x, int y)
    {
        level->EventCounter();
        board->BlockCrush(x, y, false, -1, -1);
    }
};

} // namespace

TEST_F(DigTest, TheAreaBombTakesThirteenCellsAndTheColumnBlastItsWholeColumn)
{
    LayAround("O8.H1.B1");
    Hit(3, 2);
    // These are the cells at most two steps from (3, 2), counted along rows and columns. Twelve
    // are listed; the thirteenth is the block's own, which Crushed does not report.
    const std::set<std::pair<int, int>> area{{2, 1}, {3, 1}, {4, 1}, {2, 2}, {4, 2}, {2, 3},
                                             {3, 3}, {4, 3}, {1, 2}, {5, 2}, {3, 0}, {3, 4}};
    EXPECT_EQ(Crushed(), area);
    EXPECT_EQ(Cell(3, 2).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(3, 2).gravity);
}

TEST_F(DigTest, TheColumnBlastReachesEveryRowAtOnce)
{
    LayAround("O8.H1.B3");
    Hit(3, 2);
    // No frame has run since the hit, so the far cells (3, 0) and (3, 4) are marked in the same
    // call as the near ones.
    EXPECT_EQ(Crushed(), (std::set<std::pair<int, int>>{{3, 0}, {3, 1}, {3, 3}, {3, 4}}));
}

TEST_F(DigTest, CandyAndTreasureFlyToTheirOwnGoalsAndMovesCountNone)
{
    Start(Level{
        .rows = {"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "O8.H1.B2 N5 O8.H2.C1 N5 O8.B1.T1 N5", "N1 N1 N2 N1 N5 N4"},
        .goals = R"(["O8:1", "O8.3:1", "O8.1:1", "N3:30"])"});
    Dig* const candy = Cell(2, 1).GetBlock().As<Dig>().Get();
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->level, 2);

    // A match beside it and a blast through it in one event take one layer.
    level->EventCounter();
    board->SlotCrush(2, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    board->BlockCrush(2, 1, false, -1, -1);
    EXPECT_EQ(candy->level, 1);

    // The second event takes the candy's last layer. The treasure at (4, 1) shares this event
    // without conflict, as the limit of one layer holds for each block by itself.
    Hit(2, 1);
    board->BlockCrush(4, 1, false, -1, -1);
    EXPECT_TRUE(candy->destroying);
    // The candy shows for a moment before it flies; the cell is freed after that.
    EXPECT_NE(Cell(2, 1).GetBlock(), nullptr);
    RunSeconds(Dig::kCollectShowSeconds + 0.1f);
    EXPECT_EQ(Cell(2, 1).GetBlock(), nullptr);
    EXPECT_EQ(board->boardData->blocks(2, 1), IBlockType::None);
    Settle();
    EXPECT_EQ(Goal(CollectBlockType::DiggingCandy), 0);
    EXPECT_EQ(Goal(CollectBlockType::DiggingTreasure_G3), 0);
    // The broken treasure lowered the G3 goal, so the G1 goal keeps its starting 1.
    EXPECT_EQ(Goal(CollectBlockType::DiggingTreasure_G1), 1);

    // The five-moves block counts no goal and marks that an item was given.
    const int goals = Goal(CollectBlockType::NormalYellow);
    Hit(0, 1);
    EXPECT_TRUE(level->IsGettingItem);
    EXPECT_EQ(Cell(0, 1).GetBlock(), nullptr);
    EXPECT_EQ(Goal(CollectBlockType::NormalYellow), goals);
}

TEST_F(DigTest, ABlankCellIgnoresEveryHit)
{
    LayAround("N2");
    board->CompatibleCreateBlock(3, 2, IBlockType::DiggingBlank, 0, 0);
    ASSERT_NE(Cell(3, 2).GetBlock().As<DigBlank>(), nullptr);
    EXPECT_FALSE(Cell(3, 2).canBeCrush);
    EXPECT_FALSE(Cell(3, 2).canBeControl);
    EXPECT_TRUE(Cell(3, 2).HasWall(Side::Top));
    level->EventCounter();
    // Both ways in are tried: a crush of the cell itself, which reports false, and then one of the
    // cell below it with its neighbours included.
    EXPECT_FALSE(board->SlotCrush(3, 2, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false));
    board->SlotCrush(3, 1, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    EXPECT_NE(Cell(3, 2).GetBlock().As<DigBlank>(), nullptr);
    EXPECT_FALSE(Cell(3, 2).GetBlock()->destroying);
}
