#pragma once

#include <string_view>

// What is filled into a text after it has been looked up.
enum class LocalizingConvertType { None, SeasonEvent };

constexpr std::string_view EnumNames(LocalizingConvertType)
{
    return "None SeasonEvent";
}
