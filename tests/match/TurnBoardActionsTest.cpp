/*
 * Plays the steps that move or add things on the board outside a swap (rail, crow, horses and
 * pastry bags) and checks which cells hold what afterwards. A test lays out a small level, starts
 * one of the level's coroutines and lets time run until the step should be over. It then reads
 * chips, blocks and gravity back from the cells. The fixture registers the templates these steps
 * need and can also link cells into a rail by hand, for layouts whose level text has no rail.
 */
#include "board/ContentAssistant.h"
#include "chips/collect/Horse.h"
#include "engine/resources/Templates.h"
#include "ingame/blockers/Crunky.h"
#include "ingame/blockers/GreenSlime.h"
#include "ingame/pools/GamePools.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"
#include "match/SlotGravity.h"

namespace {

class TurnBoardActionsTest : public MatchFixture {
protected:
    TurnBoardActionsTest()
    {
        // The constructor runs before a test lays its level, so the blockers can already be found
        // by name, as the slime test does with GetItem.
        for (const char* name :
             {"Obstacle_Crunky_lv1", "Obstacle_Slime_idle", "Obstacle_pastrybag_idle", "ChocolateJail"})
            ContentAssistant::main->content[name] = Templates::Get(name);
        for (const char* name :
             {"Eff_Horse_R", "Eff_Horse_O", "Eff_Horse_Y", "Eff_Horse_G", "Eff_Horse_B", "Eff_Horse_P"})
            GamePools::PoolGameBlocks()->AddTemplate(Templates::Get(name));
    }

    // Links the cells into a rail, each to the next, and lists its first cell as a start.
    void Rail(std::initializer_list<std::pair<int, int>> cells, bool closed)
    {
        // A cell's link is written only when the next cell comes along, so the last cell gets none
        // unless the rail is closed. Cells (0, 0), (1, 0), (2, 0) give two links, and closing adds
        // the one from (2, 0) to (0, 0). The list must not be empty, since closing writes through
        // the last cell.
        Slot* previous = nullptr;
        Slot* first = nullptr;
        for (const auto& [x, y] : cells) {
            Slot* cell = &Cell(x, y);
            cell->isRailRoad = true;
            if (previous)
                previous->railNextSlot = cell;
            else
                first = cell;
            previous = cell;
        }
        if (closed)
            previous->railNextSlot = first;
        // An open rail is listed as well, so the routine really meets one and has to leave it
        // alone.
        board->listRailStartSlot.push_back(first);
    }

    void Run(Routine routine, float seconds)
    {
        // Starting the routine does not wait for it. The seconds must cover the whole step, or the
        // checks that follow see it halfway.
        level->StartRoutine(std::move(routine));
        RunSeconds(seconds);
    }

    // True only while all three signs of a held board agree; one of them letting go is enough to
    // make it false.
    bool Locked() const { return level->isLockDrop && !level->isPlaying && level->animate > 0; }
};

} // namespace

TEST_F(TurnBoardActionsTest, ARailLoopCarriesChipsBlockersAndGravityOneCellOn)
{
    // The last string is the row y = 0, so the loop below carries N1, the blocker of O2.1 and N3.
    Lay(Level{.rows = {"N4 N2 N4", "N1 O2.1 N3"}});
    const Ref<Chip> red = ChipAt(0, 0);
    const Ref<BlockInterface> crunky = Cell(1, 0).GetBlock();
    const Ref<Chip> yellow = ChipAt(2, 0);
    ASSERT_TRUE(red && crunky && yellow);
    // The loop ends with a jump from (2, 0) back to (0, 0).
    Rail({{0, 0}, {1, 0}, {2, 0}}, true);

    // The extra 0.2 s lets the routine finish its work after the animation itself.
    Run(level->DoMoveRailBoard(), level->MoveRailAnimationDuration + 0.2f);
    EXPECT_EQ(ChipAt(1, 0), red.Get());
    EXPECT_EQ(Cell(2, 0).GetBlock(), crunky);
    // The cell and the blocker point at each other, so both ends of the link have to change when
    // the blocker is carried.
    EXPECT_EQ(crunky->slot.Get(), &Cell(2, 0));
    EXPECT_EQ(ChipAt(2, 0), nullptr);
    EXPECT_EQ(ChipAt(0, 0), yellow.Get());
    EXPECT_EQ(Cell(1, 0).GetBlock(), nullptr);
    // The gravity flag belongs to what stands on the cell: it goes off where the crunky arrives
    // and comes back on where it left.
    EXPECT_FALSE(Cell(2, 0).gravity);
    EXPECT_TRUE(Cell(1, 0).gravity);
    // The board data keeps its own record of blocks by cell, which has to follow the blocker too.
    EXPECT_EQ(board->boardData->blocks(2, 0), crunky->blockType);
    // The chips must end exactly on their new cells, not merely near them, so the positions are
    // compared without a tolerance.
    EXPECT_EQ(red->GetTransform().Position(), Cell(1, 0).GetTransform().Position());
    EXPECT_EQ(yellow->GetTransform().Position(), Cell(0, 0).GetTransform().Position());
    EXPECT_FALSE(Locked());
}

