#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct SoundClip {
    std::string name;
    std::string group;
    std::filesystem::path file;
    float seconds = 0.f;
};

// The packed sounds by name, as "sounds.json" lists them. The sound manager owns it from start to shut-down.
struct SoundCatalogue {
    template <class Value>
    using ByName = std::map<std::string, Value, std::less<>>;

    // A list that cannot be read is logged and gives an empty catalogue: the game can be played without sound.
    static SoundCatalogue Load(const std::filesystem::path& contentRoot);

    ByName<SoundClip> clips;
    ByName<int> caps;
    ByName<std::vector<std::filesystem::path>> music;
};
