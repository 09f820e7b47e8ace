/*
 * Plays swaps of two specials, and candies set rolling by hand, on small boards and compares the
 * cells that lose their chip with a drawn picture. The fixture starts a level, holds the falling
 * of the cells, remembers the chip of each cell and then looks again after each frame while the
 * combination plays. What it has seen go is kept and drawn as rows of characters, top row first.
 * Falling is held because refilled cells could match by themselves and blur the picture. The
 * colour mode is a setting of the shared data table, chosen before the level starts.
 */
#include "board/ContentAssistant.h"
#include "board/SlotForChip.h"
#include "chips/combos/BombMixEffect.h"
#include "chips/combos/CandyRolling.h"
#include "chips/combos/LineAreaMixEffects.h"
#include "chips/combos/RainbowMixEffects.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Pool.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/pools/GamePools.h"
#include "match/MatchFixture.h"
#include "playerdata/tables/ServerDataTable.h"

#include <map>
#include <set>

namespace {

using testing::ElementsAreArray;

// The pieces of the combinations, their pictures and their crush effects, as the game's pools hold them.
void AddCombinationTemplates()
{
    // Pieces that take a place on the board go into the block pool, the mere pictures of a crush
    // into the effect pool further down. A combination spawns them by name while it plays, so they
    // must be known before the first swap.
    for (const char* name : {"SimpleSimpleMixEffect", "HVBombMixEffect", "SimpleHBombMixEffect", "SimpleVBombMixEffect",
                             "RainbowChipMixEffect", "RainbowRainbowMixEffect", "RainbowSimpleMixEffect",
                             "RainbowHBombMixEffect", "RainbowVBombMixEffect", "SmallCandyHVBombMixEffect",
                             "SmallCandySimpleBombMixEffect", "SmallCandyRainbowBombMixEffect",
                             "SmallCandySmallCandyBombMixEffect", "EffRainbowUse", "EffRainbowRainbowMixMake"})
        GamePools::PoolGameBlocks()->AddTemplate(Templates::Get(name));
    // The one-colour mode makes its line and area bombs colourless.
    for (const SpawnStringBlockType type :
         {SpawnStringBlockType::BombNonColor, SpawnStringBlockType::HBombNonColor, SpawnStringBlockType::VBombNonColor})
        GamePools::PoolGameBlocks()->AddTemplate(Templates::Get(SpawnStringBlock::Get(type)));
    for (const char* name : {"EffHVBombMix", "EffHVBombMixNC", "EffHBombBombMix", "EffVBombBombMix",
                             "EffHBombBombMixNC", "EffVBombBombMixNC", "EffBombBombMix", "EffBombBombMixNC",
                             "EffRainbowThrow", "EffRainbowRainbowMixRemove", "EffCandyRemoveMixNC", "EffMixMakeNC"})
        GamePools::PoolGameEffect()->AddTemplate(Templates::Get(name));
}

// A 7 by 7 board without matches (colours 1, 3, 4, 5, 6 shifted by two per row), with some cells replaced: a special
// or a hole ("0") at (x, y), y counted from the bottom.
std::vector<std::string> Board(const std::map<std::pair<int, int>, std::string>& changes)
{
    // The colour index is (x + 2 * y) % 5, so neighbours in a row differ by one step and
    // neighbours in a column by two, and no two equal colours touch. Row y = 0 reads N1 N3 N4 N5
    // N6 N1 N3 and row y = 1 starts with N4.
    static const char* colours[] = {"N1", "N3", "N4", "N5", "N6"};
    std::vector<std::string> rows;
    // Counting y down puts the top row first, the order in which a level lists its rows.
    for (int y = 6; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < 7; ++x) {
            const auto changed = changes.find({x, y});
            row += (x ? " " : "") + (changed != changes.end() ? changed->second : colours[(x + 2 * y) % 5]);
        }
        rows.push_back(row);
    }
    return rows;
}

// Records which cells lose their chip. Watch must run once the level has started and before the
// action under test; Look then has to run after each frame, and Drawn turns the result into a
// picture at the end.
class Combination : public MatchFixture {
protected:
    Combination() { AddCombinationTemplates(); }

