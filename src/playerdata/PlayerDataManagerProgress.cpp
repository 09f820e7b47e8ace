/*
 * Keeps the player's level, episode, event and winning-streak progress in memory and mirrors it to
 * one obscured preference store. The load methods fill the fields from that store, and the methods
 * that change progress write their own keys back at once. Clearing the current level moves it on
 * and saves the per-level lists, while starting or ending an event episode sets its dates, saves
 * the episode state and drives notifications through PlayerDataSeams. The streak methods depend on
 * the current level and the server table, so LoadLevelData has to run before them.
 */
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataManagerStore.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/analytics/VAppEvent.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr double kEventEpisodeHours = 96;
constexpr double kEventEpisodeCoolDownHours = 72;
constexpr int kMaxWinningStreak = 3;
// Clearing one of these reports the progress step of its position, from 2 on.
constexpr std::array kProgressMilestoneLevels{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31};
constexpr int kFirstLevelProgressStep = 2;

Preferences& Obscured()
{
    return Preferences::Obscured();
}

// Element i belongs to level i + 1. A text that is no array of numbers gives nothing.
std::map<int, int> ReadLevelList(std::string_view text)
{
    std::map<int, int> byLevel;
    // With exceptions off, malformed text yields a discarded value, which the array check below
    // turns away.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array())
        return byLevel;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A skipped element still takes up its place, so [5,"x",7] gives level 1 the value 5 and
        // level 3 the value 7.
        if (list[i].is_number_integer())
            byLevel[static_cast<int>(i) + 1] = list[i].get<int>();
    }
    return byLevel;
}

// One element for each level below the current one.
std::string WriteLevelList(const std::map<int, int>& byLevel, int currentLevel)
{
    nlohmann::json list = nlohmann::json::array();
    for (int level = 1; level < currentLevel; ++level) {
        const auto found = byLevel.find(level);
        // The list is positional, so a gap is filled with 0 to keep later levels in place: values
        // 5 and 7 for levels 1 and 3, at current level 4, become [5,0,7].
        list.push_back(found == byLevel.end() ? 0 : found->second);
    }
    return list.dump();
}

} // namespace

void PlayerDataManager::LoadLevelData()
{
    CurrentLevelNo = Obscured().GetInt("LocalGid", 1);
    AllLevelCleared = Obscured().GetBool("AllClearedLevel", false);
    dicPlayedLevelScore = ReadLevelList(Obscured().GetString("LvS", "[0]"));
    dicPlayedLevelStarPoint = ReadLevelList(Obscured().GetString("LvP", "[0]"));
}

void PlayerDataManager::LoadEpisodeData()
{
    // Stands in for missing dates. Being in the past, it makes an event without a stored end count
    // as expired and leaves no cool-down to wait for.
    const DateTime dayAgo = Clock::Now().AddDays(-1);
    CurrentEpisodeNo = Obscured().GetInt("CurrentEpisode", 1);
    CurrentEventEpisodeNo = Obscured().GetInt("CurrentEventEpisode", 0);
    AllClearedEpisode = Obscured().GetBool("AllClearedEpisode", false);
    PlayingEpisodeNo = CurrentEpisodeNo;
    IsPlayingEventEpisode = Obscured().GetBool("IsPlayingEventEpisode", false);
    CurrentEventEpisodeEndDateTime =
        PlayerDataStore::GetLocalTime(Obscured(), "CurrentEventEpisodeEndDateTime", dayAgo);
    NextEventEpisodeStartDateTime = PlayerDataStore::GetLocalTime(Obscured(), "NextEventEpisodeStartDateTime", dayAgo);
    IsShowedEventCoinPack = Obscured().GetBool("IsShowedEventCoinPack", false);
    if (IsPlayingEventEpisode)
        PlayingEpisodeNo = CurrentEventEpisodeNo;
}

