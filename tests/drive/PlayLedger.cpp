/*
 * Keeps the books of a played level and reports the first entry that does not add up. Watch
 * compares each tally with the one before. Act or ActBooster records the state at an action, and
 * the next Rest judges what that action cost, granted or changed. The counts of used and granted
 * moves run on from action to action, so the moves left can be derived from the start.
 */
#include "drive/PlayLedger.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

// Also true with no goals at all, which is why Result asks for hasGoals as well.
bool PlayTally::GoalsMet() const
{
    return std::all_of(goals.begin(), goals.begin() + goalCount, [](int left) { return left <= 0; });
}

PlayLedger::PlayLedger(const PlayTally& start) : start(start), last(start), atAction(start), atRest(start) {}

std::optional<std::string> PlayLedger::Watch(const PlayTally& now)
{
    // Stored before the tests, so that a rise or fall is reported against the previous tally only
    // once.
    const PlayTally before = std::exchange(last, now);
    for (int i = 0; i < now.goalCount; ++i)
        if (now.goals[i] > before.goals[i])
            return fmt::format("goal {} rose from {} to {}", i + 1, before.goals[i], now.goals[i]);
    if (now.score < before.score)
        return fmt::format("the score fell from {} to {}", before.score, now.score);
    if (now.moves < 0)
        return fmt::format("{} moves are left", now.moves);
    return std::nullopt;
}

std::optional<std::string> PlayLedger::Act(const PlayTally& now, std::uint64_t picture)
{
    if (now.moves != atRest.moves || now.usedMoves != atRest.usedMoves)
        return fmt::format("the moves went from {} to {} while the board rested", atRest.moves, now.moves);
    atAction = now;
    pictureAtAction = picture;
    acting = true;
    boosting = false;
    return std::nullopt;
}

std::optional<std::string> PlayLedger::ActBooster(const PlayTally& now, std::uint64_t picture)
{
    // Act clears `boosting`, so the flag has to be set after it.
    std::optional<std::string> finding = Act(now, picture);
    boosting = true;
    return finding;
}

std::optional<std::string> PlayLedger::Rest(const PlayTally& now, std::uint64_t picture, bool grantsPossible)
{
    atRest = now;
    // Clearing the flag here means an action is judged once; a rest without a new action only
    // updates atRest.
    if (!std::exchange(acting, false))
        return std::nullopt;
    const int usedNow = now.usedMoves - atAction.usedMoves;
    if (std::exchange(boosting, false)) {
        lastRefused = false;
        if (usedNow != 0)
            return fmt::format("a booster was counted as {} moves", usedNow);
        const int grantedNow = now.moves - atAction.moves;
        if (grantedNow < 0)
            return fmt::format("a booster cost {} moves", -grantedNow);
        if (grantedNow > 0 && !grantsPossible)
            return fmt::format("{} moves were granted with no chip on the board that gives moves", grantedNow);
        granted += grantedNow;
        return std::nullopt;
    }
    // A move that left usedMoves as it was counts as refused, and must then leave the moves,
    // score, goals and picture unchanged.
    lastRefused = usedNow == 0;
    if (lastRefused) {
        if (now.moves != atAction.moves)
            return fmt::format("a refused move changed the moves from {} to {}", atAction.moves, now.moves);
        if (now.score != atAction.score)
            return fmt::format("a refused move changed the score from {} to {}", atAction.score, now.score);
        if (now.goals != atAction.goals)
            return "a refused move changed the goals";
        if (picture != pictureAtAction)
            return "a refused move changed the board";
        return std::nullopt;
    }
    if (usedNow != 1)
        return fmt::format("one move was counted {} times", usedNow);
    ++used;
    // One move is expected to be spent, and what is left above that is a grant. From 20 moves, 19
    // left means 0 granted and 22 means 3, while 18 gives -1 and "one move cost 2 moves".
    const int grantedNow = now.moves - (atAction.moves - 1);
    if (grantedNow < 0)
        return fmt::format("one move cost {} moves", atAction.moves - now.moves);
    if (grantedNow > 0 && !grantsPossible)
        return fmt::format("{} moves were granted with no chip on the board that gives moves", grantedNow);
    granted += grantedNow;
    // From 20 at the start, with 3 used and 5 granted, 22 must be left.
    if (now.moves != start.moves - used + granted)
        return fmt::format("{} moves are left, not {} at the start less {} used plus {} granted", now.moves,
                           start.moves, used, granted);
    return std::nullopt;
}

std::optional<std::string> PlayLedger::Result(bool won, const PlayTally& now, bool shuffleLimit, bool hasGoals) const
{
    if (won && !hasGoals)
        return "a level without goals was won";
    if (won && !now.GoalsMet())
        return "the level was won with goals left";
    if (!won && hasGoals && now.GoalsMet())
        return "the level was lost with every goal met";
    // A lost level may have moves left only when shuffleLimit is set.
    if (!won && now.moves > 0 && !shuffleLimit)
        return fmt::format("the level was lost with {} moves left", now.moves);
    return std::nullopt;
}
