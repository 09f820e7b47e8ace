/*
 * Tests walls between cells, drop walls and the rock candy layer. Walls come from level tokens and
 * are checked as marks on the cells' sides and as missing neighbours, while drop walls are built
 * and initialised by hand. The rock candy tests set the layer's level or crush it, then run
 * frames, because scales and visibility settle only once the animation is over.
 */
#include "board/BoardFixture.h"
#include "board/DropWall.h"
#include "board/RockCandy.h"
#include "board/TestPieces.h"
#include "board/Wall.h"
#include "engine/render/SpriteRenderer.h"
#include "ingame/score/ScoreType.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

namespace {

using Walls = BoardFixture;

TEST_F(Walls, AWallAtTheEdgeMarksOnlyTheSidesOfCellsThatExistAndMarksTheSameAgain)
{
    // A marked side must report a wall and have no neighbour behind it. An open side must still
    // reach its neighbour, so a wall that cuts too many diagonals fails here.
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::pair<std::pair<int, int>, Side>> marked;
        std::vector<std::pair<std::pair<int, int>, Side>> open;
    };
    const Case cases[] = {
        // A horizontal wall above (0, 1): no cell left of it, so only the right-hand diagonal is cut.
        {{"R R", "R:WH R", "R R"},
         {{{0, 1}, Side::Top}, {{0, 2}, Side::Bottom}, {{1, 2}, Side::BottomLeft}},
         {{{1, 1}, Side::TopLeft}}},
        // A vertical wall right of (0, 0) in the lowest row: no TopRight mark below it.
        {{"R R", "R:WV R"}, {{{0, 0}, Side::Right}, {{1, 0}, Side::Left}, {{0, 1}, Side::BottomRight}}, {}},
        // Between (2, 3) and (2, 4): (1, 4) and (2, 3) are no longer diagonal neighbours; (1, 3) and (2, 4) are.
        {{"R R R R", "R R R:WH R", "R R R R", "R R R R", "R R R R"},
         {{{2, 3}, Side::Top}, {{2, 4}, Side::Bottom}, {{1, 4}, Side::BottomRight}, {{3, 4}, Side::BottomLeft}},
         {{{1, 3}, Side::TopRight}, {{3, 3}, Side::TopLeft}}},
    };
    for (const Case& c : cases) {
        Play(c.rows);
        // RefreshWall ends each pass, so the second pass reads marks that were made again, and the
        // count below follows two refreshes.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [at, side] : c.marked) {
                EXPECT_TRUE(Cell(at.first, at.second).HasWall(side)) << at.first << "," << at.second;
                EXPECT_EQ(Cell(at.first, at.second)[side], nullptr) << at.first << "," << at.second;
            }
            for (const auto& [at, side] : c.open)
                EXPECT_NE(Cell(at.first, at.second)[side], nullptr) << at.first << "," << at.second;
            board->RefreshWall();
        }
        int marks = 0;
        for (const Ref<Slot>& cell : board->Cells())
            for (const Side side : Utils::allSides)
                marks += cell->HasWall(side) ? 1 : 0;
        // The total catches marks on sides that neither list names: the first case allows three on
        // the whole board.
        EXPECT_EQ(marks, static_cast<int>(c.marked.size())) << "nothing else is marked";
    }
}

TEST_F(Walls, ADropWallMarksTheTwoFacingSidesOnlyAndLeavesItselfWithoutBothCells)
{
    Play({"R R", "R R"});
    // The place and direction are set before Initialize, which marks the cells by them. The object
    // is returned so that the test can see whether it still exists.
    const auto drop = [](int x, int y, bool h) {
        const Ref<GameObject> piece = Build(R"({"components": {"DropWall": {}}})");
        const Ref<DropWall> wall = piece->GetComponent<DropWall>();
        wall->x = x;
        wall->y = y;
        wall->h = h;
        wall->Initialize();
        return piece;
    };
    const Ref<GameObject> horizontal = drop(0, 0, true);
    EXPECT_TRUE(Cell(0, 0).HasDropWall(Side::Top));
    EXPECT_TRUE(Cell(0, 1).HasDropWall(Side::Bottom));
    EXPECT_NE(Cell(0, 0)[Side::Top], nullptr) << "matches still see across it";
    EXPECT_FALSE(Cell(1, 1).HasDropWall(Side::BottomLeft));
    drop(0, 1, false);
    EXPECT_TRUE(Cell(0, 1).HasDropWall(Side::Right));
    EXPECT_TRUE(Cell(1, 1).HasDropWall(Side::Left));

    // A vertical wall at (1, 1) needs a cell at (2, 1), which a board of two columns lacks. One
    // frame later the piece is gone, while the first wall remains.
    const Ref<GameObject> lost = drop(1, 1, false);
    RunFrames(1);
    EXPECT_TRUE(horizontal);
    EXPECT_FALSE(lost) << "no cell right of (1, 1)";
}

