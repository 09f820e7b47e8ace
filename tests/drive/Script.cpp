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

void ReadInto(const std::filesystem::path& file, std::vector<ScriptLine>& lines, int depth)
{
    std::ifstream stream(file);
    if (!stream)
        throw std::runtime_error(fmt::format("{} cannot be read", file.string()));

    int number = 0;
    for (std::string text; std::getline(stream, text);) {
        ScriptLine line{fmt::format("{}:{}: {}", file.filename().string(), ++number, text)};
        std::istringstream words(text);
        while (!(words >> std::ws).eof() && words.peek() != '#') {
            if (!(words >> std::quoted(line.words.emplace_back())))
                throw std::runtime_error(line.source + ": a quote is not closed");
        }
        if (line.words.size() == 2 && line.words.front() == "include") {
            if (depth >= kIncludeDepthAtMost)
                throw std::runtime_error(line.source + ": includes nest too deep");
            ReadInto(file.parent_path() / line.words.back(), lines, depth + 1);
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
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(number))
        throw std::runtime_error(fmt::format("\"{}\" is not a number", word));
    return number;
}
