/*
 * Loads the two balancing sheets from built-in resources: the text is read, deciphered with the
 * shipped key, parsed, and copied member by member into rows. Both sheets share LoadSheet, and the
 * row type of dataArray picks the matching ReadRow. A failure on the way gives an empty sheet, not
 * an error.
 */
#include "playerdata/tables/DynamicBalance.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "playerdata/tables/DataEncryption.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace {

// A missing member or one of another type leaves the field at its default; the text overload does
// the same.
void Read(const nlohmann::json& object, const char* key, int& field)
{
    if (const auto found = object.find(key); found != object.end() && found->is_number_integer())
        field = found->get<int>();
}

void Read(const nlohmann::json& object, const char* key, std::string& field)
{
    if (const auto found = object.find(key); found != object.end() && found->is_string())
        field = found->get<std::string>();
}

void Read(const nlohmann::json& object, const char* key, std::vector<int>& field)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array())
        return;
    // An entry that is no integer becomes 0 so that later ones keep their index: [1, "x", 3] gives
    // 1, 0, 3. Entries are appended, so the field must start empty.
    for (const nlohmann::json& item : *found)
        field.push_back(item.is_number_integer() ? item.get<int>() : 0);
}

void ReadRow(const nlohmann::json& object, DynamicBalance_SucData& row)
{
    Read(object, "step", row.step);
    // The order matters, as the name is built from the index: entry 0 is suc_1 and entry 9 is
    // suc_10.
    int* const columns[] = {&row.suc_1, &row.suc_2, &row.suc_3, &row.suc_4, &row.suc_5,
                            &row.suc_6, &row.suc_7, &row.suc_8, &row.suc_9, &row.suc_10};
    for (std::size_t i = 0; i < std::size(columns); ++i)
        Read(object, ("suc_" + std::to_string(i + 1)).c_str(), *columns[i]);
    Read(object, "array", row.array);
}

void ReadRow(const nlohmann::json& object, DynamicBalance_TryData& row)
{
    Read(object, "step", row.step);
    // These names count from 0, so the index is used as it is and there are eleven columns.
    int* const columns[] = {&row.try_0, &row.try_1, &row.try_2, &row.try_3, &row.try_4, &row.try_5,
                            &row.try_6, &row.try_7, &row.try_8, &row.try_9, &row.try_10};
    for (std::size_t i = 0; i < std::size(columns); ++i)
        Read(object, ("try_" + std::to_string(i)).c_str(), *columns[i]);
    Read(object, "array", row.array);
}

template <class Sheet>
Sheet LoadSheet(std::string_view resource)
{
    Sheet sheet;
    const std::optional<std::string> enciphered = Resources::ReadText(resource);
    const std::optional<std::string> text =
        enciphered ? velmora::DataEncryption::DecryptShippedString(*enciphered) : std::nullopt;
    // Without text this is a null value, and broken text gives a discarded one; neither is an
    // object, so one check below covers both.
    const nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json{};
    if (!parsed.is_object()) {
        // A missing resource passes silently; only one that is there but cannot be deciphered or
        // parsed is logged.
        if (enciphered)
            Log::Warning(fmt::format("The table {} that ships with the game cannot be read", resource));
        return sheet;
    }
    Read(parsed, "SheetName", sheet.SheetName);
    Read(parsed, "WorksheetName", sheet.WorksheetName);
    if (const auto rows = parsed.find("dataArray"); rows != parsed.end() && rows->is_array()) {
        // A row's place in dataArray decides which levels it serves, so the order of the sheet is
        // kept.
        for (const nlohmann::json& row : *rows) {
            if (row.is_object())
                ReadRow(row, sheet.dataArray.emplace_back());
        }
    }
    return sheet;
}

} // namespace

DynamicBalance_Suc DynamicBalance_Suc::Load(std::string_view resource)
{
    return LoadSheet<DynamicBalance_Suc>(resource);
}

DynamicBalance_Try DynamicBalance_Try::Load(std::string_view resource)
{
    return LoadSheet<DynamicBalance_Try>(resource);
}
