#pragma once

#include "leveldata/CollectBlockType.h"

#include <string>
#include <string_view>
#include <utility>

// One goal of a level: a code such as "N1" or "O2.1" and how many to collect. An empty code is no goal.
class MapDataCollectBlock final {
public:
    MapDataCollectBlock() = default;
    MapDataCollectBlock(std::string type, int n) : blockType(std::move(type)), count(n) {}

    static CollectBlockType GetCollectBlockTypeFromString(std::string_view code);
    CollectBlockType GetCollectBlockType() const { return GetCollectBlockTypeFromString(blockType); }
    std::string GetJsonFormat() const;

    bool operator==(const MapDataCollectBlock&) const = default;

    std::string blockType;
    int count = 0;
};
