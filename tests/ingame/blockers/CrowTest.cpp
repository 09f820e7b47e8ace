#include "ingame/blockers/Crow.h"

#include "chips/collect/CollectFixture.h"
#include "ingame/blockers/MagicalCrow.h"

namespace {

class CrowTest : public CollectFixture {
protected:
    // Every crow of the board moves, as the end of a turn has them, in the order given.
    void MoveCrows(std::vector<Crow*> crows, float seconds = 1.5f)
    {
        for (Crow* crow : crows)
            crow->MoveCrow();
        RunSeconds(seconds);
    }

    void Hit(int x, int y) { board->BlockCrush(x, y, false, -1, -1); }

    float Facing(Crow* crow) { return crow->ObjHide->GetTransform().LocalScale().x; }
};

} // namespace

TEST_F(CrowTest, HopsToTheOnlyChipBesideItAndTurnsOnlyForSidewaysHops)
{
    // A crow with a chip to its right and one above that, a crow hemmed in by another, and holes everywhere else.
    Start(Level{.rows = Spare({"0 0 N2 0 0 0", "0 O4 N4 0 O4 O4"}), .goals = R"(["O4:3"])"});
    Crow* mover = BlockAt<Crow>(1, 0);
    Crow* left = BlockAt<Crow>(4, 0);
    Crow* right = BlockAt<Crow>(5, 0);
    ASSERT_TRUE(mover && left && right);
    EXPECT_FALSE(Cell(1, 0).gravity);

    MoveCrows({mover, left, right});
    EXPECT_EQ(BlockAt<Crow>(2, 0), mover);
    EXPECT_EQ(ChipAt(1, 0)->id, 3);
    EXPECT_EQ(Cell(1, 0).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(1, 0).gravity);
    EXPECT_FALSE(Cell(2, 0).gravity);
    EXPECT_EQ(mover->dir, Side::Right);
    EXPECT_FLOAT_EQ(Facing(mover), -0.9f);
    EXPECT_FALSE(ChipAt(1, 0)->isLockOnCrowMove);
    // The hemmed-in pair stays as it was.
    EXPECT_EQ(BlockAt<Crow>(4, 0), left);
    EXPECT_EQ(BlockAt<Crow>(5, 0), right);
    EXPECT_EQ(left->dir, Side::Left);

    // Now the chip beside it is to the left and the one above is free: either way up keeps the right-hand facing.
    MoveCrows({mover});
    if (BlockAt<Crow>(2, 1) == mover)
        EXPECT_EQ(mover->dir, Side::Right);
    else
        EXPECT_EQ(mover->dir, Side::Left);
}

TEST_F(CrowTest, OneAcceptedHitSendsItToTheCounterOnce)
{
    Start(Level{.rows = Spare({"N1 N2 N3", "N2 O4 N1"}), .goals = R"(["O4:1", "N3:20"])"});
    Crow* crow = BlockAt<Crow>(1, 0);
    ASSERT_NE(crow, nullptr);
    // A hit in the event that set it up does not count.
    crow->Initialize();
    crow->BlockCrush(-1, -1);
    EXPECT_FALSE(crow->destroying);

    level->EventCounter();
    Hit(1, 0);
    Hit(1, 0);
    EXPECT_TRUE(crow->destroying);
    EXPECT_TRUE(board->listCrowBlock.empty());
    EXPECT_TRUE(level->IsCompletePrevThrowCollectItem(CollectBlockType::Crow));
    RunSeconds(0.7f);
    EXPECT_EQ(Cell(1, 0).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(1, 0).gravity);
    RunSeconds(1.f);
    EXPECT_EQ(Goal(CollectBlockType::Crow), 0);
    EXPECT_EQ(level->throwingCollectItemCount, 0);
}

TEST_F(CrowTest, WithoutACrowGoalItOnlyFliesAway)
{
    Start(Level{.rows = Spare({"N1 N2 N3", "N2 O4 N1"}), .goals = R"(["N3:20"])"});
    level->EventCounter();
    Hit(1, 0);
    RunSeconds(2.f);
    EXPECT_EQ(Cell(1, 0).GetBlock(), nullptr);
    EXPECT_EQ(Goal(CollectBlockType::NormalYellow), 20);
    EXPECT_EQ(level->throwingCollectItemCount, 0);
    EXPECT_EQ(Pool::Named("GamePlaying")->SpawnedCount(), 0);
}

