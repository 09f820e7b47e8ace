#include "board/SlotForChip.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/scene/Fields.h"
#include "leveldata/MapBoardData.h"

REGISTER_COMPONENT(SlotForChip);

namespace {

// What the level's chip grid holds for a chip: a bring-down item is stored as 2 whatever its id.
int GridValueOf(const Chip& chip)
{
    return chip.chipType == ChipType::BringDown ? 2 : chip.id;
}

void WriteGrid(const Slot& cell, int value)
{
    if (cell.boardData && cell.boardData->chips.Contains(cell.x, cell.y))
        cell.boardData->chips(cell.x, cell.y) = value;
}

} // namespace

void SlotForChip::Describe(Fields<SlotForChip>& /*fields*/) {}

void SlotForChip::OnCreate()
{
    slot = GetComponent<Slot>();
}

Slot* SlotForChip::operator[](Side side) const
{
    return slot ? (*slot)[side] : nullptr;
}

void SlotForChip::SetChip(Ref<Chip> c)
{
    Chip* const incoming = c.Get();
    if (!incoming)
        return;
    if (Chip* const held = chip.Get(); held && held != incoming)
        held->parentSlot = {};
    chip = c;
    FollowToCell(*incoming);
    if (SlotForChip* const former = incoming->parentSlot.Get(); former && former != this) {
        former->chip = {};
        if (former->slot)
            WriteGrid(*former->slot, -1);
    }
    incoming->parentSlot = this;
    if (slot)
        WriteGrid(*slot, GridValueOf(*incoming));
}

void SlotForChip::FollowToCell(Chip& incoming)
{
    const Transform* parent = incoming.GetTransform().Parent();
    if (!parent || parent == &GetTransform())
        return;
    // Between two cells the chip flies by world positions, so its place in the tree can wait for the frame's end;
    // the move finder trades chips back and forth thousands of times in a frame. From anywhere else it joins now.
    BoardManager* board = BoardManager::main.Get();
    if (board && parent->GetObject().TryGet<Slot>())
        board->FollowCellLater(incoming);
    else
        incoming.GetTransform().SetParent(GetTransform());
}

bool SlotForChip::IsMoving(Ref<Chip> c, bool fakePosition) const
{
    return !fakePosition && c && c->IsMoving();
}
