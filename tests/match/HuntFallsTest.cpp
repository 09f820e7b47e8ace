#include "match/MatchFixture.h"

namespace {

using testing::ElementsAreArray;

struct Cycle {
    std::string name;
    std::vector<std::string> rows;
    std::vector<std::string> after;
};

void PrintTo(const Cycle& cycle, std::ostream* out)
{
    *out << cycle.name;
}

class FallsThatLeadBack : public MatchFixture, public testing::WithParamInterface<Cycle> {};

// Where drop directions meet, a diagonal slide can take a chip to a cell from which it comes back: the chip slides
// out of each cell once and then rests, and the board comes to rest.
const Cycle kCycles[] = {
    // A cell that falls down slides into a cell that falls left, which slides back up into the first.
    {"TwoSlides", {"N2 0", "0 E:DL"}, {"O ", " ."}},
    // A cell that falls up slides into a cell that falls down, which drops into a cell that falls left, and that one
    // drops back into the first.
    {"ASlideAndTwoDrops", {"0 E", "N2:DU E:DL"}, {" .", "O."}},
};

TEST_P(FallsThatLeadBack, ComeToRest)
{
    const Cycle& cycle = GetParam();
    Lay(Level{.rows = cycle.rows});
    RunSeconds(3.f);
    EXPECT_THAT(Picture(), ElementsAreArray(cycle.after));
    EXPECT_EQ(level->gravity, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, FallsThatLeadBack, testing::ValuesIn(kCycles),
                         [](const testing::TestParamInfo<Cycle>& info) { return info.param.name; });

} // namespace
