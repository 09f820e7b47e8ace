#pragma once

#include <compare>

// A cell of the board as a key: x is the column from the left, y the row from the bottom. Positions sort as the cells
// of a board's text do, by row and then by column.
struct BoardPosition {
    constexpr BoardPosition() = default;
    constexpr BoardPosition(int x, int y) : y(y), x(x) {}

    auto operator<=>(const BoardPosition&) const = default;

    int y = 0;
    int x = 0;
};
