/*
 * Turns moments of play, spending, advertising and purchase into named events and hands them to
 * the social log. A typical sender fills a Parameters table with common keys, keys of one level
 * and its own arguments, then moves it into SendAppEvent(), the single gate where an event is
 * either dropped or logged. Some figures don't come from the caller but from m_TempBox, a scratch
 * record that the senders share with the game code. InitGamePlay() must clear that record at the
 * start of a level, before SetTotalCollectCount() and before the first item is used. The level
 * events must go out before the next reset.
 */
#include "services/analytics/AppEventManager.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "services/analytics/AppEventCommonParameters.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numeric>

REGISTER_COMPONENT(AppEventManager);

// One record for the whole program, reachable without an instance, so the free helpers below and
// the senders see the same values. Its times start at the moment it is constructed, not at the
// start of a level.
AppEventTempBox AppEventManager::m_TempBox;

namespace {

using P = AppEventCommonParam::ParamType;
using L = AppEventCommonParam::ParamTypeIncGID;
using Common = AppEventCommonParameters;

// Read through the plain preferences when the manager starts, to carry the streak over from the
// previous run.
constexpr std::string_view kCountFailStreakKey = "CountFailStreak";
// Holds Unix seconds; 0 means that no check is pending.
constexpr std::string_view kD1CheckDayKey = "D1CheckDay";
// Read through Preferences::Obscured(), while the two keys above go through Plain(). Reader and
// writer of a key have to use the same accessor.
constexpr std::string_view kEverWatchedAdKey = "DID_PLAYER_EVER_WATCH_AD";
// The bound is inclusive: 599 seconds are reported, 600 are not.
constexpr int kLongestTimeSpentSeconds = 599;
// A fixed number of slots gives each event that uses them the same set of keys, however many
// boosters were used.
constexpr std::size_t kReportedBoosters = 5;
// A level without collect goals reports this in place of its share of goals reached.
constexpr float kNoGoalsValue = 100.f;

// Returns a reference, so a helper reads what the record holds at the time of the call and not an
// earlier copy.
AppEventTempBox& Box()
{
    return AppEventManager::m_TempBox;
}

// Reads the balance at the moment of the call. A sender that reports it as the balance before the
// event is right only when it runs before the coins move.
int Coins()
{
    return PlayerDataManager::Instance()->Coin();
}

// An event's parameters, written in the order of its table: later writes to a key replace earlier ones.
class Parameters final {
public:
    // Adds the keys in the order of the list, with values worked out now, so the state must be as
    // the event should show it when this is called. A member that has no value leaves its key out.
    Parameters& Common(std::initializer_list<P> keys)
    {
        // The name before :: is looked up among types and namespaces only, so Common::SetParam
        // means the alias above and not this method of the same name.
        for (const P key : keys)
            Common::SetParam(values, key);
        return *this;
    }

    // Asks each key about the same level. The id belongs to the call and not to the table, so an
    // event can mix level keys with common ones in any order.
    Parameters& Level(int gid, std::initializer_list<L> keys)
    {
        for (const L key : keys)
            Common::SetParamIncGID(values, key, gid);
        return *this;
    }

    // Takes the value by copy and moves it in, so a temporary string isn't copied twice. Callers
    // turn a string_view into a std::string first, which lets the table own its text and outlive
    // the caller's buffer.
    Parameters& Own(const std::string& key, SocialEventValue value)
    {
        values[key] = std::move(value);
        return *this;
    }