TEST_F(TurnBoardActionsTest, ARailThatDoesNotComeBackStaysStill)
{
    // The three chips of the bottom row differ, so a shift by even one cell would show. N3 has id
    // 2 and must still be at (2, 0).
    Lay(Level{.rows = {"N4 N2 N4", "N1 N2 N3"}});
    const Ref<Chip> red = ChipAt(0, 0);
    Rail({{0, 0}, {1, 0}, {2, 0}}, false);
    Run(level->DoMoveRailBoard(), level->MoveRailAnimationDuration + 0.2f);
    EXPECT_EQ(ChipAt(0, 0), red.Get());
    EXPECT_EQ(ChipAt(2, 0)->id, 2);
}

TEST_F(TurnBoardActionsTest, TheCrowStepHoldsTheBoardLongerWhenAMagicalCrowHit)
{
    Lay(Level{.rows = {"N1 N2 N3"}});
    // Hits left from before must not lengthen the step: it clears the count as it starts, and the
    // board is free between 0.65 s and 0.75 s.
    level->magicalCrowHitCount = 3;
    level->StartRoutine(level->DoMoveCrow());
    RunSeconds(0.05f);
    EXPECT_EQ(level->magicalCrowHitCount, 0);
    RunSeconds(0.6f);
    EXPECT_TRUE(Locked());
    RunSeconds(0.1f);
    EXPECT_FALSE(Locked());

    level->StartRoutine(level->DoMoveCrow());
    RunSeconds(0.3f);
    // This hit comes while the step is running, so it counts. The board is still held at 1.05 s
    // and free by 1.15 s.
    ++level->magicalCrowHitCount;
    RunSeconds(0.75f);
    EXPECT_TRUE(Locked());
    RunSeconds(0.1f);
    EXPECT_FALSE(Locked());
}

TEST_F(TurnBoardActionsTest, NewHorsesFillTheBoardUpToEightWhileTheGoalWantsMore)
{
    Lay(Level{.rows = {"N1 N2 N3 N4", "N3 N4 N1 N2", "N1 N2 N3 N4", "N3 N1S N1 N2"}});
    ASSERT_EQ(board->listHorseBlock.size(), 1u);
    const auto horseGoal = static_cast<std::size_t>(CollectBlockType::HorseChip);

    // Nothing while the goal wants no more horses than there are.
    level->countOfEachTargetCountPreValue[horseGoal] = 1;
    Run(level->DoCreateHorse(), 0.1f);
    EXPECT_EQ(board->listHorseBlock.size(), 1u);

    // Three left to collect and one on the board: seven more, for eight in all.
    level->countOfEachTargetCountPreValue[horseGoal] = 3;
    Run(level->DoCreateHorse(), 0.1f);
    EXPECT_EQ(board->listHorseBlock.size(), 8u);
    // Checking the entries themselves shows that the eight are horses standing on cells, not just
    // a list of the right length.
    for (const Ref<Chip>& horse : board->listHorseBlock)
        EXPECT_TRUE(horse.As<Horse>() && horse->Cell());

    // With eight on the board, none.
    level->countOfEachTargetCountPreValue[horseGoal] = 20;
    Run(level->DoCreateHorse(), 0.1f);
    EXPECT_EQ(board->listHorseBlock.size(), 8u);
}

