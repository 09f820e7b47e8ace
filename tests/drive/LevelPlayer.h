#pragma once

#include "drive/PlayChecksum.h"
#include "drive/PlayChooser.h"
#include "drive/PlayLedger.h"
#include "drive/PlayRecord.h"
#include "engine/core/Math.h"
#include "leveldata/CollectBlockType.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class BoardManager;
class DrivenGame;
class GameMain;

// The automated player at work on the level that the game runs: it waits for the board to rest, reads it, chooses a
// move and makes it with the pointer, until the level has its result, and holds the level to its rules on the way.
class LevelPlayer final {
public:
    // With `boosters` the player now and then spends a board booster that it owns on a cell that helps the goals.
    LevelPlayer(DrivenGame& game, PlayPolicy policy, std::uint64_t seed, bool boosters = false);

    // Runs `begin` (which may start the level), plays to the result and on for a little while, and says how it went.
    // The record's level and seed are left for the caller.
    PlayRecord Run(const std::function<void()>& begin = {});

private:
    void Frame();
    void DeliverInput();
    bool Rests() const;
    PlayTally Tally() const;
    PlayGoals GoalsLeft() const;
    std::uint64_t Picture() const;
    void Sample();
    void Act(const PlayMove& move);
    Vector2 ScreenPointOf(int x, int y) const;
    void Press(Vector2 point);
    void Release();
    bool UseBooster(const PlayBoard& seen, double bestWorth);
    void Click(Vector2 point);
    void CloseWindow();
    void FinishAfterResult();
    std::string DescribeBusy() const;
    void ReadGoals();

    static GameMain& Level();
    static BoardManager& Board();

    DrivenGame& game;
    PlayRecord record;
    PlayChooser chooser;
    PlayRules rules;
    PlayChecksum checksum;
    std::vector<CollectBlockType> goalTypes;
    std::optional<PlayLedger> ledger;
    std::optional<PlayMove> lastMove;
    std::vector<PlayMove> refused;
    bool boosters = false;
    bool grantsSeen = false;
    std::optional<double> windowSince;
    std::optional<double> restingSince;
    double lastProgress = 0.;
    double startTime = 0.;
    std::int64_t frames = 0;
};