    // Swaps (x, y) toward `side` with every cell's falling held, and draws which cells lost their chip while the
    // combination played: '#' gone, 'o' kept, ' ' a hole. Top row first.
    std::vector<std::string> CellsThatGo(const std::vector<std::string>& rows, bool oneColour, int x, int y, Side side)
    {
        // Set before the level starts, so that the board and its pieces are made in the mode under
        // test.
        ServerDataTable::Instance()->IsSpecialIlexColorAbled = oneColour;
        // The goal asks for 99 chips of one colour while the board has 49 cells, so clearing the
        // whole board once does not reach it.
        Start(Level{.rows = rows, .goals = R"(["N1:99"])"});
        // Taken before the swap, so the two swapped chips are filed under the cells they stood in
        // at the start.
        Watch();
        Swap(x, y, side);
        // Until the swap has started the combination and every combination has gone back to its pool.
        RunFrames(2);
        // At most 900 frames are run, so a combination that never returns to its pool ends in a
        // wrong picture and not in an endless test.
        for (int frame = 0; frame < 60 * 15; ++frame) {
            Look();
            bool playing = false;
            // A combination may hang under the board's slots or under the pool's own object, so
            // both are searched. Idle pooled ones are inactive and do not count as playing.
            for (const Ref<BombMixEffect>& mix : board->slotGroup->GetComponentsInChildren<BombMixEffect>())
                playing = playing || mix->GetObject().IsActiveInHierarchy();
            for (const Ref<BombMixEffect>& mix : GamePools::PoolGameBlocks()->GetComponentsInChildren<BombMixEffect>())
                playing = playing || mix->GetObject().IsActiveInHierarchy();
            // The first eleven frames never end the loop, which leaves a late combination time to
            // appear. After that both conditions are needed, because chips can still be bursting
            // when the combination itself has gone.
            if (!playing && frame > 10 && level->matching == 0)
                break;
            RunFrames(1);
        }
        // Keeps looking for a while after the end, so that chips which go late are still drawn as
        // gone.
        LookFor(1.5f);
        return Drawn();
    }

    // Holds the falling of every cell and remembers the chip of each of the 7 by 7 cells.
    void Watch()
    {
        before.clear();
        gone.clear();
        for (int cy = 0; cy < 7; ++cy)
            for (int cx = 0; cx < 7; ++cx)
                if (Slot* cell = board->GetSlot(cx, cy)) {
                    // Only cells that exist get here; a hole has no slot and so no entry in the
                    // map.
                    cell->PauseGravity(0.f);
                    before[{cx, cy}] = cell->GetChip();
                }
    }
    // Marks each remembered chip that was crushed, pooled or taken off its cell.
    void Look()
    {
        // Marks are only added, never taken back. A crushed chip can be lent again by its pool and
        // would then look alive in another cell, so a single look at the end would miss it.
        for (const auto& [at, chip] : before)
            if (!chip || chip->destroing || !chip->GetObject().IsActiveInHierarchy() || !chip->parentSlot)
                gone.insert(at);
    }
    void LookFor(float seconds)
    {
        // Measured in unscaled time, so a change of the game's time scale does not alter how long
        // the test looks.
        const double end = Time::UnscaledNow() + seconds;
        while (Time::UnscaledNow() < end) {
            RunFrames(1);
            Look();
        }
    }
    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> picture;
        // Runs from y = 6 down to 0, so index i of the picture is the row y = 6 - i, as in the
        // expected pictures.
        for (int cy = 6; cy >= 0; --cy) {
            std::string row;
            // The hole is tested before the mark, so a position without a slot is drawn as a blank
            // whatever the set holds.
            for (int cx = 0; cx < 7; ++cx)
                row += !board->GetSlot(cx, cy) ? ' ' : gone.contains({cx, cy}) ? '#' : 'o';
            picture.push_back(row);
        }
        return picture;
    }

    // Keyed by the cell where the chip stood when Watch ran, even if the chip has moved since.
    std::map<std::pair<int, int>, Ref<Chip>> before;
    // Cells whose remembered chip has gone at some time since the last Watch.
    std::set<std::pair<int, int>> gone;
};

