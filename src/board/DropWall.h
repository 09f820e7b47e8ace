#pragma once

#include "engine/scene/Component.h"

template <class T>
class Fields;

// A border between two cells that only falling chips cannot cross: both cells get the mark on the side facing each
// other, and the links for swaps and matches stay. The board builder marks drop walls of a level straight on the cells;
// this piece is for a board part that places one. A piece whose cells are not both on the board removes itself.
class DropWall final : public Component {
public:
    static void Describe(Fields<DropWall>& fields);

    void Initialize();

    // The cell below a horizontal drop wall, or left of a vertical one.
    int x = 4;
    int y = 3;
    // Horizontal: between (x, y) and (x, y + 1); vertical: between (x, y) and (x + 1, y).
    bool h = false;
};