using RockCandyTile = BoardFixture;

TEST_F(RockCandyTile, LevelsShowTheirSpriteAndChangeByAnimationOnlyWhenTheyChange)
{
    Play({"R:B2 R:B1 R"});
    RunSeconds(0.6f);
    RockCandy& two = *Cell(0, 0).rockCandy;
    RockCandy& none = *Cell(2, 0).rockCandy;
    // Level n shows sprites[n - 1], so level 2 uses index 1 and level 0 has no sprite to show.
    EXPECT_EQ(two.mainSr->GetSprite(), two.sprites[1]);
    EXPECT_FALSE(none.mainSr->IsEnabled()) << "a cell without rock candy has an invisible layer";

    none.SetLevel(0);
    EXPECT_FALSE(none.mainSr->IsEnabled());
    EXPECT_FALSE(none.Crush()) << "nothing to crush";

    two.SetLevel(2);
    RunFrames(2);
    EXPECT_EQ(two.GetTransform().LocalScale(), Vector3::One()) << "the same level starts no animation";

    two.SetLevel(5);
    EXPECT_EQ(two.Level(), 2) << "capped by the sprites";

    const int goals = level->countOfEachTargetCount[static_cast<int>(CollectBlockType::RockCandy)] = 3;
    // Crush answers true only when the last layer goes. From 2 to 1 it gives false and the goal
    // counter stays at 3; from 1 to 0 it gives true and the counter drops to 2.
    EXPECT_FALSE(two.Crush());
    EXPECT_EQ(two.Level(), 1);
    EXPECT_EQ(two.effSr->GetSprite(), two.sprites[1]) << "the upper layer shrinks away over the lower one";
    EXPECT_EQ(two.mainSr->GetSprite(), two.sprites[0]);
    EXPECT_EQ(level->countOfEachTargetCount[static_cast<int>(CollectBlockType::RockCandy)], goals);
    RunSeconds(0.6f);
    // Once the animation is over, the effect renderer is off and its scale is back at one, so the
    // next crush does not start from a shrunken sprite.
    EXPECT_FALSE(two.effSr->IsEnabled());
    EXPECT_EQ(two.effSr->GetTransform().LocalScale(), Vector3::One());
    EXPECT_TRUE(two.Crush());
    EXPECT_EQ(level->countOfEachTargetCount[static_cast<int>(CollectBlockType::RockCandy)], goals - 1);
    RunSeconds(0.6f);
    EXPECT_FALSE(two.mainSr->IsEnabled());
    EXPECT_EQ(two.GetTransform().LocalScale(), Vector3::One());

    // Puts one layer on the empty cell. Taking it off with RockCandyRemove leaves the counter at
    // 2, unlike a crush of the last layer.
    none.Fill();
    EXPECT_EQ(none.Level(), 1);
    RunSeconds(0.6f);
    EXPECT_TRUE(none.mainSr->IsEnabled());
    Cell(2, 0).RockCandyRemove();
    EXPECT_EQ(none.Level(), 0);
    EXPECT_EQ(level->countOfEachTargetCount[static_cast<int>(CollectBlockType::RockCandy)], goals - 1)
        << "a removal counts no goal";
}

TEST_F(RockCandyTile, ACrushHitsItOnlyUnderAFreeChipAndNeverInAJellyLevel)
{
    // The tile starts at level 2, so left is 1 where the crush reaches it and 2 where it is held
    // off.
    struct Case {
        std::string mode;
        bool blocker;
        int left;
    };
    for (const Case& c : {Case{"Score", false, 1}, Case{"Score", true, 2}, Case{"Jelly", false, 2}}) {
        Play({"N1:B2 N2 N3"}, c.mode);
        if (c.blocker) {
            const Ref<GameObject> jail = Build(R"({"components": {"CountingBlock": {"blockType": 1}}})");
            // Set after Play, which starts a new board for each case, so the blocker does not
            // reach the Jelly case.
            Cell(0, 0).SetBlock(jail->GetComponent<CountingBlock>());
        }
        board->SlotCrush(0, 0, false, ScoreType::None, true, 0, -1, Side::Null, false, -1, false, false);
        EXPECT_EQ(Cell(0, 0).rockCandy->Level(), c.left) << c.mode << " " << c.blocker;
    }
}

} // namespace
