#pragma once

#include "leveldata/pieces/MapDataDropBlock.h"

#include <array>
#include <string>

// The scripted list of chips that one generator cell drops.
class MapDataGeneratorDrop final {
public:
    static constexpr int kEntries = 7;

    MapDataGeneratorDrop() = default;
    MapDataGeneratorDrop(int genX, int genY) : generatorParseX(genX), generatorParseY(genY) {}

    bool IsAllRandomValue() const;
    // Such as "35=0:N2:0:N0D:0:0:0"; empty when every entry is random.
    std::string GetJsonFormat() const;

    std::array<MapDataDropBlock, kEntries> dropBlocks;
    int generatorParseX = 0;
    int generatorParseY = 0;
};
