/*
 * Turns each call into a request packet, wraps it with its path and reply handler in a WebCommand,
 * and pushes that to the NetworkManager. Game requests go out as forms through SendForm, and
 * level-editor requests through SendToMapTool. Saving user data is the exception, as it builds a
 * plain command itself. Most packets are filled from the arguments alone, but the level reports
 * also read the player's current episode numbers.
 */
#include "playerdata/net/NetRequests.h"

#include "engine/scene/Fields.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"

REGISTER_COMPONENT(NetRequestDialogData);

namespace {

// RES_PACKET is deduced from the handler's type. A call without a handler must name it, as the
// senders using ResPacketBase do, because a default argument takes no part in deduction.
template <class RES_PACKET, class REQ>
void SendForm(std::string subUrl, REQ req, NetReqCompleteHandler<RES_PACKET> callback = {})
{
    NetworkManager::Instance()->PushWebCommand(
        WebCommand<RES_PACKET>::MakeForm(std::move(subUrl), std::move(req), std::move(callback)));
}

// Has no default handler, so each level-editor request has to pass one.
template <class RES_PACKET, class REQ>
void SendToMapTool(std::string subUrl, REQ req, NetReqCompleteHandler<RES_PACKET> callback)
{
    NetworkManager::Instance()->PushWebCommand(
        WebCommand<RES_PACKET>::MakeFormForMapTool(std::move(subUrl), std::move(req), std::move(callback)));
}

} // namespace

void NetRequestUserRegister::Request(NetReqCompleteHandler<ResPacketUserRegister> callback)
{
    SendForm("user/register_user", ReqPacketUserRegister{}, std::move(callback));
}

void NetRequestMobileVersion::Request(NetReqCompleteHandler<ResPacketMobileVersion> callback)
{
    SendForm("spec/get_mobile_version", ReqPacketMobileVersion{}, std::move(callback));
}

void NetRequestLoadGameTable::RequestCheckTableVersion(NetReqCompleteHandler<ResPacketCheckTableVersion> callback)
{
    SendForm("spec/get_spec_data_version", ReqPacketCheckTableVersion{}, std::move(callback));
}

void NetRequestLoadGameTable::Request(NetReqCompleteHandler<ResPacketLoadGameTable> callback,
                                      std::string tableInfoListValue)
{
    ReqPacketLoadGameTable req;
    req.data = std::move(tableInfoListValue);
    SendForm("spec/get_spec_data", std::move(req), std::move(callback));
}

void NetRequestLevelClearRateLog::RequestLevelStart(int gid, std::optional<std::string> freeBooster,
                                                    NetReqCompleteHandler<ResPacketLevelClearRateLog> callback)
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    ReqPacketLevelStart req;
    req.gid = gid;
    // The episode numbers are read at the moment of the call, not taken from the caller. Report a
    // level before changing them, or it is counted under the wrong episode.
    req.episode = player.CurrentEpisodeNo;
    req.event_episode = player.CurrentEventEpisodeNo;
    req.used_move = 0;
    req.free_booster_list = std::move(freeBooster);
    // The group follows the server table's flag as it is now: "b" when it is set, otherwise "a".
    req.abtest_type = ServerDataTable::Instance()->IsSpecialIlexColorAbled ? "b" : "a";
    SendForm("game/game_start", std::move(req), std::move(callback));
}

// The number of used moves is not sent; the server gets the moves left instead. No handler is
// passed either, so the caller learns nothing of the outcome.
void NetRequestLevelClearRateLog::RequestLevelClear(int gid, int /*used_move*/, int gamekey, bool isClear, bool isPay,
                                                    std::optional<std::string> ingaBooster, int leftMove)
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    ReqPacketLevelClear req;
    req.gid = gid;
    req.episode = player.CurrentEpisodeNo;
    req.event_episode = player.CurrentEventEpisodeNo;
    req.game_key = gamekey;
    // The flags travel as numbers: a level cleared without paying sends is_clear 1 and is_pay 0.
    req.is_clear = isClear ? 1 : 0;
    req.is_pay = isPay ? 1 : 0;
    req.ingame_booster_list = std::move(ingaBooster);
    req.left_move_count = leftMove;
    SendForm<ResPacketBase>("game/game_end", std::move(req));
}

void NetRequestResume::Request()
{
    SendForm<ResPacketBase>("game/resume", ReqPacketResume{});
}

void NetRequestUserCSReward::Request(NetReqCompleteHandler<ResPacketUserCSReward> callback)
{
    SendForm("user/get_user_notice", ReqPacketUserCSReward{}, std::move(callback));
}

void NetRequestUserCSReward::RequestRewarded(int nid)
{
    ReqPacketUserCSRewarded req;
    // The packet holds the id as text, so 42 is sent as "42".
    req.nid = std::to_string(nid);
    SendForm<ResPacketBase>("user/read_user_notice", std::move(req));
}

void NetRequestLoadUserData::Request(NetReqCompleteHandler<ResPacketLoadUserData> callback)
{
    SendForm("canvas/load", ReqPacketLoadUserData{}, std::move(callback));
}

void NetRequestSaveUserData::Request(NetReqCompleteHandler<ResPacketBase> callback)
{
    // Uses MakeCommand where the other senders make forms, so a change to SendForm does not reach
    // this request. The packet takes no values here.
    NetworkManager::Instance()->PushWebCommand(
        WebCommand<ResPacketBase>::MakeCommand("canvas/save", ReqPacketSaveUserData{}, std::move(callback)));
}

void NetRequestLoadGameData::Request(bool isTypeA, NetReqCompleteHandler<ResPacketLoadGameData> callback)
{
    SendToMapTool("load_game", ReqPacketLoadGameData{isTypeA}, std::move(callback));
}

// Shares path and reply type with the overload above; only the packet differs, by also carrying
// the level number. A call with true and 12 builds ReqPacketReloadGameData{true, 12}, so the order
// of the packet's fields matters.
void NetRequestLoadGameData::Request(bool isTypeA, int reloadGid, NetReqCompleteHandler<ResPacketLoadGameData> callback)
{
    SendToMapTool("load_game", ReqPacketReloadGameData{isTypeA, reloadGid}, std::move(callback));
}

void NetRequestLoadMapData::Request(bool isTypeA, NetReqCompleteHandler<ResPacketLoadMapData> callback)
{
    SendToMapTool("load_map", ReqPacketLoadMapData{isTypeA}, std::move(callback));
}

// As with the game data, the reload packet adds one number to the same path, and the reply is
// handled as the same type.
void NetRequestLoadMapData::Request(bool isTypeA, int reloadGid, NetReqCompleteHandler<ResPacketLoadMapData> callback)
{
    SendToMapTool("load_map", ReqPacketReloadMapData{isTypeA, reloadGid}, std::move(callback));
}

void NetRequestSaveGameData::Request(ReqPacketSaveGameData req, NetReqCompleteHandler<ResPacketSaveGameData> callback)
{
    SendToMapTool("save_game", std::move(req), std::move(callback));
}

void NetRequestSaveMapData::Request(ReqPacketSaveMapData req, NetReqCompleteHandler<ResPacketSaveMapData> callback)
{
    SendToMapTool("save_map", std::move(req), std::move(callback));
}

// Goes to the same path as an ordinary map save and gets the same reply type. The packet alone
// makes it a request to clear, so the two packet types must not be swapped.
void NetRequestSaveMapData::RequestClearAllMap(ReqPacketClearAllMapData req,
                                               NetReqCompleteHandler<ResPacketSaveMapData> callback)
{
    SendToMapTool("save_map", std::move(req), std::move(callback));
}
