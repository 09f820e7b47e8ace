#include "ingame/blockers/GreenSlime.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/pools/GamePools.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"

namespace {

class GreenSlimeTest : public MatchFixture {
protected:
    GreenSlimeTest()
    {
        for (const char* name : {"Obstacle_Slime_body_idle", "Obstacle_Slime_idle"})
            ContentAssistant::main->content[name] = Templates::Get(name);
        // The stun shows through its loop effect, so the tests' effect pool needs that one.
        GamePools::PoolGameEffect()->AddTemplate(Templates::Get("GreenSlimeParentStunLoop"));
    }

    GreenSlimeParent& Parent() { return *board->listSlime.front().As<GreenSlimeParent>(); }

    std::vector<std::pair<int, int>> Children()
    {
        std::vector<std::pair<int, int>> cells;
        for (const Ref<Slot>& cell : board->Cells())
            if (cell->GetBlock().As<GreenSlimeChild>())
                cells.emplace_back(cell->x, cell->y);
        return cells;
    }

    // The end-of-turn slime step, to the end of every breeding it starts.
    void Breed()
    {
        level->StartRoutine(level->DoBreedingSlime());
        RunSeconds(2.5f);
    }

    // A child over the chip of a cell, as breeding leaves it.
    void CoverWithChild(int x, int y)
    {
        const Ref<GameObject> object = ContentAssistant::main->GetItem("Obstacle_Slime_idle");
        object->GetTransform().SetParent(Cell(x, y).GetTransform());
        const Ref<GreenSlimeChild> child = object->GetComponent<GreenSlimeChild>();
        Cell(x, y).SetBlock(child);
        child->slot = &Cell(x, y);
        child->Initialize(&Parent());
    }
};

// A slime at (1, 1) of a board laid without the match finder.
const std::vector<std::string> kSlimeInMiddle{"N1 N2 N3", "N3 O9 N1", "N2 N1 N2"};

} // namespace

TEST_F(GreenSlimeTest, BreedsOneChildPerTurnOverAChipNextToItsSlime)
{
    Lay(Level{.rows = kSlimeInMiddle});
    ASSERT_EQ(board->listSlime.size(), 1u);
    EXPECT_FALSE(Cell(1, 1).gravity);

    Breed();
    ASSERT_EQ(Children().size(), 1u);
    const auto [x, y] = Children().front();
    EXPECT_EQ(std::abs(x - 1) + std::abs(y - 1), 1);
    EXPECT_NE(ChipAt(x, y), nullptr);
    EXPECT_FALSE(Cell(x, y).gravity);
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->isLockDrop);

    Breed();
    EXPECT_EQ(Children().size(), 2u);
    EXPECT_EQ(Parent().listSimeChild.size(), 2u);
}

TEST_F(GreenSlimeTest, AChildTakesOneHitLeavesItsChipAndStopsItsParentForOneTurn)
{
    Lay(Level{.rows = kSlimeInMiddle});
    Breed();
    ASSERT_EQ(Children().size(), 1u);
    const auto [x, y] = Children().front();
    Chip* const under = ChipAt(x, y);

    // A crush of the cell takes the child and not the chip under it.
    level->EventCounter();
    board->SlotCrush(x, y, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1, false, false);
    RunSeconds(GreenSlimeChild::kRemoveSeconds + 0.05f);
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(ChipAt(x, y), under);
    EXPECT_TRUE(Cell(x, y).gravity);
    EXPECT_EQ(board->boardData->blocks(x, y), IBlockType::None);

    // The parent skips the turn of the removal, and breeds again at the next.
    EXPECT_FALSE(Parent().CanBreeding);
    Breed();
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(Parent().CanBreeding);
    Breed();
    EXPECT_EQ(Children().size(), 1u);
}

TEST_F(GreenSlimeTest, ABlastStunsItForATurnAndTheHammerKillsItForGood)
{
    Lay(Level{.rows = kSlimeInMiddle});
    Parent().BlockCrush(-1, -1);
    RunSeconds(GreenSlimeParent::kStunStartSeconds + 0.05f);
    ASSERT_TRUE(Parent().IsStunned());
    const Ref<GameObject> stun = Parent().objCrushedEffect;
    // A second blast while stunned changes nothing.
    Parent().BlockCrush(-1, -1);
    RunSeconds(0.3f);
    EXPECT_EQ(Parent().objCrushedEffect, stun);

    Breed();
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(Parent().IsStunned());
    // The breeding after the skipped one ends the stun and breeds.
    Breed();
    EXPECT_FALSE(Parent().IsStunned());
    EXPECT_EQ(Children().size(), 1u);

    Parent().CrushByBooster(Booster::BoosterType::Hammer);
    RunSeconds(0.5f);
    EXPECT_TRUE(Parent().isCrushed);
    EXPECT_FALSE(Parent().EnableBoosterHammer());
    Parent().BlockCrush(-1, -1);
    Breed();
    Breed();
    EXPECT_EQ(Children().size(), 1u);
    EXPECT_FALSE(Parent().IsStunned());
}

TEST_F(GreenSlimeTest, WithNoChipBesideItsSlimeItBreedsNothingAndLetsTheBoardGo)
{
    // Holes and another slime all round.
    Lay(Level{.rows = {"0 0 0", "O9 O9 0", "0 0 0"}});
    ASSERT_EQ(board->listSlime.size(), 2u);
    level->StartRoutine(level->DoBreedingSlime());
    RunFrames(4);
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->isLockDrop);
}

TEST_F(GreenSlimeTest, ACellTouchingTwoSlimeCellsIsListedOnceForEach)
{
    // The slime at (0, 0) with children at (1, 0) and (1, 1): (0, 1) touches the slime and a child.
    Lay(Level{.rows = {"N1 N2 N3", "N2 N3 N1", "O9 N1 N2"}});
    CoverWithChild(1, 0);
    CoverWithChild(1, 1);
    GreenSlimeParent& parent = Parent();
    parent.availableSlot.clear();
    parent.searchedSlot.clear();
    parent.FindAvailableSlot(&Cell(0, 0));
    std::map<std::pair<int, int>, int> listed;
    for (const Ref<Slot>& cell : parent.availableSlot)
        ++listed[{cell->x, cell->y}];
    const std::map<std::pair<int, int>, int> expected{{{0, 1}, 2}, {{2, 0}, 1}, {{2, 1}, 1}, {{1, 2}, 1}};
    EXPECT_EQ(listed, expected);
}
