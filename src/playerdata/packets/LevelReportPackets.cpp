/*
 * Lists the wire fields of the reports on a level's start and end, and of the reply that carries
 * the play's key. The key arrives inside the reply's payload and goes out again as game_key in the
 * end report.
 */
#include "playerdata/packets/LevelReportPackets.h"

void ReqPacketLevelStart::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("gid", gid);
    fields.Field("episode", episode);
    fields.Field("event_episode", event_episode);
    fields.Field("used_move", used_move);
    // Left out of the form while it has no value.
    fields.Field("free_booster_list", free_booster_list);
    fields.Field("abtest_type", abtest_type);
}

void ReqPacketLevelClear::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("gid", gid);
    fields.Field("episode", episode);
    fields.Field("event_episode", event_episode);
    fields.Field("game_key", game_key);
    fields.Field("is_clear", is_clear);
    fields.Field("is_pay", is_pay);
    fields.Field("ingame_booster_list", ingame_booster_list);
    fields.Field("left_move_count", left_move_count);
}

void PackageDataLevelClearRateLog::Describe(PacketFields& fields)
{
    PacketDataBase::Describe(fields);
    fields.Field("game_key", game_key);
}

// The reply's own error_code is a number, while the payload under "data" has a separate one in
// text. A reply without a payload leaves data empty, so test it before reading game_key.
void ResPacketLevelClearRateLog::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("error_code", error_code);
    fields.Field("data", data);
}
