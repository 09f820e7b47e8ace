#pragma once

#include "engine/scene/Component.h"

#include <vector>

class Chip;
class Slot;
class SlotForChip;
class SpriteMask;

// Puts new chips onto the board at a generator cell: every frame in which its cell is empty and gravity may run, it
// makes one chip one cell behind the cell and hands it over; the chip then flies in by its own drop motion. What it
// makes follows a fixed order: goal items to bring down, the cell's weighted table, its scripted list, then plain
// chips from the level's colour bag. The board builder adds it to each generator cell; it dies with the cell.
// A new chip starts outside the board, so until it is wholly inside its cell it is drawn only through the cell's
// window: it seems to come in through the edge of the board, never over the frame.
class SlotGenerator final : public Component {
public:
    static void Describe(Fields<SlotGenerator>& fields);

    void OnCreate() override;
    // A cell with gravity steps its generator itself; only one without steps it here.
    void OnFrame() override;
    // One frame's step: at most one new chip.
    void Generate();

    int generatorDropIndex = 0;
    Ref<Slot> slot;
    Ref<SlotForChip> slotForChip;
    Vector3 vCreateOffset;

private:
    // Whether a chip was made.
    bool GenerateBringDown();
    bool GenerateSpecialDrop();
    bool GenerateScripted();
    void MakePowerup(int colorId, int chipType);
    // Draws the chip just made only through the window, until it is in.
    void ShowThroughWindow();
    // Lets go of the chips that are in, gone or taken away.
    void FollowEntering();

    Ref<SpriteMask> window;
    std::vector<Ref<Chip>> entering;
};
