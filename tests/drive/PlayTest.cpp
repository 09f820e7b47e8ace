/*
 * Tests the parts of the automated player from the smallest up: its options and records, its
 * reading of a board, its ledger, the checks on a resting board and the running of plays in
 * separate processes. The board tests draw small boards as text, the ledger tests feed it made-up
 * tallies, and the invariant tests damage a real board one fault at a time. The last test writes
 * level tables to a temporary folder and runs the built player program on them twice, so it needs
 * that program beside the test binary.
 */
#include "board/ContentAssistant.h"
#include "drive/PlayBoard.h"
#include "drive/PlayFanOut.h"
#include "drive/PlayInvariants.h"
#include "drive/PlayLedger.h"
#include "drive/PlayOptions.h"
#include "drive/PlayRecord.h"
#include "drive/TemporaryFolder.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Pool.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "match/MatchFixture.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace {

using testing::HasSubstr;
using testing::Optional;

struct RangeCase {
    const char* text;
    std::optional<PlayRange> range;
};

TEST(PlayRange, ReadsOneNumberOrARisingPair)
{
    // An equal pair such as "7-7" is a range of one, while a falling pair, a missing half, zero or
    // trailing letters give nothing.
    const RangeCase cases[] = {
        {"3", PlayRange{3, 3}}, {"1-20", PlayRange{1, 20}}, {"7-7", PlayRange{7, 7}}, {"", std::nullopt},
        {"0", std::nullopt},    {"5-2", std::nullopt},      {"1-", std::nullopt},     {"-3", std::nullopt},
        {"a-b", std::nullopt},  {"2-3x", std::nullopt},
    };
    for (const RangeCase& one : cases)
        EXPECT_EQ(PlayRange::Parse(one.text), one.range) << one.text;
}

// Runs the words through a fresh command, as the program would, and turns any parse error into an
// empty result.
std::optional<PlayOptions> Parse(std::vector<std::string> words)
{
    CLI::App command{"play"};
    PlayOptions options;
    AddPlayOptions(command, options);
    // CLI11 takes a vector of words from its back, so the first word has to come last.
    std::ranges::reverse(words);
    try {
        command.parse(words);
    } catch (const CLI::ParseError&) {
        return std::nullopt;
    }
    return options;
}

