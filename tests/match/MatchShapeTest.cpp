#include "board/SlotForChip.h"
#include "engine/routine/FreeRoutines.h"
#include "match/MatchFixture.h"
#include "playerdata/tables/ServerDataTable.h"

#include <sstream>

namespace {

using testing::ElementsAreArray;

struct Shape {
    std::string name;
    std::vector<std::string> rows;
    // The board after the match, top row first, as MatchFixture::Picture draws it.
    std::vector<std::string> after;
    int score;
    // A swap that makes the shape: the cell (x, y) and the side; none when the board starts with it.
    int swapX = -1;
    int swapY = -1;
    Side side = Side::Null;
};

void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.name;
}

class MatchShape : public MatchFixture, public testing::WithParamInterface<Shape> {};

// Locks every cell's slides, so that only straight falls follow a match.
std::vector<std::string> WithoutSlides(const std::vector<std::string>& rows)
{
    std::vector<std::string> locked;
    for (const std::string& row : rows) {
        std::string out;
        std::istringstream cells{row};
        for (std::string cell; cells >> cell;)
            out += (out.empty() ? "" : " ") + cell + (cell == "0" ? "" : ":DDL");
        locked.push_back(out);
    }
    return locked;
}

// Orange shapes on the top rows of a board of other colours, so that nothing falls into them: each earns its special
// and its score, and nothing else on the board moves. A board that starts with a match resolves it as a cascade, in
// which the special forms on the first chip of the first walk. Only the match finder runs, so no shuffle stirs the
// rest, and slides are locked.
const Shape kShapes[] = {
    {"ThreeInARow", {"N2 N2 N2 N3", "N4 N5 N6 N4", "N5 N6 N4 N5"}, {"...Y", "GBPG", "BPGB"}, 60},
    {"HorizontalFourMakesAVerticalBomb", {"N2 N2 N2 N2", "N4 N5 N6 N4"}, {".v..", "GBPG"}, 180},
    {"VerticalFourMakesAHorizontalBomb",
     {"N2 N3 N4", "N2 N4 N5", "N2 N5 N6", "N2 N6 N3"},
     {".YG", ".GB", ".BP", "hPY"},
     180},
    {"LOfFiveMakesAnAreaBomb", {"N2 N2 N2 N3", "N2 N4 N5 N6", "N2 N5 N6 N4"}, {".a.Y", ".GBP", ".BPG"}, 280},
    {"TOfFiveMakesAnAreaBomb", {"N2 N2 N2", "N3 N2 N4", "N4 N2 N5"}, {"..a", "Y.G", "G.B"}, 280},
    {"FiveInARowMakesARainbow", {"N2 N2 N2 N2 N2 N3", "N4 N5 N6 N4 N5 N6"}, {".r...Y", "GBPGBP"}, 280},
    {"CrossWithALongArmMakesARainbow",
     {"N3 N2 N4", "N2 N2 N2", "N4 N2 N5", "N5 N2 N6", "N6 N2 N3"},
     {"..G", "Y.r", "G.B", "B.P", "P.Y"},
     320},
    {"BoxMakesASmallCandy", {"N2 N2 N3", "N2 N2 N4", "N5 N6 N5"}, {"..Y", ".cG", "BPB"}, 120},
    {"SwappedChipInAFourGetsTheBomb", {"N2 N2 N3 N2", "N4 N5 N2 N6"}, {"..v.", "GBYP"}, 180, 2, 0, Side::Top},
};

TEST_P(MatchShape, EarnsItsSpecialAndScore)
{
    const Shape& shape = GetParam();
    Lay(Level{.rows = WithoutSlides(shape.rows)});
    FreeRoutines::Start(level->FindingSolutionsRoutine());
    RunSeconds(2.f);
    if (shape.side != Side::Null) {
        EXPECT_EQ(level->Score(), 0);
        Swap(shape.swapX, shape.swapY, shape.side);
        RunSeconds(2.f);
    }
    EXPECT_THAT(Picture(), ElementsAreArray(shape.after));
    EXPECT_EQ(level->Score(), shape.score);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchShape, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) { return info.param.name; });

struct Analysis {
    std::string name;
    std::vector<std::string> rows;
    int x;
    int y;
    int count;
    bool h;
    bool v;
    int boxes;
    int lineBombs;
    int rainbows;
    int areaBombs;
    int potential;
};

