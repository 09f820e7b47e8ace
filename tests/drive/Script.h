#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

using Words = std::span<const std::string>;

// One step of a script: its verb and arguments, and where it was written.
struct ScriptLine {
    // "title.script:12: click Menu/Play"
    std::string source;
    std::vector<std::string> words;
};

// Words are parted by spaces; double quotes keep spaces in one, and "#" at a word's start begins a comment. Lines
// without words are left out. "include FILE" stands for the lines of that file, found beside the script, and
// "repeat COUNT FILE" for them COUNT times over. Throws when a file cannot be read, a quote is left open, a count is
// no whole number or includes nest too deep.
std::vector<ScriptLine> ReadScript(const std::filesystem::path& file);

// Throws unless the whole word is a finite number.
float ToNumber(const std::string& word);
