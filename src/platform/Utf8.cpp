/*
 * Converts between UTF-8 and UTF-16 one code point at a time, giving up on the first malformed
 * sequence. TakeCodePoint decodes from UTF-8 and Append encodes to it, both relying on kSmallest;
 * the public functions handle surrogate pairs.
 */
#include "platform/Utf8.h"

#include <array>
#include <bit>

namespace {

constexpr char32_t kHighSurrogates = 0xd800;
constexpr char32_t kLowSurrogates = 0xdc00;
constexpr char32_t kSurrogatesEnd = 0xe000;
constexpr char32_t kLastCodePoint = 0x10ffff;
// The smallest code point that needs as many continuation bytes as the index says.
constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};

bool IsSurrogate(char32_t point)
{
    return point >= kHighSurrogates && point < kSurrogatesEnd;
}

// Needs non-empty text, and shortens it only on success.
std::optional<char32_t> TakeCodePoint(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const auto ones = static_cast<std::size_t>(std::countl_one(lead));
    // The count of leading ones is the sequence's length, with 0 for ASCII. A single one marks a
    // stray continuation byte, and a count beyond the text a truncated sequence.
    if (ones == 1 || ones > 4 || ones > text.size())
        return std::nullopt;
    const std::size_t continuations = ones == 0 ? 0 : ones - 1;
    char32_t point = lead & (0x7fU >> ones);
    for (const char next : text.substr(1, continuations)) {
        if ((next & 0xc0) != 0x80)
            return std::nullopt;
        point = point << 6 | (next & 0x3f);
    }
    // Refuses overlong forms: the bytes c0 80 decode to 0, below the 0x80 that two bytes require.
    if (point < kSmallest[continuations] || point > kLastCodePoint || IsSurrogate(point))
        return std::nullopt;
    text.remove_prefix(continuations + 1);
    return point;
}

void Append(std::string& text, char32_t point)
{
    constexpr std::array<char32_t, 4> kLeadBits{0, 0xc0, 0xe0, 0xf0};
    std::size_t continuations = 3;
    // Ends at index 0 at the latest, as its smallest value is 0. For 0x20ac it stops at 2, giving
    // e2 82 ac.
    while (point < kSmallest[continuations])
        --continuations;
    text += static_cast<char>(kLeadBits[continuations] | point >> (6 * continuations));
    while (continuations-- > 0)
        text += static_cast<char>(0x80 | (point >> (6 * continuations) & 0x3f));
}

} // namespace

std::optional<std::u16string> Utf8::ToUtf16(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    while (!text.empty()) {
        const std::optional<char32_t> point = TakeCodePoint(text);
        if (!point)
            return std::nullopt;
        if (*point < kSmallest[3]) {
            units += static_cast<char16_t>(*point);
        } else {
            // 0x1f600 becomes d83d de00. The low half needs no subtraction, since 0x10000 leaves
            // the bottom ten bits alone.
            units += static_cast<char16_t>(kHighSurrogates + ((*point - kSmallest[3]) >> 10));
            units += static_cast<char16_t>(kLowSurrogates + (*point & 0x3ff));
        }
    }
    return units;
}

std::optional<std::string> Utf8::FromUtf16(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        if (IsSurrogate(point)) {
            // A high surrogate at the end of the text pairs with 0, which the next check refuses.
            const char32_t low = ++i < text.size() ? text[i] : 0;
            if (point >= kLowSurrogates || low < kLowSurrogates || low >= kSurrogatesEnd)
                return std::nullopt;
            point = kSmallest[3] + ((point - kHighSurrogates) << 10) + (low - kLowSurrogates);
        }
        Append(bytes, point);
    }
    return bytes;
}
