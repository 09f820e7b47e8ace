/*
 * Adds the play command, which plays a list of levels and prints one JSON line for each. Each play
 * runs in a process of its own and hands its record back as text; this process reads it again,
 * counts the failures and prints. Failed plays do not stop the others: the command throws only
 * after every line is out.
 */
#include "drive/Commands.h"
#include "drive/PlayFanOut.h"
#include "drive/PlayGenerator.h"
#include "drive/PlayLevel.h"
#include "drive/PlayOptions.h"
#include "drive/PlayRecord.h"
#include "platform/Files.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

namespace {

// Straight to the descriptor, so that no lock of the standard streams is held while a play's process is forked.
void PrintLine(const std::string& line)
{
    const std::string text = line + "\n";
    // One write may take only a part of the text, so the loop goes on from where the last one
    // stopped.
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = write(STDOUT_FILENO, text.data() + written, text.size() - written);
        if (count <= 0)
            throw std::runtime_error("The results cannot be written");
        written += static_cast<std::size_t>(count);
    }
}

// The generated boards as level files, so that one can be played again with --files and kept.
void SaveGeneratedBoards(const PlayOptions& options)
{
    // The number of a board is also its seed, so the file holds the same board each time for the
    // same generator.
    for (int board = 1; board <= options.generated; ++board) {
        const std::filesystem::path file = options.save / GeneratedBoardName(board);
        if (!Files::Write(file, GenerateBoard(static_cast<std::uint64_t>(board))))
            throw std::runtime_error(file.string() + " cannot be written");
    }
}

void PlayAll(const PlayOptions& options)
{
    if (!options.save.empty())
        SaveGeneratedBoards(options);
    const std::vector<PlayTask> plays = ListPlays(options);
    int failed = 0;
    // The first function runs in the play's own process, where changes to variables here would be
    // lost. The second runs in this one, which is why the count of failures is kept there.
    RunInFreshProcesses(
        plays, options.jobs, [&](const PlayTask& task) { return PlayLevel(options, task).ToJsonLine(); },
        [&](const PlayTask& task, const std::optional<std::string>& answer) {
            std::optional<PlayRecord> record = answer ? PlayRecord::FromJsonLine(*answer) : std::nullopt;
            // Either the process gave no answer or its line could not be read as a record. The
            // level and the seed are filled in so that the line still tells which play it was.
            if (!record) {
                record.emplace();
                record->level = task.level;
                record->seed = task.seed;
                record->why = "the play's process failed; its error output tells why";
            }
            failed += record->Passed() ? 0 : 1;
            PrintLine(record->ToJsonLine());
        });
    if (failed > 0)
        throw std::runtime_error(fmt::format("{} of {} plays were hung or broken", failed, plays.size()));
}

} // namespace

void AddPlayCommand(CLI::App& program)
{
    // The callback runs when the command line is parsed, after this function has returned, so it
    // shares ownership of the options that the parser fills in.
    const auto options = std::make_shared<PlayOptions>();
    CLI::App& command =
        *program.add_subcommand("play", "Plays levels with the automated player, and prints one JSON line a play");
    AddPlayOptions(command, *options);
    command.callback([options] { PlayAll(*options); });
}
