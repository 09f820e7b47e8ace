#pragma once

#include "leveldata/ChipType.h"
#include "leveldata/Side.h"

class Slot;

// The pairs of chip kinds that combine when swapped, and the start of their combination (the chips' combinations
// keep the table; the swap asks here).
namespace MixPairs {

bool Contains(ChipType a, ChipType b);
// Plays the combination of the pair on `at`, with `from` its partner's cell.
void Mix(ChipType a, ChipType b, Slot& at, Slot& from, int targetId, int subId, Side swapDirection);

} // namespace MixPairs
