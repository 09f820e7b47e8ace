#pragma once

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "match/GameMain.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

// A special chip that only stands for its kind, in place of the specials' own templates.
class StandInSpecial final : public Chip {
public:
    static void Describe(Fields<StandInSpecial>& fields);

    void OnCreate() override;

    int kind = 0;
};

// A level in play from the shipped board templates: the pools of chips and effects, the board with its registry, the
// swap and input assistants, and the level itself. A test lays out its board as rows of cell texts, top row first, as
// level files do, and plays it on the virtual clock.
class MatchFixture : public EngineTest {
protected:
    MatchFixture();
    ~MatchFixture() override;

    struct Level {
        std::vector<std::string> rows;
        std::string goals = R"(["N1:10"])";
        int moves = 20;
        std::string mode = "Score";
        // More keys of the board's object, such as `, "drops": [...]`.
        std::string extra;
    };

    // The rows are the lowest of the board, top first, each filled up with holes to twelve cells.
    static std::string LevelText(const Level& level);
    void SetLevel(const std::string& text);
    // Builds the board and lets its chips land, with no match finder running.
    void Lay(const Level& level);
    // Builds the board of the level text and runs its start until the player may act.
    void Start(const std::string& text);
    void Start(const Level& level) { Start(LevelText(level)); }
    // Runs frames until the turn is over and the board rests, or the level is decided.
    void Settle(float limitSeconds = 20.f);

    void Swap(int x, int y, Side side);
    Slot& Cell(int x, int y);
    Chip* ChipAt(int x, int y);
    // The kinds of the board as rows, top first: the colour letter of a plain chip, '.' for an empty cell, ' ' for
    // a hole, and a special's kind letter (h, v, a, r, c).
    std::vector<std::string> Picture() const;
    int Goal(CollectBlockType type) const { return level->countOfEachTargetCount[static_cast<std::size_t>(type)]; }

    Ref<GameMain> level;
    Ref<BoardManager> board;
};
