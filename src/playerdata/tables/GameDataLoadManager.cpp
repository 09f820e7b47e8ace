/*
 * Brings the cached game tables up to date with the server. The version check's reply is compared
 * with the local version list, the outdated tables are requested in one load, and their versions
 * are saved after the tables are handed to ServerDataTable. Both steps end in callbacks, and
 * IsDone tells a waiting routine that the chain is over, whether it succeeded or not. A refresh
 * runs the same chain and may then open a new episode.
 */
#include "playerdata/tables/GameDataLoadManager.h"

#include "engine/scene/Fields.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/net/NetSeams.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "playerdata/tables/TableSeams.h"
#include "shell/GlobalSetting.h"

#include <algorithm>

REGISTER_COMPONENT(GameDataLoadManager);

namespace {

// The table of a load under its name in the version list; null for a name that no load carries.
const void* TableOf(const PacketDataSpecDataList& tables, std::string_view name)
{
    // An empty table gives null, just like an unknown name, so it counts as not delivered. Merge
    // only tests the pointer and never reads through it.
    const std::pair<std::string_view, const void*> members[] = {
        {"option", tables.option.empty() ? nullptr : &tables.option},
        {"game", tables.game.empty() ? nullptr : &tables.game},
        {"game_map", tables.game_map.empty() ? nullptr : &tables.game_map},
        {"episode", tables.episode.empty() ? nullptr : &tables.episode},
        {"event_episode", tables.event_episode.empty() ? nullptr : &tables.event_episode},
        {"dialog", tables.dialog.empty() ? nullptr : &tables.dialog},
        {"game_b", tables.game_b.empty() ? nullptr : &tables.game_b},
        {"game_map_b", tables.game_map_b.empty() ? nullptr : &tables.game_map_b},
    };
    const auto* found = std::ranges::find(members, name, &std::pair<std::string_view, const void*>::first);
    return found == std::end(members) ? nullptr : found->second;
}

const PacketDataTableVersion* FindVersion(const std::vector<PacketDataTableVersion>& rows, std::string_view name)
{
    const auto found = std::ranges::find(rows, name, &PacketDataTableVersion::table_name);
    return found == rows.end() ? nullptr : &*found;
}

// Current means listed locally, at least as new as the server's, and present as a file. With local
// version 7 and server version 7 the table is skipped; server version 8 or a missing file has it
// loaded again.
bool IsCurrent(const PacketDataTableVersion& server, const std::vector<PacketDataTableVersion>& local)
{
    const PacketDataTableVersion* cached = FindVersion(local, server.table_name);
    return cached && cached->table_version >= server.table_version &&
           LocalDataManager::ExistLocalTableFile(server.table_name);
}

// The local record with the server's versions of the tables that the load brought. A table that the load left out
// keeps its old version, so that the next check asks for it again.
ResPacketCheckTableVersion Merge(ResPacketCheckTableVersion local, const ResPacketCheckTableVersion& server,
                                 const PacketDataSpecDataList& tables)
{
    // A first run has no local record, so an empty one is made to receive the rows. The server's
    // `data` is used unchecked and must be present, which the caller makes sure of.
    std::vector<PacketDataTableVersion>& rows =
        local.data ? local.data->spec_data_version : local.data.emplace().spec_data_version;
    // If the server lists game 5 and dialog 3 but the load brought only game, game is stored as 5
    // and dialog keeps its old row.
    for (const PacketDataTableVersion& row : server.data->spec_data_version) {
        if (!TableOf(tables, row.table_name))
            continue;
        const auto found = std::ranges::find(rows, row.table_name, &PacketDataTableVersion::table_name);
        if (found == rows.end())
            rows.push_back(row);
        else
            *found = row;
    }
    return local;
}

} // namespace

void GameDataLoadManager::Describe(Fields<GameDataLoadManager>& f)
{
    f.Field("allTableReload", &GameDataLoadManager::allTableReload);
}

void GameDataLoadManager::StartLoadData()
{
    NetworkCheckTableVersion();
}

