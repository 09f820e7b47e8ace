#pragma once

#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"
#include "playerdata/packets/PacketBase.h"
#include "playerdata/packets/PacketDataSpec.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

// The table version check and the table load of the game server.

// "spec/get_spec_data_version". Sends an empty `data`.
class ReqPacketCheckTableVersion final : public ReqPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::string data;
};

class PacketDataTableVersion final : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    int seq = 0;
    std::string table_name;
    int table_version = 0;
};

class PacketDataSpecDataVersion final : public PacketDataBase {
public:
    void Describe(PacketFields& fields) override;

    std::vector<PacketDataTableVersion> spec_data_version;
};

class ResPacketCheckTableVersion final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::optional<PacketDataSpecDataVersion> data;
};

// "spec/get_spec_data". `data` names the wanted tables, joined by ",".
class ReqPacketLoadGameTable final : public ReqPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::string data;
};

// The tables of a load; those not asked for are empty.
class PacketDataSpecDataList final : public PacketDataBase {
public:
    void Describe(PacketFields& fields) override;

    std::vector<PacketGameLevelData> game;
    std::vector<PacketGameMapData> game_map;
    std::vector<PacketDataOption> option;
    std::vector<PacketDataSpecEpisode> episode;
    std::vector<PacketDataSpecDialog> dialog;
    std::vector<PacketDataSpecEpisode> event_episode;
    std::vector<PacketGameLevelTypeBData> game_b;
    std::vector<PacketGameMapTypeBData> game_map_b;
};

class ResPacketLoadGameTable final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    std::optional<PacketDataSpecDataList> data;
};

// The version list is kept as a file in this form.
void to_json(nlohmann::json& json, const ResPacketCheckTableVersion& record);
void from_json(const nlohmann::json& json, ResPacketCheckTableVersion& record);