    // Moves the table out and leaves the builder in a moved-from state, so it has to be the last
    // call on it.
    AppEventParameters Take() { return std::move(values); }

private:
    AppEventParameters values;
};

// Adds up what is left of each goal: {3, 0, 2} gives 5. An empty span gives 0, the same as a level
// whose goals are all reached.
int GoalsLeft(std::span<const int> countOfEachTargetRemainCount)
{
    return std::accumulate(countOfEachTargetRemainCount.begin(), countOfEachTargetRemainCount.end(), 0);
}

// Measures from the start time that InitGamePlay() sets, so without that call the time would run
// on from an earlier level.
int PlayTimeSeconds()
{
    const double seconds = (Clock::Now() - Box().dateTimeGameStart).TotalSeconds();
    // Rounds to the nearest second, 12.5 becoming 13, and turns a negative span into 0, which can
    // arise when the clock is set back during play.
    return std::max(0, static_cast<int>(std::round(seconds)));
}

// Counts entries and not kinds: a booster entered twice in the list counts as two.
int ItemsUsed()
{
    return static_cast<int>(Box().listUsedBoosterOrder.size());
}

// The boosters of the level in the order used, under "ITEM_TYPE_USED_1" to "_5".
void OwnBoostersUsed(Parameters& parameters)
{
    const auto& used = Box().listUsedBoosterOrder;
    // Runs over all five slots whatever the length of the list. With two boosters used, slots 3 to
    // 5 say "NONE"; with seven, the sixth and seventh are not named, though ItemsUsed() still
    // counts them.
    for (std::size_t i = 0; i < kReportedBoosters; ++i) {
        parameters.Own(fmt::format("ITEM_TYPE_USED_{}", i + 1),
                       i < used.size() ? Common::GetBoosterName(used[i]) : std::string{"NONE"});
    }
}

std::string AreaTutorial()
{
    // Here 0 stands for "not applicable" and not for "no"; "NO" is the answer for values other
    // than 0 and 1. InitGamePlay() leaves this field alone, so it keeps its value from level to
    // level until it is set again.
    switch (Box().didAreaTutorialPlay) {
    case 0: return "N/A";
    case 1: return "YES";
    default: return "NO";
    }
}

// Reads the stored flag on each call and keeps no copy, so a change between two advertising events
// shows in the second.
std::string EverWatchedAd()
{
    return Common::GetYesOrNo(Preferences::Obscured().GetBool(kEverWatchedAdKey));
}

// The texts of the video offer's reward, general and specific.
std::pair<std::string, std::string> AdRewardTexts(AdRewardType type, int count)
{
    // Only the life, key and coin texts use the count: Coin with 20 gives "Coin +20". The other
    // amounts are written into the texts, so changing such a reward means changing its text here
    // too.
    const std::string plus = std::to_string(count);
    // The texts are sent letter for letter, the trailing space included. Editing one makes later
    // events carry a different value from earlier ones. A type without its own case, such as
    // Package, is sent as "Etc" with an empty specific text.
    switch (type) {
    case AdRewardType::Life:
    case AdRewardType::MessageLife: return {"Life", "Life +" + plus};
    case AdRewardType::BonusLevelKey: return {"BounsKey", "BounsKey +" + plus};
    case AdRewardType::Coin: return {"Coin", "Coin +" + plus};
    case AdRewardType::ViralTime: return {"Time", "Time -10:00 "};
    case AdRewardType::OneCoin: return {"OneCoinRetry", "OneCoinRetry"};
    case AdRewardType::Help: return {"None", "None"};
    case AdRewardType::Star: return {"Star, Cookie", "Star +1, Cookie +10"};
    case AdRewardType::SpecificTime: return {"Time", "Time +5:00:00"};
    default: return {"Etc", ""};
    }
}

// Writes both keys from a single lookup, so the general and the specific text can't come from
// different rewards.
void OwnAdReward(Parameters& parameters, AdRewardType type, int count)
{
    const auto [general, specific] = AdRewardTexts(type, count);
    parameters.Own("AD_REWARD_TYPE", general).Own("AD_REWARD_TYPE_SPECIFIC", specific);
}

// The array behind a list declared at namespace scope lives as long as the program, so passing the
// list by value to Common() copies no keys and never dangles.
constexpr std::initializer_list<P> kAdSimpleCommon{P::DID_PLAYER_EVER_PAY,
                                                   P::SESSION_COUNT_PLAY,
                                                   P::PLAYER_DAYS_SINCE_INSTALL,
                                                   P::TIME_STAMP_DAY,
                                                   P::TIME_STAMP_TIME_IN_A_DAY,
                                                   P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                                   P::PLAYER_HOURS_SINCE_LAST_SESSION_END,
                                                   P::PLAYER_DAYS_SINCE_LAST_SESSION_END,
                                                   P::WHERE,
                                                   P::PLAYER_COIN_BALANCE_BEFORE_EVENT,
                                                   P::PLATFORM};
// The same keys as kAdSimpleCommon without the coin balance. The advertising funnel uses this list
// because it writes that balance from its own argument.
constexpr std::initializer_list<P> kInterstitialCommon{P::DID_PLAYER_EVER_PAY,
                                                       P::SESSION_COUNT_PLAY,
                                                       P::PLAYER_DAYS_SINCE_INSTALL,
                                                       P::TIME_STAMP_DAY,
                                                       P::TIME_STAMP_TIME_IN_A_DAY,
                                                       P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                                       P::PLAYER_HOURS_SINCE_LAST_SESSION_END,
                                                       P::PLAYER_DAYS_SINCE_LAST_SESSION_END,
                                                       P::WHERE,
                                                       P::PLATFORM};
// Shared by the build and the story event. BUILD_PROB_FAILED has its own list, since it leaves out
// the session's play count and adds the soft coin balance.
constexpr std::initializer_list<P> kBuildCommon{P::DID_PLAYER_EVER_PAY,       P::PLATFORM,
                                                P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                                                P::SESSION_COUNT_PLAY,        P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                                P::VERSION_MOBILE_CLIENT,     P::PLAYER_LIFE_REMAINS};
// Used for both using and buying a pre-booster, so the two events can be compared on the same
// keys.
constexpr std::initializer_list<P> kPreBoosterCommon{P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL,
                                                     P::DID_PLAYER_EVER_PAY, P::PLAYER_TOTAL_SPENT_IN_DOLLAR};
// Shared by the coin and the soft coin event; a key added here appears in both.
constexpr std::initializer_list<P> kEarnedCommon{P::PLAYER_HEART_REMAINS,         P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                                                 P::PLAYER_TOTAL_PURCHASE_COUNT,  P::PLAYER_DAYS_SINCE_INSTALL,
                                                 P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_LEVEL_HIGHEST_PLAYABLE};
// Day and time of day are separate keys, so an event that needs the full moment has to send both.
constexpr std::initializer_list<P> kStamp{P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY};
// The heart count is the one at the time of sending, so it matters whether a level event goes out
// before or after a heart is given or taken.
constexpr std::initializer_list<P> kHeartAndStamp{P::PLAYER_HEART_REMAINS, P::TIME_STAMP_DAY,
                                                  P::TIME_STAMP_TIME_IN_A_DAY};

// The level events share their opening: the result, then the level's record before this play.
void OwnResultAndRecord(Parameters& parameters, int getStarCount, int getScore)
{
    // The three record values come from the box and must still describe the time before this play.
    // If the new result were stored there first, the event would compare the play with itself.
    parameters.Own("GAME_RESULT_NUMBER_OF_STARS", getStarCount)
        .Own("GAME_RESULT_SCORE", getScore)
        .Own("PREVIOUSLY_PLAYED_COUNT", Box().prevGamePlayCount)
        .Own("PREVIOUSLY_FAIL_COUNT", Box().prevGameFailCount)
        .Own("PREVIOUS_RECORD_NUMBER_OF_STARS", Box().prevGameStar);
}

std::string IsHighScore(int score)
{
    // A best score of 0 is taken as no earlier record, so there is nothing to beat and the answer
    // is "N/A".
    const int best = Box().prevGameBestScore;
    if (best == 0)
        return "N/A";
    // The comparison is strict: with a best of 5000, a score of 5000 answers "NO" and 5001 answers
    // "YES".
    return Common::GetYesOrNo(best < score);
}

std::string DidPlayerQuit()
{
    // The field has three meanings: -1 for quitting, 0 for playing on to the end, and any other
    // value for quitting to retry. InitGamePlay() does not reset it, so it has to be set for each
    // play.
    switch (Box().didPlayerQuit) {
    case -1: return "YES";
    case 0: return "NO";
    default: return "YES-retry";
    }
}

std::string ThroughWhere()
{
    // This flag decides first; outside the game over flow the name of the open popup is not even
    // asked for.
    if (!Box().isPurchaseInGameOver)
        return "Ingame Icon";
    // The match is on exact popup names, so renaming a popup moves its purchases to "Normal"
    // without any error.
    const std::string popup = AppEventSeams::Instance().currentPopupName();
    if (popup == "PopupGameOver")
        return "Game Over Screen - Only 1 left";
    if (popup == "PopupWinningStreakGameOver")
        return "Game Over Screen - Only 1 left - WinningStreak";
    return "Game Over Screen - Normal";
}

int BoostersOtherThanMoves()
{
    // Move packs are left out because the number is sent with the purchase of one: Move5 followed
    // by two other boosters gives 2.
    return static_cast<int>(std::ranges::count_if(Box().listUsedBoosterOrder, [](Booster::BoosterType type) {
        return type != Booster::BoosterType::Move5 && type != Booster::BoosterType::Move1;
    }));
}

std::string FinishedLevelAs(GameFailResultReason reason)
{
    // Only quitting by the button and clearing have words of their own. Any other reason,
    // including one added to the enumeration later, is reported as "Failed".
    switch (reason) {
    case GameFailResultReason::UserManualQuitButton: return "Dropped";
    case GameFailResultReason::Clear: return "Cleared";
    default: return "Failed";
    }
}

std::string PreBoosterName(int boosterTypeIndex)
{
    // An index outside 0 to 2 gives an empty text, and the event is still sent with it. The
    // purchase event doesn't use this table, as its caller passes the text.
    switch (boosterTypeIndex) {
    case 0: return "+3 MOVE";
    case 1: return "2*2 block +2";
    case 2: return "3*3 block +2";
    default: return "";
    }
}

// Holds only while PayCount doesn't yet include the purchase being reported. If the count were
// raised first, a player's first purchase would answer "NO".
std::string IsFirstTimePurchase()
{
    return Common::GetYesOrNo(PlayerDataManager::Instance()->PayCount == 0);
}

// Both life events write their keys through this, so they differ in the event name alone and can
// be compared key by key.
void OwnFriends(Parameters& parameters, AppEventManager::AdAccessedBy accessedBy, bool isAllOptionSelected,
                bool didSelectFriendsManually, int friendsToSend, int friendsAvailable)
{
    parameters.Own("ACCESSED_BY", AppEventManager::GetLogTypeString(accessedBy))
        .Own("IS_ALL_OPTION_SELECTED", Common::GetYesOrNo(isAllOptionSelected))
        .Own("DID_SELECTED_FRIENDS_MANUALY", Common::GetYesOrNo(didSelectFriendsManually))
        .Own("NUMBER_OF_FRIENDS_TO_SEND", friendsToSend)
        .Own("NUMBER_OF_FRIENDS_AVAILABLE_TO_SEND", friendsAvailable);
}

// The cast cuts off the fraction, so 59.9 gives 59. Unlike PlayTimeSeconds() it lets a negative
// result through, and the caller has to deal with it.
int SecondsSince(DateTime then)
{
    return static_cast<int>((Clock::Now() - then).TotalSeconds());
}

} // namespace

// Starting the log here means that creating the manager is enough to make events possible. Until
// the log is ready, SendAppEvent() drops what it gets.
void AppEventManager::OnCreate()
{
    MonoSingleton::OnCreate();
    // The social network's log is the sink; it takes a frame or more to be ready.
    Social::Initialize();
}

void AppEventManager::OnStart()
{
    // Taken in UTC, whereas the times in the box come from Clock::Now(); the two should not be
    // subtracted from each other.
    startTimeAfterLogin = Utils::ConvertToTimestamp(Clock::UtcNow());
    // A missing key reads as 0, so a new player begins without a streak. LIFE_NO_MORE_HEARTS
    // reports this number.
    m_TempBox.countFailStreak = Preferences::Plain().GetInt(kCountFailStreakKey, 0);
}

// The optional arguments carry meaning. Without valueToSum the event has no number to add up.
// Without a table it goes out with no parameters at all, while an empty table still receives the
// app version.
void AppEventManager::SendAppEvent(std::string_view appEventName, std::optional<float> valueToSum,
                                   std::optional<AppEventParameters> parameters)
{
    // The manager is made with the first event, and with it the start of the social log.
    Instance();
    // The event is dropped here without a report and is not queued for later. Senders change the
    // box on their own, so counters such as TotalSpentCoin move even when their event is lost.
    if (AppEventSeams::Instance().isMapTool() || !Social::IsInitialized())
        return;
    SocialEvent event{std::string{appEventName}, valueToSum, {}};
    // The version is written after the sender's own keys, so it replaces whatever a common list
    // put under the same key.
    if (parameters) {
        (*parameters)["VERSION_MOBILE_CLIENT"] = GlobalSetting::ConfigData.AppContentVersion;
        // The table was taken by value, so moving it on takes nothing away from the caller.
        event.parameters = std::move(*parameters);
    }
    Social::LogAppEvent(event);
}

// Turns the name of an enumerator into readable text. "Auto_Popup__x__Cleared_Level_" first
// becomes words with spaces, then " x " turns into ":", and with the current level at 42 the
// result is "Auto Popup : Cleared Level 41".
std::string AppEventManager::GetLogTypeString(std::string_view memberName)
{
    // Tested before any replacement, as the name has no underscore and would otherwise go out as
    // "NULL".
    if (memberName == "NULL")
        return "N/A";
    std::string text{memberName};
    // Has to come before the loop below, which finds its marks by the spaces around them. "A_x_B"
    // holds no " x " until this line has run.
    std::ranges::replace(text, '_', ' ');
    // Each mark is exactly three characters long, and the replacement below relies on that length.
    // A longer or shorter mark would need its own length there.
    for (const auto& [from, to] : {std::pair{" x ", ":"}, std::pair{" y ", "-"}, std::pair{" z ", "+"}}) {
        // One character now stands at the found position, so the search goes on right behind it.
        // Both spaces are used up by a replacement, so two marks that share a space are not both
        // replaced: "a x x b" gives "a:x b".
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
            text.replace(at, 3, to);
    }
    // The first origin of a social sign-in names the level just cleared.
    if (memberName == "Auto_Popup__x__Cleared_Level_")
        text += std::to_string(PlayerDataManager::Instance()->CurrentLevelNo - 1);
    return text;
}

