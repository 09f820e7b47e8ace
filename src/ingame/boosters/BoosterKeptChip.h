#pragma once

#include "engine/scene/Ref.h"

class Chip;
class Slot;

// Clears a cell for a booster's own blast piece, and holds aside what must survive it: a chip that may not be
// destroyed (an item on its way to the exit, a cracker) or a chip that its blocker still holds after the hit.
// The booster puts it back in the cell when its piece has gone off. Lives for one use, on the booster's routine.
class BoosterKeptChip final {
public:
    // Hits the cell's blocker, or destroys its chip; gives the colour for a piece made in the cell: the chip's own
    // when the cell had no blocker, else the first colour.
    int Clear(Slot& cell);
    void PutBack(Slot& cell);

private:
    void Hold(Slot& cell);

    Ref<Chip> kept;
};
