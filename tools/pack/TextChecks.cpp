#include "pack/TextChecks.h"

#include "engine/render/text/ShapedText.h"

#include <fmt/core.h>
#include <glib.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace {

// The parts such as "{0}" and "{EVENTNAME}" that the game fills in.
std::set<std::string_view> Placeholders(std::string_view text)
{
    std::set<std::string_view> found;
    for (auto open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1))
        if (const auto close = text.find('}', open); close != std::string_view::npos)
            found.insert(text.substr(open, close - open));
    return found;
}

// Where the game sets a column's text in the letter forms of its own language; the rest take the English forms.
std::string LetterFormsOf(std::string_view language)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kForms{
        {{"jp", "ja"}, {"kr", "ko"}, {"cn", "zh-CN"}, {"tw", "zh-TW"}}};
    const auto* found = std::ranges::find(kForms, language, &std::pair<std::string_view, std::string_view>::first);
    return std::string{found == kForms.end() ? "en" : found->second};
}

std::string Utf8(char32_t character)
{
    std::array<char, 6> bytes{};
    const int length = g_unichar_to_utf8(static_cast<gunichar>(character), bytes.data());
    return {bytes.data(), static_cast<std::size_t>(length)};
}

} // namespace

void CheckTranslation(const Pack::Path& file, std::string_view key, std::string_view language, std::string_view text,
                      std::string_view english)
{
    if (Placeholders(text) != Placeholders(english))
        throw PackError{file, key, fmt::format("\"{}\" has other placeholders than the English text", language)};

    // Set as a label sets it, which falls back on every font of the system for what the game's own fonts lack.
    const std::u32string missing = ShapedText{text, TextStyle{}, LetterFormsOf(language)}.MissingCharacters();
    if (missing.empty())
        return;
    std::string listed;
    for (const char32_t character : missing)
        listed += fmt::format("{}\"{}\" (U+{:04X})", listed.empty() ? "" : ", ", Utf8(character),
                              static_cast<std::uint32_t>(character));
    throw PackError{file, key, fmt::format("\"{}\" has {}, which no installed font can draw", language, listed)};
}
