/*
 * Drives single chips through falling, bursting, flying into a special, pooling and hinting, and
 * checks the level's counters on the way. A test lays out a small board, acts on a chip directly
 * and then runs frames or seconds, because links and counts change at the call while movement,
 * bursts and the return to the pool take time. The counters gravity, matching and moveCount and
 * the flag isLockDrop are shared by the whole level, so each test checks that an action changes
 * them once and, where it holds something, lets it go.
 */
#include "board/BoardFixture.h"
#include "board/TestPieces.h"
#include "chips/SimpleChip.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/FreeRoutines.h"
#include "ingame/pools/GamePools.h"

namespace {

class ChipLife : public BoardFixture {
protected:
    // The chips move by themselves alone: no cell hands a chip on.
    void HoldCells()
    {
        for (const Ref<Slot>& cell : board->Cells())
            cell->PauseGravity(0.f);
    }

    // A null chip gives false, so a chip that was not found cannot pass for a pooled one.
    bool InPool(const Chip* chip) const { return chip && !GamePools::PoolGameBlocks()->IsSpawned(&chip->GetObject()); }
};

TEST_F(ChipLife, AChipFallsToItsNewCellAtMostAtTheSpeedLimitAndLandsOnce)
{
    // Rows are listed top first while y counts from the bottom, so the first of the six rows is y
    // = 5 and the chip starts at (0, 5).
    SetLevel(LevelText({"N1", "E", "E", "E", "E", "E"}));
    board->StartBoard();
    ShowCells();
    HoldCells();
    RunFrames(1);
    Chip* chip = ChipAt(0, 5);
    // The links and the board data change at the call: the old cell reads -1 for empty and the new
    // one 0, the colour id of N1. Only the transform's parent follows a frame later.
    Cell(0, 0).SetChip(chip);
    EXPECT_EQ(Cell(0, 5).GetChip(), nullptr);
    EXPECT_EQ(board->boardData->chips(0, 5), -1);
    EXPECT_EQ(board->boardData->chips(0, 0), 0);
    RunFrames(1);
    EXPECT_EQ(chip->GetTransform().Parent(), &Cell(0, 0).GetTransform()) << "by the end of the frame";

    const Vector3 target = Cell(0, 0).GetTransform().Position();
    float fastest = 0.f;
    int frames = 0;
    // The limit of 200 frames ends the loop even if the chip never reaches its cell.
    while (chip->GetTransform().Position() != target && frames < 200) {
        const Vector3 before = chip->GetTransform().Position();
        RunFrames(1);
        ++frames;
        fastest = std::max(fastest, Distance(before, chip->GetTransform().Position()) / Time::Delta());
        // The frame of arrival is left out, since the count may already drop there; one more frame
        // is run below before it must be 0.
        if (chip->GetTransform().Position() != target)
            EXPECT_EQ(level->gravity, 1) << "a falling chip holds the board";
    }
    EXPECT_LE(fastest, Chip::velocityLimit + 1.f);
    EXPECT_GT(fastest, 900.f) << "five cells are long enough to reach the limit";
    RunFrames(1);
    EXPECT_EQ(level->gravity, 0);
    EXPECT_FALSE(chip->move);
    EXPECT_EQ(chip->GetTransform().LocalScale(), Chip::baseScale);

    chip->GetTransform().SetPosition(target + Vector3{0.f, 0.05f});
    RunFrames(1);
    EXPECT_EQ(level->gravity, 0) << "a nudge glides back uncounted";
    RunFrames(2);
    EXPECT_EQ(chip->GetTransform().Position(), target);
}

TEST_F(ChipLife, DestroyingTwiceRunsOneBurstAndTheMatchingCountNeverGoesNegative)
{
    Play({"N1 N2"});
    Chip* chip = ChipAt(0, 0);
    chip->DestroyChip(-1, Side::Null, false, false);
    // This second call comes while the first burst still plays, so matching must stay at 1 and not
    // rise to 2.
    chip->DestroyChip(-1, Side::Null, false, false);
    EXPECT_EQ(level->matching, 1);
    RunSeconds(0.3f);
    EXPECT_EQ(level->matching, 0);
    EXPECT_TRUE(InPool(chip));

    // This chip was not matching, so clearing the flag must leave the count at 0 and not take it
    // to -1.
    ChipAt(1, 0)->SetIsMatching(false);
    EXPECT_EQ(level->matching, 0);
}

TEST_F(ChipLife, ABlockerShieldsItsChipUnlessTheHitIgnoresIt)
{
    RegisterInBoard("ChocolateJail", R"({"components": {"CountingBlock": {"blockType": 1}}})");
    Play({"N1:O1"});
    auto* jail = dynamic_cast<CountingBlock*>(Cell(0, 0).block.Get());
    Chip* chip = ChipAt(0, 0);
    chip->DestroyChip(2, Side::Null, false, false);
    EXPECT_EQ(jail->hits, 1);
    EXPECT_FALSE(chip->destroing);
    // The third argument makes the hit pass the blocker: the jail's count stays at 1 and the chip
    // itself goes.
    chip->DestroyChip(2, Side::Null, true, false);
    EXPECT_EQ(jail->hits, 1);
    EXPECT_TRUE(chip->destroing);
}

TEST_F(ChipLife, AChipFlyingIntoANewSpecialCountsItsGoalOnceEvenWhenABlastCatchesIt)
{
    Play({"N1 N1 N2"});
    level->countOfEachTargetCount[0] = level->countOfEachTargetCountPreValue[0] = 10;
    Chip* chip = ChipAt(0, 0);
    chip->CombineBomb(2, 0);
    // The goal is counted when the flight starts, not when it ends: 10 has become 9 before a frame
    // has run.
    const int counted = 10 - level->countOfEachTargetCountPreValue[0];
    EXPECT_EQ(counted, 1);
    chip->DestroyChip(-1, Side::Null, false, false);
    EXPECT_EQ(level->countOfEachTargetCountPreValue[0], 9);
    EXPECT_EQ(level->matching, 0) << "no burst started";

    RunSeconds(0.26f);
    EXPECT_TRUE(InPool(chip));
    EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
    EXPECT_EQ(level->countOfEachTargetCountPreValue[0], 9);
}

TEST_F(ChipLife, AHiddenChipThatThePoolLendsAgainIsNotTornFromItsNewCell)
{
    Play({"N1 N2 N3"});
    const Ref<Chip> held = ChipAt(0, 0);
    held->HideChipNotRemove(false);
    board->AddDelayDestroyChip(held);
    EXPECT_EQ(Cell(0, 0).GetChip(), held) << "the hidden chip still fills its cell";

    // The pool lends the same object for another cell before the combination lets the held chip go.
    Cell(2, 0).GetChip()->HideChip(false);
    Ref<Chip> again;
    // Each turn asks the pool for another chip on (2, 0) until it hands out the held object. The
    // assertion below stops the test if it does not, as the rest would then prove nothing.
    for (int i = 0; i < 8 && again != held; ++i)
        again = board->GetNewSimpleChip(2, 0, Cell(2, 0).GetTransform().Position(), 0);
    ASSERT_EQ(again, held);
    EXPECT_EQ(Cell(0, 0).GetChip(), nullptr) << "the old cell lost its stale link when the chip was lent again";

    // The delayed list still names the held chip, which now belongs to (2, 0); clearing the list
    // must not take it from there.
    board->RemoveDelayDestroyChip();
    EXPECT_EQ(Cell(2, 0).GetChip(), held);
    EXPECT_EQ(held->Cell(), &Cell(2, 0));
}

TEST_F(ChipLife, APlusMoveChipShowsAndGivesFiveMovesOnce)
{
    Play({"N1 N2"});
    level->moveCount = 3;
    const Ref<Chip> bonus = board->AddPowerup(0, 0, Powerup::Plus5Move, 0);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->GetObject().Name(), "PMChip_Red");
    for (const Ref<SpriteRenderer>& sprite : bonus->GetComponentsInChildren<SpriteRenderer>())
        EXPECT_TRUE(sprite->IsEnabled());
    RunFrames(1);
    bonus->DestroyChip(-1, Side::Null, false, false);
    // The repeated call must not give the moves again: 3 + 5 = 8, not 13.
    bonus->DestroyChip(-1, Side::Null, false, false);
    EXPECT_EQ(level->moveCount, 8);
    RunSeconds(0.2f);
    EXPECT_EQ(Cell(0, 0).GetChip(), bonus) << "it leaves its cell only when its burst has played";
    RunSeconds(0.1f);
    EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
}

