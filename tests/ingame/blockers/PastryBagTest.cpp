/*
 * Plays a pastry bag's end-of-turn actions one by one and counts the chocolate jails they leave on
 * the board. Begin lays a board with the bag in the bottom left cell, TurnAction runs one action
 * to its end, and Jails reads the result. The tests put hits and a hammer between the actions or
 * inside one, and check when the bag shoots, when it skips, and that the level is unlocked again
 * afterwards.
 */
#include "ingame/blockers/PastryBag.h"

#include "chips/collect/CollectFixture.h"

namespace {

class PastryBagTest : public CollectFixture {
protected:
    // The first number after the second O6 is the number of actions the bag waits before each
    // shot: 1 shoots on every second action, 2 on every third, 0 on the first.
    void Begin(const std::string& bag = "O6:O6.1.1")
    {
        Start(Level{.rows = Spare({"N1 N2 N3 N4", "N2 N3 N4 N1", bag + " N4 N1 N2"}), .goals = R"(["N1:30"])"});
        this->bag = BlockAt<PastryBag>(0, 0);
        ASSERT_NE(this->bag, nullptr);
    }

    // One end-of-turn action of the bag, played to its end.
    void TurnAction()
    {
        // The action is a routine, so nothing is settled until time has run; the three seconds
        // must outlast the whole shot, or the next action would overlap it.
        bag->StartRoutine(bag->ShotChocolate());
        RunSeconds(3.f);
    }

    int Jails()
    {
        int jails = 0;
        for (const Ref<Slot>& cell : board->Cells())
            if (const BlockInterface* block = cell->GetBlock().Get();
                block && block->blockType == IBlockType::ChocolateJail)
                ++jails;
        return jails;
    }

    // Begin sets this; a test that lays its own board has to set it before it calls TurnAction.
    PastryBag* bag = nullptr;
};

} // namespace

TEST_F(PastryBagTest, ShootsOnEverySecondTurnActionAndGivesTheBoardBack)
{
    Begin();
    EXPECT_EQ(bag->makeTurnCount, 1);
    EXPECT_FALSE(Cell(0, 0).gravity);
    std::vector<int> jails;
    for (int turn = 0; turn < 4; ++turn) {
        TurnAction();
        jails.push_back(Jails());
    }
    // With a wait of 1 the actions go wait, shoot, wait, shoot, so the running total rises at the
    // second and fourth.
    EXPECT_EQ(jails, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->isLockDrop);
    // Each jail holds its plain chip under it.
    for (const Ref<Slot>& cell : board->Cells())
        if (cell->GetBlock() && cell->GetBlock()->blockType == IBlockType::ChocolateJail)
            EXPECT_EQ(cell->GetChip()->chipType, ChipType::SimpleChip);
}

TEST_F(PastryBagTest, TheLevelNumberSetsTheWait)
{
    Begin("O6:O6.2.1");
    EXPECT_EQ(bag->makeTurnCount, 2);
    std::vector<int> jails;
    for (int turn = 0; turn < 6; ++turn) {
        TurnAction();
        jails.push_back(Jails());
    }
    // A wait of 2 gives wait, wait, shoot, twice over: the total rises at the third and sixth
    // actions.
    EXPECT_EQ(jails, (std::vector<int>{0, 0, 1, 1, 1, 2}));
}

TEST_F(PastryBagTest, AHitCostsTheNextTurnAction)
{
    Begin();
    level->EventCounter();
    board->BlockCrush(0, 0, false, -1, -1);
    EXPECT_TRUE(bag->isStunned);
    RunSeconds(1.f);
    EXPECT_TRUE(bag->mObjCrushedEffect);
    // A second hit while stunned changes nothing.
    level->EventCounter();
    board->BlockCrush(0, 0, false, -1, -1);

    // The first action is spent on ending the stun and leaves the turn count at 0. The second
    // counts the wait up to 1 and clears the crushed effect, and the third shoots. Without the hit
    // the second would have shot.
    TurnAction();
    EXPECT_FALSE(bag->isStunned);
    EXPECT_EQ(bag->currentTurnCount, 0);
    TurnAction();
    EXPECT_FALSE(bag->mObjCrushedEffect);
    EXPECT_EQ(bag->currentTurnCount, 1);
    TurnAction();
    EXPECT_EQ(Jails(), 1);
}

TEST_F(PastryBagTest, AHitDuringAShotStunsItQuietly)
{
    // A wait of 0 makes the first action shoot, so 0.3 seconds in, the hit falls inside the shot.
    Begin("O6:O6.0.1");
    bag->StartRoutine(bag->ShotChocolate());
    RunSeconds(0.3f);
    level->EventCounter();
    board->BlockCrush(0, 0, false, -1, -1);
    RunSeconds(3.f);
    EXPECT_EQ(Jails(), 1);
    EXPECT_TRUE(bag->isStunned);
    EXPECT_FALSE(bag->mObjCrushedEffect);
    // This action goes to the stun, so the total stays at 1 although the bag has no wait.
    TurnAction();
    EXPECT_EQ(Jails(), 1);
}

TEST_F(PastryBagTest, TheHammerEndsItForGoodEvenInTheMiddleOfAShot)
{
    Begin("O6:O6.0.1");
    bag->StartRoutine(bag->ShotChocolate());
    RunSeconds(0.3f);
    bag->CrushByBooster(Booster::BoosterType::Hammer);
    EXPECT_TRUE(bag->isCrushed);
    EXPECT_FALSE(bag->EnableBoosterHammer());
    RunSeconds(4.f);
    // The shot in the air still lands, and then the bag shows as crushed.
    EXPECT_EQ(Jails(), 1);
    EXPECT_TRUE(bag->objCrushedEffect);
    EXPECT_TRUE(level->isPlaying);
    // With a wait of 0 each of these would add a jail if the hammer had merely stunned the bag.
    TurnAction();
    TurnAction();
    EXPECT_EQ(Jails(), 1);
    EXPECT_EQ(Cell(0, 0).GetBlock().Get(), bag);
}

TEST_F(PastryBagTest, WithNoPlainChipOutsideTunnelsTheShotDoesNothing)
{
    // Every chip here stands on a tunnel cell, so the second action, which would shoot with a wait
    // of 1, finds no target.
    Lay(Level{.rows = {"N1:TN3 N2:TN3", "O6:O6.1.1 N3:TN4"}});
    bag = BlockAt<PastryBag>(0, 0);
    ASSERT_NE(bag, nullptr);
    TurnAction();
    TurnAction();
    EXPECT_EQ(bag->currentTurnCount, 0);
    EXPECT_EQ(Jails(), 0);
    EXPECT_FALSE(level->isLockDrop);
}
