/*
 * Checks the digging mode, in which the board scrolls one line at a time through a level of three
 * boards. A test writes the level text from a list of marks, starts it with Begin, and scrolls
 * either through the board's whole move routine or by raising the line index and starting the
 * inner routine by hand. It then checks that cells, walls, generators and the board's lists agree
 * with the new places. Chip drops are locked from the start, and two tests unlock them to let
 * generators work.
 */
#include "board/BoardFixture.h"
#include "board/RockCandy.h"
#include "board/SlotForChip.h"
#include "board/TestPieces.h"
#include "board/Wall.h"
#include "engine/scene/Pool.h"
#include "match/SlotGenerator.h"

#include <array>

namespace {

constexpr int W = 12;
constexpr int H = 9;

class Digging : public BoardFixture {
protected:
    Digging()
    {
        // A hole in an incoming line becomes a blank digging block, so the board's registry needs
        // a piece to make it from.
        RegisterInBoard("Obstacle_D_Blank", R"({"components": {"CountingBlock": {"blockType": 38}}})");
        // The cells are watched as they scroll; no chip falls meanwhile.
        level->isLockDrop = true;
    }

    // Three boards of twelve by nine plain cells; `marks` puts tokens on cells as (board, x, y, token).
    struct Mark {
        // Board 0 is the one in play at the start; boards 1 and 2 supply the lines that scroll in.
        int board;
        int x;
        // Counted from the bottom, so y = 8 is the top row.
        int y;
        std::string token;
    };
    static std::string Level(int direction, const std::vector<Mark>& marks)
    {
        std::string text = R"({"mode": "Digging", "moves": 20, "goals": ["N1:10"], "stars": [1, 2, 3], )" +
                           std::string{R"("options": "Direction:)"} + std::to_string(direction) + R"(", "boards": [)";
        for (int b = 0; b < 3; ++b) {
            // Indexed [y][x], the other way round from the grid of cells in the first test below.
            std::array<std::array<std::string, W>, H> cells;
            for (auto& row : cells)
                row.fill("R");
            // When two marks name the same cell, the later one wins.
            for (const Mark& mark : marks)
                if (mark.board == b)
                    cells[static_cast<std::size_t>(mark.y)][static_cast<std::size_t>(mark.x)] = mark.token;
            text += std::string{b ? ", " : ""} + R"({"colours": [25, 25, 25, 25, 0, 0], "rows": [)";
            // Level text lists the top row first while y counts from the bottom, so the rows are
            // written from 8 down to 0.
            for (int y = H - 1; y >= 0; --y) {
                std::string row;
                for (int x = 0; x < W; ++x)
                    row += (x ? " " : "") + cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                text += (y == H - 1 ? "\"" : ", \"") + row + "\"";
            }
            text += "]}";
        }
        return text + "]}";
    }

    // Does for a digging level what Play does for a plain one. The level must be set before
    // StartBoard, which builds from the level in play.
    void Begin(int direction, const std::vector<Mark>& marks)
    {
        SetLevel(Level(direction, marks));
        board->StartBoard();
        ShowCells();
        RunFrames(1);
    }

    // Scrolls line after line, each by the board's own routine, until the line data is used up.
    void ScrollToTheEnd()
    {
        // The limits stop the helper from looping forever: at most 40 scrolls of at most 2000
        // frames. With 18 lines left it takes 19 passes, the last of which only raises the index.
        for (int guard = 0; guard < 40 && !board->DigCheckLineDataIndexEnd(); ++guard) {
            const RoutineHandle scroll = board->StartRoutine(board->ProcessDigMoveNextLine());
            for (int frame = 0; frame < 50 * 40 && scroll.IsRunning(); ++frame)
                RunFrames(1);
        }
        RunSeconds(1.2f);
    }

    // Gives -1 when the cell has no rock candy object at all, to tell that from level 0, which a
    // plain cell of an incoming line has.
    int RockCandyAt(int x, int y) { return Cell(x, y).rockCandy ? Cell(x, y).rockCandy->Level() : -1; }
};

TEST_F(Digging, OneLineUpMovesEveryCellARowUpDropsTheTopRowAndBringsInTheNextLine)
{
    // The marks on board 0 put a generator and a wall on the top row, which leaves, and a wall
    // above (5, 6), which stays. Those on board 1 are all in its top row, since that is the first
    // line to enter from below.
    Begin(1, {{0, 0, 8, "R:G"},
              {0, 3, 8, "R:WV"},
              {0, 5, 6, "R:WH"},
              {1, 0, 8, "R:B2"},
              {1, 1, 8, "R:B1"},
              {1, 2, 8, "E"},
              {1, 4, 8, "0"}});
    // The references serve two checks: that the same cell object is found one row higher, and that
    // a top row cell is destroyed, which turns its reference empty.
    std::array<std::array<Ref<Slot>, H>, W> before;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            before[x][y] = &Cell(x, y);
    // Pieces of the top row that the end of a turn would otherwise still find.
    const Ref<GameObject> factory = Build(R"({"components": {"CountingBlock": {"blockType": 3}}})");
    factory->GetTransform().SetParent(Cell(4, 8).GetTransform());
    board->listCandyFactory.push_back(factory->GetComponent<CountingBlock>());
    board->listHorseBlock.push_back(ChipAt(2, 8));
    ASSERT_EQ(board->listWall.size(), 2u);
    // The second wall is the one above (5, 6); the first stands on the top row and goes with it.
    const Ref<Wall> staying = board->listWall[1];

    // The index is raised before the routine starts. ProcessDigMoveNextLine covers both steps, so
    // a test that starts the inner routine itself must do this one too.
    board->DigAddUpLineDataIndex();
    board->StartRoutine(board->ProcessDigBoard());
    // The flag is up before any frame has run, because starting the routine already runs it to its
    // first wait.
    EXPECT_TRUE(board->isProcessDigBoard);
    RunSeconds(1.1f);
    EXPECT_FALSE(board->isProcessDigBoard);

    for (int x = 0; x < W; ++x) {
        for (int y = 0; y + 1 < H; ++y) {
            ASSERT_EQ(board->GetSlot(x, y + 1), before[x][y].Get()) << x << "," << y;
            EXPECT_EQ(before[x][y]->y, y + 1);
            EXPECT_EQ(before[x][y]->GetTransform().Position(), board->GetSlotPosition(x, y + 1));
        }
        EXPECT_FALSE(before[x][H - 1]) << "the top row slid off and is gone";
        Slot* entered = board->GetSlot(x, 0);
        ASSERT_NE(entered, nullptr) << x;
        EXPECT_EQ(entered->GetTransform().Position(), board->GetSlotPosition(x, 0));
    }
    // Twelve cells left and twelve came in, so the count is 108 again.
    EXPECT_EQ(board->Cells().size(), static_cast<std::size_t>(W * H));
    EXPECT_EQ(RockCandyAt(0, 0), 2) << "row 0 holds the top row of the second board";
    EXPECT_EQ(RockCandyAt(1, 0), 1);
    EXPECT_EQ(RockCandyAt(3, 0), 0);
    EXPECT_FALSE(Cell(2, 0).GetChip());
    EXPECT_TRUE(Cell(3, 0).GetChip());
    ASSERT_TRUE(Cell(4, 0).block) << "a hole of the line comes in as a blank digging cell";
    EXPECT_EQ(Cell(4, 0).block->blockType, IBlockType::DiggingBlank);
    EXPECT_FALSE(Cell(4, 0).GetChip());

    // The cell now at (0, 8) came from (0, 7), which had no generator. The generator thus belongs
    // to the place and has to be given to the cell that arrives there.
    EXPECT_TRUE(Cell(0, 8).GetComponent<SlotGenerator>()) << "the generator stays on the top row";
    EXPECT_FALSE(Cell(0, 7).GetComponent<SlotGenerator>());
    // The chip goes back to its pool and the cell lets go of it; only then is the cell empty for
    // the generator to fill.
    Pool::Named("Blocks")->Despawn(&ChipAt(0, 8)->GetObject());
    Cell(0, 8).SetChip({});
    level->isLockDrop = false;
    RunSeconds(1.f);
    EXPECT_TRUE(Cell(0, 8).GetChip()) << "and makes chips there";
    level->isLockDrop = true;

    EXPECT_TRUE(board->listCandyFactory.empty());
    EXPECT_TRUE(board->listHorseBlock.empty());
    ASSERT_EQ(board->listWall.size(), 1u);
    EXPECT_EQ(board->listWall[0], staying);
    EXPECT_EQ(staying->y, 7) << "the wall moved with its cell";
    // A wall shows as a missing neighbour on both of its sides. The pair at column 4 has no wall
    // and must still be linked.
    EXPECT_EQ(Cell(5, 7)[Side::Top], nullptr);
    EXPECT_EQ(Cell(5, 8)[Side::Bottom], nullptr);
    EXPECT_NE(Cell(4, 7)[Side::Top], nullptr);
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(Digging, AThreeBoardLevelScrollsToTheLastBoardInEachDirection)
{
    for (const int direction : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "direction " << direction);
        // The mark on board 1 must be gone at the end, so (6, 6) shows level 0, while those on
        // board 2 appear at their own coordinates whichever way the board scrolled.
        Begin(direction, {{1, 6, 6, "R:B1"}, {2, 5, 5, "R:B2"}, {2, 7, 2, "R:B1"}, {2, 9, 3, "E"}});
        ScrollToTheEnd();
        const MapData& data = *MapData::main;
        // Directions 1 and 2 use up rows, 3 and 4 columns. The extra one comes from the last call,
        // which counts without scrolling.
        EXPECT_EQ(data.currentLineDataIndex, (direction <= 2 ? data.heightDig : data.widthDig) + 1);
        EXPECT_EQ(board->Cells().size(), static_cast<std::size_t>(W * H));
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y)
                ASSERT_NE(board->GetSlot(x, y), nullptr) << x << "," << y;
        EXPECT_EQ(RockCandyAt(5, 5), 2) << "the board is the last one now";
        EXPECT_EQ(RockCandyAt(7, 2), 1);
        EXPECT_EQ(RockCandyAt(6, 6), 0);
        EXPECT_FALSE(Cell(9, 3).GetChip());
        EXPECT_FALSE(board->isProcessDigBoard);
        EXPECT_TRUE(TakeExceptions().empty());
    }
}

TEST_F(Digging, AScrollDoesNotStartWhileOneRunsAndOnlyCountsWhenTheLinesAreUsedUp)
{
    Begin(1, {});
    // The flag set by hand stands in for a running scroll. No routine will clear it, so the test
    // does so before its second half.
    board->isProcessDigBoard = true;
    board->StartRoutine(board->ProcessDigMoveNextLine());
    RunFrames(2);
    EXPECT_EQ(MapData::main->currentLineDataIndex, 0);
    board->isProcessDigBoard = false;

    // This is the highest index at which the line data does not yet count as ended, so one more
    // call is accepted but has no line to bring in.
    MapData::main->currentLineDataIndex = MapData::main->heightDig;
    Slot* corner = &Cell(0, 0);
    board->StartRoutine(board->ProcessDigMoveNextLine());
    RunSeconds(1.5f);
    EXPECT_EQ(MapData::main->currentLineDataIndex, MapData::main->heightDig + 1);
    EXPECT_EQ(board->GetSlot(0, 0), corner) << "nothing scrolled";
}

// A level left while the scroll waits for its frame: the scroll finds no board, and ends without touching it.
TEST_F(Digging, AScrollWhoseBoardIsRemovedBeforeItMovesEndsQuietly)
{
    Begin(1, {});
    const int line = MapData::main->currentLineDataIndex;
    const RoutineHandle scroll = board->StartRoutine(board->ProcessDigMoveNextLine());
    // No frame has run since the start, so the routine is still in its first wait when the board
    // goes.
    board->RemoveBoard();
    RunSeconds(1.5f);
    EXPECT_FALSE(scroll.IsRunning());
    EXPECT_FALSE(board->isProcessDigBoard);
    // The index is not raised before the wait, so a scroll cut short here leaves the line
    // uncounted.
    EXPECT_EQ(MapData::main->currentLineDataIndex, line);
}

TEST_F(Digging, TheLineDataEndsPastTheGridAndOnlyDiggingBlocksCountForTheFarthestLine)
{
    struct End {
        int direction;
        int index;
        bool ended;
    };
    Begin(1, {});
    MapData& data = *MapData::main;
    // Eighteen rows are the two boards after the first, 2 * 9; the width stays that of one board
    // because this level scrolls by rows.
    ASSERT_EQ(data.heightDig, 18);
    ASSERT_EQ(data.widthDig, 12);
    // The end lies one past the size: 18 is still inside and 19 is not, and for columns 12 and 13.
    // An unknown direction such as 5 never ends, even at 99.
    for (const End& c : {End{1, 18, false}, End{1, 19, true}, End{2, 19, true}, End{3, 12, false}, End{4, 13, true},
                         End{5, 99, false}}) {
        data.diggingScrollDirection = c.direction;
        data.currentLineDataIndex = c.index;
        EXPECT_EQ(board->DigCheckLineDataIndexEnd(), c.ended) << c.direction << " " << c.index;
    }

    // Puts a block of the given kind straight on a cell, without going through level text.
    const auto place = [this](int x, int y, int kind) {
        const Ref<GameObject> block =
            Build(R"({"components": {"CountingBlock": {"blockType": )" + std::to_string(kind) + "}}}");
        Cell(x, y).SetBlock(block->GetComponent<CountingBlock>());
    };
    data.diggingScrollDirection = 1;
    EXPECT_EQ(board->SearchHighestDigBlock(), 0) << "none on the board";
    // Both lie above the blocks placed later. If they counted, direction 1 would give 7 further
    // down instead of 5.
    place(2, 6, 20);
    place(3, 7, 38);
    EXPECT_FALSE(board->IsDigBlock(2, 6)) << "the bare digging block and the blank are not counted";
    EXPECT_EQ(board->SearchHighestDigBlock(), 0);
    place(4, 3, 21);
    place(8, 5, 44);
    EXPECT_TRUE(board->IsDigBlock(8, 5));
    struct Far {
        int direction;
        int lines;
    };
    // The blocks that count are at (4, 3) and (8, 5). Direction 1 gives the highest y, 5;
    // direction 2 gives 8 - 3 = 5; direction 3 the largest x, 8; direction 4 gives 11 - 4 = 7.
    // Direction 0 gives 0.
    for (const Far& c : {Far{1, 5}, Far{2, 5}, Far{3, 8}, Far{4, 7}, Far{0, 0}}) {
        data.diggingScrollDirection = c.direction;
        EXPECT_EQ(board->SearchHighestDigBlock(), c.lines) << c.direction;
    }
}

TEST_F(Digging, WallsGoWithTheirCellsInEveryDirectionAndLeaveWithThem)
{
    struct Piece {
        int x;
        int y;
        // True for a wall between a cell and the one above it, false for one between a cell and
        // its right neighbour.
        bool h;
    };
    // Three of the walls are one step from leaving: (0, 4) to the left, (10, 4) to the right and
    // (6, 7) upwards. A step down keeps all four.
    const Piece pieces[] = {{0, 4, false}, {10, 4, false}, {6, 4, true}, {6, 7, true}};
    for (const int direction : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "direction " << direction);
        Begin(direction, {{0, 0, 4, "R:WV"}, {0, 10, 4, "R:WV"}, {0, 6, 4, "R:WH"}, {0, 6, 7, "R:WH"}});
        ASSERT_EQ(board->listWall.size(), 4u);
        const int2 step = MapData::main->GetDiggingDirectionXYDelta();
        board->DigAddUpLineDataIndex();
        board->StartRoutine(board->ProcessDigBoard());
        RunSeconds(1.1f);

        std::size_t staying = 0;
        for (const Piece& piece : pieces) {
            const int x = piece.x + step.x;
            const int y = piece.y + step.y;
            const int nx = piece.h ? x : x + 1;
            const int ny = piece.h ? y + 1 : y;
            // A wall needs both of its cells on the board. After a step right, the one from (10,
            // 4) is at x = 11 and its neighbour would be 12, so it must be gone.
            if (x < 0 || x >= W || y < 0 || y >= H || nx >= W || ny >= H)
                continue;
            ++staying;
            const auto found = std::ranges::find_if(board->listWall, [&](const Ref<Wall>& wall) {
                // The test for an empty reference comes first, since a destroyed wall left in the
                // list could not be read; the loop below then requires that none is left.
                return wall && wall->x == x && wall->y == y && wall->h == piece.h;
            });
            ASSERT_NE(found, board->listWall.end()) << piece.x << "," << piece.y;
            EXPECT_EQ(Cell(x, y)[piece.h ? Side::Top : Side::Right], nullptr) << piece.x << "," << piece.y;
            EXPECT_EQ(Cell(nx, ny)[piece.h ? Side::Bottom : Side::Left], nullptr) << piece.x << "," << piece.y;
        }
        EXPECT_EQ(board->listWall.size(), staying);
        for (const Ref<Wall>& wall : board->listWall)
            EXPECT_TRUE(wall);
        EXPECT_TRUE(TakeExceptions().empty());
    }
}

