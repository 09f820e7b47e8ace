#pragma once

#include "chips/specials/BlastingSpecial.h"

// What the two line bombs share: a blast that runs out from the bomb's cell along its row or column, one cell on each
// side every 0.02 s, up to the board's edge. In the one-colour mode the bomb is colourless, the blast spares rainbow
// bombs, and a bomb of the same kind on the line goes off without firing its line again (the fake destroy). The two
// kinds differ only by their axis, below.
class LineBomb : public BlastingSpecial {
public:
    // The line of a bomb and the pieces of its kind.
    struct Axis {
        ChipType type;
        // The step to the first cell of each pair and the side it is crushed from; the second cell lies opposite.
        int dx;
        int dy;
        Side firstSide;
        Side secondSide;
        Ref<GameObject> (*makeEffect)(int chipID);
        Ref<GameObject> (*crushEffect)(int chipID);
        // The opening wait of a colourless bomb's fake destroy in the one-colour mode.
        float colourlessFakeWait;
        // Whether a colourless bomb of this kind drops its colour as soon as it is made in the one-colour mode.
        bool colourlessOnCreate;
    };

    static void Describe(Fields<LineBomb>& fields);

    void OnCreate() override;
    Routine DestroyFakeChipFunction() override;
    Routine DestroyChipFunction() override;

    // Whether (x, y) holds a chip of kind `type`.
    static bool GetIsFake(int x, int y, ChipType type);

protected:
    explicit LineBomb(const Axis& axis);

private:
    Ref<GameObject> MakeEffect() override;
    // Shows the crush effect and waits as long as the bomb's kind and mode ask.
    Routine Opening(float colourlessWait);
    void CrushLineCell(int x, int y, Side side, bool paintJelly);
    void Finish(int sx, int sy);

    const Axis& axis;
};

// The horizontal line bomb: clears its row.
class ColorHBomb final : public LineBomb {
public:
    static const Axis kAxis;

    static void Describe(Fields<ColorHBomb>& fields);

    ColorHBomb() : LineBomb(kAxis) {}
};

// The vertical line bomb: clears its column.
class ColorVBomb final : public LineBomb {
public:
    static const Axis kAxis;

    static void Describe(Fields<ColorVBomb>& fields);

    ColorVBomb() : LineBomb(kAxis) {}
};
