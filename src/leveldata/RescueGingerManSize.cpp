/*
 * Converts a width and height in cells to a footprint value and back, both through one table.
 */
#include "leveldata/RescueGingerManSize.h"

#include <algorithm>
#include <array>

namespace {

// The position in the table is the number of the enum value, so both must keep the same order:
// index 3 is {2, 4}, which is Size2x4.
constexpr std::array<int2, 9> kFootprints{{{0, 0}, {1, 2}, {2, 1}, {2, 4}, {4, 2}, {3, 6}, {6, 3}, {4, 8}, {8, 4}}};

} // namespace

RescueGingerManSize FootprintOf(int width, int height)
{
    const auto found = std::ranges::find(kFootprints, int2{width, height});
    return found == kFootprints.end() ? RescueGingerManSize::Null
                                      : static_cast<RescueGingerManSize>(found - kFootprints.begin());
}

int2 FootprintCells(RescueGingerManSize size)
{
    const auto index = static_cast<std::size_t>(size);
    return index < kFootprints.size() ? kFootprints[index] : int2{};
}
