#include "chips/collect/ClockChip.h"
#include "chips/collect/CollectFixture.h"
#include "ingame/score/ScoreType.h"

namespace {

class CollectChipTest : public CollectFixture {
protected:
    // Whether the piece has left its cell (the chip above may have fallen into it since).
    static bool Gone(const Ref<Chip>& piece) { return !piece || !piece->Cell(); }

    // A crush of the cell, which reaches the straight neighbours' combs and clocks.
    void CrushBeside(int x, int y)
    {
        level->EventCounter();
        board->SlotCrush(x, y, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    }

    // Three rows with no match; `bottom` is the lowest.
    static std::vector<std::string> Rows(const std::string& bottom)
    {
        return Spare({"N1 N2 N3 N4", "N2 N3 N4 N1", bottom});
    }
};

} // namespace

TEST_F(CollectChipTest, BringDownItemLeavesFromTheExitOnceAndACrushNeverTakesIt)
{
    Start(Level{.rows = Rows("N0D:BDE N4 N1 N0D"), .goals = R"(["N0D:2"])", .mode = "BringDown"});
    // The item at the exit flew to its counter; the other one stays, and a crush of its cell leaves it.
    EXPECT_EQ(level->targetBringDownRemainCount, 1);
    EXPECT_EQ(Goal(CollectBlockType::BringDown), 1);
    ASSERT_NE(ChipAt(0, 0), nullptr);
    EXPECT_NE(ChipAt(0, 0)->chipType, ChipType::BringDown);
    CrushBeside(3, 0);
    RunSeconds(1.f);
    ASSERT_NE(ChipAt(3, 0), nullptr);
    EXPECT_EQ(ChipAt(3, 0)->chipType, ChipType::BringDown);
    EXPECT_EQ(level->targetBringDownRemainCount, 1);
}

TEST_F(CollectChipTest, CrackerCountsAtTheExitWithoutAFlight)
{
    Start(Level{.rows = Rows("N0O:BDE N4 N1 N2"), .goals = R"(["N0O:1"])", .mode = "CollectCracker"});
    EXPECT_EQ(Goal(CollectBlockType::OreoCracker), 0);
    EXPECT_EQ(level->targetBringDownRemainCount, 0);
    EXPECT_EQ(level->throwingCollectItemCount, 0);
    ASSERT_NE(ChipAt(0, 0), nullptr);
    EXPECT_NE(ChipAt(0, 0)->chipType, ChipType::OreoCracker);
}

class CombTest : public CollectChipTest, public testing::WithParamInterface<bool> {};

TEST_P(CombTest, IsTakenByAMatchBesideIt)
{
    const bool goal = GetParam();
    Start(Level{.rows = Rows("N0C N4 N1 N2"), .goals = goal ? R"(["N0C:1"])" : R"(["N1:10"])"});
    const Ref<Chip> comb = ChipAt(0, 0);
    ASSERT_TRUE(comb);
    EXPECT_FALSE(comb->IsMatchable());
    CrushBeside(1, 0);
    // Counted as on its way at once, so that the level cannot end before it lands.
    EXPECT_TRUE(level->IsCompletePrevThrowCollectItem(CollectBlockType::CombChip));
    // It flies in a bag for 0.6 s, or only flashes for 0.3 s, and goes back to its pool 0.2 s after it left.
    const float leaves = goal ? 0.6f : 0.3f;
    RunSeconds(leaves - 0.05f);
    EXPECT_FALSE(Gone(comb));
    RunSeconds(0.1f);
    EXPECT_TRUE(Gone(comb));
    RunSeconds(0.25f);
    EXPECT_FALSE(comb->GetObject().IsActiveSelf());
    EXPECT_EQ(Goal(CollectBlockType::CombChip), 0);
    EXPECT_EQ(level->matching, 0);
}

INSTANTIATE_TEST_SUITE_P(Goal, CombTest, testing::Bool());

TEST_F(CollectChipTest, ClockGivesItsMovesAsItFliesToTheCombCounter)
{
    Start(Level{.rows = Rows("N0M3 N4 N1 N2"), .goals = R"(["N0C:1"])", .moves = 10});
    const Ref<ClockChip> clock = Ref<Chip>{ChipAt(0, 0)}.As<ClockChip>();
    ASSERT_TRUE(clock);
    // The board tells the clock its moves as it makes it.
    EXPECT_EQ(clock->chipType, ChipType::ClockChip_3);
    EXPECT_FALSE(clock->IsMatchable());

    const int moves = level->MoveCount();
    CrushBeside(1, 0);
    RunSeconds(0.4f);
    EXPECT_EQ(level->MoveCount(), moves);
    RunSeconds(0.3f);
    EXPECT_EQ(level->MoveCount(), moves + 3);
    RunSeconds(1.f);
    EXPECT_EQ(Goal(CollectBlockType::CombChip), 0);
    EXPECT_TRUE(Gone(clock));
}
