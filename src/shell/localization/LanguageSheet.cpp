/*
 * Moves a table of keyed texts between a JSON resource and rows in memory. Reading, writing and
 * the lookup by column all walk the same list of column names and members, so the names in that
 * list are also the cell names in the JSON.
 */
#include "shell/localization/LanguageSheet.h"

#include "engine/resources/Resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

const std::array<LanguageRow::Column, 20> LanguageRow::kColumns{{
    {"en", &LanguageRow::En}, {"kr", &LanguageRow::Kr}, {"jp", &LanguageRow::Jp}, {"fr", &LanguageRow::Fr},
    {"it", &LanguageRow::It}, {"de", &LanguageRow::De}, {"es", &LanguageRow::Es}, {"ru", &LanguageRow::Ru},
    {"id", &LanguageRow::Id}, {"pt", &LanguageRow::Pt}, {"ar", &LanguageRow::Ar}, {"cn", &LanguageRow::Cn},
    {"tw", &LanguageRow::Tw}, {"th", &LanguageRow::Th}, {"fi", &LanguageRow::Fi}, {"nl", &LanguageRow::Nl},
    {"tr", &LanguageRow::Tr}, {"vi", &LanguageRow::Vi}, {"uk", &LanguageRow::Uk}, {"pl", &LanguageRow::Pl},
}};

const std::string& LanguageRow::In(std::string_view column) const
{
    for (const auto& [name, text] : kColumns)
        if (name == column)
            return this->*text;
    // Reached only for a column name outside the list. A listed column whose text is empty returns
    // that empty text, not the English one.
    return En;
}

LanguageSheet LanguageSheet::Load(std::string_view resource)
{
    const auto source = Resources::ReadText(resource);
    if (!source)
        throw std::runtime_error{fmt::format("the language sheet {} is missing", resource)};
    const auto json = nlohmann::json::parse(*source);
    LanguageSheet sheet{json.value("SheetName", ""), json.value("WorksheetName", "")};
    // A sheet without rows is valid and comes back with its names alone.
    if (!json.contains("dataArray"))
        return sheet;
    for (const nlohmann::json& cells : json["dataArray"]) {
        LanguageRow& row = sheet.dataArray.emplace_back();
        row.Key = cells.value("key", "");
        // A language that the row lacks becomes an empty text, while a cell that is present but
        // not a string throws.
        for (const auto& [name, text] : LanguageRow::kColumns)
            row.*text = cells.value(name, "");
    }
    return sheet;
}

std::string LanguageSheet::ToJson() const
{
    auto rows = nlohmann::json::array();
    for (const LanguageRow& row : dataArray) {
        nlohmann::json& cells = rows.emplace_back();
        cells["key"] = row.Key;
        // Empty texts are written too, so a written row has all the columns even if the one it was
        // read from did not.
        for (const auto& [name, text] : LanguageRow::kColumns)
            cells[name] = row.*text;
    }
    // Each element is a pair that begins with a string, which is what makes the library build an
    // object here and not an array.
    return nlohmann::json{{"SheetName", SheetName}, {"WorksheetName", WorksheetName}, {"dataArray", rows}}.dump();
}
