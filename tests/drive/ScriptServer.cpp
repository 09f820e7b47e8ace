/*
 * Runs the content server in a forked child and lets other processes read which commands it
 * received. The constructor copies the content, forks, and waits on a pipe for the port; the
 * child's logger then appends a JSON line for each command. SentCommands reads that file back
 * through a path kept per process, which processes forked later inherit.
 */
#include "drive/ScriptServer.h"

#include "server/ContentServer.h"

#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <system_error>

namespace {

constexpr std::string_view kCommandPrefix = "/plum_vista/";

std::filesystem::path& LogInUse()
{
    static std::filesystem::path log;
    return log;
}

// The server's process: it writes the port that it listens on to `portPipe`, and serves until it is killed.
[[noreturn]] void Serve(const std::filesystem::path& content, const std::filesystem::path& logFile, int portPipe)
{
    try {
        ContentServer server{content};
        httplib::Server http;
        server.Attach(http);
        std::ofstream log{logFile};
        std::mutex writing;
        http.set_logger([&](const httplib::Request& request, const httplib::Response&) {
            // Other requests are served but not logged. "/plum_vista/login" with id=7 is logged as
            // command "login" with the field id "7".
            if (!request.path.starts_with(kCommandPrefix))
                return;
            nlohmann::json fields = nlohmann::json::object();
            for (const auto& [name, value] : request.params)
                fields[name] = value;
            const nlohmann::json line{{"command", request.path.substr(kCommandPrefix.size())}, {"fields", fields}};
            const std::scoped_lock guard{writing};
            // Bytes that are not UTF-8 would make dump throw, so they are replaced. The flush lets
            // other processes see the line at once.
            log << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
        });
        // The game keeps its connections, and one request at a time keeps the log in the order of sending.
        http.set_keep_alive_max_count(1);
        const int port = http.bind_to_any_port("127.0.0.1");
        // The port is sent only once it is bound and the log is open. On failure the process ends,
        // which closes the pipe and tells the parent.
        if (port > 0 && log && write(portPipe, &port, sizeof port) == sizeof port) {
            close(portPipe);
            http.listen_after_bind();
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "The server cannot start: {}\n", error.what());
    }
    // Leaves without running the destructors or flushing the buffers copied from the parent, whose
    // folder must stay.
    _exit(EXIT_FAILURE);
}

} // namespace

ScriptServer::ScriptServer(const std::filesystem::path& content) : log(folder.Path() / "sent.jsonl")
{
    const std::filesystem::path copy = folder.Path() / "content";
    std::filesystem::copy(content, copy, std::filesystem::copy_options::recursive);
    // What an earlier run of the server remembered is not this run's.
    std::filesystem::remove_all(copy / "server" / "state.json");

    // Output still buffered would be copied into the child and could be written twice.
    std::fflush(nullptr);
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0 || (server = fork()) < 0)
        throw std::system_error(errno, std::generic_category(), "The server's process cannot be started");
    if (server == 0) {
        close(ends[0]);
        Serve(copy, log, ends[1]);
    }
    // With its own writing end open, the parent's read would never end if the child died before
    // sending a port.
    close(ends[1]);
    int port = 0;
    const bool started = read(ends[0], &port, sizeof port) == sizeof port;
    close(ends[0]);
    if (!started) {
        // A constructor that throws gets no destructor call, so the child must be ended here.
        Stop();
        throw std::runtime_error("The server did not start");
    }
    host = "http://127.0.0.1:" + std::to_string(port);
    SentCommands::UseLog(log);
}

ScriptServer::~ScriptServer()
{
    SentCommands::UseLog({});
    Stop();
}

void ScriptServer::Stop()
{
    // This also guards kill, for which 0 and -1 mean whole groups of processes.
    if (server <= 0)
        return;
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    server = -1;
}

void SentCommands::UseLog(std::filesystem::path log)
{
    LogInUse() = std::move(log);
}

bool SentCommands::AreRecorded()
{
    return !LogInUse().empty();
}

std::vector<SentCommands::Fields> SentCommands::Named(const std::string& command)
{
    std::vector<Fields> found;
    // Without a log the stream does not open, and the result is empty.
    std::ifstream stream{LogInUse()};
    for (std::string text; std::getline(stream, text);) {
        // A line that the server is still writing is read next time.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        // The object test comes first because value throws on anything else.
        if (!line.is_object() || line.value("command", "") != command)
            continue;
        Fields& fields = found.emplace_back();
        for (const auto& [name, value] : line["fields"].items())
            fields[name] = value.get<std::string>();
    }
    return found;
}