// Checks the lookup from two chip types to the combination they make, without a board or a level.
TEST(BombPairTable, PairsCombineInEitherOrderAndNoOthers)
{
    BombMixEffect::Initialize();
    // The second call must leave the table as it is: still 17 pairs, none entered twice.
    BombMixEffect::Initialize();
    EXPECT_EQ(BombMixEffect::data.size(), 17u);
    // Pairs that compare equal must also hash alike, or a hashed lookup would find a pair in one
    // order and miss it in the other.
    EXPECT_EQ(BombPair(ChipType::HBomb, ChipType::VBomb).Hash(), BombPair(ChipType::VBomb, ChipType::HBomb).Hash());
    EXPECT_EQ(BombPair(ChipType::HBomb, ChipType::VBomb), BombPair(ChipType::VBomb, ChipType::HBomb));
    EXPECT_EQ(BombMixEffect::TemplateOf({ChipType::CandyChip, ChipType::HBomb}),
              SpawnStringBlockType::SmallCandyHVBombMixEffect);
    EXPECT_EQ(BombMixEffect::TemplateOf({ChipType::HBomb, ChipType::CandyChip}),
              SpawnStringBlockType::SmallCandyHVBombMixEffect);
    EXPECT_TRUE(BombMixEffect::ContainsPair(ChipType::SimpleChip, ChipType::RainbowBomb));
    EXPECT_TRUE(BombMixEffect::ContainsPair(ChipType::HorseChip, ChipType::RainbowBomb));
    // Two plain chips make no combination, though a plain chip with a rainbow does; a rainbow does
    // not combine with every type either, as the bring-down item shows.
    EXPECT_FALSE(BombMixEffect::ContainsPair(ChipType::SimpleChip, ChipType::SimpleChip));
    EXPECT_FALSE(BombMixEffect::ContainsPair(ChipType::RainbowBomb, ChipType::BringDown));
    EXPECT_FALSE(BombMixEffect::ContainsPair(ChipType::SimpleBomb, ChipType::CrossBomb));
}

// The axis with the larger absolute offset decides and its sign picks the side: (-3, 1) rolls left
// since 3 is more than 1, and (0, -2) rolls to the bottom. No offset gives no side.
TEST(BombPairTable, RollingDirectionFollowsTheLongerOffset)
{
    EXPECT_EQ(SimpleSimpleMixEffect::FindRollingDirection(2, 1), Side::Right);
    EXPECT_EQ(SimpleSimpleMixEffect::FindRollingDirection(1, 2), Side::Top);
    EXPECT_EQ(SimpleSimpleMixEffect::FindRollingDirection(-3, 1), Side::Left);
    EXPECT_EQ(SimpleSimpleMixEffect::FindRollingDirection(0, -2), Side::Bottom);
    EXPECT_EQ(SimpleSimpleMixEffect::FindRollingDirection(0, 0), Side::Null);
    // On a tie either axis will do, so the test accepts both and does not fix the choice.
    const Side diagonal = SimpleSimpleMixEffect::FindRollingDirection(1, 1);
    EXPECT_TRUE(diagonal == Side::Right || diagonal == Side::Top);
}

// One swap and the picture it must leave. The board lists only the cells that differ from the
// plain pattern. In RainbowPlain the rainbow at (3, 3) meets the N1 at (4, 3), so all N1 cells go:
// in row y = 0 these are x = 0 and x = 5, drawn "#oooo#o" as the last row.
struct Case {
    const char* name;
    std::map<std::pair<int, int>, std::string> board;
    bool oneColour;
    int x;
    int y;
    Side side;
    std::vector<std::string> cells;
};

