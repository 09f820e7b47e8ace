/*
 * Checks the special chips in a running match: which cells a blast takes, when it takes them, how
 * a new special appears, how jelly spreads, and how pooled pieces behave. Most tests are tables of
 * small pictures that run through SpecialsFixture, which lays the board, sets a special off and
 * reads the result back. The one-colour option changes both reach and timing, so it is part of
 * most tables and is set before the board is laid. Tests that watch the time step the clock to
 * just before and just after the expected moment.
 */
#include "chips/specials/CandyChip.h"
#include "chips/specials/LineBomb.h"
#include "chips/specials/RainbowBomb.h"
#include "chips/specials/SimpleBomb.h"
#include "chips/specials/SpecialsFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "ingame/pools/GamePools.h"
#include "match/LastGamePlayStatus.h"

namespace {

using Picture = std::vector<std::string>;

// The expected picture is the whole board after the blast, so survivors and holes count too. The
// area bomb takes the cells with |dx| + |dy| <= 2, which is 1 + 3 + 5 + 3 + 1 = 13 with its own;
// in one colour it takes the 5 by 5 square without its corners, 25 - 4 = 21.
struct BlastCase {
    std::string name;
    bool oneColour;
    Picture board;
    // 'x' for each cell whose chip went.
    Picture gone;
};

class SpecialBlast : public SpecialsFixture, public testing::WithParamInterface<BlastCase> {};

// The option goes first because Blast lays the board itself. The default two seconds also leave
// time for a second special, hit by the first, to go off.
TEST_P(SpecialBlast, TakesItsCells)
{
    SetOneColour(GetParam().oneColour);
    EXPECT_EQ(Blast(GetParam().board), GetParam().gone);
}

// The name becomes part of the test's name, so it has to be unique in its suite and free of spaces
// and punctuation.
std::string CaseName(const testing::TestParamInfo<BlastCase>& info)
{
    return info.param.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    BothModes, SpecialBlast,
    testing::Values(
        BlastCase{"AreaBombDiamond", false,
                  {".....",
                   ".....",
                   "..B..",
                   ".....",
                   "....."},
                  {"..x..",
                   ".xxx.",
                   "xxxxx",
                   ".xxx.",
                   "..x.."}},
        BlastCase{"AreaBombSquareInOneColour", true,
                  {".....",
                   ".....",
                   "..B..",
                   ".....",
                   "....."},
                  {".xxx.",
                   "xxxxx",
                   "xxxxx",
                   "xxxxx",
                   ".xxx."}},
        BlastCase{"AreaBombInACornerBesideAHole", false,
                  {"....",
                   "....",
                   ".#..",
                   "B..."},
                  {"....",
                   "x...",
                   "x#..",
                   "xxx."}},
        BlastCase{"AreaBombInACornerBesideAHoleInOneColour", true,
                  {"....",
                   "....",
                   ".#..",
                   "B..."},
                  {"....",
                   "xx..",
                   "x#x.",
                   "xxx."}},
        BlastCase{"AreaBombSparesARainbowInOneColour", true,
                  {"...",
                   ".Bw",
                   "..."},
                  {"xxx",
                   "xxw",
                   "xxx"}},
        // Hit from the right, the line bomb turns across and clears its column.
        BlastCase{"AreaBombTurnsALineBombInItsArm", false,
                  {".....",
                   ".....",
                   "..B.h",
                   ".....",
                   "....."},
                  {"..x.x",
                   ".xxxx",
                   "xxxxx",
                   ".xxxx",
                   "..x.x"}},
        BlastCase{"LineBombAcrossAHole", false,
                  {".....",
                   ".H.#.",
                   "....."},
                  {".....",
                   "xxx#x",
                   "....."}},
        BlastCase{"LineBombAcrossAHoleInOneColour", true,
                  {".....",
                   ".H.#.",
                   "....."},
                  {".....",
                   "xxx#x",
                   "....."}},
        BlastCase{"VerticalLineBombSparesARainbowInOneColour", true,
                  {".w.",
                   ".V.",
                   "..."},
                  {".w.",
                   ".x.",
                   ".x."}},
        BlastCase{"ASecondLineBombOfTheKindTurnsAcross", false,
                  {"....",
                   "H..h",
                   "...."},
                  {"...x",
                   "xxxx",
                   "...x"}},
        BlastCase{"ASecondLineBombOfTheKindGoesOffQuietlyInOneColour", true,
                  {"....",
                   "H..h",
                   "...."},
                  {"....",
                   "xxxx",
                   "...."}},
        BlastCase{"SmallCandySparesARainbow", false,
                  {"...",
                   ".Lw",
                   "..."},
                  {".x.",
                   "xxw",
                   ".x."}},
        BlastCase{"SmallCandySparesARainbowInOneColour", true,
                  {"...",
                   ".Lw",
                   "..."},
                  {".x.",
                   "xxw",
                   ".x."}},
        BlastCase{"SmallCandyInACorner", true,
                  {"..",
                   "L."},
                  {"x.",
                   "xx"}}),
    CaseName);
// clang-format on

} // namespace

