#include "chips/collect/Horse.h"

#include "engine/resources/Templates.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/Powerup.h"
#include "match/MatchFixture.h"

namespace {

class HorseTest : public MatchFixture {
protected:
    HorseTest()
    {
        for (const char* name :
             {"Eff_Horse_R", "Eff_Horse_O", "Eff_Horse_Y", "Eff_Horse_G", "Eff_Horse_B", "Eff_Horse_P"})
            GamePools::PoolGameBlocks()->AddTemplate(Templates::Get(name));
    }

    Horse* HorseAt(int x, int y) { return dynamic_cast<Horse*>(ChipAt(x, y)); }

    // The end-of-turn horse step, to its end.
    void MoveHorses()
    {
        level->StartRoutine(level->DoMoveHorse());
        RunSeconds(1.5f);
    }
};

// A red horse at the top of column 1, and one at (2, 1) on a cell whose chips fall upward.
const std::vector<std::string> kTwoHorses{"N2 N1S N3 N4", "N3 N2 N4 N2", "N4 N3 N1S:DU N3", "N2 N4 N2 N2"};

} // namespace

TEST_F(HorseTest, StepsUpstreamOrEscapesUncountedAtTheTopOfItsPath)
{
    Start(Level{.rows = kTwoHorses, .goals = R"(["N0S:5", "N3:30"])"});
    ASSERT_NE(HorseAt(1, 3), nullptr);
    ASSERT_NE(HorseAt(2, 1), nullptr);
    ASSERT_EQ(board->listHorseBlock.size(), 2u);
    const int score = level->Score();

    MoveHorses();
    // The top horse left its cell empty, without score and without counting the goal.
    EXPECT_EQ(ChipAt(1, 3), nullptr);
    EXPECT_EQ(level->Score(), score);
    EXPECT_EQ(Goal(CollectBlockType::HorseChip), 5);
    // The other one is fed from below: it went down and the orange chip came up.
    ASSERT_NE(HorseAt(2, 0), nullptr);
    ASSERT_NE(ChipAt(2, 1), nullptr);
    EXPECT_EQ(ChipAt(2, 1)->id, 1);
    EXPECT_EQ(board->listHorseBlock.size(), 1u);
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->isLockDrop);
    EXPECT_EQ(level->animate, 0);
}

TEST_F(HorseTest, LeavesTheHorseListWhenAnythingElseTakesItsCell)
{
    Start(Level{.rows = kTwoHorses, .goals = R"(["N0S:5", "N3:30"])"});
    ASSERT_EQ(board->listHorseBlock.size(), 2u);
    board->AddPowerup(2, 1, Powerup::SimpleBomb, 1);
    ASSERT_EQ(board->listHorseBlock.size(), 1u);
    EXPECT_EQ(board->listHorseBlock.front().Get(), HorseAt(1, 3));
    // The next move step walks only the horse that is left, which escapes.
    MoveHorses();
    EXPECT_TRUE(board->listHorseBlock.empty());
}

TEST_F(HorseTest, AMatchOfItsColourCountsTheHorseAndTheColourGoals)
{
    // The red chip at (2, 1) goes down beside the red horse and a red chip.
    Start(Level{.rows = {"N3 N4 N1 N3", "N1 N1S N2 N4"}, .goals = R"(["N0S:1", "N1:10"])"});
    ASSERT_NE(HorseAt(1, 0), nullptr);
    Swap(2, 1, Side::Bottom);
    Settle();
    EXPECT_EQ(Goal(CollectBlockType::HorseChip), 0);
    EXPECT_EQ(Goal(CollectBlockType::NormalRed), 7);
    EXPECT_TRUE(board->listHorseBlock.empty());
    EXPECT_EQ(level->matching, 0);
}

TEST_F(HorseTest, AColumnOfHorsesClimbsTogetherWithEveryChipKeepingItsCell)
{
    // Two red horses under a yellow chip in column 1.
    Start(Level{.rows = {"N2 N3 N4", "N3 N1S N2", "N4 N1S N3", "N2 N4 N2"}, .goals = R"(["N0S:5", "N3:30"])"});
    const Ref<Chip> lower = ChipAt(1, 1);
    const Ref<Chip> upper = ChipAt(1, 2);
    const Ref<Chip> yellow = ChipAt(1, 3);
    ASSERT_TRUE(lower.As<Horse>() && upper.As<Horse>());

    MoveHorses();
    EXPECT_EQ(ChipAt(1, 3), upper.Get());
    EXPECT_EQ(ChipAt(1, 2), lower.Get());
    EXPECT_EQ(ChipAt(1, 1), yellow.Get());
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(ChipAt(1, y)->Cell(), &Cell(1, y)) << y;
}

TEST_F(HorseTest, ARainbowSwappedWithAHorseCollectsIt)
{
    GamePools::PoolGameBlocks()->AddTemplate(Templates::Get("RainbowChipMixEffect"));
    Start(Level{.rows = {"N3 N4 N2 N3", "N1S N0W N4 N2"}, .goals = R"(["N0S:1", "N3:30"])"});
    ASSERT_NE(HorseAt(0, 0), nullptr);
    ASSERT_EQ(ChipAt(1, 0)->chipType, ChipType::RainbowBomb);
    Swap(1, 0, Side::Left);
    Settle();
    EXPECT_EQ(Goal(CollectBlockType::HorseChip), 0);
    EXPECT_TRUE(board->listHorseBlock.empty());
}