void PlayerDataManager::UpdateLevelScore(int gid, int /*score*/, int /*starPoint*/)
{
    // Replaying an earlier level moves nothing on and reports no milestone; it only saves again.
    if (gid == CurrentLevelNo) {
        const int maxLevel = ServerDataTable::MAX_LEVEL;
        CurrentLevelNo = PlayerDataStore::SaturatedSum(gid, 1);
        // The test needs the unclamped number. With a MAX_LEVEL of 100, clearing 100 gives 101,
        // which sets the flag, and the clamp below then returns the current level to 100.
        if (CurrentLevelNo > maxLevel)
            AllLevelCleared = true;
        CurrentLevelNo = std::min(maxLevel, CurrentLevelNo);
        const auto milestone = std::ranges::find(kProgressMilestoneLevels, gid);
        if (milestone != kProgressMilestoneLevels.end()) {
            // Level 7 is at position 2, so it reports step 4. Inserting a level into the array
            // would shift the steps of all later ones.
            const auto position = static_cast<int>(milestone - kProgressMilestoneLevels.begin());
            Velmora::Analytics::VAppEvent::ReportProgress(position + kFirstLevelProgressStep);
        }
    }
    SaveLocalScoreAndStarPoint();
}

void PlayerDataManager::SaveLocalScoreAndStarPoint()
{
    // A level number below 1 writes none of the keys, so what was stored before stays.
    if (CurrentLevelNo <= 0)
        return;
    Obscured().SetString("LvS", WriteLevelList(dicPlayedLevelScore, CurrentLevelNo));
    Obscured().SetString("LvP", WriteLevelList(dicPlayedLevelStarPoint, CurrentLevelNo));
    SaveCurrentLevel();
}

void PlayerDataManager::SaveCurrentLevel()
{
    Obscured().SetInt("LocalGid", CurrentLevelNo);
    Obscured().SetBool("AllClearedLevel", AllLevelCleared);
}

// Stores the episode numbers and flags, then gives the same values to the push service and the
// crash reports. The event dates are not written here; the methods that change them do that.
void PlayerDataManager::SaveCurrentEpisodeNo()
{
    Obscured().SetInt("CurrentEpisode", CurrentEpisodeNo);
    Obscured().SetInt("CurrentEventEpisode", CurrentEventEpisodeNo);
    Obscured().SetBool("AllClearedEpisode", AllClearedEpisode);
    Obscured().SetBool("IsPlayingEventEpisode", IsPlayingEventEpisode);

    const std::string episode = std::to_string(CurrentEpisodeNo.Value());
    const std::string eventEpisode = std::to_string(CurrentEventEpisodeNo.Value());
    const std::string allCleared = AllClearedEpisode ? "True" : "False";
    const PlayerDataSeams& seams = PlayerDataSeams::Instance();
    seams.sendPushTag("Episode", episode);
    seams.sendPushTag("EventEpisode", eventEpisode);
    seams.sendPushTag("AllCleared", allCleared);
    Utils::SetCustomKeyForCrashReport("Episode", episode);
    Utils::SetCustomKeyForCrashReport("EventEpisode", eventEpisode);
    Utils::SetCustomKeyForCrashReport("AllCleared", allCleared);
}

void PlayerDataManager::StartEventEpisode()
{
    IsShowedEventCoinPack = false;
    // Must be set before SaveCurrentEpisodeNo, which stores this flag. The event number is saved
    // as it stands, so a new one has to be in place before this call.
    IsPlayingEventEpisode = true;
    CurrentEventEpisodeEndDateTime = Clock::Now().AddHours(kEventEpisodeHours);
    PlayerDataStore::SetLocalTime(Obscured(), "CurrentEventEpisodeEndDateTime", CurrentEventEpisodeEndDateTime);
    Obscured().SetBool("IsShowedEventCoinPack", false);
    SaveCurrentEpisodeNo();
    const PlayerDataSeams& seams = PlayerDataSeams::Instance();
    seams.cancelNewEventEpisodeLocalNotification();
    seams.setEventEpisodeExpiredAlarmLocalNotification();
}

