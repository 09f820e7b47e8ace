/*
 * Converts enumeration values to their reported names by indexing fixed tables, one per
 * enumeration. Each MemberName overload hands its table and the value to the shared Pick, which
 * checks the table's length at compile time and the value's range at run time. The tables are
 * written by hand, so a change to an enumeration means a change here at the same position. The
 * strings are the text that analytics receives, either as they stand or after GetLogTypeString has
 * replaced the underscores.
 */
#include "services/analytics/AppEventCommonParameters.h"
#include "services/analytics/AppEventManager.h"

#include <array>

namespace {

// Member names in the order of their values; Last is the final member, so that a list that falls out of step with its
// enumeration does not compile.
template <auto Last, std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, decltype(Last) value)
{
    // Values start at 0, so the last value plus one must equal the number of names:
    // BuildFailedReason::Etc is 2, and its table has 3 entries. The comparison is between counts,
    // so when two names are to trade places, the order has to be kept by hand.
    static_assert(static_cast<std::size_t>(Last) + 1 == N);
    // The cast to an unsigned type lets one comparison cover both ends of the range, as a negative
    // value turns into a huge index and fails the test below.
    const auto index = static_cast<std::size_t>(value);
    // An enumeration variable can hold a number that no member has, for instance after a cast from
    // a stored int. Such a value gets an empty view, whose data() is null, so callers have to use
    // its size and not treat it as a C string.
    return index < N ? names[index] : std::string_view{};
}

} // namespace

std::string_view AppEventManager::MemberName(AdAccessedBy value)
{
    // The array takes its length from the names listed, which is what gives the check in Pick its
    // force. With a length written out by hand, forgotten names would become empty entries and the
    // count would still match. Static storage also avoids rebuilding the table on each call.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Life_Icon_from_Lobby",
        "No_more_life_Popup",
        "No_more_life_Automatic_Popup",
        "BounsLevelBall_from_Lobby",
        "BounsLevelBall_Automatic_Popup",
        "Levelball_from_Lobby",
        "GameStart_Automatic_Popup",
        "Coin_Store_Popup",
        "Coin_Store_Automatic_Popup",
        "Coin_ADReward_Popup",
        "AD_Booster_Icon_from_Ingame",
        "AD_Package_Popup",
        "AlienMessage",
        "OneCoin_RewardAD_Retry_popup",
        "AD_Help_Popup",
        "Level_Result_Popup",
        "LevelReward_Popup",
        "Guest_GameStartPopup_RankingUI",
        "LifeMessage",
        "StepSpinPopup",
        "StepSpinTutorialPopup",
        "Level_Clear_Click_Next_Button",
        "Game_Continue",
        "Game_Start_HV_Booster",
        "Game_Retry",
        "Game_Exit",
        "Game_Start",
        "Game_Fail",
        "Game_Clear",
        "Game_Next",
        "DailySpin",
        "DailyFreeCoin",
        "PreMoveBooster",
        "First_Session_Game_Start",
        "Refill1Heart",
        "GameClearRewardSoftCoin50Percent",
        "Etc",
    });
    // Naming the last member fixes the enumeration type as well, because the second parameter has
    // the type of Last. Using another enumeration's member here therefore fails to compile. If a
    // new member becomes the last one, this argument must change with it.
    return Pick<AdAccessedBy::Etc>(kNames, value);
}

