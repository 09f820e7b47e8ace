#include "match/SlotGravity.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "match/SlotGenerator.h"

#include <algorithm>

REGISTER_COMPONENT(SlotGravity);

void SlotGravity::Describe(Fields<SlotGravity>& fields)
{
    fields.Field("shadow", &SlotGravity::shadow);
}

void SlotGravity::OnCreate()
{
    slot = GetComponent<Slot>();
    slotForChip = GetComponent<SlotForChip>();
}

void SlotGravity::OnStart()
{
    // The board adds a generator after the cell is made.
    generator = GetComponent<SlotGenerator>();
    Shading();
}

void SlotGravity::RefreshGenerator()
{
    generator = GetComponent<SlotGenerator>();
}

void SlotGravity::OnFrame()
{
    GravityReaction();
    if (generator && generator->IsEnabled())
        generator->Generate();
}

bool SlotGravity::GravityReaction()
{
    const GameMain* const game = GameMain::main.Get();
    if (!game || !game->CanIGravity())
        return false;
    Slot* const cell = slot.Get();
    SlotForChip* const holder = slotForChip.Get();
    chip = holder ? holder->chip : Ref<Chip>{};
    Chip* const resting = chip.Get();
    if (!cell || !resting || !resting->canMove ||
        !(resting->GetTransform().Position() == cell->GetTransform().Position()))
        return false;

    // A chip put here by a swap, a shuffle, a rail or a factory starts its falls afresh.
    if (resting->gravityCell.Get() != cell) {
        resting->gravityCell = cell;
        resting->slidOutOf.clear();
    }

    Slot* const below = cell->GetNearSlotDropDown();
    if (below && below->gravity && !below->GetChip() && !below->isPausingGravity) {
        below->SetChip(chip);
        resting->gravityCell = below;
        return true;
    }
    if (cell->DropLock() ||
        std::ranges::any_of(resting->slidOutOf, [cell](const Ref<Slot>& left) { return left.Get() == cell; }))
        return false;

    // Both attempts run, so when both sides are free the chip ends on the second.
    if (Random::Gravity().Value() > 0.5f) {
        SlideLeft();
        SlideRight();
    } else {
        SlideRight();
        SlideLeft();
    }
    return false;
}

bool SlotGravity::SlideLeft()
{
    return slot && SlideInto(slot->GetNearSlotDropDownLeft());
}

bool SlotGravity::SlideRight()
{
    return slot && SlideInto(slot->GetNearSlotDropDownRight());
}

bool SlotGravity::SlideInto(Slot* target)
{
    if (!target || !target->gravity || target->isPausingGravity || target->GetChip() || !target->GetShadow() ||
        target->GetChipShadow() || !chip)
        return false;
    chip->slidOutOf.emplace_back(slot);
    chip->gravityCell = target;
    target->SetChip(chip);
    return true;
}

void SlotGravity::Shading()
{
    // One answer for the whole board: a board whose columns all pass up to a teleport target keeps its empty cells
    // for straight falls; every other board lets chips slide into any empty cell.
    shadow = false;
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->boardData)
        return;
    for (int x = 0; x < board->boardData->width; ++x)
        for (int y = 0; y < board->boardData->height; ++y) {
            const Slot* const cell = board->GetSlot(x, y);
            if (!cell) {
                shadow = true;
                return;
            }
            if (!cell->block && cell->teleportTarget)
                break;
            if (!cell->gravity || !cell->GetNearSlotDropUp() || cell->isPausingGravity) {
                shadow = true;
                return;
            }
        }
}

void SlotGravity::Reshading()
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->slotGroup)
        return;
    board->slotGroup->VisitInChildren<SlotGravity>([](SlotGravity& cell) {
        cell.Shading();
        return true;
    });
}
