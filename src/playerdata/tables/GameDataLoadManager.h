#pragma once

#include "playerdata/packets/TablePackets.h"
#include "shell/MonoSingleton.h"

#include <optional>

// Keeps the server tables current. It asks the server for the version of every table, fetches in one load only those
// that are newer than their cached copies (or have none), applies them and records their versions. The title scene
// starts a check once a run and the lobby again on another day; both poll IsDone. It lives for the whole run.
class GameDataLoadManager final : public MonoSingleton<GameDataLoadManager> {
public:
    static void Describe(Fields<GameDataLoadManager>& f);

    // True once the last check has ended: nothing to fetch, no usable version reply, or the tables applied.
    static inline bool IsDone = false;

    void StartLoadData();
    void NetworkCheckTableVersion();
    // Null when the request failed.
    void WaitNetworkCheckTableVersion(const ResPacketCheckTableVersion* res);
    void WaitNetworkLoadSpecCommonTable(const ResPacketLoadGameTable* res);
    // The lobby's re-check, which tells the player when new episodes arrived.
    void RefreshCheckData();

    // Fetches every table that the server lists, whatever its version.
    bool allTableReload = false;
    // The server's version list, kept from the version reply until the tables arrive.
    std::optional<ResPacketCheckTableVersion> tableVersionData;

private:
    Routine RefreshCheckDataRoutine();
};
