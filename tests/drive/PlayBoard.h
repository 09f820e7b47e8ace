#pragma once

#include "leveldata/ChipType.h"
#include "leveldata/Grid.h"
#include "leveldata/Side.h"

#include <array>
#include <optional>
#include <vector>

class BoardManager;

// One cell as the automated player sees it: what stands there, and what the rules let a player do with it.
struct PlayCell {
    bool exists = false;
    // Touches reach it: it can be controlled and is not locked.
    bool controllable = false;
    bool crushable = false;
    bool blocked = false;
    bool paintedJelly = false;
    bool hasChip = false;
    ChipType kind = ChipType::None;
    // The colour, 0 to 5, or -1 for none.
    int id = -1;
    bool matchable = false;
    bool movable = false;
    // A plus-move chip, a clock or a digging block that gives moves when it is crushed, collected or broken.
    bool givesMoves = false;
    // Whether the cell is linked to its straight neighbour on Top, Bottom, Right and Left; a wall cuts a link.
    std::array<bool, 4> linked{};
};

// A move that the player can make with its finger: a swap of a cell's chip toward a side, or a double tap on it.
struct PlayMove {
    enum class Kind { Swap, DoubleTap };

    Kind kind = Kind::Swap;
    int x = 0;
    int y = 0;
    Side side = Side::Null;

    bool operator==(const PlayMove&) const = default;
};

// The switches of the level's rules that decide which moves stand.
struct PlayRules {
    // Any swapped or doubly tapped line bomb, area bomb or small candy detonates.
    bool oneColour = true;
    // A square of four matches.
    bool squares = true;
};

// The chips that one cell's match takes, when that cell is the centre: a line of three or more through it, or a
// square of four with it as a corner, as the match finder counts them.
struct PlayMatch {
    std::vector<std::array<int, 2>> cells;
    bool makesSpecial = false;
};

// A copy of the live board's cells, read once, on which the automated player tries its moves and checks that no
// match was left standing. It never changes the live board.
class PlayBoard final {
public:
    PlayBoard(int width, int height);
    static PlayBoard Read(const BoardManager& board);

    int Width() const { return cells.Width(); }
    int Height() const { return cells.Height(); }
    PlayCell& At(int x, int y) { return cells(x, y); }
    const PlayCell& At(int x, int y) const { return cells(x, y); }
    // The cell on that side when the two are linked.
    std::optional<std::array<int, 2>> Neighbour(int x, int y, Side side) const;

    std::optional<PlayMatch> MatchAt(int x, int y, const PlayRules& rules) const;
    // The centre of a match that stands on the board, if any.
    std::optional<std::array<int, 2>> StandingMatch(const PlayRules& rules) const;
    // Every move that the game accepts, swaps first, in the order of the cells.
    std::vector<PlayMove> Moves(const PlayRules& rules) const;
    // Whether the swap stands: it makes a match, combines two specials, or detonates a special.
    bool SwapStands(int x, int y, Side side, const PlayRules& rules) const;
    PlayBoard Swapped(int x, int y, Side side) const;

private:
    bool CanBeSwapped(const PlayCell& cell) const;
    bool MatchesWith(int x, int y, int id) const;

    Grid<PlayCell> cells;
};

// Whether a chip of this kind detonates when tapped twice, or swapped in the one-colour mode.
bool DetonatesInPlace(ChipType kind);
