#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/blockers/CandyFactory.h"
#include "ingame/blockers/ChocolateJail.h"
#include "ingame/pools/GamePools.h"
#include "match/MatchFixture.h"
#include "match/SlotGravity.h"

#include <algorithm>

namespace {

class MendRailBlockersTest : public MatchFixture {
protected:
    MendRailBlockersTest()
    {
        for (const char* name : {"ChocolateJail", "ChocolateJail_lv1", "Obstacle_Candy_Crunky_lv1", "Eff_jam_P"})
            ContentAssistant::main->content[name] = Templates::Get(name);
        GamePools::PoolGameEffect()->AddTemplate(Templates::Get("Eff_jam_purple_attack"));
    }

    // A closed rail of the two cells of the bottom row.
    void TwoCellRail()
    {
        Slot* const left = &Cell(0, 0);
        Slot* const right = &Cell(1, 0);
        left->isRailRoad = right->isRailRoad = true;
        left->railNextSlot = right;
        right->railNextSlot = left;
        board->listRailStartSlot.push_back(left);
    }
};

struct Carried {
    const char* cell;
    float goneAfter;
};

class MendRailBlockersKindTest : public MendRailBlockersTest, public testing::WithParamInterface<Carried> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(MendRailBlockers, MendRailBlockersKindTest,
                         testing::Values(Carried{"N1:O1", ChocolateJail::kBreakSeconds},
                                         Carried{"N1:O21.1", GameMain::BlockDropDelayTime},
                                         Carried{"O20.1", GameMain::BlockDropDelayTime}));

// A blocker that a rail has carried on gives the fall step back to the cell it stands on when it goes, and leaves
// the cell it was made on, which now holds a jail, still.
TEST_P(MendRailBlockersKindTest, ABlockerCarriedByARailFreesTheCellItStandsOn)
{
    const Carried& kind = GetParam();
    Lay(Level{.rows = {"N3 N4", std::string{kind.cell} + " N2:O1"}});
    const Ref<BlockInterface> carried = Cell(0, 0).GetBlock();
    const Ref<BlockInterface> jail = Cell(1, 0).GetBlock();
    ASSERT_TRUE(carried && jail);
    TwoCellRail();

    level->StartRoutine(level->DoMoveRailBoard());
    RunSeconds(level->MoveRailAnimationDuration + 0.2f);
    ASSERT_EQ(Cell(1, 0).GetBlock(), carried);
    ASSERT_EQ(Cell(0, 0).GetBlock(), jail);
    ASSERT_FALSE(Cell(1, 0).slotGravity->IsEnabled());
    ASSERT_FALSE(Cell(0, 0).slotGravity->IsEnabled());

    level->EventCounter();
    ASSERT_TRUE(board->BlockCrush(1, 0, false, -1, -1));
    RunSeconds(kind.goneAfter + 0.1f);
    EXPECT_EQ(Cell(1, 0).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(1, 0).gravity);
    EXPECT_TRUE(Cell(1, 0).slotGravity->IsEnabled());
    EXPECT_EQ(Cell(0, 0).GetBlock(), jail);
    EXPECT_FALSE(Cell(0, 0).gravity);
    EXPECT_FALSE(Cell(0, 0).slotGravity->IsEnabled());
}

// A spray holds the board until its last drop has landed, also when the drops after the first find their chips gone
// and end at once.
TEST_F(MendRailBlockersTest, ASprayHoldsTheBoardUntilEveryDropHasLanded)
{
    Lay(Level{.rows = {"N1 N2 N3 N4 N1", "N3 N4 N1 N2 N3", "N2 N1 N4 N3 N2", "O3.6 N3 N2 N1 N4"}});
    CandyFactory& factory = *Cell(0, 0).GetBlock().As<CandyFactory>();
    factory.SpewCandyByBooster(Booster::BoosterType::Hammer);
    level->StartRoutine(level->DoBombCandyFactory());
    for (int frame = 0; frame < 50 * 5 && factory.listObjDropEffect.empty(); ++frame)
        RunFrames(1);
    ASSERT_EQ(factory.listObjDropEffect.size(), 1u);
    ASSERT_EQ(level->SpewingCandyFactoryCount, 1);

    // Every chip goes while the first drop flies: the drops still to come have nothing to turn.
    for (const Ref<Slot>& cell : board->Cells())
        if (cell->GetChip())
            cell->SetChip({});
    RunSeconds(0.6f);
    EXPECT_EQ(factory.listObjDropEffect.size(), 1u);
    EXPECT_EQ(level->SpewingCandyFactoryCount, 1);

    RunSeconds(1.f);
    EXPECT_EQ(level->SpewingCandyFactoryCount, 0);
    const auto cells = board->Cells();
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                            [](const Ref<Slot>& cell) { return cell->GetChip() && cell->GetChip()->id == 5; }),
              1);
}

// A second spray of one bottle that waits for the first while the window closes sprays nothing until the next window,
// and keeps the bottle pending so that the next window waits for it.
TEST_F(MendRailBlockersTest, ASprayLeftWaitingWhenTheWindowClosesWaitsForTheNext)
{
    Lay(Level{.rows = {"N1 N2 N3 N4 N1", "N3 N4 N1 N2 N3", "N2 N1 N4 N3 N2", "O3.6 N3 N2 N1 N4"}});
    CandyFactory& factory = *Cell(0, 0).GetBlock().As<CandyFactory>();
    const auto purple = [this] {
        const auto cells = board->Cells();
        return std::count_if(cells.begin(), cells.end(),
                             [](const Ref<Slot>& cell) { return cell->GetChip() && cell->GetChip()->id == 5; });
    };
    factory.SpewCandyByBooster(Booster::BoosterType::CandyPack);
    factory.SpewCandyByBooster(Booster::BoosterType::CandyPack);
    level->canBombCandyFactory = true;
    for (int frame = 0; frame < 50 * 5 && level->SpewingCandyFactoryCount == 0; ++frame)
        RunFrames(1);
    ASSERT_EQ(level->SpewingCandyFactoryCount, 1);
    level->canBombCandyFactory = false;
    RunSeconds(3.f);
    EXPECT_EQ(purple(), 6);
    EXPECT_EQ(level->SpewingCandyFactoryCount, 0);
    EXPECT_FALSE(factory.completeBombCandyFactory);

    level->StartRoutine(level->DoBombCandyFactory());
    for (int frame = 0; frame < 50 * 10 && !level->completeBombCandyFactory; ++frame)
        RunFrames(1);
    EXPECT_TRUE(level->completeBombCandyFactory);
    EXPECT_EQ(purple(), 12);
    EXPECT_TRUE(factory.completeBombCandyFactory);
}
