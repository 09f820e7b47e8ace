#pragma once

#include "leveldata/pieces/MapDataDropBlock.h"

#include <array>
#include <string>
#include <string_view>

// The weighted table from which one generator cell draws its chips. Slot k belongs to the k-th of kCodes.
class MapDataGeneratorSpecialDrop final {
public:
    static constexpr std::array<std::string_view, 29> kCodes{
        "N1",  "N2",  "N3",  "N4",  "N5",  "N6",  "N1H", "N2H", "N3H", "N4H", "N5H", "N6H", "N1V", "N2V", "N3V",
        "N4V", "N5V", "N6V", "N1B", "N2B", "N3B", "N4B", "N5B", "N6B", "N0W", "N0L", "N0R", "N0C", "N0D"};

    // The slot of a code; -1 when the table has none for it.
    static int IndexOfCode(std::string_view code);

    MapDataGeneratorSpecialDrop() = default;
    MapDataGeneratorSpecialDrop(int genX, int genY) : generatorParseX(genX), generatorParseY(genY) {}

    // Such as "GS|50=N1-30:N0W-1"; empty when no slot has a weight.
    std::string GetJsonFormat() const;

    std::array<MapDataDropProbBlock, kCodes.size()> dropBlocks;
    int generatorParseX = 0;
    int generatorParseY = 0;
    // The sum of the weights, filled by the board builder.
    int totalProb = 0;
};
