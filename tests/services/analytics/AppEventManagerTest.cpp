/*
 * Checks the analytics events: their names, the value they carry, and the parameters attached to
 * them. The first table pairs a call with the event it must send, and the second arranges player,
 * clock or stored state and reads the common parameters without sending anything. Single tests
 * cover what spans several calls, such as the previous booster, the time mark and the text made
 * from enumerator names. The events draw on a shared temporary box, the player data and a virtual
 * clock, so a row sets what it needs there before it sends.
 */
#include "services/analytics/AppEventCommonParameters.h"
#include "services/analytics/AppEventTest.h"

#include <array>
#include <functional>
#include <optional>

namespace {

using Manager = AppEventManager;
using Box = AppEventTempBox;

// One call and the event expected from it. The parameters are a selection worth checking, not the
// full set, and a value of nullopt means the event must carry none. The title becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct SentEvent {
    std::string title;
    std::function<void(PlayerDataManager&, Box&)> send;
    std::string name;
    std::optional<float> value;
    ExpectedParameters parameters;
};

// Lets gtest print a failing row by its title; without it the row, which holds a std::function,
// would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const SentEvent& row)
{
    return out << row.title;
}

// The expected values rest on a common starting point: Monday 9 March 2026 at about 14:30, with a
// player at level 12 who has not paid yet. Rows that need something else change it inside their
// own call.
const std::array kSentEvents{
    SentEvent{"HeartEarned",
              [](auto&, auto&) {
                  // The enumerator's name is turned into the text sent: __x__ becomes a colon
                  // between spaces, and single underscores become spaces.
                  Manager::SendAppEventHeartEarned(2, Manager::ItemEarnedBy::Timed_Replenish__x__While_Gone);
              },
              "HEART_EARNED",
              2.f,
              {{"EARNED_BY", "Timed Replenish : While Gone"},
               {"HOW_MANY_HEARTS", 2},
               {"TIME_STAMP_DAY", "MON"},
               {"TIME_STAMP_TIME_IN_A_DAY", "14:30"},
               {"PLAYER_DAYS_SINCE_INSTALL", 0},
               {"VERSION_MOBILE_CLIENT", "1.0.0"}}},
    SentEvent{"HeartConsumed",
              [](auto&, auto&) { Manager::SendAppEventHeartConsumed(Manager::PlayerAction::Player_Did_Quit, 12); },
              "HEART_CONSUMED",
              -1.f,
              {{"PLAYER_ACTION", "Player Did Quit"}, {"LEVEL_NUMBER", 12}, {"PLAYER_TOTAL_PURCHASE_COUNT", 0}}},
    SentEvent{"CoinConsumed",
              [](auto&, auto&) {
                  // The balance goes from 120 to 80 for the 40 spent, and 40 is also the event's
                  // value, with a positive sign, unlike the -1 of a lost heart. The name and the
                  // last number are joined to "Magic Hammer (7)".
                  Manager::SendAppEventCoinConsumed(40, 12, 120, 80, Manager::CoinCategory::InGameItem, "Magic Hammer",
                                                    7);
              },
              "COIN_CONSUMED_M",
              40.f,
              {{"CATEGORY", "In-Game Item"},
               {"SPECIFIC_TYPE", "Magic Hammer (7)"},
               {"HOW_MANY_COINS", 40},
               {"PLAYER_COIN_BALANCE_AFTER_EVENT", 80},
               {"IS_THIS_LEVEL_EVER_CLEARED", "NO"},
               {"WHERE", "Etc"},
               {"SESSION_TIME_IN_SECONDS", 0},
               {"LEVEL_PLAY_TYPE", "Normal"}}},
    SentEvent{"LevelFailedWithGoalsLeft",
              [](auto&, Box& box) {
                  // The value is the share of goals reached: 3 + 1 are left of 20, so (20 - 4) /
                  // 20 gives 0.8.
                  box.totalCollectCount = 20;
                  const std::array left{3, 1};
                  Manager::SendAppEventLevelFail(12, 0, 900, 0, left);
              },
              "LEVEL_FAILED_M",
              0.8f,
              {{"LEVEL_OBJECTIVE_LEFT", 4},
               {"LEVEL_GAME_MODE", "Jelly"},
               {"DID_PLAYER_QUIT", "NO"},
               {"GAME_RESULT_SCORE", 900},
               {"AREA_TUTORIAL", "N/A"}}},
    SentEvent{"LevelFailedWithoutCollectGoals",
              [](auto&, Box& box) {
                  // The mark 1 reads "YES-retry", while the row above leaves it alone and gets
                  // "NO". With no collect goals there is no share to work out, and the value is a
                  // flat 100.
                  box.didPlayerQuit = 1;
                  Manager::SendAppEventLevelFail(12, 0, 900, 3, {});
              },
              "LEVEL_FAILED_M",
              100.f,
              {{"DID_PLAYER_QUIT", "YES-retry"}, {"NUMBER_OF_MOVES_LEFT", 3}}},
    SentEvent{"LevelClearedWithTwoBoosters",
              [](auto&, Box& box) {
                  // Comes first, so that starting a new game cannot wipe the boosters and the
                  // tutorial mark set below, and so that the play time does not include anything
                  // earlier.
                  box.InitGamePlay();
                  // The boosters fill the numbered keys in order of use, and the keys beyond the
                  // second are still sent, with NONE.
                  box.listUsedBoosterOrder = {Booster::BoosterType::Hammer, Booster::BoosterType::HBomb};
                  // A mark of -1 gives "NO", which differs from the "N/A" reported when the mark
                  // is left as it was.
                  box.didAreaTutorialPlay = -1;
                  // The half second is chosen on purpose for its rounding: 95.5 seconds are
                  // reported as 96.
                  Clock::Advance(95.5);
                  Manager::SendAppEventLevelClear(12, 3, 4200, 5);
              },
              "LEVEL_CLEARED_M",
              3.f,
              {{"ITEM_TYPE_USED_1", "Magic Hammer"},
               {"ITEM_TYPE_USED_2", "H Bomb"},
               {"ITEM_TYPE_USED_3", "NONE"},
               {"ITEM_TYPE_USED_5", "NONE"},
               {"NUMBER_OF_ITEMS_USED", 2},
               {"PLAYTIME_IN_SECONDS", 96},
               {"IS_FIRST_CLEAR", "YES"},
               {"AREA_TUTORIAL", "NO"}}},
    SentEvent{"MovePackBoughtInTheGameOverWindow",
              [](auto&, Box& box) {
                  box.isPurchaseInGameOver = true;
                  // Two entries are listed, but the count of in-game items already spent comes out
                  // as 1: the pack of moves is not counted as such an item.
                  box.listUsedBoosterOrder = {Booster::BoosterType::Move5, Booster::BoosterType::Hammer};
                  // The name of the open window comes through a replaceable function, so the row
                  // can claim the game over window without creating one.
                  AppEventSeams::Instance().currentPopupName = [] { return std::string{"PopupGameOver"}; };
                  const std::array left{2};
                  // The price of 90 takes the coins from 120 to 30. It is also the event's value
                  // and appears in the text "5 Moves for 90 Coins".
                  Manager::SendAppEventMovePackPurchased(Booster::BoosterType::Move5, 12, 90, 1, 120, 30, left);
              },
              "MOVE_PACK_PURCHASED_M",
              90.f,
              {{"SPECIFIC_TYPE", "5 Moves for 90 Coins"},
               {"PURCHASE_COUNT_INCLUDING_THIS", 2},
               {"COUNT_ALREADY_SPENT_INGAME_ITEM", 1},
               {"THROUGH_WHERE", "Game Over Screen - Only 1 left"},
               {"MOVE_PACK_PURCHASED_POPUP_TYPE", "Just One"},
               {"LEVEL_OBJECTIVE_LEFT", 2}}},
    SentEvent{"VideoOfferCompleted",
              [](auto&, auto&) {
                  // The step is sent with its number in front, "3. Completed", which keeps the
                  // steps in order when sorted as text. A Package reward comes out as "Etc" with
                  // no specific type.
                  Manager::SendAppEventAdWatchingFunnel(Manager::AdCompletedStepReached::Completed, 12, 4, 120,
                                                        AdRewardType::Package, 1,
                                                        Manager::AdAccessedBy::Levelball_from_Lobby);
              },
              "REWARD_AD_CONVERSION_RATE_M_7",
              1.f,
              {{"SHOWN_TO_WHOM", "ETC"},
               {"ACCESSED_BY", "Levelball from Lobby"},
               {"AD_COMPLETED_STEP_REACHED", "3. Completed"},
               {"AD_REWARD_TYPE", "Etc"},
               {"AD_REWARD_TYPE_SPECIFIC", ""},
               {"DID_PLAYER_EVER_WATCH_AD", "NO"},
               {"TIME_ELAPSED_SINCE_POPUP_OPENED", 12}}},
    SentEvent{"FirstCoinPurchase",
              [](auto&, auto&) {
                  // The value is the 500 coins gained, and the price travels as a parameter. The
                  // player has not paid before, so this counts as the first purchase and the days
                  // since the last one are -1.
                  Manager::SendAppEventCoinPurchased(12, 120, 500, 4.99f,
                                                     Manager::CoinPurchasedProductType::CoinPackage_1);
              },
              "COIN_PURCHASED_M",
              500.f,
              {{"IS_FIRST_TIME_PURCHASE", "YES"},
               {"PRODUCT_TYPE", "CoinPackage 1"},
               {"PRICE_IN_DOLLAR", 4.99f},
               {"PLAYER_DAYS_SINCE_LAST_PURCHASE", -1},
               {"PLAYER_DAYS_SINCE_LAST_LOGIN", 2}}},
    SentEvent{"SessionStartOfARelaunch",
              [](PlayerDataManager& player, auto&) {
                  player.PayCount = 1;
                  player.PayTotalDollar = 4.99f;
                  // From 1 March 23:00 to the afternoon of 9 March is less than eight full days,
                  // yet 8 is expected: days are counted by calendar date, not in spans of 24
                  // hours.
                  player.LastPayUnixTimeStamp = Utils::ConvertToTimestamp(DateTime{2026, 3, 1, 23, 0, 0});
                  // The 30 hours are handed in by the caller and reported as they are. This event
                  // carries no value to sum.
                  Manager::SendAppEventPlayerSessionStart(30, Manager::SessionStartedAs::Relaunched);
              },
              "PLAYER_SESSION_START_M",
              std::nullopt,
              {{"PLAYER_HOURS_SINCE_LAST_SESSION_END", 30},
               {"SESSION_STARTED_AS", "Relaunched"},
               {"PLAYER_TOTAL_ADS_COUNT", 0},
               {"PLATFORM", "Mobile Android"},
               {"DID_PLAYER_EVER_PAY", "YES"},
               {"PLAYER_DAYS_SINCE_LAST_PURCHASE", 8},
               {"PLAYER_LEVEL_HIGHEST_PLAYABLE", 12}}},
    SentEvent{"BuildRefused",
              [](auto&, auto&) {
                  // The price of 800 is compared with nothing here; the row checks that it is sent
                  // along with the player's own balance of 30. The reason has no underscores in
                  // its name, so it goes out unchanged.
                  Manager::SendAppEventBuildProbFailed(2, 5, 800, Manager::BuildFailedReason::InsufficientSoftCoin);
              },
              "BUILD_PROB_FAILED",
              std::nullopt,
              {{"FAILED_REASON", "InsufficientSoftCoin"},
               {"PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT", 30},
               {"PLAYER_LIFE_REMAINS", 4},
               {"PROB_PRICE", 800},
               {"EP_INDEX", 2}}},
};

