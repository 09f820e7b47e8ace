/*
 * Looks up the fixed text that belongs to a StringIndex value, in a table built on the first call
 * and shared by later ones. The views point at string literals, so callers may keep them for the
 * whole run.
 */
#include "playerdata/LocalDataString.h"

#include <map>

std::string_view LocalDataString::GetString(StringIndex index)
{
    using enum StringIndex;
    // The texts are written out by hand and not derived from the enumerators: the OCC ones gain an
    // underscore, as OCCID gives "OCC_ID", while the others match their names exactly. Renaming an
    // enumerator therefore leaves its text unchanged.
    static const std::map<StringIndex, std::string_view> dicString{
        {OCCTokenCount, "OCC_TokenCount"},
        {OCCEnterDungeon, "OCC_EnterDungeon"},
        {OCCLastDungeonOpenTime, "OCC_LastDungeonOpenTime"},
        {OCCID, "OCC_ID"},
        {OCCDidAnyBoosterUse, "OCC_DidAnyBoosterUse"},
        {OCCDidUseRetryChance, "OCC_DidUseRetryChance"},
        {OCCIsClearOneCoinChallenge, "OCC_IsClearOneCoinChallenge"},
        {OCCIsOpeningDungeon, "OCC_IsOpeningDungeon"},
        {OCCCurrentLevel, "OCC_CurrentLevel"},
        {OCCDungeonOpenCount, "OCC_DungeonOpenCount"},
        {OCCFirstGetTokenTime, "OCC_FirstGetTokenTime"},
        {OCCTokenCountSwitch, "OCC_TokenCountSwitch"},
        {OCCLevelCountForTokenTime, "OCC_LevelCountForTokenTime"},
        {OCCDungeonLevelFailCount, "OCC_DungeonLevelFailCount"},
        {OCCDungeonLevelPlayCount, "OCC_DungeonLevelPlayCount"},
        {OCCClearCountPerDungeonLevel, "OCC_ClearCountPerDungeonLevel"},
        {OCCFailCountPerDungeonLevel, "OCC_FailCountPerDungeonLevel"},
        {OCCMidRewardCountInDungeon, "OCC_MidRewardCountInDungeon"},
        {OCCMidRewardCountInEvent, "OCC_MidRewardCountInEvent"},
        {OCCMidRewardFailedCount, "OCC_MidRewardFailedCount"},
        {AbnormalTermination, "AbnormalTermination"},
        {IsDecreasingLife, "IsDecreasingLife"},
        {IsResetOneCoinChallenge, "IsResetOneCoinChallenge"},
        {LastPlayedGid, "LastPlayedGid"},
        {LastQuestResetTime, "LastQuestResetTime"},
        {HowManyTimesInAWeekResetQuest, "HowManyTimesInAWeekResetQuest"},
        {LastResetQuestCountTime, "LastResetQuestCountTime"},
    };
    // Uses find because the map is const; an index without a row gives an empty view.
    const auto found = dicString.find(index);
    return found == dicString.end() ? "" : found->second;
}