void GameDataLoadManager::NetworkCheckTableVersion()
{
    NetRequestLoadGameTable::RequestCheckTableVersion(
        {this, [this](const ResPacketCheckTableVersion* res) { WaitNetworkCheckTableVersion(res); }});
}

void GameDataLoadManager::WaitNetworkCheckTableVersion(const ResPacketCheckTableVersion* res)
{
    // Without a saved list this is an empty record, so every table that the server lists is
    // wanted.
    const ResPacketCheckTableVersion local = LocalDataManager::GetTableVersion().value_or(ResPacketCheckTableVersion{});
    // Stored before the reply is looked at, so a failed check records it too.
    Preferences::Plain().SetInt("LastVer", GlobalSetting::ConfigData.AppVersionNumber);
    if (!res || !res->data) {
        IsDone = true;
        return;
    }

    static const std::vector<PacketDataTableVersion> kNoVersions;
    const std::vector<PacketDataTableVersion>& localRows = local.data ? local.data->spec_data_version : kNoVersions;
    std::string wanted;
    for (const PacketDataTableVersion& row : res->data->spec_data_version) {
        if (!allTableReload && IsCurrent(row, localRows))
            continue;
        // Puts the comma only between names, giving for example "game,dialog".
        if (!wanted.empty())
            wanted += ',';
        wanted += row.table_name;
    }
    if (wanted.empty()) {
        IsDone = true;
        return;
    }
    // Kept before the request goes out, because the handler of the load needs these versions to
    // merge them.
    tableVersionData = *res;
    NetRequestLoadGameTable::Request(
        {this, [this](const ResPacketLoadGameTable* res) { WaitNetworkLoadSpecCommonTable(res); }}, std::move(wanted));
}

void GameDataLoadManager::WaitNetworkLoadSpecCommonTable(const ResPacketLoadGameTable* res)
{
    // The tables go first and their versions after, and only for what arrived: a failed load must not make stale
    // tables count as current.
    ServerDataTable::Instance()->SetTable(res);
    if (res && res->data && tableVersionData && tableVersionData->data) {
        LocalDataManager::SaveTableVersion(Merge(
            LocalDataManager::GetTableVersion().value_or(ResPacketCheckTableVersion{}), *tableVersionData, *res->data));
    }
    // Dropped after a failed load as well, so that a later load cannot be paired with an old
    // version list.
    tableVersionData.reset();

    PlayerDataManager* player = PlayerDataManager::Instance();
    // Checked after SetTable, against the level limit as it stands then. A player who had cleared
    // everything at level 100 moves to 101 if the limit is now 120; with the limit still at 100
    // nothing changes.
    if (player->AllLevelCleared && player->CurrentLevelNo < ServerDataTable::MAX_LEVEL) {
        player->AllLevelCleared = false;
        ++player->CurrentLevelNo;
        player->SaveCurrentLevel();
    }
    // Set last, since the refresh routine goes on once it sees this and then reads the player's
    // state.
    IsDone = true;
}

void GameDataLoadManager::RefreshCheckData()
{
    StartRoutine(RefreshCheckDataRoutine());
}

Routine GameDataLoadManager::RefreshCheckDataRoutine()
{
    // Must come before the load starts: a true left from an earlier load would end the wait at
    // once, and clearing it later could wipe out an answer that had already come.
    IsDone = false;
    StartLoadData();
    while (!IsDone)
        co_await NextFrame{};

    PlayerDataManager* player = PlayerDataManager::Instance();
    // Checked after the wait, as the scene may have changed meanwhile. Outside the lobby the flag
    // stays set, so a later refresh can still open the episode.
    if (!TableSeams::Instance().isLobbyScene() || !player->AllClearedEpisode ||
        player->CurrentEpisodeNo.Value() >= ServerDataTable::MAX_EPISODE)
        co_return;
    // The player had finished every episode; the first new one opens now.
    player->AllClearedEpisode = false;
    // Opens a single episode however many were added: from 10 with a limit of 13, the player goes
    // to 11.
    player->CurrentEpisodeNo += 1;
    player->SaveCurrentEpisodeNo();
    NetSeams::Instance().showNewEpisodes("News", "New episodes have been updated.");
}