// Adds the table's rows to the shared event fixture, so a row starts with a fresh recording and is
// reported as a test of its own.
class SentEventTest : public AppEventTest, public testing::WithParamInterface<SentEvent> {};

TEST_P(SentEventTest, CarriesItsNameValueAndParameters)
{
    // The row gets the same player and the same static box that the senders read, so what it sets
    // is seen by the call it makes.
    GetParam().send(*player, AppEventManager::m_TempBox);
    // Exactly one event may be sent. The check is fatal because the lines below read the last
    // event, which must exist.
    ASSERT_EQ(recording.Events().size(), 1u);
    const SocialEvent& event = Last();
    EXPECT_EQ(event.name, GetParam().name);
    // Both sides are optional, so a row with nullopt fails if a value is sent, even if that value
    // is 0.
    EXPECT_EQ(event.valueToSum, GetParam().value);
    ExpectParameters(event, GetParam().parameters);
}

INSTANTIATE_TEST_SUITE_P(AppEvents, SentEventTest, testing::ValuesIn(kSentEvents),
                         [](const auto& info) { return info.param.title; });

TEST_F(AppEventTest, BoostersUsedInALevelNameTheOneBefore)
{
    const std::array left{5};
    // The 3 is the stock and the 15 the moves left, as the parameters below show. Nothing was used
    // before, so the earlier item is NONE.
    AppEventManager::SendAppEventInGameItemUsed(kLevel, 3, Booster::BoosterType::Hammer, 20, 15, left);
    // The box remembers the hammer from the first call. It is named here by its plain enumerator,
    // "Hammer", while ITEM_TYPE uses the display name "Magic Hammer".
    AppEventManager::SendAppEventInGameItemUsed(kLevel, 1, Booster::BoosterType::VBomb, 20, 12, left);
    ASSERT_EQ(recording.Events().size(), 2u);
    ExpectParameters(recording.Events()[0], {{"ITEM_TYPE_USED_RIGHT_BEFORE", "NONE"},
                                             {"NUMBER_OF_ITEMS_ALREADY_USED", 0},
                                             {"ITEM_TYPE", "Magic Hammer"},
                                             {"NUMBER_OF_THIS_ITEM_IN_STOCK", 3}});
    ExpectParameters(recording.Events()[1], {{"ITEM_TYPE_USED_RIGHT_BEFORE", "Hammer"},
                                             {"NUMBER_OF_ITEMS_ALREADY_USED", 1},
                                             {"ITEM_TYPE", "V Bomb"},
                                             {"NUMBER_OF_MOVES_LEFT", 12}});
    // The sender keeps this count itself, one for each booster reported; the caller does not have
    // to add to it.
    EXPECT_EQ(AppEventManager::m_TempBox.TotalSpendInGameItemsCount, 2);
}

