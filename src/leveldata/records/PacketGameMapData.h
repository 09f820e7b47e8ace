#pragma once

#include "leveldata/GoalTarget.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class MapBoardData;

// One board of a level as the server and the table cache hold it. The field names are the JSON keys, and
// docs/content.md describes the texts.
struct PacketGameMapData {
    PacketGameMapData() = default;
    PacketGameMapData(int gid, int mid, GoalTarget goalTarget, const MapBoardData& board);

    PacketGameMapData Clone() const { return *this; }

    bool operator==(const PacketGameMapData&) const = default;

    std::string board_data;
    std::string drop;
    std::string drop_block_prob;
    int gid = 0;
    std::string map_param;
    // The number of the board within its level, from 1.
    int mid = 0;
    std::string moving;
    std::string road;
    std::string rotation;
};

// Set B's records have the same fields.
using PacketGameMapTypeBData = PacketGameMapData;

void to_json(nlohmann::json& json, const PacketGameMapData& record);
// A key that is missing or of the wrong type leaves its field as it is.
void from_json(const nlohmann::json& json, PacketGameMapData& record);
