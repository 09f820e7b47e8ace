#pragma once

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "match/GameMain.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

// A level in play with the shipped templates of the plain chips, the specials and their effects. A test draws its
// board as a small picture, top row first: '.' a plain chip (colours that make no match), '#' a hole, and a
// special's letter: 'b' area bomb, 'h' and 'v' line bombs, 'l' small candy, 'w'
// rainbow bomb. An upper-case letter marks the special that the test sets off, and '*' is a plain chip on jelly.
class SpecialsFixture : public EngineTest {
protected:
    SpecialsFixture();
    ~SpecialsFixture() override;

    struct Level {
        std::vector<std::string> picture;
        std::string goals = R"(["N1:10"])";
        int moves = 20;
        std::string mode = "Score";
    };

    // The one-colour option, as the player's data would set it; before the board is laid.
    static void SetOneColour(bool on);

    static std::string LevelText(const Level& level);
    // Builds the board with its chips at rest, without the board intro and with no match finder running.
    void Lay(const Level& level);
    void Lay(const std::vector<std::string>& picture) { Lay(Level{.picture = picture}); }
    // Builds the board and runs the level's start until the player may act.
    void Start(const Level& level);
    // Runs frames until the turn is over and the board rests, or the level is decided.
    void Settle(float limitSeconds = 20.f);

    // Crushes the cell (x, y) as a tap on a special does.
    void SetOff(int x, int y);
    // Sets off the special marked in the picture, as a tap does, with the drops held so that the cells left empty
    // stay empty; and gives the cells where the picture had a chip and now has none.
    std::vector<std::string> Blast(const Level& layout, float seconds = 2.f);
    std::vector<std::string> Blast(const std::vector<std::string>& picture) { return Blast(Level{.picture = picture}); }
    // The cells of the laid picture's size: 'x' where the chip has gone, '.' a plain chip, '#' a hole, a special's
    // letter where one stands.
    std::vector<std::string> Picture(int width, int height) const;

    // The cells of that size painted with jelly ('j'), or not ('.'), or holes ('#').
    std::vector<std::string> Jelly(int width, int height) const;

    Slot& Cell(int x, int y);
    Chip* ChipAt(int x, int y);

    Ref<GameMain> level;
    Ref<BoardManager> board;
};
