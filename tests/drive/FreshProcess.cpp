/*
 * Runs a function in a forked child and brings the text it returns back through a pipe. The parent
 * reads until the pipe closes and only then collects the child's status. Any status but zero
 * discards the text.
 */
#include "drive/FreshProcess.h"

#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

[[noreturn]] void RunChild(const std::function<std::string()>& body, int answerPipe)
{
    int status = EXIT_FAILURE;
    try {
        const std::string answer = body();
        // An answer written only in part leaves the status at failure.
        if (write(answerPipe, answer.data(), answer.size()) == std::ssize(answer))
            status = EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
    // Unlike a return, this leaves alone what the parent's callers own, such as a temporary folder.
    std::exit(status);
}

std::string ReadToEnd(int descriptor)
{
    std::string text;
    std::array<char, 4096> block{};
    for (ssize_t count = 0; (count = read(descriptor, block.data(), block.size())) > 0;)
        text.append(block.data(), static_cast<std::size_t>(count));
    return text;
}

} // namespace

std::optional<std::string> InFreshProcess(const std::function<std::string()>& body)
{
    // Text still buffered by stdio would be copied by the fork and could be printed by both
    // processes.
    std::fflush(nullptr);
    std::array<int, 2> ends{};
    const pid_t child = pipe(ends.data()) == 0 ? fork() : -1;
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "No process can be started");
    if (child == 0)
        RunChild(body, ends[1]);

    // The read ends only when no write end is open, the parent's own included.
    close(ends[1]);
    // Reading comes before waiting: a long answer fills the pipe, and the child could not exit
    // until someone drained it.
    std::string answer = ReadToEnd(ends[0]);
    close(ends[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        throw std::system_error(errno, std::generic_category(), "The game's process was lost");
    if (WIFSIGNALED(status))
        fmt::print(stderr, "The game crashed: {}\n", strsignal(WTERMSIG(status)));
    if (status != 0)
        return std::nullopt;
    return answer;
}
