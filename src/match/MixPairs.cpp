/*
 * Forwards both questions about a swapped pair to BombMixEffect, handing it each cell's chip
 * holder in place of the cell.
 */
#include "match/MixPairs.h"

#include "board/Slot.h"
#include "chips/combos/BombMixEffect.h"

bool MixPairs::Contains(ChipType a, ChipType b)
{
    return BombMixEffect::ContainsPair(a, b);
}

void MixPairs::Mix(ChipType a, ChipType b, Slot& at, Slot& from, int targetId, int subId, Side swapDirection)
{
    BombMixEffect::Mix(a, b, at.slotForChip.Get(), from.slotForChip.Get(), targetId, subId, swapDirection);
}
