/*
 * Fills a map from an XML table, keeping one language's text for each index, and copies entries
 * out on lookup. Loading again adds to the rows already held.
 */
#include "shell/localization/StringDataTable.h"

#include "shell/Utils.h"

#include <pugixml.hpp>

#include <array>

bool StringDataTable::Load(const std::string& strFileName, LanguageCode lang)
{
    return LoadXML(Utils::GetResourcesStringFile(strFileName), lang);
}

bool StringDataTable::LoadXML(std::string_view text, LanguageCode lang)
{
    // The order must match LanguageCode, whose value is the position here: fr is 5 and picks "fr".
    constexpr std::array kElements{"en", "kr", "jp", "ch", "de", "fr", "ru"};
    pugi::xml_document document;
    if (text.empty() || !document.load_buffer(text.data(), text.size()))
        return false;
    // A well-formed document without a table adds no rows and still counts as loaded.
    for (const pugi::xml_node row : document.select_node("//table").node().children("StrIndex")) {
        const StringData data{row.child_value(kElements.at(static_cast<std::size_t>(lang))), row.child_value("Index")};
        m_Table.try_emplace(data.m_strIndex, data);
    }
    return true;
}

bool StringDataTable::LookupData(std::string_view strIndex, StringData& rData) const
{
    const auto found = m_Table.find(strIndex);
    if (found == m_Table.end())
        return false;
    // Written only on a hit; after a miss the caller's data is as it was.
    rData = found->second;
    return true;
}
