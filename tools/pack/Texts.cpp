/*
 * Turns the JSON texts under texts/ into two language sheets, one for the common folder and one
 * for the product folder. ReadRow completes and checks a whole row before it joins its sheet, and
 * the sheet is written after its files have been read. Keys are defined on the pack along the way;
 * PackTrees looks them up there, so it relies on this step having run before it.
 */
#include "pack/Step.h"
#include "pack/Steps.h"
#include "pack/TextChecks.h"
#include "shell/localization/LanguageSheet.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

LanguageRow ReadRow(const Pack::Path& file, const std::string& key, const nlohmann::ordered_json& entry)
{
    LanguageRow row{.Key = key};
    // A bare string counts as the English cell, so "Play" is read like an object whose one member
    // is "en".
    const auto cells = entry.is_object() ? entry : nlohmann::ordered_json::object({{"en", entry}});
    for (const auto& [language, text] : cells.items()) {
        const auto* column = std::ranges::find(LanguageRow::kColumns, language, &LanguageRow::Column::name);
        if (column == LanguageRow::kColumns.end())
            throw PackError{file, key, fmt::format("unknown language \"{}\"", language)};
        if (!text.is_string())
            throw PackError{file, key, "expected a text"};
        row.*column->text = text.get<std::string>();
    }
    if (row.En.empty())
        throw PackError{file, key, "has no English text"};

    // The game takes its language's cell as it stands, so an untranslated one is filled here.
    for (const auto& [language, text] : LanguageRow::kColumns) {
        // English passes through here too; compared with itself, it can fail only on its
        // characters.
        if ((row.*text).empty())
            row.*text = row.En;
        else
            CheckTranslation(file, key, language, row.*text, row.En);
    }
    return row;
}

void PackSheet(Pack& pack, const std::string& folder, const std::string& name)
{
    LanguageSheet sheet{name, folder};
    std::map<std::string, Pack::Path> origins;
    for (const Pack::Path& file : pack.List("texts/" + folder, ".json"))
        pack.ForEachEntry(file, [&](const std::string& key, const nlohmann::ordered_json& entry) {
            if (const auto [first, isNew] = origins.emplace(key, file); !isNew)
                throw PackError{file, key, "is also in " + first->second.string()};
            // Defined before the row is read, so a key with a faulty cell still counts as known.
            pack.Define(NameKind::Text, key);
            sheet.dataArray.push_back(ReadRow(file, key, entry));
        });
    pack.Write("resources/Table/" + name, sheet.ToJson());
}

} // namespace

void PackTexts(Pack& pack)
{
    PackSheet(pack, "common", "LangCommon");
    PackSheet(pack, "product", "LangVelvetine");
}