namespace {

class SpecialTap : public SpecialsFixture {
protected:
    // Goes through the camera and the input queue, as a real click does, so it also covers finding
    // the cell under the pointer. Press and release fall in separate frames; two calls in a row
    // take four frames and count as a double tap.
    void Tap(int x, int y)
    {
        const Vector2 at = Camera::Main()->WorldToScreenPoint(Cell(x, y).GetTransform().Position()).XY();
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(MouseButton::Left, true);
        RunFrames(1);
        Input::QueueMouseButton(MouseButton::Left, false);
        RunFrames(1);
    }
};

// The bomb stands at (2, 2) whether rows are counted from the top or from the bottom, so offsets
// from the crush list can be added to 2 directly.
const Picture kAroundABomb{".....", ".....", "..B..", ".....", "....."};

// The red chips in the one-colour blast of the bomb at the middle of kAroundABomb.
int RedsInTheBlast()
{
    int reds = 0;
    // Repeats the colour rule of CellText: a remainder of 0 means N1. In the square without
    // corners these are (2, 1), (0, 2), (4, 2) and (2, 3); for (2, 1) the sum is 2 + 2 * 1 = 4.
    // The bomb's own cell is left out because it is no plain chip. If CellText's pattern changes,
    // this has to change with it.
    for (const auto [dx, dy] : SimpleBomb::GetCrushList())
        if ((dx != 0 || dy != 0) && (2 + dx + 2 * (2 + dy)) % 4 == 0)
            ++reds;
    return reds;
}

TEST_F(SpecialTap, ADoubleTapOnAnAreaBombSpendsTheLastMoveAndItsBlastDecidesTheLevel)
{
    struct Case {
        int redsWanted;
        LastGamePlayStatus status;
    };
    // The same blast is judged twice: once with a goal it just meets, and once with a goal one red
    // higher, which it misses.
    const Case cases[] = {{RedsInTheBlast(), LastGamePlayStatus::Cleared},
                          {RedsInTheBlast() + 1, LastGamePlayStatus::Failed}};
    SetOneColour(true);
    for (const Case& c : cases) {
        // The status is static, so without this reset the second case could read the result of the
        // first.
        GameMain::lastGamePlayStatus = LastGamePlayStatus::NonPlay;
        Start(Level{.picture = kAroundABomb, .goals = R"(["N1:)" + std::to_string(c.redsWanted) + R"("])", .moves = 1});
        ASSERT_EQ(ChipAt(2, 2)->chipType, ChipType::SimpleBomb);
        Tap(2, 2);
        Tap(2, 2);
        // The move is spent at the tap, while the fuse is still burning. With no moves left and
        // the goal still open, the level would be lost here if it were judged at once.
        EXPECT_EQ(level->MoveCount(), 0) << c.redsWanted;

        // The blast is expected about half a second after the tap: nothing is hit at 0.4 s,
        // everything by 0.6 s.
        RunSeconds(0.4f);
        EXPECT_FALSE(ChipAt(2, 3)->destroing) << "the fuse still burns";
        EXPECT_FALSE(level->isGameResult) << "no judgement before the blast";
        RunSeconds(0.2f);
        int taken = 0;
        // A crushed chip may still be on its way out, so one marked destroing counts as taken just
        // like an empty cell. The bomb's own cell is skipped, which leaves 21 - 1 = 20.
        for (const auto [dx, dy] : SimpleBomb::GetCrushList())
            if (const Chip* chip = ChipAt(2 + dx, 2 + dy); (dx != 0 || dy != 0) && (!chip || chip->destroing))
                ++taken;
        EXPECT_EQ(taken, 20);
        EXPECT_NE(ChipAt(0, 0), nullptr) << "a corner of the square stays";

        Settle();
        // The result may follow some time after the board has come to rest, so the clock runs on
        // before the verdict is read.
        RunSeconds(3.f);
        EXPECT_TRUE(level->isGameResult) << c.redsWanted;
        EXPECT_EQ(GameMain::lastGamePlayStatus, c.status) << c.redsWanted;
    }
}

// Both times count in seconds from the moment the special is set off. A stillThereAt of 0 means
// there is no earlier moment to check, because the blast comes almost at once.
struct FuseCase {
    std::string name;
    bool oneColour;
    Picture board;
    // A neighbour in the blast, and the times between which it is hit.
    int x;
    int y;
    float stillThereAt;
    float hitBy;
};

class SpecialFuse : public SpecialsFixture, public testing::WithParamInterface<FuseCase> {};

// The special holds the turn open until its cells are crushed, so that the level is not judged before them.
TEST_P(SpecialFuse, HoldsTheTurnUntilItsCellsAreHit)
{
    const FuseCase& c = GetParam();
    SetOneColour(c.oneColour);
    Lay(c.board);
    // Fetched before the blast, because the test follows this one chip and its flag; the cell may
    // be empty later.
    Chip* neighbour = ChipAt(c.x, c.y);
    level->isLockDrop = true;
    // Each board has its special in the middle of three by three cells. It is drawn in lower case
    // because the test sets it off here and not through Blast.
    SetOff(1, 1);
    if (c.stillThereAt > 0.f) {
        RunSeconds(c.stillThereAt);
        EXPECT_FALSE(neighbour->destroing);
        // While matching is above zero the turn stays open; it must be back at zero a second after
        // the hit, or the turn would never end.
        EXPECT_GT(level->matching, 0);
    }
    // Only the rest of the time is run, since hitBy also counts from the start: 0.55 - 0.45 = 0.1
    // s for the one-colour area bomb.
    RunSeconds(c.hitBy - c.stillThereAt);
    EXPECT_TRUE(neighbour->destroing);
    RunSeconds(1.f);
    EXPECT_EQ(level->matching, 0);
}

// Each watched cell lies within its special's reach: (0, 1) in the row of the horizontal bomb, (1,
// 2) in the column of the vertical one. The windows are narrow on purpose, so a change to a fuse
// or an opening animation needs new times here.
INSTANTIATE_TEST_SUITE_P(
    BothModes, SpecialFuse,
    testing::Values(FuseCase{"AreaBombAtTheEndOfItsFrame", false, {"...", ".b.", "..."}, 2, 1, 0.f, 0.03f},
                    FuseCase{"AreaBombAfterHalfASecondInOneColour", true, {"...", ".b.", "..."}, 2, 1, 0.45f, 0.55f},
                    FuseCase{"SmallCandyAfterHalfASecond", false, {"...", ".l.", "..."}, 1, 2, 0.45f, 0.56f},
                    FuseCase{"LineBombAfterItsOpening", false, {"...", ".h.", "..."}, 0, 1, 0.15f, 0.25f},
                    FuseCase{
                        "ColourlessLineBombAfterItsLongerOpening", true, {"...", ".v.", "..."}, 1, 2, 0.35f, 0.45f}),
    [](const testing::TestParamInfo<FuseCase>& info) { return info.param.name; });

struct MakeCase {
    std::string name;
    Powerup powerup;
    bool oneColour;
    // How long the special wears its make effect.
    float seconds;
};

class SpecialMakeEffect : public SpecialsFixture, public testing::WithParamInterface<MakeCase> {
protected:
    // A chip made where the board is already built, as a match makes it.
    Chip* Make()
    {
        // The option has to be set before Lay, and the create flag cleared before AddPowerup, so
        // that the chip is made as in play and not as part of the board's first filling.
        SetOneColour(GetParam().oneColour);
        Lay({"...", "...", "..."});
        board->IsPlayingBoardCreateAnimation = false;
        return board->AddPowerup(1, 1, GetParam().powerup, 0).Get();
    }