// An id of 0 or less means that the event belongs to no level and gives "N/A". Every other id
// gives the name of the normal type, without a look at the level's data.
std::string AppEventManager::GetLevelPlayType(int gid)
{
    return gid <= 0 ? "N/A" : std::string{MemberName(LevelPlayType::Normal)};
}

// Gives the same answer as GetLevelPlayType(). The two coin spending events use this form and
// write LEVEL_PLAY_TYPE as a value of their own.
std::string AppEventManager::GetLevelPlayTypeWithoutMapDataMain(int gid)
{
    return GetLevelPlayType(gid);
}

// Clears the stored time of the first play once a day has passed. It sends no event, and after the
// reset later calls change nothing until a new time is stored.
void AppEventManager::CheckSingularD1()
{
    Preferences& preferences = Preferences::Plain();
    const int firstPlay = preferences.GetInt(kD1CheckDayKey, 0);
    // The test against 0 must come first: 0 read as a time would be 1970, which is always more
    // than a day ago.
    if (firstPlay != 0 && Utils::GetDurationDay(Utils::UnixTimeStampToDateTime(firstPlay), Clock::UtcNow()) >= 1)
        preferences.SetInt(kD1CheckDayKey, 0);
}

// The hours since the last session come from the caller and are not taken from the common member
// of the same name, so the caller must work them out before the stored end of the session changes.
void AppEventManager::SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs)
{
    Parameters parameters;
    parameters
        .Common({P::PLATFORM, P::OS_VERSION, P::DEVICE_MODEL, P::SCREEN_RESOLUTION, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                 P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
                 P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::IS_FIRST_SESSION,
                 P::DID_PLAYER_EVER_PAY, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY})
        .Own("PLAYER_HOURS_SINCE_LAST_SESSION_END", durationHour)
        .Own("SESSION_STARTED_AS", GetLogTypeString(sessionStartedAs))
        .Own("PLAYER_TOTAL_ADS_COUNT", PlayerDataManager::adsCount);
    SendAppEvent("PLAYER_SESSION_START_M", std::nullopt, parameters.Take());
}

// Needs no arguments because all five values are common keys.
void AppEventManager::SendAppEventPlayerADSource()
{
    Parameters parameters;
    parameters.Common(
        {P::IS_ORGANIC_PRESUMABLY, P::AD_NETWORK, P::AD_CAMPAIGN_NAME, P::PLATFORM, P::DID_PLAYER_EVER_PAY});
    SendAppEvent("SEGMENT_UA_SOURCE_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventDailyPlayerStatus()
{
    // Read once and used twice, so the key and the summed value of the event can't disagree.
    const int coins = Coins();
    Parameters parameters;
    parameters.Common({P::PLATFORM})
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", coins)
        .Common({P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_AVERAGE_PRICE_PER_PURCHASE,
                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                 P::DID_PLAYER_EVER_PAY, P::PLAYER_ITEM_REMAINS_MAGICHAMMER, P::PLAYER_ITEM_REMAINS_CANDYBOMB,
                 P::PLAYER_NUMBER_OF_GAME_FRIENDS, P::PLAYER_DAYS_SINCE_LAST_SESSION_END,
                 P::PLAYER_RESOURCE_REMAINS_WATER, P::PLAYER_RESOURCE_REMAINS_STARCANDY});
    SendAppEvent("DAILY_PLAYER_STATUS_M_2", static_cast<float>(coins), parameters.Take());
}

// Sent with no number to sum; the retry count travels only as a parameter, so failures are counted
// by the number of events.
void AppEventManager::SendAppEventDebugFailedLoadAssetBundleAtTitleScreen(int episode, int retryCount)
{
    Parameters parameters;
    parameters
        .Common({P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                 P::SESSION_COUNT_PLAY, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::VERSION_MOBILE_CLIENT})
        .Own("EP_INDEX", episode)
        .Own("RETRY_COUNT", retryCount);
    SendAppEvent("FAILED_LOAD_ASSET_BUNDLE", std::nullopt, parameters.Take());
}

// Takes the earlier record as arguments, while the clear events read it from the box. This event
// therefore doesn't depend on the box's prevGame values being filled in already.
void AppEventManager::SendAppEventLevelStart(int gid, int prevPlayCount, int prevClearCount, int prevFailCount,
                                             int prevStar, int prevHighScore)
{
    Parameters parameters;
    parameters.Level(gid, {L::LEVEL_NUMBER, L::LEVEL_GAME_MODE, L::LEVEL_PLAY_TYPE})
        .Common({P::PLATFORM})
        .Own("PREVIOUSLY_PLAYED_COUNT", prevPlayCount)
        .Own("PREVIOUSLY_CLEARED_COUNT", prevClearCount)
        .Own("PREVIOUSLY_FAIL_COUNT", prevFailCount)
        .Own("PREVIOUS_RECORD_NUMBER_OF_STARS", prevStar)
        .Own("PREVIOUS_RECORD_HIGH_SCORE", prevHighScore)
        .Common({P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY})
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coins());
    SendAppEvent("LEVEL_STARTED_M", std::nullopt, parameters.Take());
}

// Reports the time since the previous call and starts the next span, so calls have to follow one
// another at each change of place. The place passed in is the one where the time was spent.
void AppEventManager::SendAppEventTimeSpent(SceneType sceneTypeWhere, int gid)
{
    const int seconds = SecondsSince(m_TempBox.dateTimeSpendStart);
    // Restarted before the range check, so a dropped span doesn't run into the next one. After 700
    // seconds nothing is sent, and a call 20 seconds later reports 20.
    m_TempBox.dateTimeSpendStart = Clock::Now();
    // A negative span means that the clock went back, and a very long one would outweigh many
    // normal ones in the sum. A span of 0 is still sent.
    if (seconds < 0 || seconds > kLongestTimeSpentSeconds)
        return;
    Parameters parameters;
    parameters.Own("TIME_SPENT_IN_SECOND", seconds)
        .Own("WHERE", Common::GetWhereSceneType(sceneTypeWhere))
        .Common({P::ORIENTATION})
        .Level(gid, {L::LEVEL_NUMBER, L::LEVEL_PLAY_TYPE})
        .Common({P::DID_PLAYER_EVER_PAY, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
                 P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLATFORM});
    SendAppEvent("TIME_SPENT_M_2", static_cast<float>(seconds), parameters.Take());
}

// The booster arrives as an index and is sent as the text that PreBoosterName() finds for it.
void AppEventManager::SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex)
{
    Parameters parameters;
    parameters.Common(kPreBoosterCommon)
        .Own("BOOSTER_TYPE", PreBoosterName(boosterTypeIndex))
        .Level(gid, {L::LEVEL_NUMBER});
    SendAppEvent("PREBOOSTER_USED", std::nullopt, parameters.Take());
}

// The text goes out as the caller wrote it. To match the event above, the caller has to use the
// same wording as PreBoosterName().
void AppEventManager::SendAppEventPreBoosterPurchased(int gid, std::string_view boosterType)
{
    Parameters parameters;
    parameters.Common(kPreBoosterCommon).Own("BOOSTER_TYPE", std::string{boosterType}).Level(gid, {L::LEVEL_NUMBER});
    SendAppEvent("PREBOOSTER_PURCHASED", std::nullopt, parameters.Take());
}

// Updates three values of the box around the event but does not add to listUsedBoosterOrder, so
// entering the use there is left to the caller.
void AppEventManager::SendAppEventInGameItemUsed(int gid, int prevNumOfItem, Booster::BoosterType itemType,
                                                 int givenMoveCount, int remainMoveCount,
                                                 std::span<const int> countOfEachTargetRemainCount)
{
    // A running total that InitGamePlay() does not clear, so it goes on from level to level. It is
    // raised before the table is built.
    ++m_TempBox.TotalSpendInGameItemsCount;
    Parameters parameters;
    // The count of items already used is raised after it is read, so the first item of a level
    // reports 0 and the second reports 1.
    parameters.Own("ITEM_TYPE", Common::GetBoosterName(itemType))
        .Level(gid, {L::LEVEL_NUMBER})
        .Common({P::DYNAMIC_BALANCING})
        .Level(gid, {L::LEVEL_PLAY_TYPE, L::LEVEL_GAME_MODE})
        .Own("NUMBER_OF_THIS_ITEM_IN_STOCK", prevNumOfItem)
        .Own("NUMBER_OF_ITEMS_ALREADY_USED", m_TempBox.NumOfItemsAlreadyUsedInLevel++)
        .Own("ITEM_TYPE_USED_RIGHT_BEFORE", std::string{MemberName(m_TempBox.itemTypeUsedRightBefore)})
        .Own("LEVEL_OBJECTIVE_LEFT", GoalsLeft(countOfEachTargetRemainCount))
        .Own("NUMBER_OF_MOVES_GIVEN", givenMoveCount)
        .Own("NUMBER_OF_MOVES_LEFT", remainMoveCount)
        .Common(kHeartAndStamp);
    SendAppEvent("ITEM_INGAME_USED_M", std::nullopt, parameters.Take());
    // Set only after sending, so the event names the item used before this one. Moved above the
    // table, the line would make every item its own predecessor.
    m_TempBox.itemTypeUsedRightBefore = itemType;
}