std::string_view AppEventManager::MemberName(ItemEarnedBy value)
{
    // A name's position is its value: Viral_Alien is the eleventh entry and has the value 10.
    // Respelling an entry compiles without complaint, but the log then holds the same source under
    // two texts, one before and one after the change.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Initial_Coin_for_New_Player",
        "Timed_Replenish__x__While_Gone",
        "Timed_Replenish__x__While_Playing",
        "Free_Replenish__x__First_Time_No_More_Lives",
        "Free_Lives_for_New_Player",
        "Free_Replenish",
        "Initial_Water_for_New_Player",
        "Initial_Items_When_Unlocked",
        "Initial_Star_Candy_for_New_Player",
        "Level_Clear_Reward",
        "Viral_Alien",
        "Daily_Bonus_Level_Reward",
        "Purchased_with_Real_Money",
        "Purchased_with_Coins",
        "Bonus_Level_Reward",
        "Daily_Bonus",
        "Daily_Bonus_Double_Watch_AD",
        "Event_Reward",
        "CS_Reward",
        "Fanpange_Reward",
        "Welcome_Back_Bonus",
        "Become_a_Hero_Reward",
        "Facebook_Login_Reward",
        "Daily_Spin_Bonus",
        "AD_Watching_Reward",
        "Package_Product",
        "Fast_Level_Achievement_Reward",
        "Friends_Help",
        "Hard_Level_Reward",
        "Metagame__x__Tree_Reward",
        "Rating_Reward",
        "OneCoin",
        "Step_Spin_Bonus",
        "Reward_Life_Message",
        "Guest_Bonus",
        "Random_Box",
        "League",
        "Second_Level_Clear_Reward",
        "Quest_Reward",
        "Quest_All_Clear_Reward",
        "Step_Spin_Tutorial",
        "BonusBox",
        "Free_Coin",
        "CommonEventPack",
        "EpisodeClear",
        "PiggyBank",
        "HeartRefillSpecialChance",
        "SpeicalOffer",
        "HeartCharge2Hour",
        "EventCoinPack",
        "SeasonEventShop",
        "SeasonEventPackage",
        "SeasonEventSpecialBonus",
        "Other_Reward",
    });
    return Pick<ItemEarnedBy::Other_Reward>(kNames, value);
}

std::string_view AppEventManager::MemberName(PurchaseTypeOfPopup value)
{
    // The "__x__" markers are stored untouched. Only GetLogTypeString turns them into punctuation,
    // so a sender that reports the raw name emits the underscores and the letter as they are.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Regual_Coin_Store",
        "Starter_Pack_Popup",
        "Cohort_Sale_Popup__x__2nd_Purchase",
        "Unlimited_Life_Pack",
        "Buyback_Pack",
        "Ingame_Item_Pack",
        "Push__x__1_More_Expensive_Proposal",
        "Push__x__1_More_Ingame_Item_Pack",
        "Push__x__1_Regular_Coin_Store",
        "Double_Coin_Store",
        "Step_Double_Coin_Store",
        "BoosterPackBomb",
        "BoosterPackHammer",
        "BoosterPackHBomb",
        "BoosterPackVBomb",
        "BoosterPackBomb2",
        "BoosterCoin9Pack",
        "BoosterChristmasPack1",
        "BoosterChristmasPack2",
        "PeriodEventChristmasPack",
        "StepSalePackage",
        "GameOver",
        "PiggyBankStep1",
        "PiggyBankStep2",
        "PiggyBankStep3",
        "SpecialOffer1",
        "SpecialOffer2",
        "SpecialOffer3",
        "SpecialOffer4",
        "VideoADFromCoinShop",
        "HeartCharge2Hour",
        "EventCoinPack",
        "SeasonEventPackage",
        "Others",
    });
    return Pick<PurchaseTypeOfPopup::Others>(kNames, value);
}

std::string_view AppEventManager::MemberName(CoinPurchasedProductType value)
{
    // Set in rows of five, to be read across and not down. Value 14 is therefore the fifth entry
    // of the third row, "HeartCharge2Hour", and value 19 closes the fourth row with "Etc".
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Regular_Coin_Pack",    "CoinPackage_1",    "CoinPackage_2",    "CoinPackage_3",    "CoinPackage_4",
        "CoinPackage_5",        "Starter_Pack_1",   "PiggyBankStep_1",  "PiggyBankStep_2",  "PiggyBankStep_3",
        "SpecialOffer1",        "SpecialOffer2",    "SpecialOffer3",    "SpecialOffer4",    "HeartCharge2Hour",
        "EventEpisodeCoinPack", "SeasonEventPack1", "SeasonEventPack2", "SeasonEventPack3", "Etc",
    });
    return Pick<CoinPurchasedProductType::Etc>(kNames, value);
}

