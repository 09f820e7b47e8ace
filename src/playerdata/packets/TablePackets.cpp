/*
 * Names the members of the table version check and the table load for PacketJson. Derived records
 * pass the same visitor to their base first, so inherited and own members share one JSON object.
 * The version reply also converts through nlohmann's own hooks, which lead back to PacketJson.
 */
#include "playerdata/packets/TablePackets.h"

#include "playerdata/packets/PacketJson.h"

#include <nlohmann/json.hpp>

void ReqPacketCheckTableVersion::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("data", data);
}

void PacketDataTableVersion::Describe(PacketFields& fields)
{
    fields.Field("seq", seq);
    fields.Field("table_name", table_name);
    fields.Field("table_version", table_version);
}

void PacketDataSpecDataVersion::Describe(PacketFields& fields)
{
    PacketDataBase::Describe(fields);
    fields.Field("spec_data_version", spec_data_version);
}

void ResPacketCheckTableVersion::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("data", data);
}

void ReqPacketLoadGameTable::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("data", data);
}

// GameDataLoadManager looks tables up under these same names, so a renamed member has to change
// there too.
void PacketDataSpecDataList::Describe(PacketFields& fields)
{
    PacketDataBase::Describe(fields);
    fields.Field("game", game);
    fields.Field("game_map", game_map);
    fields.Field("option", option);
    fields.Field("episode", episode);
    fields.Field("dialog", dialog);
    fields.Field("event_episode", event_episode);
    fields.Field("game_b", game_b);
    fields.Field("game_map_b", game_map_b);
}

void ResPacketLoadGameTable::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("data", data);
}

void to_json(nlohmann::json& json, const ResPacketCheckTableVersion& record)
{
    json = PacketJson::ToJson(record);
}

void from_json(const nlohmann::json& json, ResPacketCheckTableVersion& record)
{
    // Lenient, with the verdict dropped: a damaged member costs only itself, not the whole version
    // list.
    PacketJson::FromJson(json, record, false);
}
