#pragma once

#include <optional>
#include <string>
#include <string_view>

// Conversions between the game's UTF-8 and the UTF-16 of some file formats. Malformed text gives nothing.
class Utf8 final {
public:
    static std::optional<std::u16string> ToUtf16(std::string_view text);
    static std::optional<std::string> FromUtf16(std::u16string_view text);
    static bool IsValid(std::string_view text) { return ToUtf16(text).has_value(); }
};