std::string_view AppEventManager::MemberName(CoinShopPageExpandedType value)
{
    // "ETC" is upper case to match its member, so a filter for "Etc" does not catch it.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Expanded",
        "Unexpanded",
        "ETC",
    });
    return Pick<CoinShopPageExpandedType::ETC>(kNames, value);
}

std::string_view AppEventManager::MemberName(SessionStartedAs value)
{
    // The scratch record's remotePushAs starts at the middle entry, value 1, so an untouched
    // record reads "Relaunched" and not the first name.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Resumed",
        "Relaunched",
        "First_Launch",
    });
    return Pick<SessionStartedAs::First_Launch>(kNames, value);
}

std::string_view AppEventManager::MemberName(PlayerAction value)
{
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Game_Over",
        "Player_Did_Quit",
        "Terminated_Unfinished",
    });
    return Pick<PlayerAction::Terminated_Unfinished>(kNames, value);
}

std::string_view AppEventManager::MemberName(BuildFailedReason value)
{
    // "InsufficientSoftCoin" and "UserCancel" hold no underscores, so both reporting routes give
    // the same text for them; the words are not split at capitals.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "InsufficientSoftCoin",
        "UserCancel",
        "Etc",
    });
    return Pick<BuildFailedReason::Etc>(kNames, value);
}

std::string_view AppEventManager::MemberName(AdCompletedStepReached value)
{
    // "None" is a proper entry for value 0 and differs from the empty view that an out-of-range
    // value gives.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "None",
        "Popup_Opened",
        "Clicked_ADWatching_Button",
        "Completed",
    });
    return Pick<AdCompletedStepReached::Completed>(kNames, value);
}

std::string_view AppEventManager::MemberName(CoinCategory value)
{
    // The first entry is the four-letter text "Null", not an absent string. A spend whose category
    // was left at its starting value is thus reported under a visible name.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Null",
        "InGameItem",
        "Heart",
        "Move",
        "DailySpin",
        "PlayBonusGame",
        "EventPopup",
        "AutomaticPopup",
        "PreBooster",
        "DailyBonusLevel",
        "RandomBox",
        "BonusBox",
        "CommonEventPack",
        "SeasonSpinEvent",
    });
    return Pick<CoinCategory::SeasonSpinEvent>(kNames, value);
}

std::string_view AppEventManager::MemberName(LevelPlayType value)
{
    // The ninth entry, value 8, reads "NULL" although its member is Null. Generating this table
    // from the member names would change that text. "Max" needs an entry too, because it is the
    // member the length check counts to: 9 + 1 = 10 names.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Normal",
        "Hard_Level",
        "Bonus_Level",
        "Friend_Help__y__Normal",
        "Friend_Help__y__Hard_Level",
        "One_Coin",
        "Etc",
        "Daily_Bonus_Level",
        "NULL",
        "Max",
    });
    return Pick<LevelPlayType::Max>(kNames, value);
}

std::string_view AppEventManager::MemberName(PermissionActionType value)
{
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Impression",
        "Accepted",
        "Declined",
    });
    return Pick<PermissionActionType::Declined>(kNames, value);
}

std::string_view AppEventManager::MemberName(Booster::BoosterType value)
{
    // The enumeration belongs to Booster, so an edit there can stop this file from compiling until
    // the table follows. Max is not the number of types: it sits at 8 with Move5, Move1 and NONE
    // after it at 9, 10 and 11. That is why the check is tied to NONE.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "Hammer",
        "CandyPack",
        "Shuffle",
        "HBomb",
        "VBomb",
        "PrePlusMove",
        "PreHBomb",
        "PreSimpleBomb",
        "Max",
        "Move5",
        "Move1",
        "NONE",
    });
    return Pick<Booster::BoosterType::NONE>(kNames, value);
}

