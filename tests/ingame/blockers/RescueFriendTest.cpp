/*
 * Checks that a friend to be rescued ignores crushes and leaves through Rescue alone, with the
 * goal counted once. The first test runs with the collect fixture's effects, the second on the
 * plain match fixture, where the removal and the count must work without them.
 */
#include "ingame/blockers/RescueFriend.h"

#include "board/RockCandy.h"
#include "chips/collect/CollectFixture.h"
#include "ingame/score/ScoreType.h"

namespace {

// The friend starts on a rock candy cell in the bottom left corner.
const std::vector<std::string> kFriendOnRock{"N1 N2 N3 N4", "N2 N3 N4 N1", "O5:B1 N4 N1 N2"};

class RescueFriendTest : public CollectFixture {};

} // namespace

TEST_F(RescueFriendTest, NothingOnTheBoardHitsItAndARescueFreesItOnce)
{
    Start(Level{.rows = Spare(kFriendOnRock), .goals = R"(["O5:1", "N1:30"])"});
    auto* friendly = BlockAt<RescueFriend>(0, 0);
    ASSERT_NE(friendly, nullptr);
    // Its tile took the rock candy's place.
    EXPECT_FALSE(Cell(0, 0).IsExistRockCandy());
    EXPECT_FALSE(Cell(0, 0).gravity);
    EXPECT_FALSE(friendly->EnableBoosterHammer() || friendly->EnableBoosterCandyPack());

    // Cell 0 is the friend's own and cell 1 is its neighbour, so both a direct crush and one
    // beside it are tried, each in its own event.
    for (int x : {0, 1}) {
        level->EventCounter();
        board->SlotCrush(x, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    }
    RunSeconds(1.f);
    EXPECT_EQ(BlockAt<RescueFriend>(0, 0), friendly);
    EXPECT_EQ(Goal(CollectBlockType::RescueFriend), 1);

    // The second call comes before the first has played out and must do nothing: the count of
    // friends on the board has to end at 0, not -1.
    friendly->Rescue();
    friendly->Rescue();
    RunSeconds(2.f);
    EXPECT_EQ(Cell(0, 0).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(0, 0).gravity);
    EXPECT_EQ(Goal(CollectBlockType::RescueFriend), 0);
    EXPECT_EQ(board->remainRescueFriendInBoard, 0);
    // Whatever effects the rescue showed must be back in the pool by now.
    EXPECT_EQ(Pool::Named("GameEffect")->SpawnedCount(), 0);
}

// The goal counts even when the game has no puff to show.
class RescueFriendWithoutEffectsTest : public MatchFixture {
protected:
    RescueFriendWithoutEffectsTest()
    {
        // Registers the friend's own template and no effect.
        ContentAssistant::main->content["Obstacle_gingerman_idle"] = Templates::Get("Obstacle_gingerman_idle");
    }
};

TEST_F(RescueFriendWithoutEffectsTest, StillCountsTheGoal)
{
    Start(Level{.rows = CollectFixture::Spare(kFriendOnRock), .goals = R"(["O5:1", "N1:30"])"});
    auto* friendly = dynamic_cast<RescueFriend*>(Cell(0, 0).GetBlock().Get());
    ASSERT_NE(friendly, nullptr);
    friendly->Rescue();
    RunSeconds(0.5f);
    EXPECT_EQ(Goal(CollectBlockType::RescueFriend), 0);
    EXPECT_EQ(Cell(0, 0).GetBlock(), nullptr);
}