// The cells each pair takes on the 7 by 7 board, drawn top row first: '#' gone, 'o' kept, ' ' a hole. The pair
// stands at the two cells of the swap; the swap moves (x, y) toward the side. A rainbow with a special turns the
// orange chips into that special and sets them off; with a small candy it aims at the most frequent colour, the
// lowest id on a tie. The orange specials and the small candy are the fixture's stand-ins, which go without a
// blast; in the one-colour mode the rainbow aims at the most frequent colour (here red, on a tie) and makes
// colourless line and area bombs, whose real blasts the picture shows (the line bombs' directions come from the
// seeded draws).
// clang-format off
const Case kCases[] = {
    {"LineLine", {{{3, 3}, "N2H"}, {{4, 3}, "N2H"}}, false, 3, 3, Side::Right, {
        "oooo#oo",
        "oooo#oo",
        "oooo#oo",
        "#######",
        "oooo#oo",
        "oooo#oo",
        "oooo#oo",
    }},
    {"LineLineCornerOneColour", {{{0, 0}, "N2H"}, {{1, 0}, "N2V"}}, true, 1, 0, Side::Left, {
        "#oooooo",
        "#oooooo",
        "#oooooo",
        "#oooooo",
        "#oooooo",
        "#oooooo",
        "#######",
    }},
    {"LineLineHoles", {{{3, 3}, "N2V"}, {{3, 4}, "N2H"}, {{1, 3}, "0"}, {{3, 6}, "0"}}, false, 3, 4, Side::Bottom, {
        "ooo ooo",
        "ooo#ooo",
        "ooo#ooo",
        "# #####",
        "ooo#ooo",
        "ooo#ooo",
        "ooo#ooo",
    }},
    {"AreaH", {{{3, 3}, "N2B"}, {{4, 3}, "N2H"}}, false, 4, 3, Side::Left, {
        "ooooooo",
        "ooooooo",
        "#######",
        "#######",
        "#######",
        "ooooooo",
        "ooooooo",
    }},
    {"AreaHOneColour", {{{3, 3}, "N2B"}, {{4, 3}, "N2H"}}, true, 4, 3, Side::Left, {
        "oo###oo",
        "oo###oo",
        "#######",
        "#######",
        "#######",
        "oo###oo",
        "oo###oo",
    }},
    {"AreaV", {{{3, 3}, "N2B"}, {{3, 4}, "N2V"}}, false, 3, 4, Side::Bottom, {
        "oo###oo",
        "oo###oo",
        "oo###oo",
        "oo###oo",
        "oo###oo",
        "oo###oo",
        "oo###oo",
    }},
    {"AreaVOneColourEdge", {{{0, 5}, "N2B"}, {{0, 6}, "N2V"}}, true, 0, 6, Side::Bottom, {
        "#######",
        "#######",
        "#######",
        "##ooooo",
        "##ooooo",
        "##ooooo",
        "##ooooo",
    }},
    {"AreaArea", {{{3, 3}, "N2B"}, {{4, 3}, "N2B"}}, false, 4, 3, Side::Left, {
        "ooooooo",
        "o#####o",
        "o#####o",
        "o#####o",
        "o#####o",
        "o#####o",
        "ooooooo",
    }},
    {"AreaAreaOneColourSparesRainbow", {{{3, 3}, "N2B"}, {{4, 3}, "N2B"}, {{1, 3}, "N0W"}}, true, 4, 3, Side::Left, {
        "oo###oo",
        "o#####o",
        "#######",
        "#o#####",
        "#######",
        "o#####o",
        "oo###oo",
    }},
    {"CandyLine", {{{3, 3}, "N0L"}, {{4, 3}, "N2V"}}, false, 4, 3, Side::Left, {
        "ooo#ooo",
        "ooo#ooo",
        "ooo#ooo",
        "#######",
        "ooo#ooo",
        "ooo#ooo",
        "ooo#ooo",
    }},
    {"CandyArea", {{{3, 3}, "N0L"}, {{4, 3}, "N2B"}}, false, 4, 3, Side::Left, {
        "oo###oo",
        "oo###oo",
        "#######",
        "#######",
        "#######",
        "oo###oo",
        "oo###oo",
    }},
    {"CandyAreaOneColour", {{{3, 3}, "N0L"}, {{4, 3}, "N2B"}}, true, 4, 3, Side::Left, {
        "oo###oo",
        "oo###oo",
        "#######",
        "#######",
        "#######",
        "oo###oo",
        "oo###oo",
    }},
    {"CandyCandy", {{{3, 3}, "N0L"}, {{4, 3}, "N0L"}}, false, 4, 3, Side::Left, {
        "ooooooo",
        "oo###oo",
        "o#####o",
        "o#####o",
        "o#####o",
        "oo###oo",
        "ooooooo",
    }},
    {"CandyCandyOneColourCorner", {{{6, 6}, "N0L"}, {{5, 6}, "N0L"}}, true, 5, 6, Side::Right, {
        "oooo###",
        "oooo###",
        "ooooo##",
        "ooooooo",
        "ooooooo",
        "ooooooo",
        "ooooooo",
    }},
    {"RainbowPlain", {{{3, 3}, "N0W"}}, false, 3, 3, Side::Right, {
        "ooo#ooo",
        "#oooo#o",
        "oo#oooo",
        "ooo##oo",
        "o#oooo#",
        "ooo#ooo",
        "#oooo#o",
    }},
    {"RainbowRainbow", {{{0, 0}, "N0W"}, {{1, 0}, "N0W"}, {{2, 2}, "0"}}, false, 1, 0, Side::Left, {
        "#######",
        "#######",
        "#######",
        "#######",
        "## ####",
        "#######",
        "#######",
    }},
    {"CandyLineOneColour", {{{3, 3}, "N0L"}, {{4, 3}, "N2V"}}, true, 4, 3, Side::Left, {
        "ooo#ooo",
        "ooo#ooo",
        "ooo#ooo",
        "#######",
        "ooo#ooo",
        "ooo#ooo",
        "ooo#ooo",
    }},
    {"RainbowPlainOneColour", {{{3, 3}, "N0W"}}, true, 3, 3, Side::Right, {
        "ooo#ooo",
        "#oooo#o",
        "oo#oooo",
        "ooo##oo",
        "o#oooo#",
        "ooo#ooo",
        "#oooo#o",
    }},
    {"RainbowRainbowOneColourSparesRainbow",
     {{{0, 0}, "N0W"}, {{1, 0}, "N0W"}, {{5, 5}, "N0W"}},
     true, 1, 0, Side::Left, {
        "#######",
        "#####o#",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
    }},
    {"RainbowLine",
     {{{3, 3}, "N0W"}, {{4, 3}, "N2H"}, {{0, 6}, "N2"}, {{6, 0}, "N2"}, {{2, 1}, "N2"}, {{5, 4}, "N2"}},
     false, 4, 3, Side::Left, {
        "#oooooo",
        "ooooooo",
        "ooooo#o",
        "ooo##oo",
        "ooooooo",
        "oo#oooo",
        "oooooo#",
    }},
    {"RainbowArea",
     {{{3, 3}, "N0W"}, {{4, 3}, "N2B"}, {{0, 6}, "N2"}, {{6, 0}, "N2"}, {{2, 1}, "N2"}, {{5, 4}, "N2"}},
     false, 4, 3, Side::Left, {
        "#oooooo",
        "ooooooo",
        "ooooo#o",
        "ooo##oo",
        "ooooooo",
        "oo#oooo",
        "oooooo#",
    }},
    {"RainbowCandy",
     {{{3, 3}, "N0W"}, {{4, 3}, "N0L"}, {{0, 6}, "N2"}, {{6, 0}, "N2"}, {{2, 1}, "N2"}, {{5, 4}, "N2"}},
     false, 4, 3, Side::Left, {
        "ooo#ooo",
        "#oooo#o",
        "oo#oooo",
        "ooo##oo",
        "o#oooo#",
        "ooo#ooo",
        "#oooo#o",
    }},
    {"AreaVOneColour", {{{3, 3}, "N2B"}, {{3, 4}, "N2V"}}, true, 3, 4, Side::Bottom, {
        "oo###oo",
        "oo###oo",
        "#######",
        "#######",
        "#######",
        "oo###oo",
        "oo###oo",
    }},
    {"RainbowLineOneColour",
     {{{3, 3}, "N0W"}, {{4, 3}, "N2H"}, {{0, 6}, "N2"}, {{6, 0}, "N2"}, {{2, 1}, "N2"}, {{5, 4}, "N2"}},
     true, 4, 3, Side::Left, {
        "#######",
        "#######",
        "#######",
        "#oo###o",
        "#######",
        "#oo#o#o",
        "#oo#o#o",
    }},
    {"RainbowAreaOneColour",
     {{{3, 3}, "N0W"}, {{4, 3}, "N2B"}, {{0, 6}, "N2"}, {{6, 0}, "N2"}, {{2, 1}, "N2"}, {{5, 4}, "N2"}},
     true, 4, 3, Side::Left, {
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
        "#######",
    }},
    {"RainbowCandyOneColour",
     {{{3, 3}, "N0W"}, {{4, 3}, "N0L"}, {{0, 6}, "N2"}, {{6, 0}, "N2"}, {{2, 1}, "N2"}, {{5, 4}, "N2"}},
     true, 4, 3, Side::Left, {
        "ooo#ooo",
        "#oooo#o",
        "oo#oooo",
        "ooo##oo",
        "o#oooo#",
        "ooo#ooo",
        "#oooo#o",
    }},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CombinationCells : public Combination, public testing::WithParamInterface<Case> {};

// Builds the board of the case, plays its swap and compares the whole picture, so a cell too many
// fails just like a cell too few.
TEST_P(CombinationCells, TakeTheirPattern)
{
    const Case& c = GetParam();
    const std::vector<std::string> cells = CellsThatGo(Board(c.board), c.oneColour, c.x, c.y, c.side);
    EXPECT_THAT(cells, ElementsAreArray(c.cells));
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EachPair, CombinationCells, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Sets candies rolling without a swap, so their path, their meeting with other pieces and the
// release of their cells can be checked alone. The constructor adds the candies' templates to
// those of the combinations and chooses the normal colour mode before a test starts its level.
class CandyRolling : public Combination {
protected:
    CandyRolling()
    {
        for (const char* name : {"SmallCandyMixEffect", "LargeCandyMixEffect", "CandyAfterMixEffectBomb",
                                 "SmallCandyRolling", "LargeCandyRolling", "LargeCandyMake"})
            GamePools::PoolGameBlocks()->AddTemplate(Templates::Get(name));
        ServerDataTable::Instance()->IsSpecialIlexColorAbled = false;
    }

    // Puts a rolling candy of `kind` on (x, y) in place of its chip and sets it rolling toward `side`.
    Ref<SmallCandyMixEffect> Roll(const char* kind, int x, int y, Side side)
    {
        // Whatever the kind, the spawned object must carry a SmallCandyMixEffect or a type derived
        // from it, since the rest of the method works through that component.
        const Ref<SmallCandyMixEffect> candy =
            GamePools::PoolGameBlocks()->Spawn(kind)->GetComponent<SmallCandyMixEffect>();
        Slot& cell = Cell(x, y);
        // The old chip is hidden before the candy takes the cell, so the two do not claim it
        // together; an empty cell is accepted too.
        if (const Ref<Chip> old = cell.GetChip())
            old->HideChip(false);
        cell.slotForChip->SetChip(candy);
        candy->GetTransform().SetPosition(cell.GetTransform().Position());
        // Started last, when the candy already has its cell and position to roll from.
        candy->StartRoutine(candy->CreateMix(side));
        return candy;
    }

    // Skips null entries; an empty list gives false, so callers have to make sure there were cells
    // to ask about.
    bool AnyCellHeldBy(const std::vector<Ref<Slot>>& cells) const
    {
        return std::ranges::any_of(cells, [](const Ref<Slot>& cell) { return cell && cell->isPausingGravity; });
    }
};

TEST_F(CandyRolling, ASmallCandyRollsToTheEdgeOneCellAFifthOfASecond)
{
    Start(Level{.rows = Board({}), .goals = R"(["N1:99"])"});
    Watch();
    Roll("SmallCandyMixEffect", 0, 3, Side::Right);
    RunFrames(2);
    // The level counts a candy while it rolls; the count must be back at 0 after it has left the
    // board.
    EXPECT_EQ(level->rolling, 1);
    // Three steps of 0.2 s and a small margin: the candy has taken its own cell and three more, x
    // = 0 to 3, and has not yet reached x = 4, which is due at 0.8 s.
    LookFor(0.2f * 3 + 0.05f);
    EXPECT_EQ(Drawn()[3], "####ooo");
    // The remaining three cells take another 0.6 s; the extra 0.3 s leaves time for the candy to
    // end and be counted off.
    LookFor(0.2f * 3 + 0.3f);
    EXPECT_EQ(level->rolling, 0);
    // The cells it crossed fall again a fifth of a second later, and what falls in may match by itself: only
    // the row is the candy's.
    EXPECT_EQ(Drawn()[3], "#######");
}

TEST_F(CandyRolling, MeetingASmallCandyGrowsALargeCandyThatRollsThreeWide)
{
    Start(Level{.rows = Board({{{3, 3}, "N0L"}}), .goals = R"(["N1:99"])"});
    Watch();
    Roll("SmallCandyMixEffect", 1, 3, Side::Right);
    LookFor(5.f);
    EXPECT_EQ(level->rolling, 0);
    // The meeting cells and the three rows from there to the right edge; refilled cells may match by themselves.
    const std::vector<std::string> cells = Drawn();
    // Picture rows 2, 3 and 4 are y = 4, 3 and 2, the rolling row and its two neighbours. Dropping
    // the first character leaves out column 0, which lies behind the start at x = 1.
    for (const int row : {2, 3, 4})
        EXPECT_EQ(cells[static_cast<std::size_t>(row)].substr(1), "######") << row;
    // The top and bottom rows lie outside the three-wide path and must be untouched; the rows next
    // to the path are not checked, as matches of refilled cells may reach them.
    EXPECT_EQ(cells[0], "ooooooo");
    EXPECT_EQ(cells[6], "ooooooo");
}

TEST_F(CandyRolling, APocketInTheWayTakesTheCandyInAndCountsItsGoal)
{
    // The pocket's template must be known before the level starts, because the cell "O12" is built
    // from it.
    ContentAssistant::main->content["Obstacle_Pocket"] = Templates::Get("Obstacle_Pocket");
    Start(Level{.rows = Board({{{4, 3}, "O12"}}), .goals = R"(["N0P:2"])"});
    Roll("SmallCandyMixEffect", 1, 3, Side::Right);
    RunSeconds(4.f);
    EXPECT_EQ(level->rolling, 0);
    // The goal starts at 2, so one candy leaves 1 and the level is not yet complete.
    EXPECT_EQ(Goal(CollectBlockType::PocketCandy), 1);
    // Taking the candy in must not use up the pocket. The block is asserted first because the next
    // check reads through it.
    ASSERT_TRUE(Cell(4, 3).GetBlock());
    EXPECT_EQ(Cell(4, 3).GetBlock()->blockType, IBlockType::Pocket);
    // The candy went no further than the pocket.
    EXPECT_TRUE(Cell(5, 3).GetChip());
}

TEST_F(CandyRolling, AnAfterCandyWithoutAFollowUpStillLetsItsCellsFall)
{
    Start(Level{.rows = Board({}), .goals = R"(["N1:99"])"});
    const Ref<SmallCandyMixEffect> candy = Roll("CandyAfterMixEffectBomb", 3, 0, Side::Top);
    RunSeconds(0.1f);
    // A copy, taken while the candy still holds its cells; after its end the candy's own list need
    // no longer name them.
    const std::vector<Ref<Slot>> held = candy->listTrampledSlotGravity;
    // Without this check an empty list would let the later one pass with no cell tested.
    ASSERT_FALSE(held.empty());
    RunSeconds(3.f);
    EXPECT_EQ(level->rolling, 0);
    EXPECT_FALSE(AnyCellHeldBy(held));
    EXPECT_FALSE(GamePools::PoolGameBlocks()->IsSpawned(&candy->GetObject()));
}

// Uses a board 12 wide and 3 high, so a reach fitted to narrower boards would show. The pair meets
// at (0, 1), eleven cells from the far edge, and the band of three rows covers the full height.
TEST_F(Combination, AreaAndLineBandsReachTheFarEdgeOfAWideBoardInTheOneColourMode)
{
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = true;
    std::vector<std::string> rows;
    static const char* colours[] = {"N1", "N3", "N4", "N5", "N6"};
    for (int y = 2; y >= 0; --y) {
        std::string row;
        // The conversion to std::string is needed here: all the choices are C strings, and two of
        // those cannot be joined with a plus.
        for (int x = 0; x < 12; ++x)
            row += (x ? " " : "") + std::string(x == 0 && y == 1   ? "N2B"
                                                : x == 1 && y == 1 ? "N2V"
                                                                   : colours[(x + 2 * y) % 5]);
        rows.push_back(row);
    }
    Start(Level{.rows = rows, .goals = R"(["N1:99"])"});
    // With falling held, a crushed cell stays empty, so at the end each of the 36 cells can be
    // asked directly for its chip.
    for (const Ref<Slot>& cell : board->Cells())
        cell->PauseGravity(0.f);
    Swap(1, 1, Side::Left);
    RunSeconds(3.f);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 3; ++y)
            EXPECT_FALSE(board->GetSlot(x, y)->GetChip()) << x << ", " << y;
}

} // namespace

