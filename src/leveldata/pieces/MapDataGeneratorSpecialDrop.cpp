/*
 * Finds the table slot of a chip code and writes the weighted slots of a generator cell.
 */
#include "leveldata/pieces/MapDataGeneratorSpecialDrop.h"

#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"

#include <fmt/core.h>

#include <algorithm>

int MapDataGeneratorSpecialDrop::IndexOfCode(std::string_view code)
{
    const auto found = std::ranges::find(kCodes, code);
    return found == kCodes.end() ? -1 : static_cast<int>(found - kCodes.begin());
}

std::string MapDataGeneratorSpecialDrop::GetJsonFormat() const
{
    std::vector<std::string> entries;
    for (const MapDataDropProbBlock& entry : dropBlocks) {
        // Slots without a weight can be left out because each entry names its code, from which
        // IndexOfCode finds the slot again.
        if (entry.prob > 0)
            entries.push_back(
                fmt::format("{}-{}", MapData::GetChipJsonFormat(entry.chipType, entry.chipColor), entry.prob));
    }
    if (entries.empty())
        return "";
    // The prefix tells a table from a scripted list in the same drop text.
    return fmt::format("GS|{}{}={}", generatorParseX, generatorParseY, RecordText::Join(entries, ':'));
}
