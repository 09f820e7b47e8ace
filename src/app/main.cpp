/*
 * Turns the command line into ApplicationOptions, seeds the game and hands over to
 * Application::Play, whose result becomes the exit status.
 */
#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/Folders.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <map>
#include <random>

// The handler around the whole body catches what is thrown while the options are set up; Play
// deals with standard exceptions from the game itself.
int main(int argc, char** argv)
try {
    const std::map<std::string, std::string> toolScenes{{"editor", "Editor"}, {"level-test", "LevelTest"}};
    ApplicationOptions options;
    std::string tool;

    CLI::App program{"Plum Vista: solve puzzles, and make a hillside town's homes lovely again.", "plumvista"};
    AddPlatformOptions(program, options.platform);
    program.add_option("--scene", tool, "Opens a tool in place of the game")->check(CLI::IsMember(toolScenes));
    program.add_flag("--debug-panel", options.debugPanel, "Shows the developers' panel");
    if (const std::optional<int> status = ParseCommandLine(program, argc, argv))
        return *status;

    if (!tool.empty()) {
        // The IsMember check has already refused names that are not keys of the map, so at() finds
        // an entry. Without --scene the default scene of ApplicationOptions stands.
        options.scene = toolScenes.at(tool);
        // A tool's saves and caches never mix with the player's.
        if (options.platform.dataDir.empty() && options.platform.useDesktop)
            options.platform.dataDir = Folders::DefaultToolData();
    }
    // A new seed for each run, so two runs do not share their random sequences by design.
    options.seed = std::random_device{}();
    return Application::Play(options);
} catch (const std::exception& error) {
    fmt::print(stderr, "plumvista: {}\n", error.what());
    return EXIT_FAILURE;
}