TEST_F(Digging, ACellSlidingOffTakesNoPartInTheBoardAnyMore)
{
    Begin(1, {{0, 2, 8, "R:G"}});
    // Taken before the scroll, because afterwards (2, 8) names the cell that moved up from row 7.
    const Ref<Slot> leaving = &Cell(2, 8);
    board->DigAddUpLineDataIndex();
    board->StartRoutine(board->ProcessDigBoard());
    // The leaving cell is emptied while it slides: its generator must not fill the cell now at its old place.
    Pool::Named("Blocks")->Despawn(&leaving->GetChip()->GetObject());
    leaving->SetChip({});
    // Drops are unlocked while the cell is still sliding, which gives its generator the chance to
    // act that the test needs.
    level->isLockDrop = false;
    RunSeconds(1.1f);
    EXPECT_FALSE(leaving);
    // The link must hold both ways. If two chips were put into one cell, the cell could point back
    // to only one of them, and the other would fail here.
    board->slotGroup->VisitInChildren<Chip>([](Chip& chip) {
        const SlotForChip* holder = chip.parentSlot.Get();
        EXPECT_TRUE(holder && holder->chip.Get() == &chip) << chip.GetObject().Path();
        return true;
    });
    EXPECT_TRUE(Cell(2, 8).GetComponent<SlotGenerator>());
}

} // namespace