TEST_F(CrowTest, MagicalCrowEatsASpecialWithoutItsBlastAndCountsItsColour)
{
    Start(Level{.rows = Spare({"N1 N3 N1", "N3 O7 N2H"}), .goals = R"(["O7:1", "N2:5"])"});
    auto* crow = BlockAt<MagicalCrow>(1, 0);
    ASSERT_NE(crow, nullptr);
    const Ref<Chip> bomb = ChipAt(2, 0);
    const Ref<Chip> above = ChipAt(2, 1);
    MoveCrows({crow});
    EXPECT_EQ(BlockAt<MagicalCrow>(1, 0), crow);
    EXPECT_FALSE(bomb->GetObject().IsActiveSelf());
    EXPECT_EQ(level->magicalCrowHitCount, 1);
    EXPECT_EQ(Goal(CollectBlockType::NormalOrange), 4);
    // No blast: the chip above fell into the bomb's place, and the row is whole.
    EXPECT_EQ(ChipAt(2, 0), above.Get());
    EXPECT_NE(ChipAt(0, 0), nullptr);
}

TEST_F(CrowTest, MagicalCrowHopsPastPlainChipsAndBringDownItems)
{
    Start(Level{.rows = Spare({"0 0 0", "0 O7 N0D"}), .goals = R"(["O7:1", "N0D:1"])", .mode = "BringDown"});
    auto* crow = BlockAt<MagicalCrow>(1, 0);
    ASSERT_NE(crow, nullptr);
    MoveCrows({crow});
    EXPECT_EQ(level->magicalCrowHitCount, 0);
    EXPECT_EQ(BlockAt<MagicalCrow>(2, 0), crow);
    ASSERT_NE(ChipAt(1, 0), nullptr);
    EXPECT_EQ(ChipAt(1, 0)->chipType, ChipType::BringDown);
    EXPECT_FLOAT_EQ(Facing(crow), -0.8f);
}

struct SharedPrey {
    const char* row;
    bool magicalFirst;
};

class CrowSharingTest : public CrowTest, public testing::WithParamInterface<SharedPrey> {};

TEST_P(CrowSharingTest, NoTwoCrowsTakeOneChip)
{
    Start(Level{.rows = Spare({"0 0 0", GetParam().row}), .goals = R"(["O7:2"])"});
    Crow* first = BlockAt<Crow>(0, 0);
    Crow* second = BlockAt<Crow>(2, 0);
    ASSERT_TRUE(first && second);
    if (GetParam().magicalFirst)
        std::swap(first, second);
    MoveCrows({first, second});
    const bool eaten = level->magicalCrowHitCount > 0;
    const bool carried = BlockAt<Crow>(1, 0) != nullptr;
    EXPECT_NE(eaten, carried);
    EXPECT_LE(level->magicalCrowHitCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Crows, CrowSharingTest,
                         testing::Values(SharedPrey{"O7 N2H O7", false}, SharedPrey{"O4 N2H O7", false},
                                         SharedPrey{"O4 N2H O7", true}));

class CrowLandingTest : public CrowTest, public testing::WithParamInterface<const char*> {};

TEST_P(CrowLandingTest, AChipGoneDuringTheHopIsNotBroughtBack)
{
    // The only chip beside the crow flies into a special formed just before the crows move, and is back in its pool
    // before the crow lands.
    const std::string code = GetParam();
    Start(Level{.rows = Spare({"0 0 0", "0 " + code + " N4"}), .goals = "[\"" + code + ":1\"]"});
    Crow* crow = BlockAt<Crow>(1, 0);
    ASSERT_NE(crow, nullptr);
    const Ref<Chip> flying = ChipAt(2, 0);
    ASSERT_TRUE(flying);
    flying->CombineBomb(2, 0);
    MoveCrows({crow});
    EXPECT_EQ(BlockAt<Crow>(2, 0), crow);
    EXPECT_FALSE(flying->GetObject().IsActiveSelf());
    EXPECT_EQ(flying->Cell(), nullptr);
    EXPECT_EQ(Cell(1, 0).GetChip(), nullptr);
    EXPECT_TRUE(Cell(1, 0).gravity);
}

INSTANTIATE_TEST_SUITE_P(Crows, CrowLandingTest, testing::Values("O4", "O7"));
