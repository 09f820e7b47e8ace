#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

class MapData;

// A level as the server and the table cache hold it, without its boards. The field names are the JSON keys.
struct PacketGameLevelData {
    PacketGameLevelData() = default;
    explicit PacketGameLevelData(const MapData& level);

    bool operator==(const PacketGameLevelData&) const = default;

    std::string ab_test = "a";
    std::string abtest_type = "a";
    int arrival_time = 0;
    // The goals, such as "N3:25,O2.1:12".
    std::string collect_data;
    int game_mode = 0;
    int gid = 0;
    int map_count = 0;
    // The options of the goal mode, such as "KeepShow:3,Prob:33/33/34".
    std::string map_mode;
    int move_count = 0;
    // 1 and 3 mark a hard level.
    int res_level = 0;
    int res_star = 0;
    int star_point_1 = 0;
    int star_point_2 = 0;
    int star_point_3 = 0;
};

// Set B's records have the same fields.
using PacketGameLevelTypeBData = PacketGameLevelData;

void to_json(nlohmann::json& json, const PacketGameLevelData& record);
// A key that is missing or of the wrong type leaves its field as it is.
void from_json(const nlohmann::json& json, PacketGameLevelData& record);
