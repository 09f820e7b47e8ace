#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/GameObject.h"
#include "match/MatchFixture.h"

namespace {

using testing::ElementsAreArray;

struct Fall {
    std::string name;
    std::vector<std::string> rows;
    std::vector<std::string> after;
    std::string extra;
};

void PrintTo(const Fall& fall, std::ostream* out)
{
    *out << fall.name;
}

class Gravity : public MatchFixture, public testing::WithParamInterface<Fall> {};

// Only gravity and the generators run, on lone chips over empty cells ("E"), holes ("0") and cells with their own drop
// direction or a locked slide.
const Fall kFalls[] = {
    {"Down", {"N2 N3", "E E", "E E"}, {"..", "..", "OY"}},
    {"Right", {"N2:DR E:DR E:DR"}, {"..O"}},
    {"Left", {"E:DL E:DL N2:DL"}, {"O.."}},
    {"Up", {"E:DU", "E:DU", "N2:DU"}, {"O", ".", "."}},
    {"SlidesPastAHole", {"N2 0", "0 E"}, {". ", " O"}},
    {"DoesNotSlideWhereAChipFallsStraight", {"N2 N3", "0 E"}, {"O.", " Y"}},
    {"ALockedSlideStays", {"N2:DDL 0", "0 E"}, {"O ", " ."}},
    {"ScriptedGeneratorDropsItsList",
     {"E:G", "E", "E"},
     {"G", "Y", "O"},
     R"(, "drops": [{"cell": [0, 2], "chips": "N2 N3 N4"}])"},
    {"WeightedGeneratorDrawsByItsTable",
     {"E:GS", "E"},
     {"P", "P"},
     R"(, "drops": [{"cell": [0, 1], "chips": "N6-10"}])"},
};

TEST_P(Gravity, MovesChipsIntoEmptyCells)
{
    const Fall& fall = GetParam();
    Lay(Level{.rows = fall.rows, .extra = fall.extra});
    RunSeconds(2.f);
    EXPECT_THAT(Picture(), ElementsAreArray(fall.after));
    EXPECT_EQ(level->gravity, 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, Gravity, testing::ValuesIn(kFalls),
                         [](const testing::TestParamInfo<Fall>& info) { return info.param.name; });

using GravityLocks = MatchFixture;

TEST_F(GravityLocks, NothingFallsWhileDropsAreLockedOrTheCellBelowIsPaused)
{
    level->isLockDrop = true;
    Lay(Level{.rows = {"N2", "E", "E"}});
    RunSeconds(1.f);
    EXPECT_THAT(Picture(), ElementsAreArray({"O", ".", "."}));

    level->isLockDrop = false;
    Cell(0, 1).isPausingGravity = true;
    RunSeconds(1.f);
    EXPECT_THAT(Picture(), ElementsAreArray({"O", ".", "."}));

    Cell(0, 1).isPausingGravity = false;
    RunSeconds(1.f);
    EXPECT_THAT(Picture(), ElementsAreArray({".", ".", "O"}));
}

using GeneratorWindow = MatchFixture;

// The masks of all the chip's drawings, null where one draws freely.
std::vector<Ref<SpriteMask>> MasksOf(const Chip& chip)
{
    std::vector<Ref<SpriteMask>> masks;
    for (const Ref<Renderer>& renderer : chip.GetObject().GetComponentsInChildren<Renderer>(true))
        masks.push_back(renderer->mask);
    return masks;
}

// A new chip is made a cell outside the board: on its way in it shows only on the board's side of the generator
// cell's edge, and once in it draws freely again, also when it falls on.
TEST_F(GeneratorWindow, ANewChipShowsOnlyInsideTheBoardWhileItComesIn)
{
    Lay(Level{.rows = {"E:G", "E", "E"}, .extra = R"(, "drops": [{"cell": [0, 2], "chips": "N2 N3 N4"}])"});
    const Ref<Chip> first = Cell(0, 2).GetChip();
    ASSERT_TRUE(first);
    EXPECT_GT(first->GetTransform().Position().y, Cell(0, 2).GetTransform().Position().y);
    const std::vector<Ref<SpriteMask>> masks = MasksOf(*first);
    ASSERT_FALSE(masks.empty());
    const Ref<SpriteMask> window = masks.front();
    ASSERT_TRUE(window);
    EXPECT_THAT(masks, testing::Each(window));
    const float edge = window->GetTransform().Position().y + window->size.y / 2.f;
    EXPECT_FLOAT_EQ(edge, Cell(0, 2).GetTransform().Position().y + BoardManager::slotoffset / 2.f);

    RunSeconds(2.f);
    EXPECT_THAT(Picture(), ElementsAreArray({"G", "Y", "O"}));
    for (const int y : {0, 1, 2})
        EXPECT_THAT(MasksOf(*ChipAt(0, y)), testing::Each(Ref<SpriteMask>{})) << "row " << y;
}

} // namespace
