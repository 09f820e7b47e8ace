/*
 * Reads and writes level and board records as JSON through one field list per record type. The
 * Visit functions hand each key and field to a visitor: to_json passes one that assigns to the
 * JSON, from_json one that calls the ReadField overload for the field's type. A field absent from
 * its list is neither written nor read.
 */
#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"
#include "leveldata/records/RecordText.h"

#include <nlohmann/json.hpp>

namespace {

// record is const when writing and mutable when reading, so one template serves both.
void VisitLevelFields(auto& record, auto visit)
{
    visit("ab_test", record.ab_test);
    visit("abtest_type", record.abtest_type);
    visit("arrival_time", record.arrival_time);
    visit("collect_data", record.collect_data);
    visit("game_mode", record.game_mode);
    visit("gid", record.gid);
    visit("map_count", record.map_count);
    visit("map_mode", record.map_mode);
    visit("move_count", record.move_count);
    visit("res_level", record.res_level);
    visit("res_star", record.res_star);
    visit("star_point_1", record.star_point_1);
    visit("star_point_2", record.star_point_2);
    visit("star_point_3", record.star_point_3);
}

void VisitMapFields(auto& record, auto visit)
{
    visit("board_data", record.board_data);
    visit("drop", record.drop);
    visit("drop_block_prob", record.drop_block_prob);
    visit("gid", record.gid);
    visit("map_param", record.map_param);
    visit("mid", record.mid);
    visit("moving", record.moving);
    visit("road", record.road);
    visit("rotation", record.rotation);
}

void ReadField(const nlohmann::json& json, const char* key, std::string& field)
{
    // find gives end() for a value that is not an object, so such JSON leaves the record
    // unchanged.
    if (const auto found = json.find(key); found != json.end() && found->is_string())
        field = found->get<std::string>();
}

// Takes 12 and "12" alike. A fraction, a bool or null leaves the field alone, while a string such
// as "abc" sets it to 0.
void ReadField(const nlohmann::json& json, const char* key, int& field)
{
    const auto found = json.find(key);
    if (found == json.end())
        return;
    // Through its text, so that a number too large for the field reads as 0 like any other that does not parse.
    if (found->is_number_integer())
        field = RecordText::Number(found->dump());
    else if (found->is_string())
        field = RecordText::Number(found->get<std::string>());
}

} // namespace

// The library finds these functions by argument-dependent lookup, so they have to stay in the
// namespace of the records.
void to_json(nlohmann::json& json, const PacketGameLevelData& record)
{
    VisitLevelFields(record, [&](const char* key, const auto& field) { json[key] = field; });
}

void from_json(const nlohmann::json& json, PacketGameLevelData& record)
{
    VisitLevelFields(record, [&](const char* key, auto& field) { ReadField(json, key, field); });
}

void to_json(nlohmann::json& json, const PacketGameMapData& record)
{
    VisitMapFields(record, [&](const char* key, const auto& field) { json[key] = field; });
}

void from_json(const nlohmann::json& json, PacketGameMapData& record)
{
    VisitMapFields(record, [&](const char* key, auto& field) { ReadField(json, key, field); });
}
