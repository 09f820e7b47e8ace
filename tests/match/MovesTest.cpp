#include "board/SlotForChip.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Pool.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "match/GameMain.h"
#include "match/MatchFixture.h"
#include "playerdata/tables/ServerDataTable.h"

#include <algorithm>

namespace {

using MoveFinding = MatchFixture;

std::string Colours(std::vector<std::string> rows)
{
    std::string all;
    for (const std::string& row : rows)
        all += row;
    std::ranges::sort(all);
    return all;
}

TEST_F(MoveFinding, FindsEachSwapThatMatchesAndOnlyThose)
{
    Start(Level{.rows = {"N2 N3 N4", "N3 N2 N2", "N4 N5 N6"}});
    const std::vector<GameMain::Move> moves = level->FindMoves(false, false);
    // Only the orange at the top left can join the two oranges, from above.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].fromX, 0);
    EXPECT_EQ(moves[0].fromY, 1);
    EXPECT_EQ(moves[0].toX, 0);
    EXPECT_EQ(moves[0].toY, 2);
    ASSERT_TRUE(moves[0].solution.has_value());
    EXPECT_EQ(moves[0].solution->count, 3);
    EXPECT_EQ(moves[0].potencial, 3);
    EXPECT_FALSE(level->IsCanMixMoves());
}

TEST_F(MoveFinding, TheHintWaitsForAQuietBoardAndPrefersTheBiggestShape)
{
    // A swap of the yellow makes three; a swap of the orange at the right makes five.
    Start(Level{.rows = {"N2 N2 N4 N2 N2 N3", "N3 N5 N2 N5 N3 N6", "N5 N3 N6 N3 N6 N5"}});
    RunSeconds(6.f);
    EXPECT_FALSE(level->bestMove.has_value()) << "no hint before the board has been idle for 7.5 s";
    RunSeconds(3.f);
    ASSERT_TRUE(level->bestMove.has_value());
    ASSERT_TRUE(level->bestMove->solution.has_value());
    EXPECT_EQ(level->bestMove->solution->itemBlock51Count, 1);

    const int shown = level->eventCount;
    level->bestMove.reset();
    RunSeconds(10.f);
    EXPECT_FALSE(level->bestMove.has_value()) << "shown once until the next action";
    EXPECT_EQ(level->eventCount, shown);
}

TEST_F(MoveFinding, ABoardWithoutMovesIsShuffledIntoOneWithAMoveAndNoMatch)
{
    // Three reds and three oranges can line up, but no single swap does it here.
    Start(Level{.rows = {"N1 N2 N1", "N4 N5 N6", "N2 N1 N2"}});
    EXPECT_EQ(level->shuffleOccurredCount, 1);
    EXPECT_FALSE(level->FindMoves(false, false).empty());
    EXPECT_TRUE(level->FindSolutions(false).empty());
    EXPECT_EQ(Colours(Picture()), Colours({"ROR", "GBP", "ORO"}));
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->isGameResult);
}

struct LoneSpecial {
    const char* name;
    const char* code;
    char letter;
    bool shuffled;
};

class ALoneSpecial : public MatchFixture, public testing::WithParamInterface<LoneSpecial> {
protected:
    // The one-colour mode makes its line bombs colourless.
    ALoneSpecial()
    {
        GamePools::PoolGameBlocks()->AddTemplate(
            Templates::Get(SpawnStringBlock::Get(SpawnStringBlockType::HBombNonColor)));
    }
};

// In the one-colour mode two taps set off a line bomb where it stands, which is a move that no swap shows. A colour
// bomb so tapped only spends the move: with no chip to swap it with, it leaves the player nothing to do.
TEST_P(ALoneSpecial, SparesTheBoardItsShuffleOnlyWhenTwoTapsSetItOff)
{
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = true;
    Start(Level{.rows = {std::string{GetParam().code} + " 0 N1 N2 N1", "0 0 N4 N5 N6", "0 0 N2 N1 N2"}});
    EXPECT_EQ(level->shuffleOccurredCount, GetParam().shuffled ? 1 : 0);
    EXPECT_EQ(level->FindMoves(false, false).empty(), !GetParam().shuffled);
    EXPECT_EQ(Picture().front().front(), GetParam().letter) << "the special keeps its cell";
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->isGameResult);
}

INSTANTIATE_TEST_SUITE_P(MoveFinding, ALoneSpecial,
                         testing::Values(LoneSpecial{"ColourBomb", "N0W", 'r', true},
                                         LoneSpecial{"LineBomb", "N2H", 'h', false}),
                         [](const testing::TestParamInfo<LoneSpecial>& info) { return info.param.name; });

TEST_F(MoveFinding, ABoardThatNoShuffleCanMendLosesTheLevelWithItsChipsInTheirCells)
{
    Start(Level{.rows = {"N1 N2", "N3 N4"}});
    EXPECT_TRUE(level->isGameResult);
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Failed);
    EXPECT_EQ(level->failReason, GameFailResultReason::ShuffleLimit);
    for (const Ref<Slot>& cell : board->Cells()) {
        ASSERT_TRUE(cell->GetChip());
        const Vector3 at = cell->GetChip()->GetTransform().Position();
        const Vector3 home = cell->GetTransform().Position();
        EXPECT_NEAR(at.x, home.x, 1e-4f) << cell->x << ", " << cell->y;
        EXPECT_NEAR(at.y, home.y, 1e-4f) << cell->x << ", " << cell->y;
    }
}

TEST_F(MoveFinding, TheShuffleBoosterGivesABoardWithAMoveAndGivesPlayBack)
{
    Start(Level{.rows = {"N2 N3 N4", "N3 N2 N2", "N4 N5 N6"}});
    const int before = level->eventCount;
    level->StartRoutine(level->ShuffleBooster());
    RunSeconds(3.f);
    Settle();
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->FindMoves(false, false).empty());
    EXPECT_TRUE(level->FindSolutions(false).empty());
    EXPECT_LT(level->eventCount - before, 100) << "a few passes find a board";
    EXPECT_EQ(Colours(Picture()), Colours({"OYG", "YOO", "GBP"}));
}

} // namespace
