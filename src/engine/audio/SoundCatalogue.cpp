/*
 * Turns the JSON list of sounds into lookup tables, with file paths joined to the content root.
 */
#include "engine/audio/SoundCatalogue.h"

#include "engine/core/Log.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>

SoundCatalogue SoundCatalogue::Load(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path file = contentRoot / "sounds.json";
    try {
        // A missing file reads as empty input, which the parser rejects with an exception caught
        // below.
        const auto list = nlohmann::json::parse(std::ifstream{file});
        SoundCatalogue catalogue;
        for (const auto& [name, clip] : list.at("clips").items())
            catalogue.clips[name] = {name, clip.at("group"), contentRoot / clip.at("file").get<std::string>(),
                                     clip.at("seconds")};
        for (const auto& [group, cap] : list.at("caps").items())
            catalogue.caps[group] = cap;
        // A set's entry is made by its first track, so an empty list gives no entry; the device
        // relies on at least one track.
        for (const auto& [set, tracks] : list.at("music").items())
            for (const auto& track : tracks)
                catalogue.music[set].push_back(contentRoot / track.get<std::string>());
        return catalogue;
    } catch (const nlohmann::json::exception&) {
        Log::Warning(fmt::format("Cannot read {}; there will be no sound.", file.string()));
        return {};
    }
}
