#include "ingame/blockers/NumberChocolate.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"

namespace {

class NumberChocolateTest : public MatchFixture {
protected:
    NumberChocolateTest()
    {
        ContentAssistant::main->content["Obstacle_Number_Chocolate"] = Templates::Get("Obstacle_Number_Chocolate");
    }

    NumberChocolateBlock* Bar(int x, int y) { return Cell(x, y).GetBlock().As<NumberChocolateBlock>().Get(); }
    NumberChocolateChip* Live(int x, int y)
    {
        Chip* chip = ChipAt(x, y);
        return chip ? dynamic_cast<NumberChocolateChip*>(chip) : nullptr;
    }
};

// Blue and purple bars, which no plain chip of the board can match: number 1 of each, a blue 2, a purple 3 and a 5
// of the bag's colour that is never reached.
const std::vector<std::string> kBars{"N1 N2 N3 N4 N1 N2", "N3 O13.5:1 N4 N1 O13.6:1 N3", "N2 N3 O13.5:2 N2 N3 O13.0:5",
                                     "N4 N1 N2 O13.6:3 N1 N2"};

} // namespace

TEST_F(NumberChocolateTest, BarsComeAliveInTheOrderOfTheirNumbers)
{
    Start(Level{.rows = kBars, .goals = R"(["O13:4"])"});

    // Only the number 1 bars have turned, each into a chip of its own colour.
    ASSERT_NE(Live(1, 2), nullptr);
    EXPECT_EQ(Live(1, 2)->chipType, ChipType::NumberChocolate);
    EXPECT_EQ(Live(1, 2)->id, 4);
    EXPECT_EQ(Live(1, 2)->inOrder, 1);
    ASSERT_NE(Live(4, 2), nullptr);
    EXPECT_EQ(Live(4, 2)->id, 5);
    EXPECT_EQ(Cell(1, 2).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(1, 2).gravity);
    ASSERT_NE(Bar(2, 1), nullptr);
    EXPECT_EQ(Bar(2, 1)->inOrder, 2);
    EXPECT_EQ(Bar(2, 1)->colorID, 4);
    EXPECT_EQ(board->boardData->blocks(2, 1), IBlockType::NumberChocolate_5);
    EXPECT_FALSE(Cell(2, 1).gravity);

    // The plain code takes a colour of the board's bag, which here holds red to green.
    ASSERT_NE(Bar(5, 1), nullptr);
    EXPECT_GE(Bar(5, 1)->colorID, 0);
    EXPECT_LE(Bar(5, 1)->colorID, 3);
    EXPECT_EQ(Bar(5, 1)->blockType,
              static_cast<IBlockType>(static_cast<int>(IBlockType::NumberChocolate_1) + Bar(5, 1)->colorID));

    // Blasts leave a greyed bar in place.
    level->EventCounter();
    board->SlotCrush(2, 1, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    board->BlockCrush(2, 1, false, -1, -1);
    RunSeconds(0.5f);
    ASSERT_NE(Bar(2, 1), nullptr);
    EXPECT_EQ(Goal(CollectBlockType::NumberChocolate), 4);

    // Another piece is busy meanwhile: the chips' removals must give back only their own share of the counter.
    ++level->matching;
    Live(1, 2)->DestroyChip(-1, Side::Null, false, false);
    RunSeconds(NumberChocolateChip::kDestroyDelay + 0.05f);
    EXPECT_EQ(Goal(CollectBlockType::NumberChocolate), 3);
    ASSERT_NE(Live(2, 1), nullptr);
    EXPECT_EQ(Live(2, 1)->inOrder, 2);
    EXPECT_EQ(Live(2, 1)->id, 4);
    ASSERT_NE(Bar(3, 0), nullptr);
    // Only the bars still waiting stay in the board's list.
    EXPECT_EQ(board->listNumberChocolate.size(), 2U);

    // The second number 1 calls 2 again, which finds no bar left to turn.
    Live(4, 2)->DestroyChip(-1, Side::Null, false, false);
    RunSeconds(NumberChocolateChip::kDestroyDelay + 0.05f);
    EXPECT_EQ(Goal(CollectBlockType::NumberChocolate), 2);
    ASSERT_NE(Bar(3, 0), nullptr);

    Live(2, 1)->DestroyChip(-1, Side::Null, false, false);
    RunSeconds(NumberChocolateChip::kDestroyDelay + 0.05f);
    ASSERT_NE(Live(3, 0), nullptr);
    EXPECT_EQ(Live(3, 0)->id, 5);
    EXPECT_EQ(Goal(CollectBlockType::NumberChocolate), 1);
    EXPECT_NE(Bar(5, 1), nullptr);
    EXPECT_EQ(level->matching, 1);
}
