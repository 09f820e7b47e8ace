#include "ingame/blockers/Crunky.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"

namespace {

class CrunkyTest : public MatchFixture {
protected:
    CrunkyTest()
    {
        for (const char* name : {"Obstacle_Crunky_lv1", "Obstacle_Crunky_lv2", "Obstacle_Crunky_lv3"})
            ContentAssistant::main->content[name] = Templates::Get(name);
    }

    Crunky* At(int x, int y) { return Cell(x, y).GetBlock().As<Crunky>().Get(); }
};

// A crunky of two wafers above a bottom row.
const std::vector<std::string> kBesideReds{"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N5 O2.2 N5 N4 N5",
                                           "N1 N1 N2 N1 N5 N4"};

} // namespace

TEST_F(CrunkyTest, LosesAWaferForEachEventAndFreesItsCellAtTheLast)
{
    Start(Level{.rows = kBesideReds, .goals = R"(["O2:1", "N3:30"])"});
    ASSERT_NE(At(2, 1), nullptr);
    EXPECT_EQ(At(2, 1)->level, 2);
    EXPECT_FALSE(Cell(2, 1).gravity);

    // A crush beside it takes one wafer, and a second crush in the same event takes none.
    level->EventCounter();
    board->SlotCrush(2, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    EXPECT_EQ(At(2, 1)->level, 1);
    board->BlockCrush(2, 1, false, -1, -1);
    EXPECT_EQ(At(2, 1)->level, 1);
    EXPECT_EQ(Goal(CollectBlockType::Crunky), 1);

    // The next event takes the last: the goal is counted once, and the cell is freed after the drop delay.
    level->EventCounter();
    EXPECT_TRUE(board->BlockCrush(2, 1, false, -1, -1));
    EXPECT_FALSE(board->BlockCrush(2, 1, false, -1, -1));
    EXPECT_EQ(Goal(CollectBlockType::Crunky), 0);
    RunSeconds(GameMain::BlockDropDelayTime + 0.05f);
    EXPECT_EQ(At(2, 1), nullptr);
    EXPECT_TRUE(Cell(2, 1).gravity);
    EXPECT_EQ(board->boardData->blocks(2, 1), IBlockType::None);
    Settle();
    EXPECT_NE(ChipAt(2, 1), nullptr);
}
