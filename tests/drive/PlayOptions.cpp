/*
 * Turns the words of the command line into PlayOptions, and those options into the ordered list of
 * plays. AddPlayOptions binds each option to a field by reference, so the options must outlive the
 * parse. The checks attached there refuse bad words before a field is used, and ListPlays relies
 * on that. ListPlays picks one source of levels and crosses it with the seeds, numbering level
 * files by their place in ListLevelFiles.
 */
#include "drive/PlayOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <map>

namespace {

constexpr int kMostJobs = 256;

// The whole text must be the number: "3x" stops the reader early and fails the end check, an empty
// or overflowing text gives an error, and "0" falls below 1.
std::optional<int> PositiveNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

CLI::Validator RangeValidator()
{
    // CLI11 takes an empty string from a validator as a pass and any other text as the error to
    // show.
    return {[](const std::string& text) {
                return PlayRange::Parse(text) ? std::string{} : "\"" + text + "\" is not a range like 1-20";
            },
            "A-B"};
}

void AddRangeOption(CLI::App& command, const std::string& name, PlayRange& range, const std::string& help)
{
    // The range is dereferenced without a test because the validator runs first and has already
    // refused any text that Parse cannot read.
    command
        .add_option_function<std::string>(
            name, [&range](const std::string& text) { range = *PlayRange::Parse(text); }, help)
        ->check(RangeValidator())
        ->option_text("A-B");
}

} // namespace

std::optional<PlayRange> PlayRange::Parse(std::string_view text)
{
    // Without a dash the first part is the whole text and also serves as the last number, so "3"
    // gives 3 to 3. In "-3" the first part is empty, and in "1-" the second, so both are refused.
    const std::size_t dash = text.find('-');
    const std::optional<int> first = PositiveNumber(text.substr(0, dash));
    const std::optional<int> last = dash == std::string_view::npos ? first : PositiveNumber(text.substr(dash + 1));
    if (!first || !last || *last < *first)
        return std::nullopt;
    return PlayRange{*first, *last};
}

std::vector<PlayTask> ListPlays(const PlayOptions& options)
{
    PlayRange levels = options.levels;
    // A folder goes before generated boards, and those before the level range. An empty folder
    // gives 1 to 0, and so no plays.
    if (!options.files.empty())
        levels = {1, static_cast<int>(ListLevelFiles(options.files).size())};
    else if (options.generated > 0)
        levels = {1, options.generated};
    std::vector<PlayTask> plays;
    for (int level = levels.first; level <= levels.last; ++level)
        for (int seed = options.seeds.first; seed <= options.seeds.last; ++seed)
            plays.push_back({level, seed});
    return plays;
}

std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator{folder})
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // A directory is iterated in no set order, and a play knows its file only by number, so the
    // order must come out the same each time. Names compare as text: "10.json" comes before
    // "2.json".
    std::ranges::sort(files);
    return files;
}

void AddPlayOptions(CLI::App& command, PlayOptions& options)
{
    CLI::Option_group& what = *command.add_option_group("what", "What to play; one of these is required");
    AddRangeOption(what, "--levels", options.levels, "The levels to play, such as 1-20");
    what.add_option("--files", options.files, "Plays every level file of this folder")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    what.add_option("--generated", options.generated, "Plays this many boards made by the board generator")
        ->check(CLI::Range(1, 1000000))
        ->option_text("N");
    // Exactly one option of the group must be given; none or two is a parse error.
    what.require_option(1);
    AddRangeOption(command, "--seeds", options.seeds, "The seeds to play each level with (default 1)");
    // PlayPolicy::Losing has no name here, so the command line does not offer it.
    const std::map<std::string, PlayPolicy> policies{{"greedy", PlayPolicy::Greedy}, {"random", PlayPolicy::Random}};
    command.add_option("--policy", options.policy, "greedy works toward the goals; random takes any legal move")
        ->transform(CLI::CheckedTransformer(policies))
        ->option_text("greedy|random");
    command.add_flag("--boosters", options.boosters, "Lets the player use boosters");
    command.add_flag("--coloured", options.coloured, "Turns the one-colour mode of specials off");
    command.add_option("--tables", options.tables, "Plays LevelDataB.json and MapDataB.json from this folder")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    // The needed option is looked up by its name at this point, so --generated has to be added
    // earlier.
    command.add_option("--save", options.save, "Writes the generated boards into this folder as level files")
        ->needs("--generated")
        ->option_text("DIR");
    command.add_option("--jobs", options.jobs, "How many plays run at once")
        ->check(CLI::Range(1, kMostJobs))
        ->option_text("N (default 1)");
}
