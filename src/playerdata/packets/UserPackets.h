#pragma once

#include "playerdata/packets/PacketBase.h"
#include "services/social/FacebookUserData.h"

#include <optional>
#include <string>
#include <vector>

// The player's exchanges with the game server: registration, the version check, resuming, support rewards and the
// saved state of a social profile.

// "user/register_user".
class ReqPacketUserRegister final : public ReqPacketBase {};

class PackageDataUserRegisterData final : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    int uid = 0;
    // "a" or "b": which level set this player plays.
    std::string abtest_type;
};

class PackageDataUserRegister final : public PacketDataBase {
public:
    void Describe(PacketFields& fields) override;

    std::optional<PackageDataUserRegisterData> user_info;
};

class ResPacketUserRegister final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    // 0 on success.
    int error_code = 0;
    std::optional<PackageDataUserRegister> data;
};

// "spec/get_mobile_version".
class ReqPacketMobileVersion final : public ReqPacketBase {};

class PackageDataMobileVersionDataItem final : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    int seq = 0;
    std::string platform;
    // An integer version number, as text.
    std::string max_version;
    // 1 when versions below max_version must update.
    int force_update = 0;
    std::string title;
    std::string message;
    std::string link;
};

class PackageDataMobileVersionData final : public PacketDataBase {
public:
    void Describe(PacketFields& fields) override;

    std::optional<PackageDataMobileVersionDataItem> spec_mobile_version;
};

class ResPacketMobileVersion final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    int error_code = 0;
    std::optional<PackageDataMobileVersionData> data;
};

// "game/resume": the app came back from a pause.
class ReqPacketResume final : public ReqPacketBase {};

// "user/get_user_notice".
class ReqPacketUserCSReward final : public ReqPacketBase {};

// "user/read_user_notice": the notice's reward was granted, so the server stops listing it.
class ReqPacketUserCSRewarded final : public ReqPacketBase {
public:
    void Describe(PacketFields& fields) override;

    // The notice id in decimal.
    std::string nid;
};

// A message from support, with a reward.
class PackageDataUserCSRewardData final : public PacketBase {
public:
    void Describe(PacketFields& fields) override;

    int nid = 0;
    int uid = 0;
    std::string message;
    // A ServerItemIndex.
    int item_idx = 0;
    int item_count = 0;
    int is_read = 0;
};

class PackageDataUserCSReward final : public PacketDataBase {
public:
    void Describe(PacketFields& fields) override;

    std::vector<PackageDataUserCSRewardData> user_notice;
};

class ResPacketUserCSReward final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    int error_code = 0;
    std::optional<PackageDataUserCSReward> data;
};

// "canvas/load".
class ReqPacketLoadUserData final : public ReqPacketBase {};

class ResPacketLoadUserData final : public ResPacketBase {
public:
    void Describe(PacketFields& fields) override;

    FacebookUserData f_USER_DATA;
};

// "canvas/save", sent as a JSON body: the player's state, filled from the stores when made.
class ReqPacketSaveUserData final : public ReqPacketBase {
public:
    ReqPacketSaveUserData();

    void Describe(PacketFields& fields) override;

    FacebookUserData user_data;
};
