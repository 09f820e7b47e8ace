#pragma once

#include <string>
#include <string_view>
#include <vector>

// A rule that play depends on and a level breaks: the key of the file where it lies, such as "boards[1]" or
// "goals[0]", and a sentence that names the cell, counted as the file counts it.
struct LevelRuleBreak {
    std::string key;
    std::string message;

    bool operator==(const LevelRuleBreak&) const = default;
};

// What the level file's text breaks of the rules that the game takes for granted when it plays a level: goals that
// can be met, boards that are fed and drain, closed rails and the layout that each mechanic needs. Reading the file
// itself must have succeeded (LevelFile::Read); an unreadable file gives its reading error as the only break.
std::vector<LevelRuleBreak> CheckLevelRules(std::string_view text, int gid);
