#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How a play ended. Only a won or a lost play passes.
enum class PlayOutcome { Won, Lost, Hung, Broken };

// What one play of the automated player reports: one JSON line, which is also how a play's process hands it back.
struct PlayRecord {
    int level = 0;
    int seed = 0;
    // The level file played, or the generated board; empty for a level of the tables.
    std::string file;
    PlayOutcome result = PlayOutcome::Broken;
    int movesLeft = 0;
    int score = 0;
    std::int64_t frames = 0;
    double gameSeconds = 0.;
    double cpuSeconds = 0.;
    // The board after each turn, folded: one seed always gives one checksum.
    std::uint64_t checksum = 0;
    // How many boosters the player spent.
    int boosters = 0;
    // For a hung or broken play, what went wrong.
    std::string why;

    bool Passed() const { return result == PlayOutcome::Won || result == PlayOutcome::Lost; }
    std::string ToJsonLine() const;
    // Nothing for a text that is not such a line.
    static std::optional<PlayRecord> FromJsonLine(std::string_view line);
};

std::string_view NameOf(PlayOutcome outcome);