TEST_F(AppEventTest, TimeSpentOverTenMinutesIsNotSentButRestartsTheMark)
{
    // No duration is passed to the call: the time is measured on the clock from a mark held
    // between calls.
    Clock::Advance(42);
    AppEventManager::SendAppEventTimeSpent(SceneType::Lobby, kLevel);
    ASSERT_EQ(recording.Events().size(), 1u);
    EXPECT_EQ(Last().valueToSum, 42.f);
    ExpectParameters(Last(), {{"WHERE", "Lobby"}, {"TIME_SPENT_IN_SECOND", 42}, {"ORIENTATION", "Landscape"}});

    // Exactly ten minutes is already too long, so no second event appears.
    Clock::Advance(600);
    AppEventManager::SendAppEventTimeSpent(SceneType::Game, kLevel);
    EXPECT_EQ(recording.Events().size(), 1u);

    // The result is 7 and not 607, because the call that sent nothing still moved the mark
    // forward.
    Clock::Advance(7);
    AppEventManager::SendAppEventTimeSpent(SceneType::Game, kLevel);
    ASSERT_EQ(recording.Events().size(), 2u);
    EXPECT_EQ(Last().valueToSum, 7.f);
}

TEST_F(AppEventTest, UnmatchedMovesAreReportedOnlyWhenThereWereSome)
{
    // With no unmatched moves in the box the call sends nothing, not an event with the value 0.
    AppEventManager::SendAppEventMISCUnMatchedMove(GameFailResultReason::Clear, kLevel);
    EXPECT_TRUE(recording.Events().empty());

    // The unmatched moves become the event's value, and the moves used go into a parameter.
    // Quitting by the button is reported as "Dropped".
    AppEventManager::m_TempBox.GameUnMatchedMoveBlockCount = 3;
    AppEventManager::m_TempBox.UsedMoveCount = 9;
    AppEventManager::SendAppEventMISCUnMatchedMove(GameFailResultReason::UserManualQuitButton, kLevel);
    ASSERT_EQ(recording.Events().size(), 1u);
    EXPECT_EQ(Last().valueToSum, 3.f);
    ExpectParameters(Last(), {{"FINISHED_LEVEL_AS", "Dropped"}, {"USED_HOW_MANY_MOVES", 9}});
}