bool PlayerDataManager::IsExpiredEventEpisode() const
{
    // The end moment itself still belongs to the event; expiry begins just after it.
    return !IsPlayingEventEpisode || Clock::Now() > CurrentEventEpisodeEndDateTime;
}

void PlayerDataManager::EndEventEpisode(bool /*isCleared*/)
{
    // One reading of the clock serves both dates, so the cool-down is counted from exactly the
    // moment the event ended.
    const DateTime now = Clock::Now();
    IsPlayingEventEpisode = false;
    CurrentEventEpisodeEndDateTime = now;
    PlayerDataStore::SetLocalTime(Obscured(), "CurrentEventEpisodeEndDateTime", now);
    NextEventEpisodeStartDateTime = now.AddHours(kEventEpisodeCoolDownHours);
    PlayerDataStore::SetLocalTime(Obscured(), "NextEventEpisodeStartDateTime", NextEventEpisodeStartDateTime);
    const PlayerDataSeams& seams = PlayerDataSeams::Instance();
    seams.cancelEventEpisodeExpiredAlarmLocalNotification();
    if (seams.existNextEventEpisode())
        seams.setNewEventEpisodeLocalNotification();
    SaveCurrentEpisodeNo();
}

// The cool-down is over from the start moment on, inclusive. Even then a next event episode must
// exist, which is false until the seam is set.
bool PlayerDataManager::CanPlayNextEpisode() const
{
    return !IsPlayingEventEpisode && Clock::Now() >= NextEventEpisodeStartDateTime &&
           PlayerDataSeams::Instance().existNextEventEpisode();
}

bool PlayerDataManager::IsNewSeasonEvent()
{
    const int previous = Obscured().GetInt("KEY_PREV_SEASON_EVENT", 0);
    const int running = PlayerDataSeams::Instance().currentSeasonEvent();
    // Asking also records the answer, so a given event is new only once: with 3 stored and 5
    // running the first call returns true and the next false. A call while no event runs stores 0,
    // after which event 5 would count as new again.
    Obscured().SetInt("KEY_PREV_SEASON_EVENT", running);
    return running != 0 && running != previous;
}

bool PlayerDataManager::IsEnableWinningStreakEvent() const
{
    const ServerDataTable& table = *ServerDataTable::Instance();
    return table.WinningStreakEventEnabled && CurrentLevelNo >= table.WinningStreakEventStartLevel;
}

void PlayerDataManager::IncreaseWinningStreakCount()
{
    if (!IsEnableWinningStreakEvent())
        return;
    // Stays at the cap once reached: a count of 3 becomes 4 and is cut back to 3.
    winningStreakCount = std::min(winningStreakCount + 1, kMaxWinningStreak);
    Obscured().SetInt("WinningStreakCount", winningStreakCount);
}

void PlayerDataManager::ResetWinningStreakCount()
{
    // Kept for RestoreWinningStreakCount, and not stored here. A second reset before the restore
    // overwrites it with 0, and the streak can then no longer be brought back.
    backupWinningStreakCount = winningStreakCount;
    winningStreakCount = 0;
    Obscured().SetInt("WinningStreakCount", winningStreakCount);
}

void PlayerDataManager::RestoreWinningStreakCount()
{
    winningStreakCount = backupWinningStreakCount;
    Obscured().SetInt("WinningStreakCount", winningStreakCount);
}

int PlayerDataManager::GetWinningStreakDecreaseMoveCount() const
{
    if (!IsEnableWinningStreakEvent())
        return 0;
    const ServerDataTable& table = *ServerDataTable::Instance();
    // Has one case for each count up to kMaxWinningStreak. A higher cap needs a further case, or
    // the top streak would fall to the default and give 0.
    switch (winningStreakCount) {
    case 1: return table.WinningStreakEventDecreaseMoveCount_1;
    case 2: return table.WinningStreakEventDecreaseMoveCount_2;
    case 3: return table.WinningStreakEventDecreaseMoveCount_3;
    default: return 0;
    }
}
