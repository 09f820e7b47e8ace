#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The numbers of a level that a player can read off the display: moves, the moves the level has counted as used,
// score, and what is left of each of its goals.
struct PlayTally {
    static constexpr int kMostGoals = 4;

    int moves = 0;
    int usedMoves = 0;
    int score = 0;
    int goalCount = 0;
    std::array<int, kMostGoals> goals{};

    bool GoalsMet() const;
};

// Keeps the automated player's account of a level and says when the level breaks its rules: goals never rise, the
// score never falls, each move that stands costs one move and a refused one changes nothing, moves left are always
// the start less those used plus those granted, and a result comes exactly when it should.
class PlayLedger final {
public:
    explicit PlayLedger(const PlayTally& start);

    // Every frame.
    std::optional<std::string> Watch(const PlayTally& now);
    // The player acts on a resting board, whose state folds to `picture`.
    std::optional<std::string> Act(const PlayTally& now, std::uint64_t picture);
    // The player spends a booster instead, which costs no move.
    std::optional<std::string> ActBooster(const PlayTally& now, std::uint64_t picture);
    // The board rests again after the action; `grantsPossible` when a chip that gives moves was on the board.
    std::optional<std::string> Rest(const PlayTally& now, std::uint64_t picture, bool grantsPossible);
    // The level has ended; `shuffleLimit` when it was lost because no shuffle found a move.
    std::optional<std::string> Result(bool won, const PlayTally& now, bool shuffleLimit, bool hasGoals) const;

    // Whether the last action was refused, which leaves the board as it was.
    bool LastRefused() const { return lastRefused; }
    int Used() const { return used; }
    int Granted() const { return granted; }

private:
    PlayTally start;
    PlayTally last;
    PlayTally atAction;
    PlayTally atRest;
    std::uint64_t pictureAtAction = 0;
    bool acting = false;
    bool boosting = false;
    bool lastRefused = false;
    int used = 0;
    int granted = 0;
};
