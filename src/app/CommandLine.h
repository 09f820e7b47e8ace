#pragma once

#include <optional>

struct PlatformOptions;
namespace CLI {
class App;
}

// --data-dir, --settings and --language, which the game and its test driver share.
void AddPlatformOptions(CLI::App& command, PlatformOptions& options);

// Gives the status to exit with when the program is not to go on: 0 after the help, 2 after one line on a wrong option.
std::optional<int> ParseCommandLine(CLI::App& program, int argc, const char* const* argv);
