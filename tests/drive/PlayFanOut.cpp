/*
 * Spreads the plays over several worker processes and reports their answers in the order of the
 * tasks. Each worker takes a fixed share of the tasks and sends its answers as lines through its
 * own pipe. The calling process polls all pipes, stores each answer by its index and reports as
 * far as the answers have no gap. With one job there are no workers, and the plays run one after
 * another.
 */
#include "drive/PlayFanOut.h"

#include "drive/FreshProcess.h"

#include <fmt/core.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

namespace {

// A worker is a process of its own that plays every `step`th task from `first` on, each in a fresh process, and
// writes one line a task to its pipe: the task's index, then "=" and the answer, or "!" when the play failed.
// Workers are processes and not threads, so that every fork starts from a process with one thread.
struct Worker {
    pid_t process = -1;
    // The reading end in the calling process, or -1 once it is closed, which keeps it out of the
    // next poll.
    int pipe = -1;
    // What has arrived of a line whose end is still to come.
    std::string pending;
};

void WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t count = write(descriptor, text.data(), text.size());
        if (count <= 0)
            throw std::system_error(errno, std::generic_category(), "A play's answer cannot be passed on");
        text.remove_prefix(static_cast<std::size_t>(count));
    }
}

// Plays tasks first, first + step and so on: with 3 workers and 7 tasks, worker 0 plays 0, 3 and
// 6. It ends the process itself and catches exceptions, so that the forked copy never goes on with
// the caller's code.
[[noreturn]] void RunWorker(std::span<const PlayTask> tasks, std::size_t first, std::size_t step,
                            const std::function<std::string(const PlayTask&)>& play, int answers)
{
    int status = EXIT_SUCCESS;
    try {
        for (std::size_t index = first; index < tasks.size(); index += step) {
            const std::optional<std::string> answer = InFreshProcess([&] { return play(tasks[index]); });
            WriteAll(answers, fmt::format("{}\t{}{}\n", index, answer ? "=" : "!", answer.value_or("")));
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        status = EXIT_FAILURE;
    }
    close(answers);
    std::exit(status);
}

Worker StartWorker(std::span<const PlayTask> tasks, std::size_t first, std::size_t step,
                   const std::function<std::string(const PlayTask&)>& play)
{
    // Text still in the buffers would be copied by the fork and could be printed by both
    // processes.
    std::fflush(nullptr);
    std::array<int, 2> ends{};
    // A failed pipe and a failed fork both give -1, so one check covers them.
    const pid_t process = ::pipe(ends.data()) == 0 ? fork() : -1;
    if (process < 0)
        throw std::system_error(errno, std::generic_category(), "No process can be started");
    if (process == 0) {
        close(ends[0]);
        RunWorker(tasks, first, step, play, ends[1]);
    }
    // The reader sees the end of the pipe only when no process holds its writing end. Closing it
    // here, before the next worker is forked, leaves it with this worker alone.
    close(ends[1]);
    return {process, ends[0], {}};
}

// Takes the complete lines that have arrived; false once the worker has closed its pipe.
bool Receive(Worker& worker, std::vector<std::optional<std::optional<std::string>>>& answers)
{
    std::array<char, 4096> block{};
    const ssize_t count = read(worker.pipe, block.data(), block.size());
    if (count <= 0)
        return false;
    worker.pending.append(block.data(), static_cast<std::size_t>(count));
    // A read can end in the middle of a line or bring several, so only what ends in a newline is
    // taken and the rest waits for the next block.
    for (std::size_t end = 0; (end = worker.pending.find('\n')) != std::string::npos;) {
        const std::string line = worker.pending.substr(0, end);
        worker.pending.erase(0, end + 1);
        const std::size_t tab = line.find('\t');
        const std::size_t index = std::stoul(line.substr(0, tab));
        // The outer optional tells that an answer has arrived, the inner one that the play
        // succeeded. A line with "!" therefore stores an empty inner value, which still counts as
        // arrived.
        if (index < answers.size() && tab + 1 < line.size())
            answers[index] = line[tab + 1] == '=' ? std::optional{line.substr(tab + 2)} : std::nullopt;
    }
    return true;
}

} // namespace

void RunInFreshProcesses(std::span<const PlayTask> tasks, int jobs,
                         const std::function<std::string(const PlayTask&)>& play,
                         const std::function<void(const PlayTask&, const std::optional<std::string>&)>& report)
{
    if (jobs <= 1) {
        for (const PlayTask& task : tasks)
            report(task, InFreshProcess([&] { return play(task); }));
        return;
    }

    // There are never more workers than tasks. The count is also the step, so the shares do not
    // overlap and together cover every task.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(jobs), tasks.size());
    std::vector<Worker> workers;
    for (std::size_t first = 0; first < count; ++first)
        workers.push_back(StartWorker(tasks, first, count, play));

    std::vector<std::optional<std::optional<std::string>>> answers(tasks.size());
    std::size_t reported = 0;
    for (std::size_t open = workers.size(); open > 0;) {
        std::vector<pollfd> waits;
        for (const Worker& worker : workers)
            if (worker.pipe >= 0)
                waits.push_back({worker.pipe, POLLIN, 0});
        // After an interruption by a signal no entry is marked ready, so the loops below read
        // nothing and poll is called again.
        if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "The plays cannot be watched");
        // A worker is read when its pipe has data or was closed at the other end; in the latter
        // case Receive returns false after the last data.
        for (Worker& worker : workers)
            for (const pollfd& wait : waits)
                if (wait.fd == worker.pipe && wait.revents != 0 && !Receive(worker, answers)) {
                    close(worker.pipe);
                    worker.pipe = -1;
                    --open;
                }
        // Stops at the first gap: with answers 0 and 2 in, only 0 is reported, and 2 waits for 1.
        for (; reported < tasks.size() && answers[reported]; ++reported)
            report(tasks[reported], *answers[reported]);
    }
    // Collects the ended workers so that none is left as a zombie. Their exit status is not
    // needed, since a missing answer already marks a play as failed.
    for (const Worker& worker : workers)
        waitpid(worker.process, nullptr, 0);
    // A worker that died took its remaining plays with it.
    for (; reported < tasks.size(); ++reported)
        report(tasks[reported], answers[reported].value_or(std::nullopt));
}