    // Counts everything the block pool has lent out, the plain chips of the board included, so
    // only differences between two readings mean something.
    static int Lent() { return GamePools::PoolGameBlocks()->SpawnedCount(); }
};

TEST_P(SpecialMakeEffect, ShowsTheSpecialWhenItsEffectEnds)
{
    Chip* made = Make();
    ASSERT_NE(made, nullptr);
    const Ref<SpriteRenderer> body = made->GetTransform().Find("Body")->GetComponent<SpriteRenderer>();
    // Read after the chip was made, so it includes both the special and its make effect. When the
    // effect ends, exactly one fewer is out.
    const int lent = Lent();
    EXPECT_FALSE(body->IsEnabled()) << "hidden under its effect";
    // Steps to 0.05 s before the end and then to 0.05 s after it; for 0.5 s that means hidden at
    // 0.45 and shown at 0.55.
    RunSeconds(GetParam().seconds - 0.05f);
    EXPECT_FALSE(body->IsEnabled());
    RunSeconds(0.1f);
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_EQ(Lent(), lent - 1) << "the effect went back to its pool";
    EXPECT_TRUE(made->canMove);
}

TEST_P(SpecialMakeEffect, GivesBackItsEffectWhenPooledBeforeItEnds)
{
    Chip* made = Make();
    ASSERT_NE(made, nullptr);
    const int lent = Lent();
    RunSeconds(0.1f);
    // Pools the chip about 0.1 s in, while its effect still plays. Two objects must come back, the
    // chip and the effect; an effect left attached would turn up again with the chip's next use.
    GamePools::PoolGameBlocks()->Despawn(&made->GetObject());
    EXPECT_EQ(Lent(), lent - 2);
    EXPECT_EQ(made->GetTransform().ChildCount(), 2) << "its body and glint only";
}

INSTANTIATE_TEST_SUITE_P(BothModes, SpecialMakeEffect,
                         testing::Values(MakeCase{"AreaBomb", Powerup::SimpleBomb, false, 0.5f},
                                         MakeCase{"ColourlessAreaBomb", Powerup::SimpleBomb, true, 0.5f},
                                         MakeCase{"LineBomb", Powerup::ColorHBomb, false, 0.55f},
                                         MakeCase{"ColourlessLineBomb", Powerup::ColorVBomb, true, 0.55f},
                                         MakeCase{"RainbowBomb", Powerup::RainbowBomb, false, 0.7f},
                                         MakeCase{"SmallCandy", Powerup::CandyChip, true, 0.5f}),
                         [](const testing::TestParamInfo<MakeCase>& info) { return info.param.name; });

// In the first case the painted cell is (2, 1), below the bomb at (2, 2): the downward arm carries
// jelly on to (2, 0), while the bomb's cell and the other arms stay bare. In the second, (3, 1) is
// painted beside a bomb at (2, 1), so 3, 4 and 5 are painted and the left arm is not.
struct JellyCase {
    std::string name;
    Picture board;
    Picture painted;
};

class SpecialJelly : public SpecialsFixture, public testing::WithParamInterface<JellyCase> {};

// Jelly spreads outward along each arm of a blast from the first painted cell, or everywhere from a painted bomb.
TEST_P(SpecialJelly, SpreadsOutwardFromThePaintedCells)
{
    const int width = static_cast<int>(GetParam().board.front().size());
    const int height = static_cast<int>(GetParam().board.size());
    // Blast's own picture is ignored here, since it shows chips only; the paint is read from the
    // cells afterwards.
    Blast(Level{.picture = GetParam().board, .goals = R"(["J:1"])", .mode = "Jelly"});
    EXPECT_EQ(Jelly(width, height), GetParam().painted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Coloured, SpecialJelly,
    testing::Values(
        JellyCase{"AreaBombOnAnUnpaintedCell",
                  {".....",
                   ".....",
                   "..B..",
                   "..*..",
                   "....."},
                  {".....",
                   ".....",
                   ".....",
                   "..j..",
                   "..j.."}},
        JellyCase{"LineBombBesideAPaintedCell",
                  {"......",
                   "..H*..",
                   "......"},
                  {"......",
                   "...jjj",
                   "......"}}),
    [](const testing::TestParamInfo<JellyCase>& info) { return info.param.name; });
// clang-format on

using SpecialPieces = SpecialsFixture;

// The option is on before the first vertical bomb is spawned, and the coloured one must still keep
// its colour: G has index 3 in ROYGBP counted from 0, while the NC piece has -1.
TEST_F(SpecialPieces, AColouredVerticalBombFirstMadeInOneColourKeepsItsColour)
{
    SetOneColour(true);
    const Ref<GameObject> coloured = GamePools::PoolGameBlocks()->Spawn("EffVBombG");
    const Ref<GameObject> colourless = GamePools::PoolGameBlocks()->Spawn("EffVBombNC");
    EXPECT_EQ(coloured->GetComponent<ColorVBomb>()->id, 3);
    EXPECT_EQ(colourless->GetComponent<ColorVBomb>()->id, -1);
}

TEST_F(SpecialPieces, AnIdleRequestStopsAfterItsTimeUnlessItLoops)
{
    for (const bool loop : {true, false}) {
        const Ref<GameObject> rainbow = GamePools::PoolGameBlocks()->Spawn("EffRainbow");
        const Ref<Chip> chip = rainbow->GetComponent<Chip>();
        RunFrames(1);
        chip->PlayIdleAnimation(IdleAnimationType::Rainbow,
                                std::make_shared<AnimationProperty>(AnimationProperty{.isLoop = loop, .time = 0.5f}));
        RunFrames(2);
        EXPECT_EQ(chip->aniController->CurrentState(), "Spin") << loop;
        // Runs past the 0.5 s of the request: the looping one must still spin, the other must be
        // back in Idle.
        RunSeconds(0.7f);
        EXPECT_EQ(chip->aniController->CurrentState(), loop ? "Spin" : "Idle") << loop;
        // Gives the piece back so that the next pass does not run with the first one still in
        // play.
        GamePools::PoolGameBlocks()->Despawn(rainbow);
    }
}

TEST_F(SpecialPieces, TheCandyWithoutABlastStaysUntilTheRollingCandyTakesIt)
{
    Lay({"..."});
    const Ref<GameObject> object = GamePools::PoolGameBlocks()->Spawn("CandyChip");
    const Ref<CandyChip> candy = object->GetComponent<CandyChip>();
    // Takes the place of the plain chip that Lay put in this cell.
    Cell(1, 0).SetChip(candy);
    RunFrames(2);
    // With drops held nothing can fall into the cell, so an empty cell at the end shows that the
    // candy itself has gone.
    level->isLockDrop = true;
    SetOff(1, 0);
    RunSeconds(1.f);
    EXPECT_EQ(ChipAt(1, 0), candy.Get());
    // The ordinary crush left the candy in place; this call both empties the cell and returns the
    // object to its pool.
    candy->CrushCandyChip();
    EXPECT_EQ(ChipAt(1, 0), nullptr);
    EXPECT_FALSE(GamePools::PoolGameBlocks()->IsSpawned(object));
}

} // namespace
