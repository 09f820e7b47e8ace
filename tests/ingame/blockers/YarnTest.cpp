#include "ingame/blockers/Yarn.h"

#include "board/ContentAssistant.h"
#include "engine/resources/Templates.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"

namespace {

// The yarn lies on the top row of empty cells, laid and linked as the board lays a straight line: each button's
// thread runs towards the next button, and every yarn links the next one away from the button it was laid from.
class YarnTest : public MatchFixture {
protected:
    static constexpr int kRow = 2;

    YarnTest()
    {
        for (const char* name : {"YarnImg", "ribbon_01_before", "ribbon_02_before", "ribbon_03_before"})
            ContentAssistant::main->content[name] = Templates::Get(name);
    }

    // One level for each cell from column 0: 0 for a thread cell.
    void LayLine(const std::vector<int>& levels)
    {
        for (int x = 0; x < static_cast<int>(levels.size()); ++x) {
            Slot& cell = Cell(x, kRow);
            const Ref<GameObject> object = Templates::Instantiate("Yarn");
            object->GetTransform().SetPosition(cell.GetTransform().Position());
            const Ref<Yarn> yarn = object->GetComponent<Yarn>();
            cell.SetBlock(yarn);
            yarn->slot = &cell;
            yarn->Initialize();
            yarn->CreateClothButton(levels[static_cast<std::size_t>(x)]);
        }
        int from = 0;
        for (int to = 1; to < static_cast<int>(levels.size()); ++to) {
            if (levels[static_cast<std::size_t>(to)] == 0)
                continue;
            for (int x = from; x < to; ++x) {
                At(x)->CreateYarn(Side::Right);
                At(x)->SetSideYarn(Side::Right, At(x + 1));
            }
            for (int x = to; x > from; --x) {
                At(x)->CreateYarn(Side::Left);
                At(x)->SetSideYarn(Side::Left, At(x - 1));
            }
            from = to;
        }
    }

    Yarn* At(int x) { return Cell(x, kRow).GetBlock().As<Yarn>().Get(); }

    int YarnLeft(int columns)
    {
        int count = 0;
        for (int x = 0; x < columns; ++x)
            count += At(x) != nullptr;
        return count;
    }
};

const std::vector<std::string> kRows{"E E E E E", "N1 N2 N3 N4 N1", "N3 N4 N1 N2 N3"};

} // namespace

TEST_F(YarnTest, SpendingAButtonUnravelsItsThreadAndTheLoneButtonAtTheFarEnd)
{
    Start(Level{.rows = kRows});
    LayLine({2, 0, 3});
    EXPECT_FALSE(Cell(1, kRow).gravity);
    EXPECT_TRUE(At(0)->CanBeCrushedByNearSlot());
    EXPECT_FALSE(At(1)->CanBeCrushedByNearSlot());
    EXPECT_FALSE(At(1)->EnableBoosterHammer());

    // Neither a match beside it nor a blast through it does anything to a thread cell.
    level->EventCounter();
    board->SlotCrush(1, 1, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    board->BlockCrush(1, kRow, false, -1, -1);
    RunSeconds(0.5f);
    ASSERT_NE(At(1), nullptr);
    EXPECT_EQ(At(1)->dicYarnImg.size(), 2U);

    // Two hits in one event take both levels of the first button.
    level->EventCounter();
    board->BlockCrush(0, kRow, false, -1, -1);
    board->BlockCrush(0, kRow, false, -1, -1);
    EXPECT_EQ(At(0)->clothButtonLevel, 0);
    EXPECT_EQ(At(2)->clothButtonLevel, 3);
    RunSeconds(Yarn::kBreakFinalDelay + 3 * Yarn::kUnravelStepSeconds);
    EXPECT_EQ(At(0), nullptr);
    RunSeconds(1.5f);
    // The far button lost its only thread and went whole, with its three levels.
    EXPECT_EQ(YarnLeft(3), 0);
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(Cell(x, kRow).gravity) << x;
    EXPECT_EQ(board->boardData->blocks(2, kRow), IBlockType::None);
    EXPECT_EQ(Goal(CollectBlockType::NormalRed), 10);
}

TEST_F(YarnTest, AButtonBetweenTwoKeepsItsLevelAndItsOtherThread)
{
    Start(Level{.rows = kRows});
    LayLine({1, 0, 2, 0, 1});
    board->BlockCrush(0, kRow, false, -1, -1);
    RunSeconds(4.f);
    EXPECT_EQ(At(0), nullptr);
    EXPECT_EQ(At(1), nullptr);
    ASSERT_NE(At(2), nullptr);
    EXPECT_EQ(At(2)->clothButtonLevel, 2);
    EXPECT_FALSE(At(2)->dicYarnImg.contains(Side::Left));
    EXPECT_TRUE(At(2)->dicYarnImg.contains(Side::Right));
    EXPECT_FALSE(At(2)->dicYarn.contains(Side::Left));
    ASSERT_NE(At(3), nullptr);
    ASSERT_NE(At(4), nullptr);
    EXPECT_EQ(At(4)->clothButtonLevel, 1);

    // The other thread still unravels when the middle button goes.
    board->BlockCrush(2, kRow, false, -1, -1);
    board->BlockCrush(2, kRow, false, -1, -1);
    RunSeconds(4.f);
    EXPECT_EQ(YarnLeft(5), 0);
}

TEST_F(YarnTest, BothButtonsOfAThreadSpentTogetherLeaveNoYarnBehind)
{
    Start(Level{.rows = kRows});
    LayLine({1, 0, 1});
    board->BlockCrush(0, kRow, false, -1, -1);
    board->BlockCrush(2, kRow, false, -1, -1);
    RunSeconds(4.f);
    EXPECT_EQ(YarnLeft(3), 0);
    for (int x = 0; x < 3; ++x)
        EXPECT_TRUE(Cell(x, kRow).gravity) << x;
}