// The balances before and after both come from the caller, so the event is right even when the
// coins have already been taken.
void AppEventManager::SendAppEventMovePackPurchased(Booster::BoosterType type, int gid, int movePackPriceCoin,
                                                    int continueCount, int userCoinBefore, int userCoinAfter,
                                                    std::span<const int> countOfEachTargetRemainCount)
{
    // Every type other than Move1 gets the wording for five moves: Move5 at 90 coins gives "5
    // Moves for 90 Coins". A pack of another size would need its own text.
    const std::string_view moves = type == Booster::BoosterType::Move1 ? "1 Moves for " : "5 Moves for ";
    // Looks at the name of the popup alone, while ThroughWhere() also asks whether the purchase
    // belongs to the game over flow, so the two keys are decided separately.
    const bool isGameOver = AppEventSeams::Instance().currentPopupName() == "PopupGameOver";
    Parameters parameters;
    // continueCount holds the purchases before this one, so a first purchase with 0 is reported as
    // 1.
    parameters.Own("SPECIFIC_TYPE", fmt::format("{}{} Coins", moves, movePackPriceCoin))
        .Own("PRICE_IN_COINS", movePackPriceCoin)
        .Own("PURCHASE_COUNT_INCLUDING_THIS", continueCount + 1)
        .Common(kStamp)
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Own("PLAYER_COIN_BALANCE_AFTER_EVENT", userCoinAfter)
        .Common({P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                 P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_LEVEL_HIGHEST_PLAYABLE})
        .Level(gid, {L::LEVEL_NUMBER, L::LEVEL_GAME_MODE, L::LEVEL_PLAY_TYPE})
        .Own("LEVEL_OBJECTIVE_LEFT", GoalsLeft(countOfEachTargetRemainCount))
        .Own("COUNT_ALREADY_SPENT_INGAME_ITEM", BoostersOtherThanMoves())
        .Own("THROUGH_WHERE", ThroughWhere())
        .Own("MOVE_PACK_PURCHASED_POPUP_TYPE", isGameOver ? "Just One" : "More than one");
    // The summed value is the price, so adding up the events gives the coins spent on move packs.
    SendAppEvent("MOVE_PACK_PURCHASED_M", static_cast<float>(movePackPriceCoin), parameters.Take());
}

// Reads the start time, the boosters used and the earlier record from the box, so it must run
// before InitGamePlay() of the next level. The summed value is the number of stars.
void AppEventManager::SendAppEventLevelClear(int gid, int getStarCount, int getScore, int remainMoveCount)
{
    Parameters parameters;
    parameters.Level(gid, {L::LEVEL_NUMBER, L::LEVEL_GAME_MODE, L::IS_FIRST_CLEAR, L::LEVEL_PLAY_TYPE});
    OwnResultAndRecord(parameters, getStarCount, getScore);
    parameters.Own("PLAYTIME_IN_SECONDS", PlayTimeSeconds())
        .Own("NUMBER_OF_MOVES_LEFT", remainMoveCount)
        .Own("NUMBER_OF_ITEMS_USED", ItemsUsed());
    OwnBoostersUsed(parameters);
    parameters.Common(kHeartAndStamp).Own("AREA_TUTORIAL", AreaTutorial());
    SendAppEvent("LEVEL_CLEARED_M", static_cast<float>(getStarCount), parameters.Take());
}

// A close relative of the clear event that sums the score in place of the stars. It adds the high
// score answer and leaves out the playing time and the tutorial.
void AppEventManager::SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount)
{
    Parameters parameters;
    parameters.Level(gid, {L::LEVEL_NUMBER, L::LEVEL_PLAY_TYPE, L::LEVEL_GAME_MODE, L::IS_FIRST_CLEAR});
    OwnResultAndRecord(parameters, getStarCount, getScore);
    parameters.Own("IS_HIGH_SCORE", IsHighScore(getScore))
        .Own("NUMBER_OF_MOVES_LEFT", remainMoveCount)
        .Own("NUMBER_OF_ITEMS_USED", ItemsUsed());
    OwnBoostersUsed(parameters);
    parameters.Common(kHeartAndStamp);
    SendAppEvent("LEVEL_CLEAR_SCORE_M", static_cast<float>(getScore), parameters.Take());
}

// Reports through the summed value how much of the goals was reached. The star count is accepted
// but not used.
void AppEventManager::SendAppEventLevelFail(int gid, int /*getStarCount*/, int getScore, int remainMoveCount,
                                            std::span<const int> countOfEachTargetRemainCount)
{
    const int goalsLeft = GoalsLeft(countOfEachTargetRemainCount);
    const int total = m_TempBox.totalCollectCount;
    // With 20 to collect and 5 left the share is 0.75. A total of 0 would divide by zero, so it
    // takes the fixed value, which lies far outside the range of 0 to 1. That also happens if
    // SetTotalCollectCount() was not called after InitGamePlay().
    const float reached = total > 0 ? 1.f - static_cast<float>(goalsLeft) / static_cast<float>(total) : kNoGoalsValue;
    Parameters parameters;
    parameters.Level(gid, {L::LEVEL_NUMBER, L::LEVEL_GAME_MODE, L::LEVEL_PLAY_TYPE})
        .Own("LEVEL_OBJECTIVE_LEFT", goalsLeft)
        .Own("NUMBER_OF_ITEMS_USED", ItemsUsed())
        .Own("GAME_RESULT_SCORE", getScore)
        .Own("PLAYTIME_IN_SECONDS", PlayTimeSeconds())
        .Own("NUMBER_OF_MOVES_LEFT", remainMoveCount)
        .Own("DID_PLAYER_QUIT", DidPlayerQuit())
        .Own("AREA_TUTORIAL", AreaTutorial())
        .Common(kHeartAndStamp);
    SendAppEvent("LEVEL_FAILED_M", reached, parameters.Take());
}

// Takes the balance at the time of the call and writes nothing to the box itself.
void AppEventManager::SendAppEventLevelResetWithoutUsingMove(int gid)
{
    Parameters parameters;
    parameters
        .Common({P::PLATFORM, P::PLAYER_HEART_REMAINS, P::DID_PLAYER_EVER_PAY, P::PLAYER_DAYS_SINCE_INSTALL,
                 P::PLAYER_DAYS_SINCE_LAST_SESSION_END})
        .Level(gid, {L::LEVEL_NUMBER, L::LEVEL_GAME_MODE})
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coins());
    SendAppEvent("LEVEL_RESET_WITHOUT_USING_MOVE_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventMISCUnMatchedMove(GameFailResultReason resultReason, int gid)
{
    // A level without such moves sends nothing, so the number of events is the number of levels
    // where it happened. InitGamePlay() clears both this counter and UsedMoveCount, so the call
    // has to come before the next level begins.
    const int count = m_TempBox.GameUnMatchedMoveBlockCount;
    if (count == 0)
        return;
    Parameters parameters;
    parameters.Own("HOW_MANY_TIMES", count)
        .Own("FINISHED_LEVEL_AS", FinishedLevelAs(resultReason))
        .Level(gid, {L::LEVEL_NUMBER})
        .Common({P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE})
        .Own("USED_HOW_MANY_MOVES", m_TempBox.UsedMoveCount)
        .Common({P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT});
    SendAppEvent("MISC_PERFORM_UNMATCHED_MOVE_M", static_cast<float>(count), parameters.Take());
}

// Has no check for zero, unlike the event for unmatched moves: a caller that passes 0 shuffles
// sends an event with the value 0.
void AppEventManager::SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount)
{
    Parameters parameters;
    parameters.Common(kStamp)
        .Level(gid, {L::LEVEL_NUMBER, L::LEVEL_PLAY_TYPE, L::LEVEL_GAME_MODE, L::IS_THIS_LEVEL_EVER_CLEARED})
        .Own("HOW_MANY_TIMES", shuffleCount)
        .Own("DID_CLEAR", Common::GetYesOrNo(isClearStage))
        .Own("NUMBER_OF_ITEMS_USED", ItemsUsed());
    SendAppEvent("MISC_SHUFFLE_OCCURRED_M", static_cast<float>(shuffleCount), parameters.Take());
}

// Sends nothing: the specials made in a level are no longer reported.
void AppEventManager::SendAppEventCreateSpecialBlock(int /*gid*/, bool /*isClearStage*/) {}

// Both balances and the amount come from the caller, and nothing checks that they add up. For 20
// coins on top of 100 the caller passes 100, 20 and 120.
void AppEventManager::SendAppEventCoinEarned(int gid, int userCoinBefore, int getCoin, int userCoinAfter,
                                             ItemEarnedBy rewardEarnedBy)
{
    Parameters parameters;
    parameters.Common(kEarnedCommon)
        .Level(gid, {L::IS_THIS_LEVEL_EVER_CLEARED})
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Own("PLAYER_COIN_BALANCE_AFTER_EVENT", userCoinAfter)
        .Own("HOW_MANY_COINS", getCoin)
        .Own("EARNED_BY", GetLogTypeString(rewardEarnedBy));
    SendAppEvent("COIN_EARNED_M", static_cast<float>(getCoin), parameters.Take());
}

