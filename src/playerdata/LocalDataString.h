/*
 * Lets callers ask for a plain preference key by enumerator and get its text from one static
 * lookup, without creating an object.
 */
#pragma once

#include <string_view>

// No enumerator has an explicit value, so they count up from 0 in the order written. Inserting or
// moving one renumbers those after it, which the table behind GetString has to follow.
enum class StringIndex {
    OCCTokenCount,
    OCCEnterDungeon,
    OCCLastDungeonOpenTime,
    OCCID,
    OCCDidAnyBoosterUse,
    OCCDidUseRetryChance,
    OCCIsClearOneCoinChallenge,
    OCCIsOpeningDungeon,
    OCCCurrentLevel,
    OCCDungeonOpenCount,
    OCCFirstGetTokenTime,
    OCCTokenCountSwitch,
    OCCLevelCountForTokenTime,
    OCCDungeonLevelFailCount,
    OCCDungeonLevelPlayCount,
    OCCClearCountPerDungeonLevel,
    OCCFailCountPerDungeonLevel,
    OCCMidRewardCountInDungeon,
    OCCMidRewardCountInEvent,
    OCCMidRewardFailedCount,
    AbnormalTermination,
    IsDecreasingLife,
    IsResetOneCoinChallenge,
    LastPlayedGid,
    LastQuestResetTime,
    HowManyTimesInAWeekResetQuest,
    LastResetQuestCountTime,
};

// Names a set of plain preference keys by index.
class LocalDataString final {
public:
    // Empty for an index outside the table.
    static std::string_view GetString(StringIndex index);
};