TEST(PlayOptions, ReadEveryOptionAndRefuseWrongOnes)
{
    const std::optional<PlayOptions> options =
        Parse({"--levels", "2-4", "--seeds", "7", "--policy", "random", "--coloured", "--boosters", "--jobs", "3"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->levels, (PlayRange{2, 4}));
    EXPECT_EQ(options->seeds, (PlayRange{7, 7}));
    EXPECT_EQ(options->policy, PlayPolicy::Random);
    EXPECT_TRUE(options->coloured);
    EXPECT_TRUE(options->boosters);
    EXPECT_EQ(options->jobs, 3);
    // Three levels with the one seed 7 give three plays, level by level.
    EXPECT_EQ(ListPlays(*options), (std::vector<PlayTask>{{2, 7}, {3, 7}, {4, 7}}));

    const std::optional<PlayOptions> plain = Parse({"--levels", "1"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->policy, PlayPolicy::Greedy);
    EXPECT_FALSE(plain->coloured);
    EXPECT_EQ(ListPlays(*plain), (std::vector<PlayTask>{{1, 1}}));

    // The folder for --save need not exist when the options are read, unlike those of --files and
    // --tables.
    const std::optional<PlayOptions> generated = Parse({"--generated", "3", "--seeds", "2-3", "--save", "boards"});
    ASSERT_TRUE(generated);
    EXPECT_EQ(ListPlays(*generated), (std::vector<PlayTask>{{1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}}));

    // Each list breaks one rule: no source of levels, two sources, a missing folder, --save
    // without --generated, a falling range, an unknown policy, no jobs, and a missing tables
    // folder.
    for (const std::vector<std::string>& wrong :
         std::vector<std::vector<std::string>>{{},
                                               {"--levels", "1", "--generated", "2"},
                                               {"--files", "/no/such/folder"},
                                               {"--levels", "1", "--save", "boards"},
                                               {"--levels", "3-1"},
                                               {"--levels", "1", "--policy", "best"},
                                               {"--levels", "1", "--jobs", "0"},
                                               {"--levels", "1", "--tables", "/no/such/folder"}})
        EXPECT_FALSE(Parse(wrong)) << fmt::format("{}", fmt::join(wrong, " "));
}

TEST(PlayRecord, IsOneJsonLineWithItsReasonOnlyWhenItFailed)
{
    // The game time of 30.0004 seconds is there to be rounded to 30.0. The reason, the file and
    // the boosters are at their empty values, so the expected line has none of them.
    PlayRecord won{.level = 3,
                   .seed = 9,
                   .result = PlayOutcome::Won,
                   .movesLeft = 4,
                   .score = 12060,
                   .frames = 1500,
                   .gameSeconds = 30.0004,
                   .cpuSeconds = 0.25,
                   .checksum = 0xABCDEF,
                   .why = ""};
    EXPECT_EQ(won.ToJsonLine(), R"({"level":3,"seed":9,"result":"won","moves_left":4,"score":12060,"frames":1500,)"
                                R"("game_seconds":30.0,"cpu_seconds":0.25,"checksum":"0000000000abcdef"})");

    // A failed play must carry its reason through the line and back, and boosters appear once they
    // are above zero.
    PlayRecord hung = won;
    hung.result = PlayOutcome::Hung;
    hung.why = "no rest";
    hung.boosters = 2;
    const std::optional<PlayRecord> back = PlayRecord::FromJsonLine(hung.ToJsonLine());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->result, PlayOutcome::Hung);
    EXPECT_EQ(back->why, "no rest");
    EXPECT_EQ(back->checksum, 0xABCDEFu);
    EXPECT_EQ(back->boosters, 2);
    EXPECT_FALSE(back->Passed());

    // The second text is a proper object, but "drawn" is not the name of an outcome, and that
    // alone makes it no record.
    EXPECT_FALSE(PlayRecord::FromJsonLine("not json"));
    EXPECT_FALSE(PlayRecord::FromJsonLine(R"({"level":1,"seed":1,"result":"drawn"})"));
}

// Rows top first: a colour letter (R O Y G B P) is a plain chip, h v a c r a special, '.' an empty cell, '#' a hole.
PlayBoard Board(const std::vector<std::string>& rows)
{
    // The width comes from the first row, so there must be at least one row and the others must be
    // as long.
    PlayBoard board{static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            // Cells count y from the bottom while the text starts at the top: in a board of three
            // rows, rows[0] fills y = 2.
            const char letter = rows[static_cast<std::size_t>(board.Height() - 1 - y)][static_cast<std::size_t>(x)];
            PlayCell& cell = board.At(x, y);
            cell.exists = letter != '#';
            cell.controllable = cell.crushable = cell.exists;
            cell.hasChip = cell.exists && letter != '.';
            // The links are in the order up, down, right, left, and only the board's edge cuts
            // them; a hole keeps its links and is told apart by `exists`.
            cell.linked = {y + 1 < board.Height(), y > 0, x + 1 < board.Width(), x > 0};
            if (!cell.hasChip)
                continue;
            cell.movable = true;
            const std::string_view colours = "ROYGBP";
            const std::string_view specials = "hvacr";
            // These stand in the same order as the letters of `specials`, because a letter's
            // position there picks the kind: 'a' at 2 is a SimpleBomb.
            const ChipType kinds[] = {ChipType::HBomb, ChipType::VBomb, ChipType::SimpleBomb, ChipType::CandyChip,
                                      ChipType::RainbowBomb};
            if (const std::size_t colour = colours.find(letter); colour != std::string_view::npos) {
                cell.kind = ChipType::SimpleChip;
                // The id is the letter's place in `colours`, so R is 0 and P is 5.
                cell.id = static_cast<int>(colour);
            } else {
                cell.kind = kinds[specials.find(letter)];
                // The candy and the rainbow bomb have no colour, and the -1 makes them unmatchable
                // below. The other specials share id 4 with the letter B, so they can match blue
                // chips.
                cell.id = letter == 'c' || letter == 'r' ? -1 : 4;
            }
            cell.matchable = cell.id >= 0;
        }
    return board;
}

// Looks for the move in the board's whole list of moves, which covers how moves are listed as well
// as whether a single swap stands.
bool Offers(const PlayBoard& board, const PlayMove& move, const PlayRules& rules)
{
    const std::vector<PlayMove> moves = board.Moves(rules);
    return std::ranges::find(moves, move) != moves.end();
}

// The first flag is the one-colour mode of specials, and the second says whether a two by two
// square counts as a match.
constexpr PlayRules kOneColour{true, true};
constexpr PlayRules kColoured{false, true};
constexpr PlayRules kNoSquares{true, false};

TEST(PlayBoard, FindsTheMatchesThatStand)
{
    // The three reds fill columns 1 to 3, and the match is named by its first cell, (1, 0). The
    // row after it has only two reds side by side, with the third beyond a G.
    EXPECT_THAT(Board({"BRRRG"}).StandingMatch(kOneColour), Optional(std::array{1, 0}));
    EXPECT_FALSE(Board({"BRRGR"}).StandingMatch(kOneColour));
    EXPECT_TRUE(Board({"RR", "RR"}).StandingMatch(kOneColour));
    EXPECT_FALSE(Board({"RR", "RR"}).StandingMatch(kNoSquares));
    // Of the three reds in this column, the lowest is cut off by the hole at y = 1, so no line of
    // three stands.
    EXPECT_FALSE(Board({"R", "R", "#", "R"}).StandingMatch(kOneColour));
    // A chip being crushed or held matches nothing.
    PlayBoard held = Board({"RRR"});
    held.At(1, 0).matchable = false;
    EXPECT_FALSE(held.StandingMatch(kOneColour));
}

TEST(PlayBoard, OffersTheSwapsThatStand)
{
    // Swapping the B in column 2 with the R to its right turns RRBR into RRRB.
    const PlayMove line{PlayMove::Kind::Swap, 2, 0, Side::Right};
    EXPECT_TRUE(Offers(Board({"RRBR"}), line, kOneColour));
    // The bottom row BR becomes RB, which completes a column of three on both sides.
    EXPECT_TRUE(Board({"RB", "RB", "BR"}).SwapStands(0, 0, Side::Right, kOneColour));
    // The bottom row becomes RRB under the two reds above, which makes a square but no line, so
    // the same swap fails once squares are off.
    EXPECT_TRUE(Board({"RR.", "RBR"}).SwapStands(1, 0, Side::Right, kOneColour));
    EXPECT_FALSE(Board({"RR.", "RBR"}).SwapStands(1, 0, Side::Right, kNoSquares));
    EXPECT_FALSE(Board({"RGBY"}).SwapStands(1, 0, Side::Right, kOneColour));
    EXPECT_TRUE(Board({"RGBY", "GOPB"}).Moves(kOneColour).empty());

    // Makes one change to a fresh board on which the line move stands, and says whether the move
    // is then gone. The last call changes nothing and shows that the move is offered otherwise.
    const auto refused = [&](const std::function<void(PlayBoard&)>& change) {
        PlayBoard board = Board({"RRBR"});
        change(board);
        return !Offers(board, line, kOneColour);
    };
    // A link is held by both cells, so the right link of column 2 and the left link of column 3
    // are cut together.
    EXPECT_TRUE(refused([](PlayBoard& b) { b.At(2, 0).linked[2] = b.At(3, 0).linked[3] = false; }));
    EXPECT_TRUE(refused([](PlayBoard& b) { b.At(3, 0).blocked = true; }));
    EXPECT_TRUE(refused([](PlayBoard& b) { b.At(3, 0).controllable = false; }));
    EXPECT_TRUE(refused([](PlayBoard& b) { b.At(2, 0).movable = false; }));
    EXPECT_FALSE(refused([](PlayBoard&) {}));
}

TEST(PlayBoard, LetsSpecialsDetonateAsTheModeSays)
{
    // A line bomb with nothing to match: in the one-colour mode it detonates when swapped or tapped twice.
    const PlayBoard bomb = Board({"RhG"});
    // The swap starts from the plain chip in column 0, so a special detonates as well when it is
    // the neighbour that gets swapped.
    EXPECT_TRUE(bomb.SwapStands(0, 0, Side::Right, kOneColour));
    EXPECT_FALSE(bomb.SwapStands(0, 0, Side::Right, kColoured));
    EXPECT_TRUE(Offers(bomb, {PlayMove::Kind::DoubleTap, 1, 0, Side::Null}, kOneColour));
    EXPECT_FALSE(Offers(bomb, {PlayMove::Kind::DoubleTap, 1, 0, Side::Null}, kColoured));
    // A small candy does so in either mode.
    const PlayBoard candy = Board({"RcG"});
    EXPECT_TRUE(candy.SwapStands(0, 0, Side::Right, kColoured));
    EXPECT_TRUE(Offers(candy, {PlayMove::Kind::DoubleTap, 1, 0, Side::Null}, kColoured));
}

// Goals beyond those given stay at zero and do not count, as goalCount is the length of the list.
// At most PlayTally::kMostGoals fit.
PlayTally Tally(int moves, int used, int score, std::initializer_list<int> goals)
{
    PlayTally tally{moves, used, score, static_cast<int>(goals.size()), {}};
    std::ranges::copy(goals, tally.goals.begin());
    return tally;
}

// One story told to a ledger. The finding is a part of the expected message, not the whole of it.
struct LedgerCase {
    const char* name;
    std::function<std::optional<std::string>(PlayLedger&)> run;
    // Empty when the account holds.
    std::string finding;
};

TEST(PlayLedger, HoldsTheLevelToItsAccount)
{
    const PlayTally start = Tally(20, 0, 0, {10});
    // The board's picture is 1 when the player acts, so a rest with picture 1 means an unchanged
    // board and 2 a changed one. A finding from the action itself ends the story early.
    const auto act = [&](PlayLedger& ledger, const PlayTally& after, std::uint64_t picture, bool grants = false) {
        if (auto finding = ledger.Act(start, 1))
            return finding;
        return ledger.Rest(after, picture, grants);
    };
    // A booster is taken to change the board, so it always rests with picture 2.
    const auto boost = [&](PlayLedger& ledger, const PlayTally& after, bool grants = false) {
        if (auto finding = ledger.ActBooster(start, 1))
            return finding;
        return ledger.Rest(after, 2, grants);
    };
    // All stories start from 20 moves, none used, and one goal of 10. Moves left must be 20 less
    // those used plus those granted: 24 left with one used means 5 were granted, which is a
    // finding unless a chip that gives moves was on the board. With 18 left and one used, the move
    // cost two.
    const LedgerCase cases[] = {
        {"a move that stands costs one", [&](PlayLedger& l) { return act(l, Tally(19, 1, 60, {7}), 2); }, ""},
        {"a booster costs no move", [&](PlayLedger& l) { return boost(l, Tally(20, 0, 60, {7})); }, ""},
        {"a booster that strikes a plus-move chip",
         [&](PlayLedger& l) { return boost(l, Tally(25, 0, 60, {7}), true); }, ""},
        {"a booster counted as a move", [&](PlayLedger& l) { return boost(l, Tally(19, 1, 60, {7})); },
         "a booster was counted as 1 moves"},
        {"a booster that costs a move", [&](PlayLedger& l) { return boost(l, Tally(19, 0, 60, {7})); },
         "a booster cost 1 moves"},
        {"a booster with moves from nowhere", [&](PlayLedger& l) { return boost(l, Tally(25, 0, 60, {7})); },
         "5 moves were granted"},
        {"a refused move changes nothing", [&](PlayLedger& l) { return act(l, start, 1); }, ""},
        {"a plus-move chip grants moves", [&](PlayLedger& l) { return act(l, Tally(24, 1, 60, {7}), 2, true); }, ""},
        {"moves from nowhere", [&](PlayLedger& l) { return act(l, Tally(24, 1, 60, {7}), 2); }, "5 moves were granted"},
        {"a move that costs two", [&](PlayLedger& l) { return act(l, Tally(18, 1, 60, {7}), 2); }, "cost 2 moves"},
        {"a move counted twice", [&](PlayLedger& l) { return act(l, Tally(18, 2, 60, {7}), 2); }, "counted 2 times"},
        {"a refused move that changes the board", [&](PlayLedger& l) { return act(l, start, 2); }, "changed the board"},
        {"a refused move that scores", [&](PlayLedger& l) { return act(l, Tally(20, 0, 60, {10}), 1); },
         "changed the score"},
        {"a rising goal",
         [&](PlayLedger& l) {
             // The first call is a lawful fall from 10 to 9 and becomes what the next frame is
             // held against; a return to the starting value is still a rise. The message counts
             // goals from 1.
             EXPECT_FALSE(l.Watch(Tally(20, 0, 0, {9})));
             return l.Watch(Tally(20, 0, 0, {10}));
         },
         "goal 1 rose from 9 to 10"},
        {"a falling score",
         [&](PlayLedger& l) {
             // The score climbs to 90 first, so that 80 is a fall although it is above the score
             // at the start.
             EXPECT_FALSE(l.Watch(Tally(20, 0, 90, {10})));
             return l.Watch(Tally(20, 0, 80, {10}));
         },
         "score fell from 90 to 80"},
        {"moves that change at rest",
         [&](PlayLedger& l) {
             // The numbers of the last rest must still hold when the player acts next. Here 20
             // moves have become 19 with no action between.
             EXPECT_FALSE(l.Rest(start, 1, false));
             return l.Act(Tally(19, 0, 0, {10}), 1);
         },
         "while the board rested"},
        {"a win with every goal met",
         [&](PlayLedger& l) { return l.Result(true, Tally(5, 15, 900, {0}), false, true); }, ""},
        {"a win with goals left", [&](PlayLedger& l) { return l.Result(true, Tally(5, 15, 900, {2}), false, true); },
         "won with goals left"},
        {"a win without goals", [&](PlayLedger& l) { return l.Result(true, Tally(5, 15, 900, {}), false, false); },
         "without goals"},
        {"a loss with no moves left",
         [&](PlayLedger& l) { return l.Result(false, Tally(0, 20, 900, {2}), false, true); }, ""},
        {"a loss at the shuffle limit",
         [&](PlayLedger& l) { return l.Result(false, Tally(3, 17, 0, {2}), true, true); }, ""},
        {"a loss with moves left", [&](PlayLedger& l) { return l.Result(false, Tally(3, 17, 0, {2}), false, true); },
         "lost with 3 moves left"},
        {"a loss with every goal met",
         [&](PlayLedger& l) { return l.Result(false, Tally(0, 20, 0, {0}), false, true); }, "lost with every goal met"},
    };
    for (const LedgerCase& one : cases) {
        // Each story gets a new ledger, since the account carries over from call to call.
        PlayLedger ledger{start};
        const std::optional<std::string> finding = one.run(ledger);
        // A missing finding reads as an empty text below, which fails the search for the expected
        // words.
        if (one.finding.empty())
            EXPECT_FALSE(finding) << one.name << ": " << finding.value_or("");
        else
            EXPECT_THAT(finding.value_or(""), HasSubstr(one.finding)) << one.name;
    }
}

TEST(PlayLedger, CountsMovesUsedAndGranted)
{
    PlayLedger ledger{Tally(20, 0, 0, {10})};
    ASSERT_FALSE(ledger.Act(Tally(20, 0, 0, {10}), 1));
    // 20 moves less the one used would leave 19, so 24 left means 5 were granted.
    ASSERT_FALSE(ledger.Rest(Tally(24, 1, 60, {9}), 2, true));
    // The second action leaves the numbers and the picture as they were, so it counts as refused
    // and uses no move.
    ASSERT_FALSE(ledger.Act(Tally(24, 1, 60, {9}), 2));
    ASSERT_FALSE(ledger.Rest(Tally(24, 1, 60, {9}), 2, true));
    EXPECT_TRUE(ledger.LastRefused());
    ASSERT_FALSE(ledger.Act(Tally(24, 1, 60, {9}), 2));
    // From 24 to 23 is the plain cost of one move. The flag only allows grants and does not demand
    // one, so the total stays at 5.
    ASSERT_FALSE(ledger.Rest(Tally(23, 2, 120, {8}), 3, true));
    EXPECT_FALSE(ledger.LastRefused());
    EXPECT_EQ(ledger.Used(), 2);
    EXPECT_EQ(ledger.Granted(), 5);

    // A booster between moves uses none, and what it grants counts with the rest.
    ASSERT_FALSE(ledger.ActBooster(Tally(23, 2, 120, {8}), 3));
    // A rise from 23 to 26 with no move used adds 3 to the 5 granted so far, which makes the 8
    // expected at the end.
    ASSERT_FALSE(ledger.Rest(Tally(26, 2, 300, {6}), 4, true));
    EXPECT_FALSE(ledger.LastRefused());
    ASSERT_FALSE(ledger.Act(Tally(26, 2, 300, {6}), 4));
    ASSERT_FALSE(ledger.Rest(Tally(25, 3, 360, {5}), 5, true));
    EXPECT_EQ(ledger.Used(), 3);
    EXPECT_EQ(ledger.Granted(), 8);
}

// Gives each test a small board at rest with a move on it, so that a finding can come only from
// what the test changes.
class PlayInvariantsTest : public MatchFixture {
protected:
    PlayInvariantsTest()
    {
        level->isPlaying = true;
        // Colours 1 to 4 without a match; swapping the top middle chip down makes one.
        Lay({{"N1 N2 N1", "N2 N1 N3", "N3 N4 N2"}});
    }

    std::optional<std::string> Check() const
    {
        // The picture of the board is read anew on each call, so a change made just before is
        // seen.
        return PlayInvariants::CheckRestingBoard(*level, *board, PlayBoard::Read(*board), kOneColour);
    }
};

TEST_F(PlayInvariantsTest, PassARestingBoardAndNameWhatIsWrong)
{
    // The untouched board must pass first; otherwise the findings below would prove nothing about
    // the changes.
    ASSERT_EQ(Check(), std::nullopt);
    EXPECT_FALSE(PlayInvariants::CheckCounters(*level));

    // Makes the change and gives the finding, but does not undo the change. Each fault has to be
    // put right before the next one, or the next check could name the old fault.
    const auto breaks = [&](const std::function<void()>& change) {
        change();
        return Check().value_or("");
    };
    EXPECT_THAT(breaks([&] { Cell(0, 1).isPausingGravity = true; }), HasSubstr("(0, 1) is paused"));
    Cell(0, 1).isPausingGravity = false;
    EXPECT_THAT(breaks([&] { board->AddDelayDestroyChip(ChipAt(0, 0)); }), HasSubstr("delayed destruction"));
    board->_listWaitDestroyChip.clear();
    EXPECT_THAT(breaks([&] { ChipAt(2, 2)->GetTransform().SetPosition({9999.f, 0.f, 0.f}); }),
                HasSubstr("(2, 2) stands off its cell"));
    ChipAt(2, 2)->GetTransform().SetPosition(Cell(2, 2).GetTransform().Position());
    // The top row has ids 0, 1 and 0, so giving the middle chip id 0 puts three alike in a line.
    // Its own id of 1 is restored after.
    EXPECT_THAT(breaks([&] { ChipAt(1, 2)->id = 0; }), HasSubstr("a match stands"));
    ChipAt(1, 2)->id = 1;
    // The level's count of falling chips is raised with no chip falling, so the two disagree.
    EXPECT_THAT(breaks([&] { ++level->gravity; }), HasSubstr("gravity is 1 while 0 chips fall"));
    --level->gravity;
    // The cell still holds its chip, but the chip now points back to another cell's slot. Both
    // directions have to agree.
    EXPECT_THAT(breaks([&] { ChipAt(1, 1)->parentSlot = Cell(0, 0).slotForChip; }),
                HasSubstr("(1, 1) belongs to another cell"));
    ChipAt(1, 1)->parentSlot = Cell(1, 1).slotForChip;
    // Shows that every fault so far was fully undone before the last one is made.
    ASSERT_EQ(Check(), std::nullopt);
    EXPECT_THAT(breaks([&] {
                    // The chip is fetched before it leaves its cell, since it is still needed to
                    // hand its object back to the pool. That leaves (1, 0) empty beneath the chip
                    // at (1, 1). This fault comes last as it is not repaired.
                    const Ref<Chip> bottom = ChipAt(1, 0);
                    bottom->ParentRemove();
                    GamePools::PoolGameBlocks()->Despawn(bottom->GetObject());
                }),
                HasSubstr("(1, 1) could fall into (1, 0)"));

    // The counters are checked from the level alone, so the gap left in the board has no part in
    // this finding.
    level->rolling = -1;
    EXPECT_THAT(PlayInvariants::CheckCounters(*level).value_or(""), HasSubstr("rolling is -1"));
}

using PlayInvariantsWithBlocker = MatchFixture;

TEST_F(PlayInvariantsWithBlocker, HoldItToItsCell)
{
    // The blocker templates are registered before the board with a blocker is laid.
    for (const char* name : {"Obstacle_Crunky_lv1", "Obstacle_Crunky_lv2", "Obstacle_Crunky_lv3"})
        ContentAssistant::main->content[name] = Templates::Get(name);
    level->isPlaying = true;
    // The blocker stands in the second column of the middle row, which is cell (1, 1).
    Lay({{"N1 N2 N1 N1", "N2 O2.1 N3 N4", "N3 N4 N2 N3"}});
    const auto check = [&] {
        return PlayInvariants::CheckRestingBoard(*level, *board, PlayBoard::Read(*board), kOneColour);
    };
    ASSERT_EQ(check(), std::nullopt);
    const Ref<BlockInterface> crunky = Cell(1, 1).GetBlock();
    ASSERT_TRUE(crunky);
    // The cell still holds the blocker while the blocker names (0, 0) as its own, the same kind of
    // disagreement as with a chip's parentSlot.
    crunky->slot = &Cell(0, 0);
    EXPECT_THAT(check().value_or(""), HasSubstr("the blocker of (1, 1) belongs to another cell"));
}

TEST(PlayFanOut, ReportsEveryPlayInOrderAndAFailedOneAsEmpty)
{
    const std::vector<PlayTask> tasks{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}};
    // One job runs the plays in turn and three let them overlap; the reports must come in the
    // order of the tasks either way.
    for (const int jobs : {1, 3}) {
        std::vector<std::string> seen;
        RunInFreshProcesses(
            tasks, jobs,
            [](const PlayTask& task) {
                // The third play throws in its own process. Its place in the list is kept with an
                // empty answer, and the plays after it still run.
                if (task.level == 2 && task.seed == 1)
                    throw std::runtime_error("this play fails");
                return fmt::format("{}:{}", task.level, task.seed);
            },
            [&](const PlayTask& task, const std::optional<std::string>& answer) {
                // The answers are handled in this process, which is why `seen` can gather them.
                seen.push_back(fmt::format("{}:{}={}", task.level, task.seed, answer.value_or("failed")));
            });
        EXPECT_THAT(seen, testing::ElementsAre("1:1=1:1", "1:2=1:2", "2:1=failed", "2:2=2:2", "3:1=3:1"))
            << jobs << " jobs";
    }
}

