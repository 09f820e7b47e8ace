/*
 * Checks how the table turns win and failure streaks into move corrections, and how the two
 * counters are kept. The fixture fills both sheets with values that spell out their own position,
 * so an expected number shows which row and column was read. Streak sets the counters directly,
 * while the last test drives them through the table's own methods. The counters outlive a table
 * object, so the destructor wipes the obscured preferences to keep one test's streak out of the
 * next.
 */
#include "platform/Preferences.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"

namespace {

// Sheets whose every entry names its row and column, as row × 100 + column, with row 2 left short.
class Balancing : public EngineTest {
protected:
    Balancing()
    {
        for (int row = 0; row < 11; ++row) {
            DynamicBalance_SucData& success = table.dynamicBalancingDataSuccess.dataArray.emplace_back();
            DynamicBalance_TryData& failure = table.dynamicBalancingDataTry.dataArray.emplace_back();
            for (int column = 0; column < (row == 2 ? 3 : 11); ++column) {
                if (column < 10)
                    success.array.push_back(row * 100 + column);
                failure.array.push_back(row * 100 + column);
            }
        }
    }

    ~Balancing() override { Preferences::Obscured().DeleteAll(); }

    void Streak(int wins, int failures)
    {
        table.DynamicBalancingWinningStreakCount = wins;
        table.DynamicBalancingTryCount = failures;
    }

    ServerDataTable& table = *Make<ServerDataTable>();
};

TEST_F(Balancing, EachBandOfTwentyLevelsHasItsRow)
{
    struct Case {
        int level, wins, failures, decrease, increase;
    };
    // Level 21 reads row 1, where 15 wins stop at the last column, giving 109, and no failures
    // read column 0, giving 100. Wins count from 1, so 3 wins read column 2, and no wins give 0
    // even in row 10. Levels past the sheet use row 10, and level 45 with 5 wins runs off the
    // short row and gives 0.
    for (const Case& c : {Case{1, 1, 0, 0, 0}, Case{20, 3, 4, 2, 4}, Case{21, 15, 0, 109, 100},
                          Case{250, 0, 12, 0, 1010}, Case{1000, 10, 10, 1009, 1010}, Case{45, 5, 6, 0, 0},
                          Case{45, 3, 2, 202, 202}, Case{0, 2, 1, 1, 1}, Case{-40, 1, 1, 0, 0}}) {
        Streak(c.wins, c.failures);
        EXPECT_EQ(table.GetDynamicBalancingDecreaseMoveCount(c.level), c.decrease) << c.level << " " << c.wins;
        EXPECT_EQ(table.GetDynamicBalancingIncreaseMoveCount(c.level), c.increase) << c.level << " " << c.failures;
    }
}

TEST_F(Balancing, MissingSheetsGiveNoMoves)
{
    // Level 30 needs row 1, which neither sheet has now, while level 3 still reads row 0.
    table.dynamicBalancingDataSuccess = {};
    table.dynamicBalancingDataTry.dataArray.resize(1);
    Streak(4, 4);
    EXPECT_EQ(table.GetDynamicBalancingDecreaseMoveCount(30), 0);
    EXPECT_EQ(table.GetDynamicBalancingIncreaseMoveCount(30), 0);
    EXPECT_EQ(table.GetDynamicBalancingIncreaseMoveCount(3), 4);
}

TEST_F(Balancing, AWinEndsTheFailuresAndTheCountersSurviveARestart)
{
    for (int loss = 0; loss < 3; ++loss)
        table.IncreaseDynamicBalancingTryCount();
    EXPECT_EQ(table.GetDynamicBalancingIncreaseMoveCount(1), 3);
    table.IncreaseDynamicBalancingWinningStreakCount();
    table.IncreaseDynamicBalancingWinningStreakCount();
    EXPECT_EQ(table.GetDynamicBalancingIncreaseMoveCount(1), 0);

    ServerDataTable& restarted = *Make<ServerDataTable>();
    restarted.LoadDynamicBalancingData();
    EXPECT_EQ(restarted.DynamicBalancingWinningStreakCount, 2);
    EXPECT_EQ(restarted.DynamicBalancingTryCount, 0);
    EXPECT_EQ(restarted.dynamicBalancingDataSuccess.dataArray.size(), 11U) << "the shipped sheet";
}

} // namespace
