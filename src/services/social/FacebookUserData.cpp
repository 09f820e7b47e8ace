/*
 * Turns a server record into the running player's state. LoadData writes the fields into
 * PlayerDataManager one by one, converting units and times on the way, and ReadSyncMap unpacks the
 * one field that is itself JSON.
 */
#include "services/social/FacebookUserData.h"

#include "engine/core/Clock.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/Utils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The sync map's text, read as far as it is a map from names to whole numbers.
std::map<std::string, int> ReadSyncMap(const std::string& text)
{
    std::map<std::string, int> map;
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object())
        return map;
    for (const auto& [name, value] : parsed.items()) {
        // Entries are judged singly: 1.5 or \"3\" is skipped while the others are kept.
        if (!value.is_number_integer())
            continue;
        // Read as 64 bits first, so that 3000000000 is skipped by the range test instead of being
        // cut down to a wrong int.
        const auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            map[name] = static_cast<int>(number);
    }
    return map;
}

} // namespace

void FacebookUserData::LoadData() const
{
    // gid also becomes CurrentLevelNo, so a default record, with gid 0, changes nothing.
    if (gid <= 0)
        return;
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.CurrentLevelNo = gid;
    player.Coin(coin);
    player.AllLevelCleared = all_clear_level == 1;
    player.IsFirstPlayer = first_play == 1;
    player.PayCount = pay_count;
    // The cast comes before the division to keep the cents: 1999 gives 19.99, not 19.
    player.PayTotalDollar = static_cast<float>(pay_total) / 100.f;
    player.StepPackageIndex = step_package_index;
    player.lastLevelStreakFailCount = count_fail_streak;
    const std::size_t places = std::min(boosters.size(), player.BoosterCount.size());
    for (std::size_t i = 0; i < places; ++i)
        player.BoosterCount[i] = boosters[i];
    player.lastLoginDateTime = Utils::UnixTimeStampToDateTime(last_login_datetime);
    // Zero means no bonus time is recorded; it becomes this moment yesterday rather than 1970.
    player.lastRecvDailyBonusDateTime =
        last_daily_bonus == 0 ? Clock::Now().AddDays(-1) : Utils::UnixTimeStampToDateTime(last_daily_bonus);
    // A missing or empty text leaves the player's map alone; any other replaces it whole, without
    // merging.
    if (etc_1 && !etc_1->empty())
        player.dicSyncToServerEtc = ReadSyncMap(*etc_1);
}
