/*
 * Splits, parses and joins the separated texts of records. Whatever is read as a number goes
 * through Number, and From guards the cuts that could start past the end.
 */
#include "leveldata/records/RecordText.h"

#include <algorithm>
#include <charconv>

std::vector<std::string_view> RecordText::Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.push_back(text);
    return parts;
}

std::string_view RecordText::From(std::string_view text, std::size_t index)
{
    // substr throws for a start past the end; the clamp turns that, and npos, into an empty text.
    return text.substr(std::min(index, text.size()));
}

int RecordText::Number(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    text = From(text, text.find_first_not_of(kBlanks));
    text = text.substr(0, text.find_last_not_of(kBlanks) + 1);
    // from_chars takes a minus but no plus, so "+5" loses its sign here. "+-5" keeps it and reads
    // as 0, not -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    int number = 0;
    const char* end = text.data() + text.size();
    // The whole text has to parse: "12a" stops at the a and gives 0. On overflow from_chars moves
    // past all the digits but leaves number untouched, so that gives 0 too.
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

int RecordText::Digit(std::string_view text, std::size_t index)
{
    return Number(From(text, index).substr(0, 1));
}

void RecordText::ReadNumbers(std::string_view text, char separator, std::span<int> numbers)
{
    const auto parts = Split(text, separator);
    for (std::size_t i = 0; i < std::min(parts.size(), numbers.size()); ++i)
        numbers[i] = Number(parts[i]);
}

std::string RecordText::Join(std::span<const std::string> parts, char separator)
{
    std::string text;
    for (const std::string& part : parts) {
        text += part;
        text += separator;
    }
    // Only an empty list leaves the text empty here, and popping from an empty string is
    // undefined.
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string RecordText::Join(std::span<const int> numbers, char separator)
{
    std::vector<std::string> parts;
    for (const int number : numbers)
        parts.push_back(std::to_string(number));
    return Join(parts, separator);
}
