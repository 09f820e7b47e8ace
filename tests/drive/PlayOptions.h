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

// How the automated player chooses its move: toward the level's goals, any legal move by its seeded stream, or the
// move worth least toward the goals, which a script takes to lose a level on purpose.
enum class PlayPolicy { Greedy, Random, Losing };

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
    // A folder of level files, each played in place of a level, in the order of their names.
    std::filesystem::path files;
    // How many boards the generator makes, each played in place of a level; 0 for none.
    int generated = 0;
    // Where the generated boards are also written as level files.
    std::filesystem::path save;
    int jobs = 1;
    // Whether the game draws its frames; the benchmarks time its logic alone.
    bool drawn = true;
};

// One play: a level with a seed.
struct PlayTask {
    int level = 0;
    int seed = 0;

    bool operator==(const PlayTask&) const = default;
};

// Every level with every seed, level by level. Level files and generated boards are numbered from 1.
std::vector<PlayTask> ListPlays(const PlayOptions& options);

// The level files of a folder, by name.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder);

// The options of `play`, read into `options`.
void AddPlayOptions(CLI::App& command, PlayOptions& options);