std::string_view AppEventCommonParam::MemberName(ParamType value)
{
    // Several entries look alike but are separate values far apart, such as
    // "SESSION_TIME_IN_SECONDS" at 21 and "SESSION_TIME_IN_MINUTES" at 50, or
    // "PLAYER_HEART_REMAINS" at 5 and "PLAYER_LIFE_REMAINS" at 52. Merging or sorting them would
    // shift the names after them onto other values.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "TIME_STAMP_DAY",
        "TIME_STAMP_TIME_IN_A_DAY",
        "PLATFORM",
        "PLAYER_UID",
        "PLAYER_LOGGED_IN_AS",
        "PLAYER_HEART_REMAINS",
        "PLAYER_ITEM_REMAINS_MAGICHAMMER",
        "PLAYER_ITEM_REMAINS_CANDYCRANE",
        "PLAYER_ITEM_REMAINS_CANDYBOMB",
        "PLAYER_TOTAL_SPENT_IN_DOLLAR",
        "PLAYER_TOTAL_PURCHASE_COUNT",
        "PLAYER_AVERAGE_PRICE_PER_PURCHASE",
        "PLAYER_DAYS_SINCE_INSTALL",
        "PLAYER_DAYS_SINCE_LAST_PURCHASE",
        "PLAYER_DAYS_SINCE_LAST_LOGIN",
        "PLAYER_DATE_OF_INSTALL",
        "PLAYER_LEVEL_HIGHEST_PLAYABLE",
        "PLAYER_STAGE_HIGHEST_PLAYABLE",
        "PLAYER_NUMBER_OF_GAME_FRIENDS",
        "DID_PLAYER_EVER_PAY",
        "IS_FIRST_SESSION",
        "SESSION_TIME_IN_SECONDS",
        "SESSION_COUNT_PLAY",
        "SESSION_COUNT_CLEAR",
        "SESSION_COUNT_FAIL",
        "SESSION_SPENT_COIN",
        "SESSION_SPENT_INGAME_ITEMS",
        "BUFFS_APPLIED",
        "ORIENTATION",
        "NEEDED_COINS_FOR_WHAT",
        "WHERE",
        "OS_VERSION",
        "DEVICE_MODEL",
        "SCREEN_RESOLUTION",
        "PLAYER_HOURS_SINCE_LAST_SESSION_END",
        "PLAYER_DAYS_SINCE_LAST_SESSION_END",
        "VERSION_MOBILE_CLIENT",
        "AVERAGE_STARS_EARNED",
        "PREVIOUSLY_CLEARED_COUNT",
        "PREVIOUSLY_FAIL_COUNT",
        "IS_ORGANIC_PRESUMABLY",
        "AD_NETWORK",
        "AD_CAMPAIGN_NAME",
        "PLAYER_COIN_BALANCE_BEFORE_EVENT",
        "PLAYER_WATER_REMAINS_BEFORE_EVENT",
        "PLAYER_STARCANDY_REMAINS_BEFORE_EVNET",
        "PLAYER_RESOURCE_REMAINS_WATER",
        "PLAYER_RESOURCE_REMAINS_STARCANDY",
        "DYNAMIC_BALANCING",
        "NUMBER_OF_ITEMS_USED",
        "SESSION_TIME_IN_MINUTES",
        "PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT",
        "PLAYER_LIFE_REMAINS",
    });
    return Pick<ParamType::PLAYER_LIFE_REMAINS>(kNames, value);
}

std::string_view AppEventCommonParam::MemberName(ParamTypeIncGID value)
{
    // A separate enumeration with its own numbering from 0: value 0 is "STAGE_NUMBER" here and
    // "TIME_STAMP_DAY" in the table above. The argument's type alone decides which table is read,
    // so a number must be cast to the right enumeration first.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "STAGE_NUMBER",
        "LEVEL_NUMBER",
        "STAGE_NUMBER_LAST_PLAYED",
        "LEVEL_NUMBER_LAST_PLAYED",
        "LEVEL_GAME_MODE",
        "LEVEL_PLAY_TYPE",
        "IS_FIRST_CLEAR",
        "IS_THIS_LEVEL_EVER_CLEARED",
    });
    return Pick<ParamTypeIncGID::IS_THIS_LEVEL_EVER_CLEARED>(kNames, value);
}
