/*
 * Gives each of the editor's requests and replies its wire form and fills the two save requests
 * from level data. A Describe names the base members first, then its own, and since the fields go
 * by reference the one list serves both writing and reading. A member left out of its Describe
 * never travels, and a changed name breaks the match with the server.
 */
#include "playerdata/packets/EditorPackets.h"

#include "leveldata/MapData.h"

void ReqPacketLoadGameData::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("abtest_type", abtest_type);
}

// Goes through the whole-set request, so the two differ on the wire only by gid: for level 12 of
// set "a" this adds gid 12 to abtest_type "a".
void ReqPacketReloadGameData::Describe(PacketFields& fields)
{
    ReqPacketLoadGameData::Describe(fields);
    fields.Field("gid", gid);
}

// The rows go to the overload for level records, not to the general list template, because a plain
// overload wins over a template when both fit.
void ResPacketLoadGameData::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("game", game);
}

void ReqPacketLoadMapData::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("abtest_type", abtest_type);
}

void ReqPacketReloadMapData::Describe(PacketFields& fields)
{
    ReqPacketLoadMapData::Describe(fields);
    fields.Field("gid", gid);
}

void ResPacketLoadMapData::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("map", map);
}

// The record does the conversion from level to columns, and this copies the results. The set stays
// "a" and type stays unset, so a caller that saves to the other set must change abtest_type
// afterwards.
ReqPacketSaveGameData::ReqPacketSaveGameData(const MapData& level)
{
    const PacketGameLevelData record{level};
    gid = record.gid;
    game_mode = record.game_mode;
    move_count = record.move_count;
    map_count = record.map_count;
    res_level = record.res_level;
    res_star = record.res_star;
    star_point_1 = record.star_point_1;
    star_point_2 = record.star_point_2;
    star_point_3 = record.star_point_3;
    collect_data = record.collect_data;
    map_mode = record.map_mode;
}

void ReqPacketSaveGameData::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("ab_test", ab_test);
    fields.Field("abtest_type", abtest_type);
    fields.Field("gid", gid);
    fields.Field("game_mode", game_mode);
    fields.Field("move_count", move_count);
    fields.Field("map_count", map_count);
    fields.Field("res_level", res_level);
    fields.Field("res_star", res_star);
    fields.Field("star_point_1", star_point_1);
    fields.Field("star_point_2", star_point_2);
    fields.Field("star_point_3", star_point_3);
    fields.Field("collect_data", collect_data);
    fields.Field("map_mode", map_mode);
    // Without a value this is null, and so no form field.
    fields.Field("type", type);
}

// The ids come straight from the arguments, so a mid of 0 is sent as 0. The other columns are the
// record's, built from the goal and the board.
ReqPacketSaveMapData::ReqPacketSaveMapData(int gid, int mid, GoalTarget goalTarget, const MapBoardData& boardData)
    : gid(gid), mid(mid)
{
    const PacketGameMapData record{gid, mid, goalTarget, boardData};
    road = record.road;
    drop_block_prob = record.drop_block_prob;
    moving = record.moving;
    rotation = record.rotation;
    board_data = record.board_data;
    map_param = record.map_param;
    drop = record.drop;
}

void ReqPacketSaveMapData::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("ab_test", ab_test);
    fields.Field("abtest_type", abtest_type);
    fields.Field("gid", gid);
    fields.Field("mid", mid);
    fields.Field("road", road);
    fields.Field("drop_block_prob", drop_block_prob);
    fields.Field("moving", moving);
    fields.Field("rotation", rotation);
    fields.Field("board_data", board_data);
    fields.Field("map_param", map_param);
    fields.Field("drop", drop);
}

// For level 12 as constructed, this sends del 1, gid 12 and mid 999999, with no abtest_type field
// until the caller sets one.
void ReqPacketClearAllMapData::Describe(PacketFields& fields)
{
    ReqPacketBase::Describe(fields);
    fields.Field("ab_test", ab_test);
    fields.Field("abtest_type", abtest_type);
    fields.Field("del", del);
    fields.Field("gid", gid);
    fields.Field("mid", mid);
}

// The id comes back as text, though the save request for a board sends its mid as a number.
void ResPacketSaveGameData::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("mid", mid);
}

void ResPacketSaveMapData::Describe(PacketFields& fields)
{
    ResPacketBase::Describe(fields);
    fields.Field("mid", mid);
}
