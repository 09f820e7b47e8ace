#include "ingame/pools/GamePools.h"
#include "match/AnimationAssistant.h"
#include "match/MatchFixture.h"

namespace {

using SwapOfAReplacedChip = MatchFixture;

// A jam drop lands on one of the two chips while they change places: it puts a new chip in that cell and sends the
// old one back to its pool. The swap must not bring the pooled chip back onto the board.
TEST_F(SwapOfAReplacedChip, LeavesTheNewChipInItsCell)
{
    // A board with one match to make, so that it is not shuffled; the swap tried here makes none.
    Start(Level{.rows = {"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N5 N4 N5 N4 N5", "N1 N1 N2 N1 N5 N4"}});
    Chip* const mover = ChipAt(0, 0);
    Chip* const replaced = ChipAt(0, 1);
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(replaced, nullptr);
    Swap(0, 0, Side::Top);
    RunFrames(3);
    ASSERT_TRUE(AnimationAssistant::main->Swaping());

    const Ref<Chip> made = board->GetNewSimpleChip(0, 1, Cell(0, 1).GetTransform().Position(), 5);
    ASSERT_TRUE(made);
    GamePools::PoolGameBlocks()->Despawn(&replaced->GetObject());
    Settle();

    EXPECT_EQ(ChipAt(0, 1), made.Get());
    EXPECT_EQ(ChipAt(0, 0), mover);
    for (const Ref<Slot>& cell : board->Cells())
        if (const Ref<Chip> chip = cell->GetChip())
            EXPECT_TRUE(chip->GetObject().IsActiveInHierarchy()) << "(" << cell->x << ", " << cell->y << ")";
}

} // namespace
