/*
 * Hits a lipstick stand more often than its goal needs and checks that the count stops at zero
 * while the stand keeps its cell. The hits come straight from the board calls, and the fixture's
 * constructor registers the stand's template before the level is built.
 */
#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/blockers/LibStick.h"
#include "ingame/score/ScoreType.h"
#include "match/MatchFixture.h"

namespace {

class LipstickTest : public MatchFixture {
protected:
    LipstickTest() { ContentAssistant::main->content["Obstacle_LibStick"] = Templates::Get("Obstacle_LibStick"); }

    int Pending() const
    {
        // Drops as soon as a hit lands, so it is read without a wait, while Goal is read after
        // Settle.
        return level->countOfEachTargetCountPreValue[static_cast<std::size_t>(CollectBlockType::LipStick)];
    }
};

} // namespace

TEST_F(LipstickTest, EachHitSendsOneLipstickUntilTheGoalHasAllAndTheStandStays)
{
    Start(Level{.rows = {"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N5 O22 N5 N4 N5", "N1 N1 N2 N1 N5 N4"},
                .goals = R"(["O22:3", "N3:30"])"});
    ASSERT_NE(Cell(2, 1).GetBlock().As<LibStick>(), nullptr);
    EXPECT_FALSE(Cell(2, 1).gravity);

    // A match beside it and a blast through it in one event send two: the stand has no event guard.
    level->EventCounter();
    board->SlotCrush(2, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    board->BlockCrush(2, 1, false, -1, -1);
    EXPECT_EQ(Pending(), 1);

    level->EventCounter();
    // The goal of 3 has one left after the first event, so one of these two hits takes it and the
    // other must not push the count to -1.
    board->BlockCrush(2, 1, false, -1, -1);
    board->BlockCrush(2, 1, false, -1, -1);
    EXPECT_EQ(Pending(), 0);
    Settle();
    EXPECT_EQ(Goal(CollectBlockType::LipStick), 0);
    EXPECT_NE(Cell(2, 1).GetBlock().As<LibStick>(), nullptr);
}
