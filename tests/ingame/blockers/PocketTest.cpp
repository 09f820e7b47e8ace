/*
 * Checks a pocket from both sides: crushes must neither remove it nor count for its goal, and
 * candies rolled in must each count once. The first test uses the board's crush calls, and the
 * second calls GoalIn directly and watches the effect pool for the entry that belongs to the side.
 * Settle runs after each step so that falls and throws are over before the goal is read.
 */
#include "ingame/blockers/Pocket.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/pools/GamePools.h"
#include "ingame/score/ScoreType.h"
#include "match/MatchFixture.h"

namespace {

class PocketTest : public MatchFixture {
protected:
    PocketTest() { ContentAssistant::main->content["Obstacle_Pocket"] = Templates::Get("Obstacle_Pocket"); }

    // Null when the cell holds no pocket, which is how the tests see that it is still there.
    Pocket* At(int x, int y) { return Cell(x, y).GetBlock().As<Pocket>().Get(); }

    // The names of the effects that are out of the effect pool.
    static std::vector<std::string> EffectsOut()
    {
        // The pool keeps its objects as children, and the active ones are those in use.
        std::vector<std::string> names;
        for (const Transform* child : GamePools::PoolGameEffect()->GetTransform().Children())
            if (child->GetObject().IsActiveSelf())
                names.push_back(child->GetObject().Name());
        return names;
    }
};

// A pocket under a column of chips.
const std::vector<std::string> kPocket{"N1 N2 N3 N4 N1", "N3 N4 N1 N2 N3", "N2 N3 O12 N3 N4", "N4 N1 N2 N1 N2"};

} // namespace

TEST_F(PocketTest, StaysWhateverHitsItAndNoChipFallsIn)
{
    Start(Level{.rows = kPocket, .goals = R"(["N0P:2"])"});
    ASSERT_NE(At(2, 1), nullptr);
    EXPECT_EQ(At(2, 1)->blockType, IBlockType::Pocket);
    EXPECT_TRUE(At(2, 1)->EnableBoosterHammer());

    // Each round is a new event with a crush on the pocket's cell, one on the cell below it and a
    // blast. Settling afterwards gives the chips above time to fall, so an empty cell shows that
    // the pocket holds them up.
    for (int event = 0; event < 3; ++event) {
        level->EventCounter();
        board->SlotCrush(2, 1, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
        board->SlotCrush(2, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
        board->BlockCrush(2, 1, false, -1, -1);
        Settle();
    }
    ASSERT_NE(At(2, 1), nullptr);
    EXPECT_EQ(ChipAt(2, 1), nullptr);
    EXPECT_EQ(Goal(CollectBlockType::PocketCandy), 2);
}

TEST_F(PocketTest, EachCandyThatRollsInCountsOnceWithTheEntryOfItsSide)
{
    Start(Level{.rows = kPocket, .goals = R"(["N0P:5"])"});
    Pocket* pocket = At(2, 1);
    ASSERT_NE(pocket, nullptr);

    // The side is the direction of travel, so the entry is named for the opposite edge: a candy
    // rolling to the top comes in at the bottom.
    const std::pair<Side, std::string_view> entries[] = {{Side::Top, "PocketGoalInBottom"},
                                                         {Side::Bottom, "PocketGoalInTop"},
                                                         {Side::Right, "PocketGoalInLeft"},
                                                         {Side::Left, "PocketGoalInRight"}};
    int left = 5;
    for (const auto& [rolling, effect] : entries) {
        SCOPED_TRACE(effect);
        pocket->GoalIn(rolling);
        // One frame is enough to start the effect; the names are read before Settle, while it is
        // still out of the pool.
        RunFrames(1);
        EXPECT_THAT(EffectsOut(), testing::Contains(std::string{effect}));
        Settle();
        // Four entries take the goal from 5 to 1, one for each.
        left = std::max(left - 1, 0);
        EXPECT_EQ(Goal(CollectBlockType::PocketCandy), left);
        EXPECT_EQ(level->throwingCollectItemCount, 0);
    }
    EXPECT_NE(At(2, 1), nullptr);
}