// A level file of a small board with holes whose chips drop toward one side, to collect `reds` red chips in `moves`
// moves. The picture's rows are top first, with '.' for a hole, 'R' for a random chip and 'G' for a generator.
std::string DropLevel(const std::vector<std::string>& picture, const std::string& drop, int moves, int reds)
{
    // The drop direction is a suffix of each cell: with "DU" a chip is " R:DU" and a generator "
    // R:G:DU". Without a direction there is no suffix.
    const std::string layer = drop.empty() ? "" : ":" + drop;
    std::string rows;
    // All rows up to the full height are written, those below the picture as holes. Three empty
    // cells on each side of a six-cell line make twelve, the width given to LevelFile::Read, so a
    // picture's lines must be six long.
    for (int row = 0; row < MapData::MaxHeight; ++row) {
        std::string cells = "0 0 0";
        const std::string line = row < std::ssize(picture) ? picture[static_cast<std::size_t>(row)] : "......";
        for (const char cell : line)
            cells += cell == '.' ? " 0" : cell == 'G' ? " R:G" + layer : " R" + layer;
        rows += (row ? ", \"" : "\"") + cells + " 0 0 0\"";
    }
    // Only the first text goes through fmt, so its opening brace is doubled; the braces of the
    // second are plain.
    return fmt::format(R"({{"mode": "Score", "moves": {}, "goals": ["N1:{}"], "stars": [100, 200, 300], )", moves,
                       reds) +
           R"("boards": [{"colours": [20, 20, 20, 20, 20, 0], "rows": [)" + rows + "]}]}";
}

