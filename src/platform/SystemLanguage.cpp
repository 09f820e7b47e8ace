/*
 * Turns locale codes and sheet columns into SystemLanguage values, and those values back into
 * names and columns. One table, kLanguages, serves both directions, so a new language needs a row
 * there. Parsing gives nothing for an unlisted code, while EntryOf falls back to an Unknown row
 * whose column is "en".
 */
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using enum SystemLanguage;

struct Entry {
    SystemLanguage language;
    std::string_view name;
    std::string_view locale;
    std::string_view column;
};

// English leads, because other rows share its column.
constexpr Entry kLanguages[] = {
    {English, "English", "en", "en"},
    {Arabic, "Arabic", "ar", "ar"},
    {Chinese, "Chinese", "zh", "en"},
    {ChineseSimplified, "ChineseSimplified", "zh_hans", "cn"},
    {ChineseTraditional, "ChineseTraditional", "zh_hant", "tw"},
    {Dutch, "Dutch", "nl", "nl"},
    {Finnish, "Finnish", "fi", "fi"},
    {French, "French", "fr", "fr"},
    {German, "German", "de", "de"},
    {Indonesian, "Indonesian", "id", "id"},
    {Italian, "Italian", "it", "it"},
    {Japanese, "Japanese", "ja", "jp"},
    {Korean, "Korean", "ko", "kr"},
    {Polish, "Polish", "pl", "pl"},
    {Portuguese, "Portuguese", "pt", "pt"},
    {Russian, "Russian", "ru", "ru"},
    {Spanish, "Spanish", "es", "es"},
    {Thai, "Thai", "th", "th"},
    {Turkish, "Turkish", "tr", "tr"},
    {Ukrainian, "Ukrainian", "uk", "uk"},
    {Vietnamese, "Vietnamese", "vi", "vi"},
};

const Entry& EntryOf(SystemLanguage language)
{
    static constexpr Entry kUnknown{Unknown, "Unknown", "", "en"};
    const Entry* found = std::ranges::find(kLanguages, language, &Entry::language);
    return found == std::end(kLanguages) ? kUnknown : *found;
}

} // namespace

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view code)
{
    // Cuts off the encoding or modifier: "pt_BR.UTF-8" becomes "pt_BR", then "pt_br" below, and
    // finally matches "pt".
    std::string locale{code.substr(0, code.find_first_of(".@"))};
    for (char& c : locale)
        c = c == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Chinese is settled by script or region before the table, where cutting at the underscore
    // would leave the generic "zh". "zh_hk" gives Traditional and "zh_cn" Simplified; a bare "zh"
    // goes on to the table and gives Chinese.
    if (locale.starts_with("zh_")) {
        const bool isTraditional =
            locale.starts_with("zh_hant") || locale == "zh_tw" || locale == "zh_hk" || locale == "zh_mo";
        return isTraditional ? ChineseTraditional : ChineseSimplified;
    }
    const std::string language = locale.substr(0, locale.find('_'));
    // The column is compared with the whole code, so "kr" finds Korean. The first match wins,
    // which is why "en" gives English and not Chinese.
    for (const Entry& entry : kLanguages)
        if (entry.locale == language || entry.column == locale)
            return entry.language;
    return std::nullopt;
}

std::string_view SystemLanguageName(SystemLanguage language)
{
    return EntryOf(language).name;
}

std::string_view SystemLanguageColumn(SystemLanguage language)
{
    return EntryOf(language).column;
}