// Uses key names of its own for the balances and the amount, so the two currencies never mix under
// one key.
void AppEventManager::SendAppEventSoftCoinEarned(int gid, int userSoftCoinBefore, int getSoftCoin,
                                                 int userSoftCoinAfter, ItemEarnedBy rewardEarnedBy)
{
    Parameters parameters;
    parameters.Common(kEarnedCommon)
        .Level(gid, {L::IS_THIS_LEVEL_EVER_CLEARED})
        .Own("PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT", userSoftCoinBefore)
        .Own("PLAYER_SOFT_COIN_BALANCE_AFTER_EVENT", userSoftCoinAfter)
        .Own("HOW_MANY_SOFT_COINS", getSoftCoin)
        .Own("EARNED_BY", GetLogTypeString(rewardEarnedBy));
    SendAppEvent("SOFT_COIN_EARNED_M", static_cast<float>(getSoftCoin), parameters.Take());
}

void AppEventManager::SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter,
                                               CoinCategory byWhere, std::string_view specific_type, int iid)
{
    // Raised before the table is built, and kept when a new level starts, since InitGamePlay()
    // does not reset it. The amount is expected to be positive; a negative one would lower the
    // total.
    m_TempBox.TotalSpentCoin += usedCoin;
    Parameters parameters;
    // The specific type joins the text with the id, so "Pack" with 7 becomes "Pack (7)". This
    // keeps entries with the same text apart.
    parameters
        .Common({P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                 P::PLAYER_TOTAL_PURCHASE_COUNT})
        .Level(gid, {L::LEVEL_NUMBER})
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Own("PLAYER_COIN_BALANCE_AFTER_EVENT", userCoinAfter)
        .Common({P::PLAYER_HEART_REMAINS})
        .Level(gid, {L::IS_THIS_LEVEL_EVER_CLEARED})
        .Own("CATEGORY", Common::GetCoinCategroyString(byWhere))
        .Own("SPECIFIC_TYPE", fmt::format("{} ({})", specific_type, iid))
        .Own("HOW_MANY_COINS", usedCoin)
        .Common({P::WHERE, P::SESSION_TIME_IN_SECONDS, P::SESSION_COUNT_PLAY, P::SESSION_COUNT_CLEAR,
                 P::SESSION_COUNT_FAIL})
        .Own("LEVEL_PLAY_TYPE", GetLevelPlayTypeWithoutMapDataMain(gid));
    SendAppEvent("COIN_CONSUMED_M", static_cast<float>(usedCoin), parameters.Take());
}

// prevNumOfItem is the stock before the new items were added, so the stock after the event is the
// sum of both numbers. The price is accepted but not sent.
void AppEventManager::SendAppEventInGameItemEarned(Booster::BoosterType itemType, ItemEarnedBy earnedBy,
                                                   int NumOfEarnedItem, int /*price*/, int prevNumOfItem)
{
    Parameters parameters;
    parameters.Own("ITEM_TYPE", Common::GetBoosterName(itemType))
        .Own("HOW_MANY_ITEMS", NumOfEarnedItem)
        .Own("EARNED_BY", GetLogTypeString(earnedBy))
        .Own("NUMBER_OF_THIS_ITEM_IN_STOCK", prevNumOfItem)
        .Common({P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::TIME_STAMP_DAY,
                 P::TIME_STAMP_TIME_IN_A_DAY});
    SendAppEvent("INGAME_ITEM_EARNED_M", static_cast<float>(NumOfEarnedItem), parameters.Take());
}

// The summed value is the number of hearts, so one event can stand for several.
void AppEventManager::SendAppEventHeartEarned(int getHeart, ItemEarnedBy earnedBy)
{
    Parameters parameters;
    parameters.Own("EARNED_BY", GetLogTypeString(earnedBy))
        .Own("HOW_MANY_HEARTS", getHeart)
        .Common({P::PLAYER_DAYS_SINCE_INSTALL, P::SESSION_COUNT_PLAY, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
    SendAppEvent("HEART_EARNED", static_cast<float>(getHeart), parameters.Take());
}

void AppEventManager::SendAppEventHeartConsumed(PlayerAction playerAction, int gid)
{
    Parameters parameters;
    parameters.Own("PLAYER_ACTION", GetLogTypeString(playerAction))
        .Level(gid, {L::LEVEL_NUMBER})
        .Common({P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY, P::PLAYER_TOTAL_PURCHASE_COUNT});
    // Each call stands for one heart. Adding up the values gives the hearts used as a negative
    // number.
    SendAppEvent("HEART_CONSUMED", -1.f, parameters.Take());
}

// The level is asked for through the "last played" member, so it goes out under another key than
// the level number of the other events. The streak is the one loaded when the manager started, or
// whatever has been written to the box since.
void AppEventManager::SendAppEventHeartNoMoreHearts(int lastPlayedLevel)
{
    Parameters parameters;
    parameters
        .Common({P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_INSTALL,
                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_LEVEL_HIGHEST_PLAYABLE})
        .Level(lastPlayedLevel, {L::LEVEL_NUMBER_LAST_PLAYED})
        .Own("COUNT_FAIL_STREAK", m_TempBox.countFailStreak)
        .Common({P::SESSION_TIME_IN_SECONDS, P::SESSION_COUNT_PLAY, P::SESSION_COUNT_CLEAR, P::SESSION_COUNT_FAIL});
    SendAppEvent("LIFE_NO_MORE_HEARTS", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType)
{
    // Marks the start of a step in the purchase funnel. The field is only written here; the
    // elapsed seconds reach the later events as arguments.
    m_TempBox.PurchaseFunnelStepElapsedTime = Clock::Now();
    Parameters parameters;
    parameters
        .Common({P::WHERE, P::NEEDED_COINS_FOR_WHAT, P::PLATFORM, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY,
                 P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
                 P::PLAYER_LEVEL_HIGHEST_PLAYABLE})
        .Own("TYPE_OF_POPUP", GetLogTypeString(popupType))
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coins());
    SendAppEvent("PURCHASE_FUNNEL_POPUP_SHOWN_M_1", std::nullopt, parameters.Take());
}

// Sums the coins bought. The price is only a parameter here, and PURCHASES_M is the event that
// adds up money. Both ask IsFirstTimePurchase(), so both have to run before PayCount goes up.
void AppEventManager::SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, float priceDollar,
                                                CoinPurchasedProductType coinPurchasedProductType)
{
    Parameters parameters;
    parameters.Common(kStamp)
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Common({P::PLAYER_HEART_REMAINS, P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT,
                 P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_LEVEL_HIGHEST_PLAYABLE})
        .Level(gid, {L::LEVEL_NUMBER})
        .Own("HOW_MANY_COINS", getCoin)
        .Own("PRICE_IN_DOLLAR", priceDollar)
        .Common({P::NEEDED_COINS_FOR_WHAT, P::WHERE})
        .Own("PRODUCT_TYPE", GetLogTypeString(coinPurchasedProductType))
        .Own("IS_FIRST_TIME_PURCHASE", IsFirstTimePurchase())
        .Common({P::SESSION_TIME_IN_SECONDS, P::SESSION_COUNT_CLEAR, P::SESSION_COUNT_FAIL});
    SendAppEvent("COIN_PURCHASED_M", static_cast<float>(getCoin), parameters.Take());
}

// The level id is accepted but not sent. Since the summed value is the price in dollars, the
// totals of this event are amounts of money and not of coins.
void AppEventManager::SendAppEventPurchased(int /*gid*/, int userCoinBefore, int getCoin, float priceDollar,
                                            CoinPurchasedProductType coinPurchasedProductType,
                                            CoinShopPageExpandedType pageExpanded)
{
    Parameters parameters;
    parameters.Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Common({P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_LAST_SESSION_END,
                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_LEVEL_HIGHEST_PLAYABLE})
        .Own("HOW_MANY_COINS", getCoin)
        .Own("PRICE_IN_DOLLAR", priceDollar)
        .Common({P::NEEDED_COINS_FOR_WHAT, P::WHERE})
        .Own("PRODUCT_TYPE", GetLogTypeString(coinPurchasedProductType))
        .Own("IS_FIRST_TIME_PURCHASE", IsFirstTimePurchase())
        .Own("SHOP_PAGE_EXPANDED", std::string{MemberName(pageExpanded)})
        .Common({P::PLATFORM});
    SendAppEvent("PURCHASES_M", priceDollar, parameters.Take());
}

// Does not check that this is the first purchase; the caller decides. The summed value is a fixed
// -1, and the price goes out only under PRICE_IN_DOLLAR.
void AppEventManager::SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin, float priceDollar,
                                                    CoinPurchasedProductType coinPurchasedProductType)
{
    Parameters parameters;
    parameters.Common(kStamp)
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Common({P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_LOGIN,
                 P::PLAYER_LEVEL_HIGHEST_PLAYABLE})
        .Level(gid, {L::LEVEL_NUMBER})
        .Own("HOW_MANY_COINS", getCoin)
        .Own("PRICE_IN_DOLLAR", priceDollar)
        .Common({P::NEEDED_COINS_FOR_WHAT, P::WHERE})
        .Own("PRODUCT_TYPE", GetLogTypeString(coinPurchasedProductType))
        .Common({P::SESSION_TIME_IN_SECONDS, P::SESSION_COUNT_PLAY, P::SESSION_COUNT_CLEAR, P::SESSION_COUNT_FAIL});
    SendAppEvent("FIRST_TIME_PURCHASE_M", -1.f, parameters.Take());
}

