#pragma once

#include "engine/scene/Component.h"

class Slot;
class SlotForChip;

// Puts new chips onto the board at a generator cell: every frame in which its cell is empty and gravity may run, it
// makes one chip one cell behind the cell and hands it over; the chip then flies in by its own drop motion. What it
// makes follows a fixed order: goal items to bring down, the cell's weighted table, its scripted list, then plain
// chips from the level's colour bag. The board builder adds it to each generator cell; it dies with the cell.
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
};