void PrintTo(const Analysis& analysis, std::ostream* out)
{
    *out << analysis.name;
}

class MatchAnalysis : public MatchFixture, public testing::WithParamInterface<Analysis> {};

// The top row of each board is y 2; a plain chip is worth 1 and a line bomb 7.
const Analysis kAnalyses[] = {
    {"RowOfThree", {"N2 N2 N2", "N3 N4 N5", "N4 N5 N3"}, 0, 2, 3, true, false, 0, 0, 0, 0, 3},
    {"RunsOnBothSidesMakeFive",
     {"N2 N2 N2 N2 N2", "N3 N4 N5 N3 N4", "N4 N5 N3 N4 N5"},
     2,
     2,
     5,
     true,
     false,
     0,
     0,
     1,
     0,
     5},
    {"CornerOfAnL", {"N2 N2 N2", "N2 N4 N5", "N2 N5 N3"}, 0, 2, 5, true, true, 0, 0, 0, 1, 5},
    {"MiddleOfAnArm", {"N2 N2 N2", "N2 N4 N5", "N2 N5 N3"}, 1, 2, 3, true, false, 0, 0, 0, 0, 3},
    {"ColumnOfFour", {"N2 N3", "N2 N4", "N2 N5", "N2 N3"}, 0, 0, 4, false, true, 0, 1, 0, 0, 4},
    {"BoxAndRow", {"N2 N2 N2", "N2 N2 N3", "N4 N5 N4"}, 0, 2, 3, true, false, 1, 0, 0, 0, 6},
    {"BoxAlone", {"N2 N2 N3", "N2 N2 N4", "N5 N3 N5"}, 0, 1, 0, false, false, 1, 0, 0, 0, 3},
    {"ASpecialRaisesTheValue", {"N2 N2V N2", "N3 N4 N5", "N4 N5 N3"}, 0, 2, 3, true, false, 0, 0, 0, 0, 9},
};

TEST_P(MatchAnalysis, ReadsTheCentresRunsBoxesAndValue)
{
    const Analysis& c = GetParam();
    Lay(Level{.rows = c.rows});
    const std::optional<GameMain::Solution> found = Cell(c.x, c.y).slotForChip->MatchAnaliz(false, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->count, c.count);
    EXPECT_EQ(found->h, c.h);
    EXPECT_EQ(found->v, c.v);
    EXPECT_EQ(found->boxCombinationCount, c.boxes);
    EXPECT_EQ(found->itemBlock22Count, c.boxes);
    EXPECT_EQ(found->itemBlock41Count, c.lineBombs);
    EXPECT_EQ(found->itemBlock51Count, c.rainbows);
    EXPECT_EQ(found->itemBlock33Count, c.areaBombs);
    EXPECT_EQ(found->potential, c.potential);
}

INSTANTIATE_TEST_SUITE_P(Cells, MatchAnalysis, testing::ValuesIn(kAnalyses),
                         [](const testing::TestParamInfo<Analysis>& info) { return info.param.name; });

using MatchAnalysisEdges = MatchFixture;

TEST_F(MatchAnalysisEdges, EmptyColourlessMovingAndUncrushableCellsAreNoCentre)
{
    Lay(Level{.rows = {"N2 N2 N2 E", "N3 N4 N5 N3"}});
    const auto analyse = [&](int x, int y, bool fake = false) {
        return Cell(x, y).slotForChip->MatchAnaliz(false, fake).has_value();
    };
    EXPECT_TRUE(analyse(0, 1));
    EXPECT_FALSE(analyse(3, 1)) << "an empty cell";

    Chip& right = *ChipAt(2, 1);
    right.GetTransform().SetPosition(right.GetTransform().Position() + Vector3{0.f, 20.f});
    EXPECT_FALSE(analyse(0, 1)) << "a chip still on its way ends the run";
    EXPECT_TRUE(analyse(0, 1, true)) << "unless positions are faked";
    right.GetTransform().SetPosition(Cell(2, 1).GetTransform().Position());

    Cell(0, 1).canBeCrush = false;
    EXPECT_FALSE(analyse(0, 1)) << "with boxes on, an uncrushable cell is no centre";
    ServerDataTable::Instance()->Is2x2UsedAbled = false;
    EXPECT_TRUE(analyse(0, 1)) << "with boxes off it still is";
}

} // namespace
