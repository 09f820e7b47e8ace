/*
 * Splits marked-up text into plain text and spans in one pass. Parse hands what stands between a
 * `<` and the next `>` to ApplyTag, which opens or closes a span. If that returns false, the `<`
 * is copied like any other character and reading goes on right after it. Offsets are taken from
 * the length of `plain` so far, so they count no tags that were understood.
 */
#include "engine/render/text/RichText.h"

#include <charconv>
#include <optional>

namespace {

using Tag = RichText::Tag;

// Marks a span whose closing tag has not come yet. As the largest possible offset, it is cut to
// the text's length by the `min` at the end of Parse.
constexpr std::size_t kOpen = std::string::npos;
constexpr unsigned kLargestSize = 500;

constexpr std::pair<std::string_view, Tag> kTags[] = {
    {"color", Tag::Color}, {"size", Tag::Size}, {"b", Tag::Bold}, {"i", Tag::Italic}};

constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"white", "#FFFFFF"},  {"black", "#2E1538"},  {"red", "#E8456B"},    {"green", "#5CC23D"}, {"blue", "#3D8BE8"},
    {"yellow", "#FFD83D"}, {"orange", "#FF9433"}, {"purple", "#8E44AD"}, {"grey", "#8C8494"}};

std::optional<unsigned> ParseNumber(std::string_view digits, int base)
{
    unsigned value = 0;
    const char* const last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value, base);
    // The digits must be used up to the last one: "12" gives 12, while "12px" and an empty value
    // give nothing.
    return error == std::errc{} && end == last ? std::optional{value} : std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text)
{
    for (const auto& [name, code] : kNamedColors) {
        if (text == name)
            text = code;
    }
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    const auto number = ParseNumber(text.substr(1), 16);
    if (!number)
        return std::nullopt;
    // Six digits get a full alpha as their last byte: "#FF9433" becomes 0xFF9433FF.
    const unsigned rgba = text.size() == 7 ? *number << 8 | 0xFF : *number;
    const auto byte = [rgba](int shift) { return static_cast<int>(rgba >> shift & 0xFF); };
    return Color::Bytes(byte(24), byte(16), byte(8), byte(0));
}

bool Close(RichText& text, Tag tag)
{
    // Searching from the back closes the innermost open span of this tag, whatever else is open,
    // so spans may overlap as in `<b><i></b></i>`.
    for (auto span = text.spans.rbegin(); span != text.spans.rend(); ++span) {
        if (span->tag == tag && span->end == kOpen) {
            span->end = text.plain.size();
            return true;
        }
    }
    return false;
}

bool Open(RichText& text, Tag tag, std::string_view value)
{
    if (value.size() >= 2 && value.starts_with('"') && value.ends_with('"'))
        value = value.substr(1, value.size() - 2);
    RichText::Span span{tag, text.plain.size(), kOpen};
    if (tag == Tag::Color) {
        const auto color = ParseColor(value);
        if (!color)
            return false;
        span.color = *color;
    } else if (tag == Tag::Size) {
        // An unreadable number also becomes 0, so both cases refuse the tag. A size of 900 is cut
        // to 500.
        const unsigned size = ParseNumber(value, 10).value_or(0);
        if (size == 0)
            return false;
        span.size = static_cast<float>(std::min(size, kLargestSize));
    }
    text.spans.push_back(span);
    return true;
}

// `content` is what stands between the angle brackets.
bool ApplyTag(RichText& text, std::string_view content)
{
    const bool closes = content.starts_with('/');
    content.remove_prefix(closes ? 1 : 0);
    // Without an `=` the position is npos, and `substr` below then compares the whole content with
    // the tag's name.
    const std::size_t equals = content.find('=');
    const std::string_view value = equals == std::string_view::npos ? "" : content.substr(equals + 1);
    for (const auto& [name, tag] : kTags) {
        if (content.substr(0, equals) == name)
            return closes ? Close(text, tag) : Open(text, tag, value);
    }
    return false;
}

} // namespace

RichText RichText::Parse(std::string_view source)
{
    RichText text;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t end = source[i] == '<' ? source.find('>', i) : std::string_view::npos;
        if (end != std::string_view::npos && ApplyTag(text, source.substr(i + 1, end - i - 1)))
            i = end;
        else
            text.plain += source[i];
    }
    for (Span& span : text.spans)
        span.end = std::min(span.end, text.plain.size());
    return text;
}
