/*
 * Flattens a script and the files it pulls in into one list of steps, and turns single words into
 * numbers. ReadScript starts ReadInto at depth 0; ReadInto calls itself for includes and repeats
 * and appends to the same vector, so steps stand in playing order. Each step keeps the file, line
 * number and text it came from for error messages.
 */
#include "drive/Script.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace {

// How deep included files may nest; deeper, a file most likely includes itself.
constexpr int kIncludeDepthAtMost = 8;

// The rounds of "repeat COUNT FILE": a whole number, not negative.
int ToCount(const ScriptLine& line)
{
    const std::string& word = line.words[1];
    int count = 0;
    // from_chars stops at the first character that does not fit, so "3x" yields 3 with end short
    // of the word's end and is refused. "0" passes and adds no steps.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), count);
    if (error != std::errc{} || end != word.data() + word.size() || count < 0)
        throw std::runtime_error(fmt::format("{}: \"{}\" is not a count of rounds", line.source, word));
    return count;
}

void ReadInto(const std::filesystem::path& file, std::vector<ScriptLine>& lines, int depth)
{
    std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error(fmt::format("{} cannot be read", file.string()));

    int number = 0;
    for (std::string text; std::getline(stream, text);) {
        ScriptLine line{fmt::format("{}:{}: {}", file.filename().string(), ++number, text)};
        std::istringstream words(text);
        // Skipping white space first shows whether a word, a comment or nothing follows. In "click
        // Menu#2 # why" the first "#" stays in its word and the second ends the line.
        while (!(words >> std::ws).eof() && words.peek() != '#') {
            if (!(words >> std::quoted(line.words.emplace_back())))
                throw std::runtime_error(line.source + ": a quote is not closed");
        }
        if (line.words.size() == 2 && line.words.front() == "include") {
            if (depth >= kIncludeDepthAtMost)
                throw std::runtime_error(line.source + ": includes nest too deep");
            // The path is taken from the folder of the including file, which may differ from the
            // top script's.
            ReadInto(file.parent_path() / line.words.back(), lines, depth + 1);
            continue;
        }
        if (line.words.size() == 3 && line.words.front() == "repeat") {
            if (depth >= kIncludeDepthAtMost)
                throw std::runtime_error(line.source + ": includes nest too deep");
            const int count = ToCount(line);
            for (int round = 1; round <= count; ++round) {
                // Marks where this round's steps begin, so earlier ones get no suffix. In nested
                // repeats the inner round is appended first.
                const std::size_t first = lines.size();
                ReadInto(file.parent_path() / line.words.back(), lines, depth + 1);
                // A failing step says which round it failed in.
                for (std::size_t index = first; index < lines.size(); ++index)
                    lines[index].source += fmt::format("  (round {} of {})", round, count);
            }
            continue;
        }
        if (!line.words.empty())
            lines.push_back(std::move(line));
    }
}

} // namespace

std::vector<ScriptLine> ReadScript(const std::filesystem::path& file)
{
    std::vector<ScriptLine> lines;
    ReadInto(file, lines, 0);
    return lines;
}

float ToNumber(const std::string& word)
{
    float number = 0.f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(number))
        throw std::runtime_error(fmt::format("\"{}\" is not a number", word));
    return number;
}
