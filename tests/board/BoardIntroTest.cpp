/*
 * Checks the outline drawn around the board's cells and the intro that shows them. The outline
 * type is worked out for a point between cells from the cells around it, and the drawn pieces are
 * then compared by template name and place. The last test follows the outline's opacity while two
 * fades overlap.
 */
#include "board/BoardFixture.h"
#include "engine/render/SpriteRenderer.h"

#include <map>

namespace {

using BoardIntro = BoardFixture;

// The outline's pieces by the template they came from, each with its place relative to cell (0, 0).
std::multimap<std::string, Vector3> Pieces(BoardManager& board)
{
    // A multimap, because one template can supply several pieces of the same outline.
    std::multimap<std::string, Vector3> pieces;
    const Vector3 origin = board.GetSlotPosition(0, 0);
    for (Transform* piece : board.BoardOutlineGroup->GetTransform().Children())
        pieces.emplace(piece->GetObject().Name(), piece->Position() - origin);
    return pieces;
}

TEST_F(BoardIntro, OutlineCornersFollowTheCellsAroundEachPoint)
{
    Play({"0 R", "R 0"});
    struct Case {
        int x, y;
        BoardOutlineType type;
    };
    // Point (x, y) is the lower left corner of cell (x, y). The cells are (0, 0) and (1, 1), so
    // point (1, 1) has cells at its lower left and upper right, and LT_RB names the two empty
    // sides.
    const Case cases[] = {
        {1, 1, BoardOutlineType::LT_RB},   {0, 0, BoardOutlineType::RoundLB}, {1, 0, BoardOutlineType::RoundRB},
        {0, 1, BoardOutlineType::RoundLT}, {2, 2, BoardOutlineType::RoundRT}, {2, 1, BoardOutlineType::RoundRB},
        {5, 5, BoardOutlineType::Null},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board->GetOutlineType(c.x, c.y), c.type) << c.x << ", " << c.y;

    Play({"R 0", "0 R"});
    EXPECT_EQ(board->GetOutlineType(1, 1), BoardOutlineType::RT_LB);
    Play({"R R", "R R"});
    EXPECT_EQ(board->GetOutlineType(1, 1), BoardOutlineType::Null);
    EXPECT_EQ(board->GetOutlineType(1, 2), BoardOutlineType::HT);
    EXPECT_EQ(board->GetOutlineType(2, 1), BoardOutlineType::VR);
}

TEST_F(BoardIntro, TheIntroGrowsEveryCellAndThenDrawsTheOutline)
{
    Play({"R"});
    // Play leaves the cells at full size; without this reset the size check at the end would hold
    // even if the intro grew nothing.
    for (const Ref<Slot>& cell : board->Cells())
        cell->GetTransform().SetLocalScale({});
    board->StartRoutine(board->AnimateBoardStart());
    EXPECT_TRUE(board->IsPlayingBoardCreateAnimation);
    RunSeconds(3.f);
    EXPECT_FALSE(board->IsPlayingBoardCreateAnimation);
    EXPECT_EQ(Cell(0, 0).GetTransform().LocalScale(), Vector3::One());

    // A lone cell has four round corners and no straight piece, each set 20 from the cell's centre
    // on both axes.
    const std::multimap<std::string, Vector3> expected{{"BoardOutline_RoundLT", {-20.f, 20.f}},
                                                       {"BoardOutline_RoundRT", {20.f, 20.f}},
                                                       {"BoardOutline_RoundLB", {-20.f, -20.f}},
                                                       {"BoardOutline_RoundRB", {20.f, -20.f}}};
    EXPECT_EQ(Pieces(*board), expected);
}

TEST_F(BoardIntro, TheGateRoadOpensTheOutlineAtItsEntryOnly)
{
    // Nine rows put the first cell at y = 8, the entry, and the last at y = 0, the exit.
    SetLevel(LevelText({"R", "0", "0", "0", "0", "0", "0", "0", "R"}, "Toffeeway",
                       R"(, "entryGate": [0, 8], "exitGate": [0, 0])"));
    board->StartBoard();
    board->DrawBoardOutline();
    const std::multimap<std::string, Vector3> pieces = Pieces(*board);
    // Two lone cells would show two of each round corner; the entry swaps the upper pair of the
    // top cell for one VL and one VR.
    EXPECT_EQ(pieces.count("BoardOutline_VL"), 1u);
    EXPECT_EQ(pieces.count("BoardOutline_VR"), 1u);
    EXPECT_EQ(pieces.count("BoardOutline_RoundLT"), 1u) << "only the lower cell keeps its upper corners";
    EXPECT_EQ(pieces.count("BoardOutline_RoundRT"), 1u);
    EXPECT_EQ(pieces.count("BoardOutline_RoundLB"), 2u) << "the exit of the last board stays closed";
    EXPECT_EQ(pieces.count("BoardOutline_RoundRB"), 2u);
    // Cells are 68 apart, so the top cell's centre is at 8 * 68 = 544 and its upper right corner
    // at (34, 578).
    EXPECT_EQ(pieces.find("BoardOutline_VR")->second, Vector3(34.f, 9 * 68.f - 34.f));
}

TEST_F(BoardIntro, ALaterFadeReplacesTheOneRunning)
{
    Play({"R"});
    board->DrawBoardOutline();
    board->FadeBoardOutline(false);
    RunSeconds(0.2f);
    // The fade out is still under way here; if it went on beside the new one, it could pull the
    // opacity down again.
    board->FadeBoardOutline(true);
    RunSeconds(0.5f);
    for (const Ref<SpriteRenderer>& sprite : board->BoardOutlineGroup->GetComponentsInChildren<SpriteRenderer>())
        EXPECT_GT(sprite->GetColor().a, 0.9f);
    // No frame runs before the check, so the pieces must be transparent when the call returns.
    board->OffBoardOutline();
    for (const Ref<SpriteRenderer>& sprite : board->BoardOutlineGroup->GetComponentsInChildren<SpriteRenderer>())
        EXPECT_EQ(sprite->GetColor().a, 0.f);
}

} // namespace
