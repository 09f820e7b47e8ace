/*
 * Fills the members common to requests and lists the common fields that derived records put before
 * their own.
 */
#include "playerdata/packets/PacketBase.h"

#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetSeams.h"
#include "playerdata/packets/NetCommonData.h"
#include "shell/GlobalSetting.h"

// The token is read once, here: a request built before sign-in keeps its empty token even if it is
// sent later. The version number travels as text.
ReqPacketBase::ReqPacketBase()
    : platform(NetCommonData::GetStoreMarket()),
      device_id(PlayerDataManager::GetDeviceID()),
      user_version(std::to_string(GlobalSetting::ConfigData.AppVersionNumber)),
      access_token(NetSeams::Instance().socialAccessToken())
{}

void ReqPacketBase::Describe(PacketFields& fields)
{
    fields.Field("platform", platform);
    fields.Field("device_id", device_id);
    fields.Field("user_version", user_version);
    fields.Field("access_token", access_token);
    fields.Field("zip", zip);
}

void ResPacketBase::Describe(PacketFields& fields)
{
    fields.Field("crypt_fail", crypt_fail);
    fields.Field("network_result", network_result);
    fields.Field("order", order);
}

void PacketDataBase::Describe(PacketFields& fields)
{
    fields.Field("error_code", error_code);
}