namespace {

TEST_F(Combination, TheCandyPackRingsEndTheBoostersWaitWithTheBoardCleared)
{
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = false;
    Start(Level{.rows = Board({}), .goals = R"(["N1:99"])"});
    Watch();
    const Ref<RainbowRainbowMixEffect> rings =
        GamePools::PoolGameBlocks()->Spawn("RainbowRainbowMixEffect")->GetComponent<RainbowRainbowMixEffect>();
    Slot& cell = Cell(3, 3);
    // The chip is hidden after Watch has remembered it, so the centre counts as gone too and the
    // expected picture is full.
    cell.GetChip()->HideChip(false);
    cell.slotForChip->SetChip(rings);
    rings->GetTransform().SetPosition(cell.GetTransform().Position());
    bool resumed = false;
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // copies of its parameters while captures would live only as long as the lambda. The flag is
    // passed as a pointer and must outlive the routine.
    const auto booster = [](Ref<RainbowRainbowMixEffect> mix, bool* done) -> Routine {
        co_await mix->BoosterKingCandyEffect();
        *done = true;
    };
    // The flag turns true only after the awaited effect has finished, so it shows that the waiting
    // caller is resumed.
    level->StartRoutine(booster(rings, &resumed));
    LookFor(0.1f);
    // Drops are locked while the rings spread and must be free again once the caller has resumed.
    EXPECT_TRUE(level->isLockDrop);
    LookFor(3.f);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(level->isLockDrop);
    EXPECT_EQ(level->matching, 0);
    EXPECT_THAT(Drawn(), testing::Each(std::string("#######")));
}

TEST_F(Combination, ThePartnerCellFallsAgainSoonWhileTheCombinationsCellWaitsForItsEnd)
{
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = false;
    Start(Level{.rows = Board({{{3, 3}, "N2B"}, {{4, 3}, "N2B"}}), .goals = R"(["N1:99"])"});
    // Watch is not called here: it would pause the cells itself and hide which of them the
    // combination holds.
    Swap(4, 3, Side::Left);
    RunSeconds(0.5f);
    // Half a second in, the cell the swap aimed at is held and its chip counts as matching, while
    // the cell the bomb came from is already free. Only the end of the combination releases the
    // first.
    EXPECT_TRUE(Cell(3, 3).isPausingGravity);
    EXPECT_TRUE(Cell(3, 3).GetChip()->IsMatching());
    EXPECT_FALSE(Cell(4, 3).isPausingGravity);
    RunSeconds(2.f);
    EXPECT_FALSE(Cell(3, 3).isPausingGravity);
    EXPECT_EQ(level->matching, 0);
    EXPECT_EQ(level->MoveCount(), 19);
}

} // namespace
