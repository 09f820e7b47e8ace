#pragma once

#include <optional>
#include <string_view>

// The languages that the game tells apart. Chinese is the generic one, of no known script.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// Reads a locale ("pt_BR.UTF-8", "zh-Hant") or a column of the language sheets ("kr", "jp", "cn", "tw").
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view code);
// The enumerator's name, such as "ChineseSimplified".
std::string_view SystemLanguageName(SystemLanguage language);
// The language's column in the language sheets; "en" for those that have none.
std::string_view SystemLanguageColumn(SystemLanguage language);
