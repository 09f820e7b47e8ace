/*
 * Tells whether a generator's scripted list holds anything but random chips and writes it as text.
 */
#include "leveldata/pieces/MapDataGeneratorDrop.h"

#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"

#include <fmt/core.h>

#include <algorithm>

bool MapDataGeneratorDrop::IsAllRandomValue() const
{
    return std::ranges::all_of(dropBlocks, &MapDataDropBlock::IsRandom);
}

std::string MapDataGeneratorDrop::GetJsonFormat() const
{
    if (IsAllRandomValue())
        return "";
    std::vector<std::string> entries;
    // A random entry is "0", where GetChipJsonFormat would give "N0". It is still written, because
    // an entry is known by its position.
    for (const MapDataDropBlock& entry : dropBlocks)
        entries.push_back(entry.IsRandom() ? "0" : MapData::GetChipJsonFormat(entry.chipType, entry.chipColor));
    return fmt::format("{}{}={}", generatorParseX, generatorParseY, RecordText::Join(entries, ':'));
}