void AppEventManager::SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                          float priceDollar, int popupOpenDurationTimeSec)
{
    // Overwrites the time set when the popup was shown. A caller that derives
    // popupOpenDurationTimeSec from this field has to do so before the call.
    m_TempBox.PurchaseFunnelStepElapsedTime = Clock::Now();
    Parameters parameters;
    parameters
        .Common({P::WHERE, P::NEEDED_COINS_FOR_WHAT, P::PLATFORM, P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL,
                 P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::SESSION_TIME_IN_SECONDS})
        .Own("TYPE_OF_POPUP", GetLogTypeString(popupType))
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Own("PRICE_IN_DOLLAR", priceDollar)
        .Own("TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC", popupOpenDurationTimeSec);
    SendAppEvent("PURCHASE_FUNNEL_CONFIRMED_M_1", std::nullopt, parameters.Take());
}

// Reads the coin balance through its common list, so it should run before the reward is paid out
// if the balance is to exclude it.
void AppEventManager::SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy)
{
    Parameters parameters;
    parameters.Common(kAdSimpleCommon).Own("ACCESSED_BY", GetLogTypeString(adAccessedBy));
    SendAppEvent("REWARD_AD_WATCHING_COMPLETED_SIMPLE", std::nullopt, parameters.Take());
}

// Sends no coin balance, as its list has none.
void AppEventManager::SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy)
{
    Parameters parameters;
    parameters.Common(kInterstitialCommon).Own("ACCESSED_BY", GetLogTypeString(adAccessedBy));
    SendAppEvent("INTERSTITIAL_AD_WATCHING_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec,
                                                   int /*beforeLife*/, int beforeCoin, AdRewardType adRewardType,
                                                   int rewardCount, AdAccessedBy adAccessedBy)
{
    Parameters parameters;
    parameters.Common(kInterstitialCommon);
    // Only these three types carry the key here; for the others it is missing altogether.
    // SendAppEventAdCompleted() writes it for each type.
    if (adRewardType == AdRewardType::Package || adRewardType == AdRewardType::OneCoin ||
        adRewardType == AdRewardType::Help)
        parameters.Own("SHOWN_TO_WHOM", "ETC");
    parameters.Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", beforeCoin)
        .Own("TIME_ELAPSED_SINCE_POPUP_OPENED", popupOpenDurationTimeSec)
        .Own("DID_PLAYER_EVER_WATCH_AD", EverWatchedAd())
        .Own("ACCESSED_BY", GetLogTypeString(adAccessedBy));
    OwnAdReward(parameters, adRewardType, rewardCount);
    // Puts the number of the step in front of its text, so a step of value 2 named A_B gives "2. A
    // B". Inserting a step in the enumeration changes the numbers of those after it.
    parameters.Own("AD_COMPLETED_STEP_REACHED", fmt::format("{}. {}", static_cast<int>(step), GetLogTypeString(step)));
    // The value is 1 for a completed video and 0 for the other steps, so its average is the share
    // that was completed: one in four events gives 0.25.
    const bool completed = step == AdCompletedStepReached::Completed;
    SendAppEvent("REWARD_AD_CONVERSION_RATE_M_7", completed ? 1.f : 0.f, parameters.Take());
}

// The three flags of a build are sent in different senses: IS_CHANGED is the opposite of
// isFirstBuild, so a first build sends 0 and a later change sends 1. It and IS_EP_LAST_PROB are
// numbers and not "YES" or "NO".
void AppEventManager::SendAppEventFirstTimeBuildProb(int episode, int objectIndex, int changedValue, int softCoinPrice,
                                                     int prevSoftCoin, int afterSoftCoin, bool isFirstBuild,
                                                     bool episodeLastProb)
{
    Parameters parameters;
    // continuousBuildCount is only read here, and InitGamePlay() sets it to 0, so it covers the
    // builds since the last level began.
    parameters.Common(kBuildCommon)
        .Own("CONTINUOUS_BUILD_COUNT", m_TempBox.continuousBuildCount)
        .Own("PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT", prevSoftCoin)
        .Own("PLAYER_SOFT_COIN_BALANCE_AFTER_EVENT", afterSoftCoin)
        .Own("IS_CHANGED", isFirstBuild ? 0 : 1)
        .Own("EP_INDEX", episode)
        .Own("PROB_INDEX", objectIndex)
        .Own("VARIATION_INDEX", changedValue)
        .Own("PROB_PRICE", softCoinPrice)
        .Own("IS_EP_LAST_PROB", episodeLastProb ? 1 : 0);
    SendAppEvent("BUILD_PROB", std::nullopt, parameters.Take());
}

// The soft coin balance comes from the common key and is the one at the time of the call, as a
// failed build has no balances before and after to pass in.
void AppEventManager::SendAppEventBuildProbFailed(int episode, int objectIndex, int softCoinPrice,
                                                  BuildFailedReason failedReason)
{
    Parameters parameters;
    parameters
        .Common({P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                 P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::VERSION_MOBILE_CLIENT, P::PLAYER_LIFE_REMAINS,
                 P::PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT})
        .Own("CONTINUOUS_BUILD_COUNT", m_TempBox.continuousBuildCount)
        .Own("EP_INDEX", episode)
        .Own("PROB_INDEX", objectIndex)
        .Own("PROB_PRICE", softCoinPrice)
        .Own("FAILED_REASON", std::string{MemberName(failedReason)});
    SendAppEvent("BUILD_PROB_FAILED", std::nullopt, parameters.Take());
}

// The time spent keeps its fraction, as it is passed on as a float, and no summed value is sent
// with it.
void AppEventManager::SendAppEventUserStoryFlow(int episode, int dialogIndex, int dialogSequence, float storyTime,
                                                bool skip)
{
    Parameters parameters;
    parameters.Common(kBuildCommon)
        .Own("CONTINUOUS_BUILD_COUNT", m_TempBox.continuousBuildCount)
        .Own("EP_INDEX", episode)
        .Own("STORY_INDEX", dialogIndex)
        .Own("STORY_SEQUENCE", dialogSequence)
        .Own("USED_SKIP_BTN", Common::GetYesOrNo(skip))
        .Own("KEEPED_STORY_TIME", storyTime);
    SendAppEvent("USER_STORY_FLOW", std::nullopt, parameters.Take());
}

// Sends nothing: asking for the friend list is no longer reported.
void AppEventManager::SendAppEventGetPermissionFriendList(PermissionActionType /*actionType*/) {}

// Only the three arguments are sent, next to the app version. The event has no price and no level,
// and it leaves TotalSpentCoin unchanged.
void AppEventManager::SendAppEventFreeMovePackPurchased(int numberOfMovesGiven, std::string_view purchasedBy,
                                                        int userCoinBefore)
{
    Parameters parameters;
    parameters.Own("NUMBER_OF_MOVES_GIVEN", numberOfMovesGiven)
        .Own("PURCHASED_BY", std::string{purchasedBy})
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore);
    SendAppEvent("FREE_MOVE_PACK_PURCHASED_M", std::nullopt, parameters.Take());
}

