#pragma once

#include "leveldata/ChipType.h"

#include <string_view>

// One chip that a generator drops. The colour is a code from 1 to 6, or 0 for a random one.
struct MapDataDropBlock {
    MapDataDropBlock() = default;
    MapDataDropBlock(ChipType chipType, int chipColor) : chipType(chipType), chipColor(chipColor) {}
    // A random plain chip, whatever the text.
    explicit MapDataDropBlock(std::string_view) {}

    bool IsRandom() const { return chipType == ChipType::SimpleChip && chipColor == 0; }

    ChipType chipType = ChipType::SimpleChip;
    int chipColor = 0;
};

// A chip of a special drop table, with its weight.
struct MapDataDropProbBlock : MapDataDropBlock {
    MapDataDropProbBlock() = default;
    MapDataDropProbBlock(ChipType chipType, int chipColor, int prob) : MapDataDropBlock(chipType, chipColor), prob(prob)
    {}

    int prob = 0;
};
