#pragma once

#include "engine/scene/Component.h"

class Chip;
class Slot;
class SlotForChip;
class SlotGenerator;

// Moves the chip resting in its cell one cell onward when there is room: straight on in the cell's drop direction,
// or else diagonally into a neighbour that no chip from above will reach. The move is bookkeeping only; the chip then
// flies there by its own drop motion. Each cell carries one, made with the cell and dying with it. It also steps the
// cell's generator right after itself, so that cells act in build order, each falling before it refills.
class SlotGravity final : public Component {
public:
    // Cells run after input and before chips, and gravity before the generator on the same cell.
    static constexpr int kPriority = -20;

    static void Describe(Fields<SlotGravity>& fields);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // One reaction: true when the chip fell straight into the next cell.
    bool GravityReaction();
    void Shading();
    // Shades every cell of the board again, after its shape for gravity changed.
    static void Reshading();
    // Takes up a generator that was added to the cell after its start.
    void RefreshGenerator();

    Ref<Chip> chip;
    bool shadow = false;
    Ref<Slot> slot;
    Ref<SlotForChip> slotForChip;

private:
    bool SlideLeft();
    bool SlideRight();
    bool SlideInto(Slot* target);

    Ref<SlotGenerator> generator;
};
