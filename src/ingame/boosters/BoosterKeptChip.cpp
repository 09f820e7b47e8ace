#include "ingame/boosters/BoosterKeptChip.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/scene/Transform.h"
#include "ingame/blockers/BlockInterface.h"

namespace {

constexpr int kColours = 6;

// A chip without one of the six colours gives the first, so that no piece of another kind is made in its place.
int ColourOf(const Chip* chip)
{
    return chip && chip->id >= 0 && chip->id < kColours ? chip->id : 0;
}

} // namespace

int BoosterKeptChip::Clear(Slot& cell)
{
    if (cell.block) {
        if (BoardManager::main)
            BoardManager::main->BlockCrush(cell.x, cell.y, false, -1, -1);
        if (cell.GetChip())
            Hold(cell);
        return 0;
    }
    const Ref<Chip> chip = cell.GetChip();
    const int colour = ColourOf(chip.Get());
    if (!chip)
        return colour;
    if (!chip->destroyable)
        Hold(cell);
    else
        chip->DestroyChip(-1, Side::Null, false, false);
    return colour;
}

void BoosterKeptChip::Hold(Slot& cell)
{
    kept = cell.GetChip();
    if (!kept)
        return;
    kept->ParentRemove();
    cell.SetChip({});
}

void BoosterKeptChip::PutBack(Slot& cell)
{
    if (!kept)
        return;
    cell.SetChip(kept);
    kept->GetTransform().SetLocalPosition({});
    kept = {};
}
