/*
 * Fills the parameters that analytics events have in common, and turns game values into the fixed
 * texts that those events carry. SetCommonParamList walks two lists of requested parameters; each
 * one is written into the caller's dictionary under its enumerator's member name. The values are
 * read at that moment from the player's data, the shared session box, the clock and the device, so
 * an event has to be built before the state it describes changes. The remaining functions name
 * items, boosters and scenes or count days and seconds, and hold no state.
 */
#include "services/analytics/AppEventCommonParameters.h"

#include "engine/core/Clock.h"
#include "engine/render/Screen.h"
#include "leveldata/MapData.h"
#include "platform/Device.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/BuildNumber.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"

#include <fmt/core.h>

#include <array>
#include <cmath>

namespace {

using ParamType = AppEventCommonParam::ParamType;
using ParamTypeIncGID = AppEventCommonParam::ParamTypeIncGID;

// Negative results stand apart from real counts, which start at 0: kNoRecord where there is no
// date to count from, kNegativeHours for an hour count below 0, and kInTheFuture for a day count
// from a later date.
constexpr int kNoRecord = -1;
constexpr int kNegativeHours = -100;
constexpr int kInTheFuture = -101;
constexpr int kHalfHourMinutes = 30;

PlayerDataManager& Player()
{
    return *PlayerDataManager::Instance();
}

// Returns a reference to the one shared box, so values are seen as they stand at the time of the
// call.
AppEventTempBox& Box()
{
    return AppEventManager::m_TempBox;
}

std::string Yes(bool flag)
{
    return AppEventCommonParameters::GetYesOrNo(flag);
}

// The weekday is used directly as the index, so the table has to start with the day that DayOfWeek
// numbers 0.
std::string DayName(DateTime now)
{
    static constexpr std::array<std::string_view, 7> kDays{"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return std::string{kDays[static_cast<std::size_t>(now.DayOfWeek())]};
}

// The integer division drops the minutes past the half hour: 14:47 gives 47 / 30 * 30 = 30 and
// "14:30", while 14:29 gives "14:00".
std::string HalfHour(DateTime now)
{
    return fmt::format("{:02}:{:02}", now.Hour(), now.Minute() / kHalfHourMinutes * kHalfHourMinutes);
}

// Rounded to one decimal by scaling up and down by 10: 10 dollars over 3 purchases is 3.33, then
// 33.3, 33 and finally 3.3. Without purchases the result is 0, which also avoids a division by
// zero.
float AveragePrice(const PlayerDataManager& player)
{
    if (player.PayCount <= 0)
        return 0.f;
    return static_cast<float>(std::round(player.PayTotalDollar / static_cast<double>(player.PayCount) * 10.) / 10.);
}

// The future test comes first, so a login time ahead of the clock gives kInTheFuture even on a
// first install.
int DaysSinceLastLogin(const PlayerDataManager& player)
{
    if (player.lastLoginDateTime > Clock::Now())
        return kInTheFuture;
    if (player.IsFirstAppInstall)
        return kNoRecord;
    return AppEventCommonParameters::GetDurationLocalDays(player.lastLoginDateTime);
}

// An end that cannot be read counts as none.
std::optional<DateTime> SessionEnd()
{
    return DateTime::Parse(PlayerDataManager::GetSessionEndDateTimeString());
}

int HoursSinceSessionEnd()
{
    const std::optional<DateTime> end = SessionEnd();
    if (!end)
        return kNoRecord;
    // The cast cuts toward zero: 5.9 hours give 5, and an end two hours ahead gives -2, which is
    // reported as kNegativeHours.
    const int hours = static_cast<int>((Clock::Now() - *end).TotalHours());
    return hours < 0 ? kNegativeHours : hours;
}

// Counts calendar days where HoursSinceSessionEnd counts elapsed time: an end at 23:00 yesterday
// is 1 day here at 01:00, but 2 hours there.
int DaysSinceSessionEnd()
{
    const std::optional<DateTime> end = SessionEnd();
    if (!end)
        return kNoRecord;
    if (*end > Clock::Now())
        return kInTheFuture;
    return AppEventCommonParameters::GetDurationLocalDays(*end);
}

std::string GoalTargetName(GoalTarget target)
{
    static constexpr std::array<std::string_view, 17> kNames{"NotAssign",
                                                             "Score",
                                                             "BringDown",
                                                             "Toffeeway",
                                                             "RescueVS",
                                                             "RescueMouse",
                                                             "RescueGingerMan",
                                                             "BonusRoulette",
                                                             "BonusScore",
                                                             "Jelly",
                                                             "Digging",
                                                             "CollectCracker",
                                                             "CollectCandCracker",
                                                             "CollectChocotail",
                                                             "CollectLibstick",
                                                             "CollectComb",
                                                             "Max"};
    // The table begins at the target with value -1, hence the shift by one: -1 gives "NotAssign"
    // and 0 gives "Score". A value below -1 wraps to a huge unsigned index, so the single test
    // against the size catches both ends and yields an empty text. The names must stay in the
    // order of the enum.
    const auto index = static_cast<std::size_t>(static_cast<int>(target) + 1);
    return index < kNames.size() ? std::string{kNames[index]} : std::string{};
}

// The days between two calendar dates; 0 for a time that is not in the past.
int WholeDaysBefore(DateTime then, DateTime now)
{
    if (then >= now || then.Date() == now.Date())
        return 0;
    // Dates are subtracted without their time of day, so from 23:50 to 00:10 the next day counts
    // as 1, while 00:10 to 23:50 on one day is 0.
    return std::max(0, (now.Date() - then.Date()).Days());
}

} // namespace

// Only the second list uses gid. Entries are assigned by key, so a parameter that is already in
// dic is overwritten and the others are left alone.
void AppEventCommonParameters::SetCommonParamList(AppEventParameters& dic, std::span<const ParamType> paramList,
                                                  std::span<const ParamTypeIncGID> paramGidList, int gid)
{
    for (const ParamType param : paramList)
        SetParam(dic, param);
    for (const ParamTypeIncGID param : paramGidList)
        SetParamIncGID(dic, param, gid);
}

// Writes at most one entry under the parameter's member name, plus a second one for the install
// days. Some parameters are sent with a fixed value, and the last group in the switch writes no
// key at all, which is different from sending 0.
void AppEventCommonParameters::SetParam(AppEventParameters& dic, ParamType paramType)
{
    const PlayerDataManager& player = Player();
    const AppEventTempBox& box = Box();
    const std::string key{AppEventCommonParam::MemberName(paramType)};
    auto set = [&](SocialEventValue value) { dic[key] = std::move(value); };
    switch (paramType) {
    case ParamType::TIME_STAMP_DAY: set(DayName(Clock::Now())); break;
    case ParamType::TIME_STAMP_TIME_IN_A_DAY: set(HalfHour(Clock::Now())); break;
    case ParamType::PLATFORM: set(GetPlatformName()); break;
    // Fixed at 0; the player's heart count is sent as PLAYER_LIFE_REMAINS.
    case ParamType::PLAYER_HEART_REMAINS: set(0); break;
    case ParamType::PLAYER_ITEM_REMAINS_MAGICHAMMER: set(static_cast<int>(player.BoosterCount[0])); break;
    case ParamType::PLAYER_ITEM_REMAINS_CANDYBOMB: set(static_cast<int>(player.BoosterCount[1])); break;
    case ParamType::PLAYER_TOTAL_SPENT_IN_DOLLAR: set(player.PayTotalDollar); break;
    case ParamType::PLAYER_TOTAL_PURCHASE_COUNT: set(player.PayCount); break;
    case ParamType::PLAYER_AVERAGE_PRICE_PER_PURCHASE: set(AveragePrice(player)); break;
    case ParamType::PLAYER_DAYS_SINCE_INSTALL:
        set(0);
        // Events of version 2 get the day count from the box's install time under a second key
        // with the suffix "_2"; the plain key stays 0.
        if (box.eventVersion == 2)
            dic[key + "_2"] = Utils::GetDurationDay(box.installDateTime, Clock::Now());
        break;
    case ParamType::PLAYER_DAYS_SINCE_LAST_PURCHASE:
        set(player.PayCount > 0 ? GetDurationDays(player.LastPayUnixTimeStamp) : kNoRecord);
        break;
    case ParamType::PLAYER_DAYS_SINCE_LAST_LOGIN: set(DaysSinceLastLogin(player)); break;
    case ParamType::PLAYER_LEVEL_HIGHEST_PLAYABLE: set(GetHighestPlayableLevel()); break;
    case ParamType::PLAYER_NUMBER_OF_GAME_FRIENDS: set(0); break;
    case ParamType::DID_PLAYER_EVER_PAY: set(Yes(player.PayCount > 0)); break;
    case ParamType::IS_FIRST_SESSION: set(Yes(player.IsFirstSession)); break;
    case ParamType::SESSION_TIME_IN_SECONDS: set(GetSessionSeconds()); break;
    case ParamType::SESSION_COUNT_PLAY: set(box.sessionGamePlayCount); break;
    case ParamType::SESSION_COUNT_CLEAR: set(box.sessionGameClearCount); break;
    case ParamType::SESSION_COUNT_FAIL: set(box.sessionGameFailCount); break;
    case ParamType::SESSION_SPENT_COIN: set(box.TotalSpentCoin); break;
    case ParamType::SESSION_SPENT_INGAME_ITEMS: set(box.TotalSpendInGameItemsCount); break;
    // A square screen counts as portrait, because the width has to be strictly greater.
    case ParamType::ORIENTATION: set(Screen::Width() > Screen::Height() ? "Landscape" : "Portrait"); break;
    case ParamType::NEEDED_COINS_FOR_WHAT: set(GetCoinCategroyString(box.coinCategory)); break;
    case ParamType::WHERE: set(GetWhereSceneType(AppEventSeams::Instance().currentSceneType())); break;
    case ParamType::OS_VERSION: set(Device::OperatingSystem()); break;
    case ParamType::DEVICE_MODEL: set(Device::Model()); break;
    case ParamType::SCREEN_RESOLUTION: set(fmt::format("{}x{}", Screen::Width(), Screen::Height())); break;
    case ParamType::PLAYER_HOURS_SINCE_LAST_SESSION_END: set(HoursSinceSessionEnd()); break;
    case ParamType::PLAYER_DAYS_SINCE_LAST_SESSION_END: set(DaysSinceSessionEnd()); break;
    case ParamType::VERSION_MOBILE_CLIENT:
        set(GlobalSetting::ConfigData.AppVersion + "." + BuildNumber::GetJenkinsBuildVersion());
        break;
    case ParamType::PREVIOUSLY_CLEARED_COUNT: set(box.prevGameClearCount); break;
    case ParamType::PREVIOUSLY_FAIL_COUNT: set(box.prevGameFailCount); break;
    // An empty network name is the only sign used here: it gives "YES", and the next parameter
    // then reads "N/A".
    case ParamType::IS_ORGANIC_PRESUMABLY: set(Yes(adNetworkName.empty())); break;
    case ParamType::AD_NETWORK: set(adNetworkName.empty() ? "N/A" : adNetworkName); break;
    case ParamType::AD_CAMPAIGN_NAME: set(adCampaignName.empty() ? "N/A" : adCampaignName); break;
    case ParamType::PLAYER_COIN_BALANCE_BEFORE_EVENT: set(player.Coin()); break;
    case ParamType::PLAYER_WATER_REMAINS_BEFORE_EVENT:
    case ParamType::PLAYER_STARCANDY_REMAINS_BEFORE_EVNET:
    case ParamType::PLAYER_RESOURCE_REMAINS_WATER:
    case ParamType::PLAYER_RESOURCE_REMAINS_STARCANDY: set(0); break;
    case ParamType::DYNAMIC_BALANCING: set("NORMAL"); break;
    case ParamType::NUMBER_OF_ITEMS_USED: set(static_cast<int>(box.listUsedBoosterOrder.size())); break;
    // Built on the seconds already rounded up to tens, then cut to whole minutes: 51 seconds
    // become 60 and count as 1 minute, 50 seconds count as 0.
    case ParamType::SESSION_TIME_IN_MINUTES: set(GetSessionSeconds() / 60); break;
    case ParamType::PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT: set(player.SoftCoin()); break;
    case ParamType::PLAYER_LIFE_REMAINS: set(player.HeartCount()); break;
    // These parameters are accepted in a list but add nothing to the dictionary. They are listed
    // by name instead of under a default, so a compiler's switch warning can point out a new
    // enumerator.
    case ParamType::PLAYER_UID:
    case ParamType::PLAYER_LOGGED_IN_AS:
    case ParamType::PLAYER_ITEM_REMAINS_CANDYCRANE:
    case ParamType::PLAYER_DATE_OF_INSTALL:
    case ParamType::PLAYER_STAGE_HIGHEST_PLAYABLE:
    case ParamType::BUFFS_APPLIED:
    case ParamType::AVERAGE_STARS_EARNED: break;
    }
}

// Compares the level gid with the highest playable one. With the highest at 41, level 41 is a
// first clear and not yet cleared, while level 40 is the reverse. The stage parameters add no key.
void AppEventCommonParameters::SetParamIncGID(AppEventParameters& dic, ParamTypeIncGID paramType, int gid)
{
    const std::string key{AppEventCommonParam::MemberName(paramType)};
    const int highest = GetHighestPlayableLevel();
    switch (paramType) {
    case ParamTypeIncGID::LEVEL_NUMBER:
    case ParamTypeIncGID::LEVEL_NUMBER_LAST_PLAYED: dic[key] = gid; break;
    case ParamTypeIncGID::LEVEL_GAME_MODE: dic[key] = GoalTargetName(MapData::GetGoalTarget(gid)); break;
    case ParamTypeIncGID::LEVEL_PLAY_TYPE: dic[key] = AppEventManager::GetLevelPlayType(gid); break;
    case ParamTypeIncGID::IS_FIRST_CLEAR: dic[key] = Yes(gid == highest); break;
    // A gid of -1 stands for no level here and has to be caught first, since it would otherwise be
    // below the highest and read as cleared.
    case ParamTypeIncGID::IS_THIS_LEVEL_EVER_CLEARED: dic[key] = gid == -1 ? "N/A" : Yes(gid < highest); break;
    case ParamTypeIncGID::STAGE_NUMBER:
    case ParamTypeIncGID::STAGE_NUMBER_LAST_PLAYED: break;
    }
}

// These texts are values in the events, so changing one splits its data into two names. A type
// without a case gives "NONE".
std::string AppEventCommonParameters::GetBoosterName(Booster::BoosterType type)
{
    using enum Booster::BoosterType;
    switch (type) {
    case Hammer: return "Magic Hammer";
    case CandyPack: return "Candy Bomb";
    case Shuffle: return "Sweet Shuffle";
    case HBomb: return "H Bomb";
    case VBomb: return "V Bomb";
    case PrePlusMove: return "Pre Booster : Move+3";
    case PreHBomb: return "Pre Booster : 4x1block+2";
    case PreSimpleBomb: return "Pre Booster : 3X3block+2";
    case Move5: return "Move+5";
    case Move1: return "Move+1";
    default: return "NONE";
    }
}

std::string AppEventCommonParameters::GetCoinCategroyString(AppEventManager::CoinCategory category)
{
    static constexpr std::array<std::string_view, 9> kTexts{
        "In-Game Item",    "Heart",           "Move+",
        "Daily Spin",      "Play Bonus Game", "Event Popup",
        "Automatic Popup", "Pre Booster",     "Daily Bonus Level Game"};
    // Categories start at 1 and the table at 0: category 1 gives "In-Game Item" and 9 gives "Daily
    // Bonus Level Game". The index is signed so that category 0 becomes -1 and is caught, giving
    // "N/A" as does 10.
    const int index = static_cast<int>(category) - 1;
    if (index < 0 || index >= static_cast<int>(kTexts.size()))
        return "N/A";
    return std::string{kTexts[static_cast<std::size_t>(index)]};
}

std::string AppEventCommonParameters::GetWhereSceneType(SceneType sceneType)
{
    switch (sceneType) {
    case SceneType::Lobby: return "Lobby";
    case SceneType::Game: return "In-game";
    default: return "Etc";
    }
}

// Gives display names that differ from the enumerator names of GetServerItemIndexName; only the
// two kinds of coin share them. None stands for the coin spin here, not for an absent item.
std::string AppEventCommonParameters::GerServerItemNameForAppEvent(ServerItemIndex item)
{
    using enum ServerItemIndex;
    switch (item) {
    case None: return "Feature : Coin Spin";
    case Coin:
    case SoftCoin: return GetServerItemIndexName(item);
    case BoosterHammer: return "Magic Hammer";
    case BoosterCandyPack: return "Candy Pack";
    case BoosterHBomb: return "Horizontal Bomb";
    case BoosterVBomb: return "Vertical Bomb";
    case PreBoosterPlusMove: return "PreBooster PlusMove";
    case PreBoosterHBomb: return "PreBooster 4x1 Pack";
    case PreBoosterSimpleBomb: return "PreBooster 3x3 Pack";
    default: return "ETC";
    }
}

std::string AppEventCommonParameters::GetServerItemRewardType(ServerItemIndex item, bool forStepSpin)
{
    if (item == ServerItemIndex::None)
        return forStepSpin ? "Feature : Coin Spin" : "None";
    // The last condition is a range over the enum's numeric values, so an item added or moved
    // between BoosterHBomb and SoftCoin changes what is sent by name and what is sent as "ETC".
    const bool named = item == ServerItemIndex::Coin || item == ServerItemIndex::BoosterHammer ||
                       item == ServerItemIndex::BoosterCandyPack ||
                       (item >= ServerItemIndex::BoosterHBomb && item <= ServerItemIndex::SoftCoin);
    return named ? GetServerItemIndexName(item) : "ETC";
}

// The buff time is accepted but has no effect on the text.
std::string AppEventCommonParameters::GetServerItemRewardTypeSpecific(ServerItemIndex item, int count, int /*buffTime*/)
{
    return GetServerItemRewardTypeSpecificV2(item, count);
}

// Joins the display name and the count: Coin with 200 gives "Coin +200", and an item without a
// display name gives "ETC +1" for a count of 1.
std::string AppEventCommonParameters::GetServerItemRewardTypeSpecificV2(ServerItemIndex item, int count)
{
    return GerServerItemNameForAppEvent(item) + " +" + std::to_string(count);
}

std::string AppEventCommonParameters::GetServerItemIndexName(ServerItemIndex item)
{
    using enum ServerItemIndex;
    switch (item) {
    case None: return "None";
    case Coin: return "Coin";
    case BoosterHammer: return "BoosterHammer";
    case BoosterCandyPack: return "BoosterCandyPack";
    case BoosterShuffle: return "BoosterShuffle";
    case BoosterHBomb: return "BoosterHBomb";
    case BoosterVBomb: return "BoosterVBomb";
    case PreBoosterPlusMove: return "PreBoosterPlusMove";
    case PreBoosterHBomb: return "PreBoosterHBomb";
    case PreBoosterSimpleBomb: return "PreBoosterSimpleBomb";
    case SoftCoin: return "SoftCoin";
    case UnlimitHeartHour: return "UnlimitHeartHour";
    case Heart: return "Heart";
    case UnlimitHeartMinute: return "UnlimitHeartMinute";
    case SeasonEventCoin: return "SeasonEventCoin";
    case Max: return "Max";
    }
    // Reached only by a value that matches no case above; it is sent as its number, so it can
    // still be told apart in the data.
    return std::to_string(static_cast<int>(item));
}

std::string AppEventCommonParameters::GetYesOrNo(bool flag)
{
    return flag ? "YES" : "NO";
}

// True only for an earlier calendar date: 23:59 yesterday counts at 00:00 today, but a time ahead
// of the clock does not, even if its date differs.
bool AppEventCommonParameters::IsDifferentDay(DateTime dateTime)
{
    const DateTime now = Clock::Now();
    return dateTime < now && dateTime.Date() != now.Date();
}

std::string AppEventCommonParameters::GetPlatformName()
{
    switch (GlobalSetting::storeMarket) {
    case StoreMarket::GooglePlay: return "Mobile Android";
    case StoreMarket::AppStore: return "Mobile iOS";
    case StoreMarket::AmazonStore: return "Mobile Amazon";
    case StoreMarket::OneStore: return "Mobile OneStore";
    case StoreMarket::Canvas: return "Facebook Canvas";
    default: return "N/A";
    }
}

// Compares in UTC, because the argument is a Unix time stamp; the day therefore changes at UTC
// midnight.
int AppEventCommonParameters::GetDurationDays(int unixTime)
{
    return WholeDaysBefore(Utils::UnixTimeStampToDateTime(unixTime), Clock::UtcNow());
}

// Compares with the local clock, so the argument has to be local time and the day changes at the
// player's midnight.
int AppEventCommonParameters::GetDurationLocalDays(DateTime dateTime)
{
    return WholeDaysBefore(dateTime, Clock::Now());
}

// At the last level the result goes one past the end, so that level too is below the highest and
// is reported as cleared. Below MAX_LEVEL it is simply the current level.
int AppEventCommonParameters::GetHighestPlayableLevel()
{
    const int level = Player().CurrentLevelNo;
    return level == ServerDataTable::MAX_LEVEL ? level + 1 : level;
}

int AppEventCommonParameters::GetSessionSeconds()
{
    // Both terms have to be UTC time stamps in seconds; the start is the one that the event
    // manager keeps from the login.
    const int seconds = Utils::ConvertToTimestamp(Clock::UtcNow()) - AppEventManager::Instance()->startTimeAfterLogin;
    // Rounds up to the next ten by integer division: 1 becomes 10, 10 stays 10, 11 becomes 20, and
    // 0 stays 0.
    return (seconds + 9) / 10 * 10;
}
