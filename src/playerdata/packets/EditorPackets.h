#pragma once

#include "leveldata/GoalTarget.h"
#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"
#include "playerdata/packets/PacketBase.h"

#include <optional>
#include <string>
#include <vector>

class MapBoardData;
class MapData;

// The level editor's exchanges with its server, which keeps the level tables of both sets.

// "load_game": every level of a set.
class ReqPacketLoadGameData : public ReqPacketBase {
public:
    explicit ReqPacketLoadGameData(bool isTypeA) : abtest_type(isTypeA ? "a" : "b") {}

    void Describe(PacketFields& fields) override;

    std::string abtest_type;
};

// "load_game": one level of a set.
class ReqPacketReloadGameData final : public ReqPacketLoadGameData {
public:
    ReqPacketReloadGameData(bool isTypeA, int gid) : ReqPacketLoadGameData(isTypeA), gid(gid) {}

    void Describe(PacketFields& fields) override;

    int gid = 0;
};

class ResPacketLoadGameData final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::vector<PacketGameLevelData> game;
};

// "load_map": every board of a set.
class ReqPacketLoadMapData : public ReqPacketBase {
public:
    explicit ReqPacketLoadMapData(bool isTypeA) : abtest_type(isTypeA ? "a" : "b") {}

    void Describe(PacketFields& fields) override;

    std::string abtest_type;
};

// "load_map": the boards of one level.
class ReqPacketReloadMapData final : public ReqPacketLoadMapData {
public:
    ReqPacketReloadMapData(bool isTypeA, int gid) : ReqPacketLoadMapData(isTypeA), gid(gid) {}

    void Describe(PacketFields& fields) override;

    int gid = 0;
};

class ResPacketLoadMapData final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::vector<PacketGameMapData> map;
};

// "save_game": a level without its boards. The caller sets abtest_type by the set being edited.
class ReqPacketSaveGameData final : public ReqPacketBase {
public:
    ReqPacketSaveGameData() = default;
    explicit ReqPacketSaveGameData(const MapData& level);

    void Describe(PacketFields& fields) override;

    std::string ab_test = "a";
    std::string abtest_type = "a";
    int gid = 0;
    int game_mode = 0;
    int move_count = 0;
    int map_count = 0;
    int res_level = 0;
    int res_star = 0;
    int star_point_1 = 0;
    int star_point_2 = 0;
    int star_point_3 = 0;
    std::string collect_data;
    std::string map_mode;
    // "IN" when the editor saves a new episode's level; otherwise not sent.
    std::optional<std::string> type;
};

// "save_map": one board of a level. A mid of 0 asks the server for the next free one.
class ReqPacketSaveMapData final : public ReqPacketBase {
public:
    ReqPacketSaveMapData(int gid, int mid, GoalTarget goalTarget, const MapBoardData& boardData);

    void Describe(PacketFields& fields) override;

    std::string ab_test = "a";
    std::string abtest_type = "a";
    int gid = 0;
    int mid = 0;
    std::string road;
    std::string drop_block_prob;
    std::string moving;
    std::string rotation;
    std::string board_data;
    std::string map_param;
    // The generator drops, then "," and the special drops; only the special ones when there are no others.
    std::string drop;
};

// "save_map" with del 1 and mid 999999: drops every board of the level.
class ReqPacketClearAllMapData final : public ReqPacketBase {
public:
    static constexpr int kAllMaps = 999999;

    explicit ReqPacketClearAllMapData(int gid) : gid(gid) {}

    void Describe(PacketFields& fields) override;

    std::string ab_test = "a";
    // The set, which the server takes as "b" when absent.
    std::optional<std::string> abtest_type;
    int del = 1;
    int gid = 0;
    int mid = kAllMaps;
};

// The reply to both saves: the id under which the level or board was stored.
class ResPacketSaveGameData final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::string mid;
};

class ResPacketSaveMapData final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::string mid;
};
