/*
 * Runs blockers that have several levels through one shared scenario: a crush beside them, a crush
 * of their own cell, then the last hit and the removal. Each Kind gives the cell code and how that
 * blocker differs, and the expectations branch on it. EventCounter separates the hits, since a
 * blocker loses at most one level per event. The last test covers a cell code that yields no
 * blocker.
 */
#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/blockers/CandyCracker.h"
#include "ingame/blockers/ChocolateBelt.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"
#include "match/SlotGravity.h"

namespace {

class LevelledBlockersTest : public MatchFixture {
protected:
    LevelledBlockersTest()
    {
        for (const char* name : {"Obstacle_Candy_Crunky_lv2", "Obstacle_Candy_Crunky_Empty_lv2", "ChocolateJail_lv2"})
            ContentAssistant::main->content[name] = Templates::Get(name);
    }

    BlockInterface* At(int x, int y) { return Cell(x, y).GetBlock().Get(); }

    // With radius set the crush also reaches blockers beside the cell; without it the crush stays
    // on the cell itself.
    void CrushCell(int x, int y, bool radius)
    {
        board->SlotCrush(x, y, radius, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    }
};

// One blocker at level 2 and what is expected of it. A goal of Null means that its removal counts
// for neither of the two goals checked.
struct Kind {
    const char* cell;
    CollectBlockType goal;
    // Whether a crush beside it hits it, and whether its cell keeps a chip.
    bool hitFromBeside;
    bool keepsChip;
};

class LevelledBlockersKindTest : public LevelledBlockersTest, public testing::WithParamInterface<Kind> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(LevelledBlockers, LevelledBlockersKindTest,
                         testing::Values(Kind{"O20.2", CollectBlockType::CandyCracker, true, false},
                                         Kind{"O23.2", CollectBlockType::Null, true, false},
                                         Kind{"N1:O21.2", CollectBlockType::ChocolateBelt, false, true}));

TEST_P(LevelledBlockersKindTest, LosesALevelPerEventAndCountsItsGoalOnceAtTheLast)
{
    const Kind& kind = GetParam();
    {
        // The third of four rows from the top is y 1, so the blocker stands at (2, 1).
        Start(Level{.rows = {"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", std::string{"N4 N5 "} + kind.cell + " N5 N4 N5",
                             "N1 N1 N2 N1 N5 N4"},
                    .goals = R"(["O20.1:1", "O21.1:1", "N3:30"])"});
        BlockInterface* const blocker = At(2, 1);
        ASSERT_NE(blocker, nullptr);
        EXPECT_EQ(blocker->level, 2);
        EXPECT_FALSE(Cell(2, 1).slotGravity->IsEnabled());
        EXPECT_EQ(ChipAt(2, 1) != nullptr, kind.keepsChip);
        Chip* const kept = ChipAt(2, 1);

        level->EventCounter();
        CrushCell(2, 0, true);
        // The belt is still at 2 here because a crush from beside does not touch it. The crush of
        // its own cell below then takes it to 1, while the other kinds, already hit in this event,
        // stay at 1.
        EXPECT_EQ(blocker->level, kind.hitFromBeside ? 1 : 2);
        // Its own cell in the same event adds nothing to a hit already taken; the chip under a belt passes it on.
        CrushCell(2, 1, false);
        EXPECT_EQ(blocker->level, 1);
        EXPECT_EQ(ChipAt(2, 1), kept);

        level->EventCounter();
        EXPECT_TRUE(board->BlockCrush(2, 1, false, -1, -1));
        // The repeat is refused, so the goal cannot be counted a second time.
        EXPECT_FALSE(board->BlockCrush(2, 1, false, -1, -1));
        // Both goals start at 1 and just the one belonging to this kind drops to 0. For O23.2 both
        // stay at 1.
        EXPECT_EQ(Goal(CollectBlockType::CandyCracker), kind.goal == CollectBlockType::CandyCracker ? 0 : 1);
        EXPECT_EQ(Goal(CollectBlockType::ChocolateBelt), kind.goal == CollectBlockType::ChocolateBelt ? 0 : 1);
        // The goal counts at the hit, but the cell is checked after the drop delay, when the block
        // is gone and gravity is back on.
        RunSeconds(GameMain::BlockDropDelayTime + 0.05f);
        EXPECT_EQ(Cell(2, 1).GetBlock(), nullptr);
        EXPECT_TRUE(Cell(2, 1).gravity);
        EXPECT_TRUE(Cell(2, 1).slotGravity->IsEnabled());
        EXPECT_EQ(board->boardData->blocks(2, 1), IBlockType::None);
    }
}

TEST_F(LevelledBlockersTest, TheFourthCrackerCodeMakesNoBlocker)
{
    // Here the upper of two rows is y 1, which puts the O20.4 code at (2, 1).
    Lay(Level{.rows = {"N2 N3 O20.4 N3", "N1 N2 N1 N2"}});
    EXPECT_EQ(Cell(2, 1).GetBlock(), nullptr);
}
