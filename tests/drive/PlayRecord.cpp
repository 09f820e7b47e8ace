/*
 * Writes the record of a play as one line of JSON and reads such a line back. Both directions
 * share one table of outcome names, indexed by the enum's value. Fields that say nothing, such as
 * an empty file name, are left out when writing and take their defaults when reading.
 */
#include "drive/PlayRecord.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace {

// The order must follow PlayOutcome, since names and values are converted by position: "hung" at
// index 2 is PlayOutcome::Hung.
constexpr std::array<std::string_view, 4> kOutcomeNames{"won", "lost", "hung", "broken"};

// Seconds are reported to the millisecond.
double Rounded(double seconds)
{
    return std::round(seconds * 1000.) / 1000.;
}

} // namespace

std::string_view NameOf(PlayOutcome outcome)
{
    return kOutcomeNames.at(static_cast<std::size_t>(outcome));
}

std::string PlayRecord::ToJsonLine() const
{
    // The ordered kind of JSON keeps the keys as listed here. The checksum travels as sixteen hex
    // digits in a string, so all 64 bits survive readers that hold numbers as doubles.
    nlohmann::ordered_json line{
        {"level", level},
        {"seed", seed},
        {"result", NameOf(result)},
        {"moves_left", movesLeft},
        {"score", score},
        {"frames", frames},
        {"game_seconds", Rounded(gameSeconds)},
        {"cpu_seconds", Rounded(cpuSeconds)},
        {"checksum", fmt::format("{:016x}", checksum)},
    };
    if (!file.empty())
        line["file"] = file;
    if (boosters > 0)
        line["boosters"] = boosters;
    if (!Passed())
        line["why"] = why;
    return line.dump();
}

std::optional<PlayRecord> PlayRecord::FromJsonLine(std::string_view line)
{
    // With exceptions turned off, a bad text parses to a discarded value, which is not an object.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    // A missing key, a wrong type or a checksum that is not hex throws, and each of these ends as
    // no record.
    try {
        PlayRecord record;
        record.level = json.at("level").get<int>();
        record.seed = json.at("seed").get<int>();
        const auto name = json.at("result").get<std::string>();
        const auto* const found = std::ranges::find(kOutcomeNames, name);
        if (found == kOutcomeNames.end())
            return std::nullopt;
        record.result = static_cast<PlayOutcome>(found - kOutcomeNames.begin());
        record.movesLeft = json.at("moves_left").get<int>();
        record.score = json.at("score").get<int>();
        record.frames = json.at("frames").get<std::int64_t>();
        record.gameSeconds = json.at("game_seconds").get<double>();
        record.cpuSeconds = json.at("cpu_seconds").get<double>();
        record.checksum = std::stoull(json.at("checksum").get<std::string>(), nullptr, 16);
        record.why = json.value("why", "");
        record.file = json.value("file", "");
        record.boosters = json.value("boosters", 0);
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
