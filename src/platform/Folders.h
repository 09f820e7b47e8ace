#pragma once

#include <filesystem>

// Where the game keeps the player's things.
class Folders final {
public:
    // Saves and caches. Until one is set, it is a temporary folder that goes away with the process, so that a test
    // can never touch a real save.
    static const std::filesystem::path& Data();
    // An empty path returns to the temporary folder.
    static void SetData(std::filesystem::path folder);

    // $XDG_DATA_HOME/plumvista and $XDG_CONFIG_HOME/plumvista/settings.json; empty when the user has no home.
    static std::filesystem::path DefaultData();
    static std::filesystem::path DefaultSettingsFile();
    // The developers' tools keep their saves and caches apart from the player's: DefaultData()/tools, or empty.
    static std::filesystem::path DefaultToolData();
};
