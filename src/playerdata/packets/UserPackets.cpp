/*
 * Names the members of the player's packets for PacketJson and fills the save packet from the live
 * player state. Replies stack up in layers: the reply holds an optional data record, which holds
 * the payload, and each layer describes its base before its own members. Only the save request
 * gathers its own content, in its constructor; the other records are plain holders.
 */
#include "playerdata/packets/UserPackets.h"

#include "playerdata/PlayerDataManager.h"
#include "shell/Utils.h"

#include <nlohmann/json.hpp>

void PackageDataUserRegisterData::Describe(PacketFields& fields)
{
    fields.Field("uid", uid);
    fields.Field("abtest_type", abtest_type);
}

void PackageDataUserRegister::Describe(PacketFields& fields)
{
    PacketDataBase::Describe(fields);
    fields.Field("user_info", user_info);
}

void ResPacketUserRegister::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("error_code", error_code);
    fields.Field("data", data);
}

void PackageDataMobileVersionDataItem::Describe(PacketFields& fields)
{
    fields.Field("seq", seq);
    fields.Field("platform", platform);
    // Read as text, so a reply with the bare number 120 in place of "120" fails a strict read.
    fields.Field("max_version", max_version);
    fields.Field("force_update", force_update);
    fields.Field("title", title);
    fields.Field("message", message);
    fields.Field("link", link);
}

void PackageDataMobileVersionData::Describe(PacketFields& fields)
{
    PacketDataBase::Describe(fields);
    fields.Field("spec_mobile_version", spec_mobile_version);
}

void ResPacketMobileVersion::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("error_code", error_code);
    fields.Field("data", data);
}

void ReqPacketUserCSRewarded::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    // Text here, though the notice list carries the same id as a number: notice 42 is reported
    // back as "42".
    fields.Field("nid", nid);
}

void PackageDataUserCSRewardData::Describe(PacketFields& fields)
{
    fields.Field("nid", nid);
    fields.Field("uid", uid);
    fields.Field("message", message);
    fields.Field("item_idx", item_idx);
    fields.Field("item_count", item_count);
    fields.Field("is_read", is_read);
}

void PackageDataUserCSReward::Describe(PacketFields& fields)
{
    PacketDataBase::Describe(fields);
    fields.Field("user_notice", user_notice);
}

void ResPacketUserCSReward::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("error_code", error_code);
    fields.Field("data", data);
}

void ResPacketLoadUserData::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("f_USER_DATA", f_USER_DATA);
}

// A snapshot: later changes to the player do not reach a packet already made. The
// PlayerDataManager instance must exist by now, since it is used without a null check.
ReqPacketSaveUserData::ReqPacketSaveUserData()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    user_data.gid = player.CurrentLevelNo;
    user_data.coin = player.Coin();
    user_data.all_clear_level = player.AllLevelCleared ? 1 : 0;
    // Always sent as 0, whatever the player's state, as is last_login_datetime below.
    user_data.first_play = 0;
    user_data.pay_count = player.PayCount;
    // Whole cents, cut toward zero; the sum is kept in dollars as a float, so 10.97 is a hair under and is nudged
    // back to 1097 before the cut.
    user_data.pay_total = static_cast<int>(static_cast<double>(player.PayTotalDollar) * 100. + 1e-3);
    user_data.step_package_index = player.StepPackageIndex;
    user_data.count_fail_streak = player.lastLevelStreakFailCount;
    // Both sides use at(), so `boosters` needs at least as many slots as BoosterCount; with fewer,
    // the constructor throws.
    for (std::size_t i = 0; i < player.BoosterCount.size(); ++i)
        user_data.boosters.at(i) = player.BoosterCount.at(i);
    user_data.last_daily_bonus = Utils::ConvertToTimestamp(player.lastRecvDailyBonusDateTime);
    // An empty dictionary leaves etc_1 at its initial value. Otherwise the dictionary travels as
    // JSON text inside a string member, so the receiver has to parse it a second time.
    if (!player.dicSyncToServerEtc.empty())
        user_data.etc_1 = nlohmann::json(player.dicSyncToServerEtc).dump();
    user_data.last_login_datetime = 0;
}

void ReqPacketSaveUserData::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("user_data", user_data);
}