// A picture with its drop direction; the moves and reds given here serve the boards that set none.
struct DropBoard {
    std::vector<std::string> picture;
    std::string drop;
    int moves = 15;
    int reds = 12;
};

// The generators line the edge where chips come in: the top row by default, the bottom row for DU,
// the left column for DR and the right one for DL.
const DropBoard kDropBoards[] = {
    {{"GGGGGG", "RRRRRR", "RR.RRR", "RRRR.R", "R.RRRR", "RRRRRR"}, ""},
    {{"RRRRRR", "R.RRRR", "RRRR.R", "RR.RRR", "RRRRRR", "GGGGGG"}, "DU"},
    {{"GRRRRR", "GRR.RR", "GRRRRR", "GR.RRR", "GRRRRR", "GRRR.R"}, "DR"},
    {{"RRRRRG", "RR.RRG", "RRRRRG", "RRR.RG", "RRRRRG", "R.RRRG"}, "DL"},
    // Too few moves for its goal: a level that is lost.
    {{"GGGGGG", "RRRRRR", "RRRRRR", "RRRRRR"}, "", 2, 99},
};

// Runs the player program that was built beside the tests, and gives its lines and its exit status.
std::pair<std::vector<std::string>, int> RunPlayer(const std::string& arguments)
{
    // The link /proc/self/exe leads to the running test binary, so the player is found whatever
    // the working folder is.
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "plumvista-drive";
    // The command goes through the shell, and the pipe carries only what the player writes to
    // standard output.
    FILE* const output = popen((program.string() + " play " + arguments).c_str(), "r");
    if (!output)
        throw std::runtime_error("the player cannot be started");
    std::vector<std::string> lines;
    std::string line;
    // A line counts once its newline arrives, so an unfinished last line is not returned. `c` is
    // an int to keep EOF apart from every character.
    for (int c = 0; (c = std::fgetc(output)) != EOF;)
        if (c == '\n')
            lines.push_back(std::exchange(line, {}));
        else
            line += static_cast<char>(c);
    const int status = pclose(output);
    // A player that was ended by a signal has no exit status and gives -1.
    return {lines, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Processor time differs from run to run, so it is removed before two runs are compared. A line
// that is not a JSON object stays as it is.
std::vector<std::string> WithoutCpuTimes(std::vector<std::string> lines)
{
    for (std::string& line : lines) {
        nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object())
            line = json.erase("cpu_seconds") ? json.dump() : line;
    }
    return lines;
}

TEST(PlayTables, BoardsWithHolesPlayToAResultInEveryDropDirection)
{
    const TemporaryFolder tables;
    nlohmann::json levels = nlohmann::json::array();
    nlohmann::json maps = nlohmann::json::array();
    int gid = 0;
    for (const DropBoard& board : kDropBoards) {
        const LevelRecords records =
            LevelFile::Read(DropLevel(board.picture, board.drop, board.moves, board.reds), ++gid, 12);
        levels.push_back(records.level);
        for (const PacketGameMapData& map : records.maps)
            maps.push_back(map);
    }
    // Each stream is a temporary that closes at the end of its statement, so both tables are
    // complete on disk before the player starts. The file names are the ones it looks for in a
    // --tables folder.
    std::ofstream{tables.Path() / "LevelDataB.json"} << levels.dump();
    std::ofstream{tables.Path() / "MapDataB.json"} << maps.dump();

    const std::string arguments =
        fmt::format("--tables {} --levels 1-{} --seeds 1-2 --jobs 4", tables.Path().string(), gid);
    const auto [lines, status] = RunPlayer(arguments);
    // Five boards with two seeds each give ten lines, one for each play.
    ASSERT_EQ(std::ssize(lines), 2 * gid);
    for (const std::string& line : lines) {
        const std::optional<PlayRecord> play = PlayRecord::FromJsonLine(line);
        ASSERT_TRUE(play) << line;
        EXPECT_TRUE(play->Passed()) << line;
        EXPECT_GT(play->frames, 0) << line;
        // The last board asks for 99 reds in two moves, so anything but a loss is wrong there; the
        // other boards may be won or lost.
        if (play->level == gid)
            EXPECT_EQ(play->result, PlayOutcome::Lost) << line;
    }
    EXPECT_EQ(status, 0);
    // One seed gives one game, and so one checksum.
    EXPECT_EQ(WithoutCpuTimes(RunPlayer(arguments).first), WithoutCpuTimes(lines));
}

} // namespace
