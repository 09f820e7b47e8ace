#pragma once

#include "engine/scene/Component.h"
#include "playerdata/net/WebCommand.h"
#include "playerdata/packets/EditorPackets.h"
#include "playerdata/packets/LevelReportPackets.h"
#include "playerdata/packets/TablePackets.h"
#include "playerdata/packets/UserPackets.h"

#include <optional>
#include <string>

// One static sender for each exchange with a server. A sender builds its request, sends it, and hands the reply (or
// null) to the callback it was given. Offline, nothing is sent and nothing is called. Every caller acts only on a
// reply whose error_code is 0.
class NetRequestBase {};

class NetRequestUserRegister final : public NetRequestBase {
public:
    static void Request(NetReqCompleteHandler<ResPacketUserRegister> callback);
};

class NetRequestMobileVersion final : public NetRequestBase {
public:
    static void Request(NetReqCompleteHandler<ResPacketMobileVersion> callback);
};

class NetRequestLoadGameTable final : public NetRequestBase {
public:
    static void RequestCheckTableVersion(NetReqCompleteHandler<ResPacketCheckTableVersion> callback);
    // tableInfoListValue: the names of the wanted tables, joined by ",".
    static void Request(NetReqCompleteHandler<ResPacketLoadGameTable> callback, std::string tableInfoListValue);
};

class NetRequestLevelClearRateLog final : public NetRequestBase {
public:
    static void RequestLevelStart(int gid, std::optional<std::string> freeBooster,
                                  NetReqCompleteHandler<ResPacketLevelClearRateLog> callback);
    static void RequestLevelClear(int gid, int used_move, int gamekey, bool isClear, bool isPay,
                                  std::optional<std::string> ingaBooster, int leftMove);
};

class NetRequestResume final : public NetRequestBase {
public:
    static void Request();
};

class NetRequestUserCSReward final : public NetRequestBase {
public:
    static void Request(NetReqCompleteHandler<ResPacketUserCSReward> callback);
    // Confirms that the notice's reward was granted.
    static void RequestRewarded(int nid);
};

class NetRequestLoadUserData final : public NetRequestBase {
public:
    static void Request(NetReqCompleteHandler<ResPacketLoadUserData> callback);
};

class NetRequestSaveUserData final : public NetRequestBase {
public:
    static void Request(NetReqCompleteHandler<ResPacketBase> callback);
};

// The level editor's server.

class NetRequestLoadGameData final : public NetRequestBase {
public:
    static void Request(bool isTypeA, NetReqCompleteHandler<ResPacketLoadGameData> callback);
    static void Request(bool isTypeA, int reloadGid, NetReqCompleteHandler<ResPacketLoadGameData> callback);
};

class NetRequestLoadMapData final : public NetRequestBase {
public:
    static void Request(bool isTypeA, NetReqCompleteHandler<ResPacketLoadMapData> callback);
    static void Request(bool isTypeA, int reloadGid, NetReqCompleteHandler<ResPacketLoadMapData> callback);
};

class NetRequestSaveGameData final : public NetRequestBase {
public:
    static void Request(ReqPacketSaveGameData req, NetReqCompleteHandler<ResPacketSaveGameData> callback);
};

class NetRequestSaveMapData final : public NetRequestBase {
public:
    static void Request(ReqPacketSaveMapData req, NetReqCompleteHandler<ResPacketSaveMapData> callback);
    static void RequestClearAllMap(ReqPacketClearAllMapData req, NetReqCompleteHandler<ResPacketSaveMapData> callback);
};

// A placeholder that scenes may hold; it does nothing.
class NetRequestDialogData final : public Component {};
