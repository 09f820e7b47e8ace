#pragma once

#include "playerdata/packets/PacketJson.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

class PacketBase;

// The rows of one table as the cache files hold them: a JSON array of objects. Reading is lenient, as for any cache:
// a member of another type keeps its default, and what is not an object is skipped.
namespace TableJson {

template <class Row>
std::vector<Row> ReadRows(std::string_view text)
{
    std::vector<Row> rows;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array())
        return rows;
    for (const nlohmann::json& item : parsed) {
        if (!item.is_object())
            continue;
        Row& row = rows.emplace_back();
        if constexpr (std::derived_from<Row, PacketBase>)
            PacketJson::FromJson(item, row, false);
        else
            row = item.get<Row>();
    }
    return rows;
}

template <class Row>
std::string WriteRows(const std::vector<Row>& rows)
{
    nlohmann::json list = nlohmann::json::array();
    for (const Row& row : rows) {
        if constexpr (std::derived_from<Row, PacketBase>)
            list.push_back(PacketJson::ToJson(row));
        else
            list.push_back(row);
    }
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace TableJson
