#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "leveldata/Side.h"

class Chip;
class GameObject;

// What the special chips share: the one-colour option, their matching rule, the direction a blast reaches a cell
// from, the crush of one cell of a blast, and the make effect a new special wears while it appears.
class SpecialRules final {
public:
    // The one-colour option: specials are colourless, never match, and go off by a double tap.
    static bool OneColourMode();

    // The plain chips' rule with two changes: nothing matches in the one-colour mode, and a colourless special passes
    // the colour test.
    static bool IsMatchable(const Chip& chip, bool isNonColor);

    // The side that a blast reaches the cell at offset (x, y) from: the longer axis wins, a tie is drawn.
    static Side FindRollingDirection(int x, int y);

    // Crushes the cell (x, y) as one cell of `source`'s blast, reached from `offset`'s direction. `paintJelly` gains
    // the cell's painted jelly and is what the crush paints with. Cells beyond the board are skipped.
    static void CrushBlastCell(Chip& source, int x, int y, int offsetX, int offsetY, bool& paintJelly);

    // Sets the idle trigger of the chip's animator, and the stop trigger `seconds` later when `loop` is off.
    static void PlayIdleTrigger(Chip& chip, bool loop, float seconds);
};

// The make effect that a new special wears as its child while it appears. The special lets go of it when the effect
// ends, and also when the special itself goes back to the pool first, so that no effect stays on a pooled chip.
class SpecialMake final {
public:
    // The shared start of a special's appearance: the chip at its base scale with its sprites off, wearing `effect`
    // (taken from the Blocks pool) for `totalSeconds`, then showing itself unless it is being destroyed by then.
    // With `holdSeconds` above zero the chip stays in place for that long.
    void Show(Chip& chip, Ref<GameObject> effect, float holdSeconds, float totalSeconds);
    // Puts `effect` on `chip` at scale one, with its sprites on.
    void Wear(Chip& chip, Ref<GameObject> effect);
    // Gives the effect back to the Blocks pool, if it still has one.
    void Release();
    bool IsWorn() const;

private:
    static Routine Appear(Chip* chip, SpecialMake* make, float holdSeconds, float totalSeconds);

    Ref<GameObject> effect;
};