TEST_F(ChipLife, HintsEndWithTheEventTheyWereShownForAndPutTheChipBack)
{
    Play({"N1"});
    Chip* chip = ChipAt(0, 0);
    const Vector3 scale = chip->GetTransform().LocalScale();
    FreeRoutines::Start(chip->LookAtMe(level->eventCount));
    RunSeconds(0.35f);
    EXPECT_GT(chip->GetTransform().LocalScale().x, scale.x);
    level->EventCounter();
    RunFrames(2);
    EXPECT_EQ(chip->GetTransform().LocalScale(), scale);
    EXPECT_EQ(chip->GetTransform().LocalRotation(), 0.f);

    chip->StartRoutine(chip->CloseToYou(level->eventCount, {1.f, 0.f}));
    EXPECT_TRUE(level->isLockDrop);
    // The chip goes back while its hint is running, so the lock has to be released on this path
    // too and not only at the hint's normal end.
    GamePools::PoolGameBlocks()->Despawn(&chip->GetObject());
    RunFrames(1);
    EXPECT_FALSE(level->isLockDrop) << "a hint whose chip went back to the pool frees the drops";
}

TEST(ChipPotential, FollowsThePowerOfTheChip)
{
    // Powers outside 1 to 3, here 0, 4 and -1, are covered too: 0 gives 1 and the other two give
    // 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 7}, {2, 12}, {3, 5}, {4, 0}, {-1, 0}};
    for (const auto& [power, potential] : cases)
        EXPECT_EQ(Chip::GetPotential(power), potential) << power;
    EXPECT_EQ(Chip::GetPotential(3) * Chip::GetPotential(3), 25);
}

} // namespace