// fromWhere goes through GetLogTypeString(), so it should be a member name with underscores; the
// one for a cleared level gets its number added there. loggedInType is sent as it stands.
void AppEventManager::SendAppEventLoginWithFacebook(std::string_view loggedInType, bool isFacebookAccountNew,
                                                    bool isPlayerAccountNew, std::string_view fromWhere)
{
    Parameters parameters;
    parameters.Own("LOGGED_IN_TYPE", std::string{loggedInType})
        .Own("IS_FACEBOOK_ACCOUNT_NEW", Common::GetYesOrNo(isFacebookAccountNew))
        .Own("IS_PLAYER_ACCOUNT_NEW", Common::GetYesOrNo(isPlayerAccountNew))
        .Own("FROM_WHERE", GetLogTypeString(fromWhere));
    SendAppEvent("LOGGED_IN_WITH_FACEBOOK_ACCOUNT_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventPopupLevelCleared(PlayerAction playerAction, int previouslyPlayedCount)
{
    Parameters parameters;
    parameters.Own("PLAYER_ACTION", GetLogTypeString(playerAction))
        .Own("PREVIOUSLY_PLAYED_COUNT", previouslyPlayedCount);
    SendAppEvent("POPUP_LEVEL_CLEARED", std::nullopt, parameters.Take());
}

// The level id serves only to choose the play type. Unlike the coin event, this one doesn't add to
// TotalSpentCoin, so that total stays free of soft coins.
void AppEventManager::SendAppEventSoftCoinConsumed(int userSoftCoinBefore, int userSoftCoinAfter, CoinCategory category,
                                                   int usedSoftCoin, int gid)
{
    Parameters parameters;
    parameters.Own("PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT", userSoftCoinBefore)
        .Own("PLAYER_SOFT_COIN_BALANCE_AFTER_EVENT", userSoftCoinAfter)
        .Own("CATEGORY", Common::GetCoinCategroyString(category))
        .Own("HOW_MANY_SOFT_COINS", usedSoftCoin)
        .Own("LEVEL_PLAY_TYPE", GetLevelPlayTypeWithoutMapDataMain(gid));
    SendAppEvent("SOFT_COIN_CONSUMED_M", static_cast<float>(usedSoftCoin), parameters.Take());
}

void AppEventManager::SendAppEventGetPermissionPublish(PermissionActionType actionType)
{
    Parameters parameters;
    parameters.Own("ACTION_TYPE", GetLogTypeString(actionType));
    SendAppEvent("FB_API_POPUP_POSTING_M", std::nullopt, parameters.Take());
}

// Leaves the box's item counters and itemTypeUsedRightBefore as they are. A free item therefore
// doesn't appear as the predecessor in the next ITEM_INGAME_USED_M and doesn't raise its count.
void AppEventManager::SendAppEventFreeInGameItemUsed(Booster::BoosterType itemType, int prevNumOfItem,
                                                     std::span<const int> countOfEachTargetRemainCount,
                                                     int givenMoveCount, int remainMoveCount)
{
    Parameters parameters;
    parameters.Own("ITEM_TYPE", Common::GetBoosterName(itemType))
        .Own("NUMBER_OF_THIS_ITEM_IN_STOCK", prevNumOfItem)
        .Own("LEVEL_OBJECTIVE_LEFT", GoalsLeft(countOfEachTargetRemainCount))
        .Own("NUMBER_OF_MOVES_GIVEN", givenMoveCount)
        .Own("NUMBER_OF_MOVES_LEFT", remainMoveCount);
    SendAppEvent("FREE_INGAME_ITEM_USED_M", std::nullopt, parameters.Take());
}

// Sums the hearts and not the coins paid; the price is a parameter only.
void AppEventManager::SendAppEventHeartPurchased(int howManyHearts, int priceInCoin, bool didClearLastPlayedLevel,
                                                 int userCoinBefore)
{
    Parameters parameters;
    parameters.Own("HOW_MANY_HEARTS", howManyHearts)
        .Own("PRICE_IN_COIN", priceInCoin)
        .Own("DID_CLEAR_LAST_PLAYED_LEVEL", Common::GetYesOrNo(didClearLastPlayedLevel))
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore);
    SendAppEvent("HEART_PURCHASED", static_cast<float>(howManyHearts), parameters.Take());
}

// The caller counts the friends. The two numbers are sent independently, and nothing here holds
// the number to send within the number available.
void AppEventManager::SendAppEventLifeRequestToFriends(AdAccessedBy accessedBy, bool isAllOptionSelected,
                                                       bool didSelectFriendsManually, int friendsToSend,
                                                       int friendsAvailable)
{
    Parameters parameters;
    OwnFriends(parameters, accessedBy, isAllOptionSelected, didSelectFriendsManually, friendsToSend, friendsAvailable);
    SendAppEvent("LIFE_REQUEST_SENT_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventLifeSendSent(AdAccessedBy accessedBy, bool isAllOptionSelected,
                                               bool didSelectFriendsManually, int friendsToSend, int friendsAvailable)
{
    Parameters parameters;
    OwnFriends(parameters, accessedBy, isAllOptionSelected, didSelectFriendsManually, friendsToSend, friendsAvailable);
    SendAppEvent("LIFE_SEND_SENT_M", std::nullopt, parameters.Take());
}

// Covers the whole funnel in one event, with the step reached as a text from the caller, while the
// events around it each stand for a single step.
void AppEventManager::SendAppEventPurchaseFunnelConversionRate(std::string_view purchaseStepReached,
                                                               PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                               int positionInTheList, float priceDollar,
                                                               int popupOpenDurationTimeSec)
{
    Parameters parameters;
    parameters.Own("PURCHASE_STEP_REACHED", std::string{purchaseStepReached})
        .Own("TYPE_OF_POPUP", GetLogTypeString(popupType))
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Own("POSITION_IN_THE_LIST", positionInTheList)
        .Own("PRICE_IN_DOLLAR", priceDollar)
        .Own("TIME_ELAPSED_SINCE_POPUP_OPENED", popupOpenDurationTimeSec);
    SendAppEvent("PURCHASE_FUNNEL_CONVERSION_RATE_M_1", std::nullopt, parameters.Take());
}

// The elapsed seconds are sent under the key for the last step. Neither this event nor the
// cancelling one restarts the funnel's step time; only showing the popup and confirming do.
void AppEventManager::SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                              int positionInTheList, float priceDollar, int elapsed)
{
    Parameters parameters;
    parameters.Own("TYPE_OF_POPUP", GetLogTypeString(popupType))
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Own("POSITION_IN_THE_LIST", positionInTheList)
        .Own("PRICE_IN_DOLLAR", priceDollar)
        .Own("TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC", elapsed);
    SendAppEvent("PURCHASE_FUNNEL_BUTTON_CLICKED_M_1", std::nullopt, parameters.Take());
}

// Has no position in the list, unlike the click event, so a cancelled purchase is told apart by
// popup and price.
void AppEventManager::SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                         float priceDollar, int elapsed)
{
    Parameters parameters;
    parameters.Own("TYPE_OF_POPUP", GetLogTypeString(popupType))
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", userCoinBefore)
        .Own("PRICE_IN_DOLLAR", priceDollar)
        .Own("TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC", elapsed);
    SendAppEvent("PURCHASE_FUNNEL_CANCELED_M_1", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventMISCWorldMapObjectClicked(int episodeNumber, int objectNumber)
{
    Parameters parameters;
    parameters.Own("EPISODE_NUMBER", episodeNumber).Own("OBJECT_NUMBER", objectNumber);
    SendAppEvent("MISC_WORLD_MAP_OBJECT_CLICKED_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventMISCUseIOSShortcutItemMenu(std::string_view shortCutMenuName)
{
    Parameters parameters;
    parameters.Own("SHORT_CUT_MENU_NAME", std::string{shortCutMenuName});
    SendAppEvent("MISC_IOS_SHORTCUT_MENU_START_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventMISCExceptionHollinsTreeTutorial()
{
    // Passes an empty table and not std::nullopt, so the app version is still added. The other
    // events without values do the same.
    SendAppEvent("MISC_TREE_TUTORIAL_PROBLEM_M", std::nullopt, AppEventParameters{});
}

void AppEventManager::SendAppEventMISCUpdatePopup(bool isForcedUpdate, bool didPushUpdateButton)
{
    Parameters parameters;
    parameters.Own("IS_FORCED_UPDATE", Common::GetYesOrNo(isForcedUpdate))
        .Own("DID_PUSH_UPDATE_BUTTON", Common::GetYesOrNo(didPushUpdateButton));
    SendAppEvent("MISC_UPDATE_POPUP_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventMISCUnexpectedRewardItem(std::string_view whatFeature, int index,
                                                           std::string_view specificAppVersion)
{
    Parameters parameters;
    parameters.Own("WHAT_FEATURE", std::string{whatFeature})
        .Own("INDEX", index)
        .Own("SPECIFIC_APP_VERSION", std::string{specificAppVersion});
    SendAppEvent("MISC_UNEXPECTED_REWARD_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventMISCOfflinePlayOccured(int howManyPlaysOffline)
{
    Parameters parameters;
    parameters.Own("HOW_MANY_PLAYS_OFFINE", howManyPlaysOffline);
    SendAppEvent("MISC_OFFLINE_PLAY_OCCURED_M", std::nullopt, parameters.Take());
}

// Reads the balance afresh at each step, so events of the same run can show different balances.
void AppEventManager::SendAppEventVelmoraCrossPromotionConversionRate(std::string_view gameName,
                                                                      AdAccessedBy accessedBy,
                                                                      std::string_view stepReached)
{
    Parameters parameters;
    parameters.Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coins())
        .Own("GAME_NAME", std::string{gameName})
        .Own("ACCESSED_BY", GetLogTypeString(accessedBy))
        .Own("CROSSPROMOTION_STEP_REACHED", std::string{stepReached});
    SendAppEvent("CROSS_PROMOTION_CONVERSION_RATE_M", std::nullopt, parameters.Take());
}

// Sends the newest version from the caller, while SendAppEvent() adds the running one under its
// own key, so one event shows both.
void AppEventManager::SendAppEventMISCUpdateSlideConversionRate(std::string_view completedStepReached,
                                                                std::string_view latestVersion)
{
    Parameters parameters;
    parameters.Own("UPDATED_COMPLETED_STEP_REACHED", std::string{completedStepReached})
        .Own("VERSION_MOBILE_LATEST", std::string{latestVersion});
    SendAppEvent("MISC_UPDATE_SLIDE_CONVERSION_RATE_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventMISCTryToQuitByBackButton()
{
    SendAppEvent("MISC_TRY_TO_QUIT_BY_BACK_BUTTON_M", std::nullopt, AppEventParameters{});
}

void AppEventManager::SendAppEventMISCPlayerRespondToQuitPopup(std::string_view playerResponse)
{
    Parameters parameters;
    parameters.Own("PLAYER_RESPONSE", std::string{playerResponse});
    SendAppEvent("MISC_PLAYER_RESPOND_TO_QUIT_POPUP_M", std::nullopt, parameters.Take());
}

// A remote message is reported with its title and with the way the session began. The local one
// below has only the id and the message.
void AppEventManager::SendAppEventPushRemoteNoti(std::string_view pushId, std::string_view pushTitle,
                                                 std::string_view pushMessage, SessionStartedAs sessionStartedAs)
{
    Parameters parameters;
    parameters.Own("PUSH_ID", std::string{pushId})
        .Own("PUSH_TITLE", std::string{pushTitle})
        .Own("PUSH_MESSAGE", std::string{pushMessage})
        .Own("SESSION_STARTED_AS", GetLogTypeString(sessionStartedAs));
    SendAppEvent("PUSH_NOTI_GLOBAL_OPENED_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventPushNoti(std::string_view pushId, std::string_view pushMessage)
{
    Parameters parameters;
    parameters.Own("PUSH_ID", std::string{pushId}).Own("PUSH_MESSAGE", std::string{pushMessage});
    SendAppEvent("PUSH_NOTI_LOCAL_OPENED_M", std::nullopt, parameters.Take());
}

// Sent once for a finished video and without a summed value, so completions are counted by the
// number of events. The balance is read now, so a reward already paid out would be included.
void AppEventManager::SendAppEventAdCompleted(AdAccessedBy accessedBy, AdRewardType adRewardType, int rewardCount)
{
    Parameters parameters;
    parameters.Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coins())
        .Own("SHOWN_TO_WHOM", "ETC")
        .Own("ACCESSED_BY", GetLogTypeString(accessedBy))
        .Own("DID_PLAYER_EVER_WATCH_AD", EverWatchedAd());
    OwnAdReward(parameters, adRewardType, rewardCount);
    SendAppEvent("REWARD_AD_WATCHING_COMPLETED_M_7", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventPreBoosterBuyAndStock()
{
    SendAppEvent("PREBOOSTER_BUY_AND_STOCK", std::nullopt, AppEventParameters{});
}

void AppEventManager::SendAppEventLevelRatingAnswer(int howManyStars, std::string_view whatButtonClicked)
{
    Parameters parameters;
    parameters.Own("HOW_MANY_STARS", howManyStars).Own("WHAT_BUTTON_CLICKED", std::string{whatButtonClicked});
    SendAppEvent("LEVEL_RATING_ANSWER_M", std::nullopt, parameters.Take());
}

// The stars go out even when the player didn't respond, so their number has meaning only together
// with DID_PLAYER_RESPOND.
void AppEventManager::SendAppEventLevelRatingConversionRate(bool didPlayerRespond, int howManyStars)
{
    Parameters parameters;
    parameters.Own("DID_PLAYER_RESPOND", Common::GetYesOrNo(didPlayerRespond)).Own("HOW_MANY_STARS", howManyStars);
    SendAppEvent("LEVEL_RATING_CONVERSION_RATE_M", std::nullopt, parameters.Take());
}

// Passes false for the step spin, while the event spin further below passes true; the flag may
// change the text for the same reward. The balance is read here, so the call belongs before the
// reward is added.
void AppEventManager::SendAppEventDailySpinBonusCollected(int daysSinceLastBonus, int rewardIndex,
                                                          ServerItemIndex rewardType, AdAccessedBy accessedBy,
                                                          std::string_view spinType)
{
    Parameters parameters;
    parameters.Own("DAYS_SINCE_LAST_BONUS_COLLECTED", daysSinceLastBonus)
        .Own("REWARD_INDEX", rewardIndex)
        .Own("REWARD_TYPE", Common::GetServerItemRewardType(rewardType, false))
        .Own("ACCESSED_BY", GetLogTypeString(accessedBy))
        .Own("PLAYER_COIN_BALANCE_BEFORE_EVENT", Coins())
        .Own("SPIN_TYPE", std::string{spinType});
    SendAppEvent("DAILY_SPIN_COLLECTED", std::nullopt, parameters.Take());
}

// Sends the reward twice, as a general type and as a specific text that includes the count. Both
// come from the same item, so they can't contradict each other.
void AppEventManager::SendAppEventRandomBoxResult(int howManyBoxesOpened, ServerItemIndex rewardType, int rewardCount)
{
    Parameters parameters;
    parameters.Own("HOW_MANY_BOXES_OPENED", howManyBoxesOpened)
        .Own("REWARD_TYPE", Common::GetServerItemRewardType(rewardType, false))
        .Own("REWARD_TYPE_SPECIFIC", Common::GetServerItemRewardTypeSpecificV2(rewardType, rewardCount));
    SendAppEvent("RANDOMBOX_CONVERSION_M", std::nullopt, parameters.Take());
}

void AppEventManager::SendAppEventRandomBoxClosedByX()
{
    SendAppEvent("RANDOMBOX_CLOSED_BY_X", std::nullopt, AppEventParameters{});
}

void AppEventManager::SendAppEventAgeGateStart()
{
    SendAppEvent("PLAYER_AGE_GATE_START", std::nullopt, AppEventParameters{});
}

// The age is a parameter and not the summed value. The event and its key share one name.
void AppEventManager::SendAppEventAgeGateResponse(int playerAge)
{
    Parameters parameters;
    parameters.Own("PLAYER_AGE", playerAge);
    SendAppEvent("PLAYER_AGE", std::nullopt, parameters.Take());
}

// Takes two spin types of the same C++ type, so swapping them compiles. spinType goes under
// COMMONEVENT_SPIN_TYPE and commonSpinType under SPIN_TYPE.
void AppEventManager::SendAppEventSeansonSpinEventCollected(int gid, int spinCount, std::string_view spinType,
                                                            int itemIndex, std::string_view eventName,
                                                            std::string_view commonSpinType, ServerItemIndex rewardType)
{
    Parameters parameters;
    parameters.Level(gid, {L::LEVEL_NUMBER})
        .Own("COMMONEVENT_SPIN_COUNT", spinCount)
        .Own("COMMONEVENT_SPIN_TYPE", std::string{spinType})
        .Own("COMMONEVENT_ITEM_INDEX", itemIndex)
        .Own("COMMONEVENT_NAME", std::string{eventName})
        .Own("SPIN_TYPE", std::string{commonSpinType})
        .Own("COMMONEVEBT_SPIN_REWARD_TYPE", Common::GetServerItemRewardType(rewardType, true));
    SendAppEvent("COMMONEVENT_SPIN_COLLECTED", std::nullopt, parameters.Take());
}

// Does nothing, so a finished interstitial is reported only if SendAppEventShowIntetstitialAD() is
// called as well.
void AppEventManager::SendAppsTrackEventInterstitalADCompleted() {}

// Does nothing; the reward video events above are separate calls.
void AppEventManager::SendAppsTrackEventRewardADCompleted() {}

// Discards the text, so nothing may rely on it being kept.
void AppEventManager::SendAppEventToVelmoraGamesLogger(std::string_view /*text*/) {}

// Sets every time to now, so a span measured before the first level starts from a real moment and
// not from an unset date. The clock is read once for each field, so the times can differ slightly.
AppEventTempBox::AppEventTempBox()
    : dateTimeGameStart(Clock::Now()),
      installDateTime(Clock::Now()),
      PurchaseFunnelStepElapsedTime(Clock::Now()),
      dateTimeLoadGame(Clock::Now()),
      dateTimeSpendStart(Clock::Now())
{}

// Clears what belongs to a single level. It leaves alone the session totals, the fail streak, the
// earlier record, the quit and tutorial codes and the game over flag, so those must be set by
// whoever starts or ends a play.
void AppEventTempBox::InitGamePlay()
{
    IsPay = false;
    dateTimeGameStart = Clock::Now();
    // Without this the boosters of the previous level would be named and counted again in the next
    // clear event.
    listUsedBoosterOrder.clear();
    // While this is 0, a failed level reports kNoGoalsValue, so SetTotalCollectCount() has to
    // follow and not precede this call.
    totalCollectCount = 0;
    gameContinueCount = 0;
    NumOfItemsAlreadyUsedInLevel = 0;
    continuousBuildCount = 0;
    GameUnMatchedMoveBlockCount = 0;
    UsedMoveCount = 0;
    // Makes the first item of the level report NONE as its predecessor and not the last item of
    // the level before.
    itemTypeUsedRightBefore = Booster::BoosterType::NONE;
}

// Has to get the full goals from the start of the level, not the remaining ones, as the fail event
// divides by this total.
void AppEventTempBox::SetTotalCollectCount(std::span<const int> countOfEachTargetCount)
{
    // Replaces the old total and doesn't add to it, so a second call does no harm. {10, 5, 5}
    // gives 20, and an empty span gives 0, which marks a level without goals to collect.
    totalCollectCount = std::accumulate(countOfEachTargetCount.begin(), countOfEachTargetCount.end(), 0);
}
