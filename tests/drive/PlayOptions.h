#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

// An inclusive run of numbers, written "3" or "1-20".
struct PlayRange {
    int first = 1;
    int last = 1;

    // Nothing unless the text is one positive number or two in rising order.
    static std::optional<PlayRange> Parse(std::string_view text);
    bool operator==(const PlayRange&) const = default;
};

// How the automated player chooses its move: toward the level's goals, or any legal move by its seeded stream.
enum class PlayPolicy { Greedy, Random };

// What the automated player is asked to do: which levels with which seeds, how it chooses, what the game's options
// are, and how many plays run at once.
struct PlayOptions {
    PlayRange levels;
    PlayRange seeds;
    PlayPolicy policy = PlayPolicy::Greedy;
    bool boosters = false;
    // Specials keep their colour, instead of the one-colour mode in which any special detonates when swapped.
    bool coloured = false;
    // A folder of plain LevelDataB.json and MapDataB.json to play instead of the shipped levels; empty for those.
    std::filesystem::path tables;
    int jobs = 1;
};

// One play: a level with a seed.
struct PlayTask {
    int level = 0;
    int seed = 0;

    bool operator==(const PlayTask&) const = default;
};

// Every level with every seed, level by level.
std::vector<PlayTask> ListPlays(const PlayOptions& options);

// The options of `play`, read into `options`.
void AddPlayOptions(CLI::App& command, PlayOptions& options);
