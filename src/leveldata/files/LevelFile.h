#pragma once

#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Everything that the tables hold of one level.
struct LevelRecords {
    bool operator==(const LevelRecords&) const = default;

    PacketGameLevelData level;
    std::vector<PacketGameMapData> maps;
};

// What is wrong with a level file, and under which key, such as "boards[0].rows[3]". The key may be empty.
class LevelFileError final : public std::runtime_error {
public:
    LevelFileError(std::string key, const std::string& message) : std::runtime_error(message), key(std::move(key)) {}

    const std::string& Key() const { return key; }

private:
    std::string key;
};

// Turns the JSON file in which a level is authored (see docs/content.md) into its records, and back. Where the game
// skips what it cannot read in a record, a file is refused unless its records would keep all of it.
class LevelFile final {
public:
    // The names of the goal modes, by number.
    static constexpr std::array<std::string_view, static_cast<int>(GoalTarget::Max)> kModeNames{
        "Score",           "BringDown",          "Toffeeway",        "RescueVS",        "RescueMouse",
        "RescueGingerMan", "BonusRoulette",      "BonusScore",       "Jelly",           "Digging",
        "CollectCracker",  "CollectCandCracker", "CollectChocotail", "CollectLibstick", "CollectComb"};

    // The records for boards of that width. A level drawn at another width is centred, if it fits.
    // Throws LevelFileError.
    static LevelRecords Read(std::string_view text, int gid, int width);
    // The file for records whose boards have that width. Throws LevelFileError for a goal mode without a name.
    static std::string Write(const LevelRecords& records, int width);
};
