#pragma once

#include "playerdata/packets/PacketBase.h"

#include <optional>
#include <string>

// The reports of a level's start and end to the game server.

// "game/game_start".
class ReqPacketLevelStart final : public ReqPacketBase {
public:
    void Describe(PacketFields& fields) override;

    int gid = 0;
    int episode = 0;
    int event_episode = 0;
    int used_move = 0;
    std::optional<std::string> free_booster_list;
    // "b" while the special-colour levels are on.
    std::string abtest_type = "a";
};

// "game/game_end", for a level won, lost or left. The moves used are not reported.
class ReqPacketLevelClear final : public ReqPacketBase {
public:
    void Describe(PacketFields& fields) override;

    int gid = 0;
    int episode = 0;
    int event_episode = 0;
    int game_key = 0;
    int is_clear = 0;
    int is_pay = 0;
    std::optional<std::string> ingame_booster_list;
    int left_move_count = 0;
};

class PackageDataLevelClearRateLog final : public PacketDataBase {
public:
    void Describe(PacketFields& fields) override;

    // The server's key of this play, which the end report quotes.
    int game_key = 0;
};

class ResPacketLevelClearRateLog final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    int error_code = 0;
    std::optional<PackageDataLevelClearRateLog> data;
};
