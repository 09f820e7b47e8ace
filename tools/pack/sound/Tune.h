#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a performance is finished, from a tune's "%%pack" lines.
struct Finish {
    bool isMusic = false;
    bool loop = false;
    // Decibels above or below the common loudness.
    float level = 0.f;
    // The clip has faded out by then.
    std::optional<float> seconds;
};

// One tune of an ABC file: a clip, or a track of a music set.
struct Tune {
    std::string title;
    std::string group;
    Finish finish;
    // A score that stands alone: the file's header is in it, and its voices are given their instruments.
    std::string score;
};

// Splits an ABC file into its tunes. Throws PackError.
std::vector<Tune> ReadTunes(const std::filesystem::path& file, std::string_view text,
                            const nlohmann::ordered_json& instruments);