TEST_F(TurnBoardActionsTest, ARailLoopOfALevelTurnsOnceATurn)
{
    // A square loop: (0, 1) to (1, 1) to (1, 0) to (0, 0) and back.
    Lay(Level{.rows = {"N1:RAIL11 N2:RAIL10", "N3:RAIL01 N4:RAIL00"}});
    // The rail comes from the level text here, so this also checks that laying the level found the
    // loop's start.
    ASSERT_EQ(board->listRailStartSlot.size(), 1u);
    // R goes from (0, 1) to (1, 1), O down to (1, 0), G across to (0, 0) and Y up to (0, 1), which
    // reads YR over GO.
    Run(level->DoMoveRailBoard(), level->MoveRailAnimationDuration + 0.2f);
    EXPECT_THAT(Picture(), testing::ElementsAre("YR", "GO"));
}

TEST_F(TurnBoardActionsTest, ACarriedSlimeTakesTheStillFallOfItsCellAlong)
{
    Lay(Level{.rows = {"N4 N2", "N1 N3"}});
    const Ref<GameObject> object = ContentAssistant::main->GetItem("Obstacle_Slime_idle");
    const Ref<GreenSlimeChild> slime = object->GetComponent<GreenSlimeChild>();
    // The slime is put in place by hand: parent, the cell's block and the slime's own cell are all
    // set before Initialize, after which the cell's slotGravity is off.
    object->GetTransform().SetParent(Cell(0, 0).GetTransform());
    Cell(0, 0).SetBlock(slime);
    slime->slot = &Cell(0, 0);
    slime->Initialize(nullptr);
    ASSERT_FALSE(Cell(0, 0).slotGravity->IsEnabled());
    // A closed rail of two cells simply swaps their contents.
    Rail({{0, 0}, {1, 0}}, true);

    Run(level->DoMoveRailBoard(), level->MoveRailAnimationDuration + 0.2f);
    ASSERT_EQ(Cell(1, 0).GetBlock(), slime);
    EXPECT_FALSE(Cell(1, 0).slotGravity->IsEnabled());
    EXPECT_TRUE(Cell(0, 0).slotGravity->IsEnabled());

    // Once the slime goes, the cell it stands on falls again.
    level->EventCounter();
    board->SlotCrush(1, 0, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1, false, false);
    // Removal takes time, so the cell is looked at only after kRemoveSeconds has passed.
    RunSeconds(GreenSlimeChild::kRemoveSeconds + 0.1f);
    EXPECT_EQ(Cell(1, 0).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(1, 0).slotGravity->IsEnabled());
    EXPECT_TRUE(Cell(1, 0).gravity);
}

TEST_F(TurnBoardActionsTest, PastryBagsSkipTheTurnInWhichAJailWasCounted)
{
    // A bag that shoots one jail every turn.
    Lay(Level{.rows = {"N1 N2 N3 N4", "N3 O6:O6.0.1 N4 N1", "N2 N4 N1 N3"}});
    const auto jails = [this] {
        int count = 0;
        for (const Ref<Slot>& cell : board->Cells())
            count += cell->GetBlock() && cell->GetBlock()->blockType == IBlockType::ChocolateJail ? 1 : 0;
        return count;
    };
    // The step at the level's start only opens the bags.
    ASSERT_FALSE(level->canMakeChocolateJail);
    Run(level->DoShotPastryBag(), 3.f);
    EXPECT_EQ(jails(), 0);
    EXPECT_TRUE(level->canMakeChocolateJail);
    Run(level->DoShotPastryBag(), 3.f);
    EXPECT_EQ(jails(), 1);

    // Counting a jail costs the bags one step: the next run leaves the count at 1, and the run
    // after that brings it to 2.
    level->PrevThrowCollectItem(CollectBlockType::ChocolateJail);
    Run(level->DoShotPastryBag(), 3.f);
    EXPECT_EQ(jails(), 1);
    Run(level->DoShotPastryBag(), 3.f);
    EXPECT_EQ(jails(), 2);
}
