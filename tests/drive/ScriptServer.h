#pragma once

#include "drive/TemporaryFolder.h"

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The development server, in a process of its own: on a free loopback port, serving a copy of a content folder so
// that what it remembers stays with the run. Every command that reaches it is written down, one JSON line each, so
// that a script, whose game runs in yet other processes, can see what the game sent.
class ScriptServer final {
public:
    explicit ScriptServer(const std::filesystem::path& content);
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    // "http://127.0.0.1:PORT", for the game server's host setting.
    const std::string& Host() const { return host; }
    const std::filesystem::path& Log() const { return log; }

private:
    void Stop();

    TemporaryFolder folder;
    std::filesystem::path log;
    std::string host;
    pid_t server = -1;
};

// The commands that the server of this run was sent, as its log reads now.
namespace SentCommands {

using Fields = std::map<std::string, std::string>;

// Where the log lies; empty while no server runs.
void UseLog(std::filesystem::path log);
bool AreRecorded();
// The fields of every command of that name, in the order of their arrival.
std::vector<Fields> Named(const std::string& command);

} // namespace SentCommands