TEST_F(AppEventTest, SinkStampsTheContentVersionAndStaysSilentInTheEditor)
{
    // Replaces the version that the first table sees as 1.0.0, which shows that it is read when an
    // event is sent.
    GlobalSetting::ConfigData.AppContentVersion = "2.5";
    AppEventManager::SendAppEventUserStoryFlow(1, 4, 2, 3.5f, true);
    ExpectParameters(Last(), {{"VERSION_MOBILE_CLIENT", "2.5"}, {"USED_SKIP_BTN", "YES"}, {"KEEPED_STORY_TIME", 3.5f}});

    // From here on the game claims to run as the map tool. The call itself is valid, but the
    // recording must stay at one event.
    AppEventSeams::Instance().isMapTool = [] { return true; };
    AppEventManager::SendAppEventHeartEarned(1, AppEventManager::ItemEarnedBy::Free_Replenish);
    EXPECT_EQ(recording.Events().size(), 1u);
}

TEST_F(AppEventTest, EnumerationNamesBecomeAnalyticsText)
{
    // Null stands for no play type and gets its own text rather than its enumerator name.
    EXPECT_EQ(AppEventManager::GetLogTypeString(AppEventManager::LevelPlayType::Null), "N/A");
    // Three markers stand for signs that a C++ name cannot hold: __x__ for a colon, __y__ for a
    // dash and __z__ for a plus. They have to be replaced before single underscores become spaces,
    // or the markers would be broken up. Digits pass through unchanged.
    EXPECT_EQ(AppEventManager::GetLogTypeString(AppEventManager::PurchaseTypeOfPopup::Push__x__1_More_Ingame_Item_Pack),
              "Push : 1 More Ingame Item Pack");
    EXPECT_EQ(AppEventManager::GetLogTypeString(AppEventManager::LevelPlayType::Friend_Help__y__Hard_Level),
              "Friend Help - Hard Level");
    EXPECT_EQ(AppEventManager::GetLogTypeString("One__z__One"), "One + One");
    // A name ending in "Cleared_Level_" is completed with a number: 11, the level before the
    // player's current 12.
    EXPECT_EQ(AppEventManager::GetLogTypeString("Auto_Popup__x__Cleared_Level_"), "Auto Popup : Cleared Level 11");
    EXPECT_EQ(AppEventManager::GetLogTypeString(AppEventManager::ItemEarnedBy::Other_Reward), "Other Reward");
}

