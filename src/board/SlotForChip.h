#pragma once

#include "engine/scene/Component.h"
#include "leveldata/Side.h"
#include "match/GameMain.h"

#include <optional>

class Chip;
class Slot;
template <class T>
class Fields;

// The holder of a cell's chip, on the cell's own object. It and the chip point at each other: `chip` here and
// Chip::parentSlot there. SetChip makes the link and takes the chip from any other holder; Chip::ParentRemove cuts it.
class SlotForChip final : public Component {
public:
    static void Describe(Fields<SlotForChip>& fields);

    void OnCreate() override;

    Ref<Chip> GetChip() const { return chip; }
    // The cell's neighbour on that side, or null.
    Slot* operator[](Side side) const;

    // Nothing for an empty chip. A chip that this holder held before loses its link, and stays where it is. The chip
    // becomes a child of the cell at once, or by the frame's end when it comes from another cell.
    void SetChip(Ref<Chip> c);
    bool IsMoving(Ref<Chip> c, bool fakePosition) const;
    // The match whose centre this cell is, or none; it only reads the board. Defined with the match engine.
    std::optional<GameMain::Solution> MatchAnaliz(bool cpuAI, bool fakePosition) const;

    Ref<Chip> chip;
    Ref<Slot> slot;

private:
    // Makes the chip a child of this cell's object.
    void FollowToCell(Chip& incoming);
};
