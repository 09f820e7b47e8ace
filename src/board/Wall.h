#pragma once

#include "engine/scene/Component.h"

template <class T>
class Fields;

// A thin piece on the border between two cells. It cuts the straight link between them and the two diagonal links
// that would let a chip slip past its end, so that nothing is swapped, matched or falls across it. It stands on no
// cell and takes no hits; it lives from the board's build until the board goes. A wall whose cells are not both on
// the board removes itself.
class Wall final : public Component {
public:
    static void Describe(Fields<Wall>& fields);

    // Marks the cells; running it again marks the same sides again.
    void Initialize();

    // The cell below a horizontal wall, or left of a vertical one.
    int x = 4;
    int y = 3;
    // Horizontal: between (x, y) and (x, y + 1); vertical: between (x, y) and (x + 1, y).
    bool h = false;
};