// One change of state and the common parameters it must lead to. No event is sent; the parameters
// are read directly.
struct CommonCase {
    std::string title;
    std::function<void(PlayerDataManager&, Box&)> arrange;
    ExpectedParameters expected;
};

std::ostream& operator<<(std::ostream& out, const CommonCase& row)
{
    return out << row.title;
}

// Times are cut to the half hour, so 09:05 gives "09:00", and 61 seconds of session are reported
// as 70, the next full ten. A session end that is absent or unreadable gives -1, whereas one in
// the future gives -100 for hours and -101 for days. From 22:00 the evening before, 16 full hours
// have passed, but by the calendar it is 1 day.
const std::array kCommonCases{
    CommonCase{"HalfHourBeforeTen",
               [](auto&, auto&) { Clock::UseVirtual({2026, 3, 10, 9, 5, 0}); },
               {{"TIME_STAMP_TIME_IN_A_DAY", "09:00"}, {"TIME_STAMP_DAY", "TUE"}}},
    CommonCase{"SessionOfSixtyOneSeconds",
               [](auto&, auto&) { Clock::Advance(61); },
               {{"SESSION_TIME_IN_SECONDS", 70}, {"SESSION_TIME_IN_MINUTES", 1}}},
    CommonCase{"AverageOfThreePurchases",
               [](PlayerDataManager& player, auto&) {
                   // The average is rounded to one decimal: 10.97 / 3 is about 3.66 and is sent as
                   // 3.7.
                   player.PayCount = 3;
                   player.PayTotalDollar = 10.97f;
               },
               {{"PLAYER_AVERAGE_PRICE_PER_PURCHASE", 3.7f}, {"DID_PLAYER_EVER_PAY", "YES"}}},
    CommonCase{"InstallDaysOnceADateIsStored",
               [](auto&, Box& box) {
                   // The second install key relies on the date stored in the box, while the older
                   // key still reports 0 in this row.
                   box.eventVersion = 2;
                   // One minute before midnight on 2 March: by the calendar, 9 March is 7 days
                   // later, although fewer than seven full days have passed.
                   box.installDateTime = DateTime{2026, 3, 2, 23, 59, 0};
               },
               {{"PLAYER_DAYS_SINCE_INSTALL", 0}, {"PLAYER_DAYS_SINCE_INSTALL_2", 7}}},
    CommonCase{"NoSessionEndStored",
               [](auto&, auto&) {},
               {{"PLAYER_HOURS_SINCE_LAST_SESSION_END", -1}, {"PLAYER_DAYS_SINCE_LAST_SESSION_END", -1}}},
    CommonCase{"SessionEndedYesterdayEvening",
               [](auto&, auto&) { Preferences::Plain().SetString("SessionEndDateTime", "2026-03-08T22:00:00"); },
               {{"PLAYER_HOURS_SINCE_LAST_SESSION_END", 16}, {"PLAYER_DAYS_SINCE_LAST_SESSION_END", 1}}},
    CommonCase{"SessionEndInTheFuture",
               [](auto&, auto&) { Preferences::Plain().SetString("SessionEndDateTime", "2026-03-09T18:00:00"); },
               {{"PLAYER_HOURS_SINCE_LAST_SESSION_END", -100}, {"PLAYER_DAYS_SINCE_LAST_SESSION_END", -101}}},
    CommonCase{"UnreadableSessionEnd",
               [](auto&, auto&) { Preferences::Plain().SetString("SessionEndDateTime", "yesterday"); },
               {{"PLAYER_HOURS_SINCE_LAST_SESSION_END", -1}}},
    CommonCase{"LastLoginInTheFuture",
               [](PlayerDataManager& player, auto&) { player.lastLoginDateTime = DateTime{2026, 3, 10}; },
               {{"PLAYER_DAYS_SINCE_LAST_LOGIN", -101}}},
};

