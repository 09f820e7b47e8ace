/*
 * Picks one move from those that PlayBoard::Moves offers, leaving out the refused ones. The random
 * policy draws an index from a seeded stream; the others give each move a worth and take the
 * highest or the lowest. The worth of a swap is found by making it on a copy of the board and
 * adding up the matches at both ends. It looks at that one step only: falling chips and cascades
 * are not played out.
 */
#include "drive/PlayChooser.h"

#include "shell/Utils.h"

#include <algorithm>

namespace {

// What the greedy player counts, by weight.
constexpr double kChip = 1.;
constexpr double kGoalChip = 10.;
constexpr double kSpecial = 6.;
constexpr double kGoalSpecial = 30.;
constexpr double kDetonation = 8.;
constexpr double kCombination = 25.;
constexpr double kJelly = 8.;
constexpr double kBlockerHit = 9.;
// A little for lower matches, which bring more chips down and so more cascades.
constexpr double kLowRow = 0.05;

// Adds up the cells of one match on the board after the swap. On a board 9 high, three goal chips
// side by side in row 0 give 3 * 10 + 3 * 0.05 * 9 = 31.35, and in row 8 only 30.15, so the row
// merely decides between otherwise equal matches.
double WorthOfMatch(const PlayBoard& board, const PlayMatch& match, const PlayGoals& goals)
{
    double worth = match.makesSpecial ? (goals.specials ? kGoalSpecial : kSpecial) : 0.;
    for (const auto& [x, y] : match.cells) {
        const PlayCell& cell = board.At(x, y);
        // The range is tested first because an id of -1 must not become an index.
        const bool wanted = cell.id >= 0 && cell.id < 6 && goals.colours[static_cast<std::size_t>(cell.id)];
        worth += wanted ? kGoalChip : kChip;
        if (goals.jelly && !cell.paintedJelly)
            worth += kJelly;
        // Counted for each cell of the match, so a blocker that touches two of them counts twice.
        if (goals.blockers)
            for (const Side side : Utils::straightSides) {
                const int nx = x + Utils::SideOffsetX(side);
                const int ny = y + Utils::SideOffsetY(side);
                if (nx >= 0 && ny >= 0 && nx < board.Width() && ny < board.Height() && board.At(nx, ny).exists &&
                    board.At(nx, ny).blocked)
                    worth += kBlockerHit;
            }
        worth += kLowRow * (board.Height() - y);
    }
    return worth;
}

} // namespace

PlayChooser::PlayChooser(PlayPolicy policy, std::uint64_t seed) : policy(policy), state(seed) {}

std::uint64_t PlayChooser::Next()
{
    // A split-mix step: small, and the same on every machine.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double PlayChooser::Worth(const PlayBoard& board, const PlayMove& move, const PlayRules& rules, const PlayGoals& goals)
{
    const PlayCell& cell = board.At(move.x, move.y);
    // A tap has a fixed worth and no partner, so it returns before Neighbour is asked about
    // Side::Null.
    if (move.kind == PlayMove::Kind::DoubleTap)
        return kDetonation + (goals.specials ? kGoalSpecial : 0.);
    const auto other = board.Neighbour(move.x, move.y, move.side);
    if (!other)
        return 0.;
    const PlayCell& partner = board.At((*other)[0], (*other)[1]);
    const bool aSpecial = cell.kind != ChipType::SimpleChip;
    const bool bSpecial = partner.kind != ChipType::SimpleChip;
    double worth = 0.;
    // Two specials earn the combination instead of a detonation, not both; a match made by the
    // same swap is still added below.
    if (aSpecial && bSpecial)
        worth += kCombination;
    else if ((aSpecial && DetonatesInPlace(cell.kind)) || (bSpecial && DetonatesInPlace(partner.kind)))
        worth += rules.oneColour || cell.kind == ChipType::CandyChip || partner.kind == ChipType::CandyChip
                     ? kDetonation
                     : 0.;
    const PlayBoard after = board.Swapped(move.x, move.y, move.side);
    // Both ends are weighed, so a swap that makes two matches earns both.
    for (const auto& [x, y] : {std::array{move.x, move.y}, *other})
        if (const std::optional<PlayMatch> match = after.MatchAt(x, y, rules))
            worth += WorthOfMatch(after, *match, goals);
    return worth;
}

std::optional<PlayMove> PlayChooser::Choose(const PlayBoard& board, const PlayRules& rules, const PlayGoals& goals,
                                            std::span<const PlayMove> refused)
{
    std::vector<PlayMove> moves = board.Moves(rules);
    std::erase_if(moves, [&](const PlayMove& move) { return std::ranges::find(refused, move) != refused.end(); });
    if (moves.empty())
        return std::nullopt;
    // Only this policy draws from the stream, one number for each choice made, so the same boards
    // and refusals with the same seed repeat the same moves.
    if (policy == PlayPolicy::Random)
        return moves[Next() % moves.size()];
    // The first of equal moves, either way.
    const double sign = policy == PlayPolicy::Losing ? -1. : 1.;
    const PlayMove* best = nullptr;
    double bestWorth = 0.;
    // The sign turns the lowest worth into the highest, and the test for no best yet lets the
    // first move in even when its worth is negative. With worths 3, 31, 31 the greedy player takes
    // the second move and the losing one the first.
    for (const PlayMove& move : moves)
        if (const double worth = sign * Worth(board, move, rules, goals); !best || worth > bestWorth) {
            best = &move;
            bestWorth = worth;
        }
    return *best;
}