class CommonParameterTest : public AppEventTest, public testing::WithParamInterface<CommonCase> {};

TEST_P(CommonParameterTest, ReportsThePlayersState)
{
    GetParam().arrange(*player, AppEventManager::m_TempBox);
    AppEventParameters parameters;
    // Walks through the keys by number, which relies on the enumeration running from 0 without
    // gaps. A key added after PLAYER_LIFE_REMAINS would not be visited until this bound is moved.
    for (int key = 0; key <= static_cast<int>(AppEventCommonParam::ParamType::PLAYER_LIFE_REMAINS); ++key)
        AppEventCommonParameters::SetParam(parameters, static_cast<AppEventCommonParam::ParamType>(key));
    // The check expects an event, so the parameters are wrapped in one with no name and no value.
    ExpectParameters({"", std::nullopt, parameters}, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AppEvents, CommonParameterTest, testing::ValuesIn(kCommonCases),
                         [](const auto& info) { return info.param.title; });

TEST_F(AppEventTest, TheLastLevelCountsAsClearedOnceAllAre)
{
    // The current level equals the last one. The highest playable level is then reported as 501,
    // one past the end, which puts level 500 below it and so among the cleared ones.
    ServerDataTable::MAX_LEVEL = 500;
    player->CurrentLevelNo = 500;
    AppEventParameters parameters;
    AppEventCommonParameters::SetParam(parameters, AppEventCommonParam::ParamType::PLAYER_LEVEL_HIGHEST_PLAYABLE);
    AppEventCommonParameters::SetParamIncGID(parameters, AppEventCommonParam::ParamTypeIncGID::IS_FIRST_CLEAR, 500);
    AppEventCommonParameters::SetParamIncGID(parameters,
                                             AppEventCommonParam::ParamTypeIncGID::IS_THIS_LEVEL_EVER_CLEARED, 500);
    ExpectParameters(
        {"", std::nullopt, parameters},
        {{"PLAYER_LEVEL_HIGHEST_PLAYABLE", 501}, {"IS_FIRST_CLEAR", "NO"}, {"IS_THIS_LEVEL_EVER_CLEARED", "YES"}});
    // Three keys were set and three entries are expected, so an extra or a dropped one is noticed
    // even if the values compared above are right.
    EXPECT_EQ(parameters.size(), 3u) << "keys without a value add nothing";
}

} // namespace
