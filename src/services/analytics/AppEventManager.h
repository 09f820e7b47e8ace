/*
 * Turns moments in the game into analytics events through static calls, so a caller needs no
 * instance to report one. Typed arguments become text through the MemberName overloads, either raw
 * or reworked by GetLogTypeString, and SendAppEvent is the point where an event leaves. Facts that
 * a caller does not hold at the moment of sending wait in AppEventTempBox, whose one instance is a
 * static member shared by whoever writes or reads it. That record is defined after the manager
 * because its fields use the manager's nested enumerations. Its fields are plain public members
 * without a lock, so keep access to them on one thread.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "ingame/boosters/Booster.h"
#include "match/GameFailResultReason.h"
#include "platform/Social.h"
#include "playerdata/ServerItemIndex.h"
#include "shell/MonoSingleton.h"
#include "shell/SceneType.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Breaks a circular need: the manager declares a static member of this type, and the type's own
// fields use enumerations nested in the manager. An incomplete type is enough to declare a static
// member, but a source file that defines or touches m_TempBox needs the full class below.
class AppEventTempBox;

// What a rewarded video offered, as the video-offer event reports it.
enum class AdRewardType {
    // This enumeration has no MemberName overload in the manager, so passing it to
    // GetLogTypeString does not compile. A sender that takes it has to produce the text some other
    // way.
    None,
    Life,
    MessageLife,
    BonusLevelKey,
    Coin,
    ViralTime,
    OneCoin,
    Help,
    Star,
    SpecificTime,
    Package,
    PlayWithItem
};

using AppEventParameters = SocialEventParameters;

// The game's analytics: one sender per event, each of which gathers the player's state, the level's facts and its own
// values into named parameters and hands them to the social network's app-event log. One instance lives for the whole
// run; the scratch record m_TempBox collects what happens between events. Sending never fails the caller.
class AppEventManager final : public MonoSingleton<AppEventManager> {
public:
    // Every enumeration below is reported by its member names, through GetLogTypeString unless a sender says raw.
    enum class AdAccessedBy {
        // The order matters, because a value is the index of its text in the matching table of
        // AppEventNames.cpp. Add a member before Etc and put its name at the same position there.
        // Etc has to stay last, since the table's length check is anchored to it: value 36, hence
        // 37 names.
        Life_Icon_from_Lobby,
        No_more_life_Popup,
        No_more_life_Automatic_Popup,
        BounsLevelBall_from_Lobby,
        BounsLevelBall_Automatic_Popup,
        Levelball_from_Lobby,
        GameStart_Automatic_Popup,
        Coin_Store_Popup,
        Coin_Store_Automatic_Popup,
        Coin_ADReward_Popup,
        AD_Booster_Icon_from_Ingame,
        AD_Package_Popup,
        AlienMessage,
        OneCoin_RewardAD_Retry_popup,
        AD_Help_Popup,
        Level_Result_Popup,
        LevelReward_Popup,
        Guest_GameStartPopup_RankingUI,
        LifeMessage,
        StepSpinPopup,
        StepSpinTutorialPopup,
        Level_Clear_Click_Next_Button,
        Game_Continue,
        Game_Start_HV_Booster,
        Game_Retry,
        Game_Exit,
        Game_Start,
        Game_Fail,
        Game_Clear,
        Game_Next,
        DailySpin,
        DailyFreeCoin,
        PreMoveBooster,
        First_Session_Game_Start,
        Refill1Heart,
        GameClearRewardSoftCoin50Percent,
        Etc,
    };

    enum class ItemEarnedBy {
        // A "__x__" inside a name is punctuation in disguise, since an identifier cannot hold a
        // colon. Timed_Replenish__x__While_Gone first becomes "Timed Replenish  x  While Gone"
        // with two blanks on each side of the x; replacing " x " takes one blank from each side
        // and leaves "Timed Replenish : While Gone".
        Initial_Coin_for_New_Player,
        Timed_Replenish__x__While_Gone,
        Timed_Replenish__x__While_Playing,
        Free_Replenish__x__First_Time_No_More_Lives,
        Free_Lives_for_New_Player,
        Free_Replenish,
        Initial_Water_for_New_Player,
        Initial_Items_When_Unlocked,
        Initial_Star_Candy_for_New_Player,
        Level_Clear_Reward,
        Viral_Alien,
        Daily_Bonus_Level_Reward,
        Purchased_with_Real_Money,
        Purchased_with_Coins,
        Bonus_Level_Reward,
        Daily_Bonus,
        Daily_Bonus_Double_Watch_AD,
        Event_Reward,
        CS_Reward,
        Fanpange_Reward,
        Welcome_Back_Bonus,
        Become_a_Hero_Reward,
        Facebook_Login_Reward,
        Daily_Spin_Bonus,
        AD_Watching_Reward,
        Package_Product,
        Fast_Level_Achievement_Reward,
        Friends_Help,
        Hard_Level_Reward,
        Metagame__x__Tree_Reward,
        Rating_Reward,
        OneCoin,
        Step_Spin_Bonus,
        Reward_Life_Message,
        Guest_Bonus,
        Random_Box,
        League,
        Second_Level_Clear_Reward,
        Quest_Reward,
        Quest_All_Clear_Reward,
        Step_Spin_Tutorial,
        BonusBox,
        Free_Coin,
        CommonEventPack,
        EpisodeClear,
        PiggyBank,
        HeartRefillSpecialChance,
        SpeicalOffer,
        HeartCharge2Hour,
        EventCoinPack,
        SeasonEventShop,
        SeasonEventPackage,
        SeasonEventSpecialBonus,
        Other_Reward,
    };

    enum class PurchaseTypeOfPopup {
        // Some member names return in other enumerations with other values: HeartCharge2Hour is 30
        // here but 14 in CoinPurchasedProductType. Convert between the two by name, never by
        // casting the number, or the event reports an unrelated product.
        Regual_Coin_Store,
        Starter_Pack_Popup,
        Cohort_Sale_Popup__x__2nd_Purchase,
        Unlimited_Life_Pack,
        Buyback_Pack,
        Ingame_Item_Pack,
        Push__x__1_More_Expensive_Proposal,
        Push__x__1_More_Ingame_Item_Pack,
        Push__x__1_Regular_Coin_Store,
        Double_Coin_Store,
        Step_Double_Coin_Store,
        BoosterPackBomb,
        BoosterPackHammer,
        BoosterPackHBomb,
        BoosterPackVBomb,
        BoosterPackBomb2,
        BoosterCoin9Pack,
        BoosterChristmasPack1,
        BoosterChristmasPack2,
        PeriodEventChristmasPack,
        StepSalePackage,
        GameOver,
        PiggyBankStep1,
        PiggyBankStep2,
        PiggyBankStep3,
        SpecialOffer1,
        SpecialOffer2,
        SpecialOffer3,
        SpecialOffer4,
        VideoADFromCoinShop,
        HeartCharge2Hour,
        EventCoinPack,
        SeasonEventPackage,
        Others,
    };

    enum class CoinPurchasedProductType {
        // Digits follow an underscore in some names and not in others, and the difference shows in
        // the report: CoinPackage_1 is logged as "CoinPackage 1", while SpecialOffer1 keeps its
        // digit attached. Renaming a member for uniformity, together with its table entry, changes
        // the logged text.
        Regular_Coin_Pack,
        CoinPackage_1,
        CoinPackage_2,
        CoinPackage_3,
        CoinPackage_4,
        CoinPackage_5,
        Starter_Pack_1,
        PiggyBankStep_1,
        PiggyBankStep_2,
        PiggyBankStep_3,
        SpecialOffer1,
        SpecialOffer2,
        SpecialOffer3,
        SpecialOffer4,
        HeartCharge2Hour,
        EventEpisodeCoinPack,
        SeasonEventPack1,
        SeasonEventPack2,
        SeasonEventPack3,
        Etc,
    };

    // The last member is spelled ETC, and its reported text follows that spelling, so it does not
    // equal the "Etc" that other enumerations report.
    enum class CoinShopPageExpandedType { Expanded, Unexpanded, ETC };
    enum class SessionStartedAs { Resumed, Relaunched, First_Launch };
    // Shared by the heart-consumed and the popup-level-cleared senders, so a member added for one
    // of them becomes a legal argument of the other.
    enum class PlayerAction { Game_Over, Player_Did_Quit, Terminated_Unfinished };
    enum class BuildFailedReason { InsufficientSoftCoin, UserCancel, Etc };
    // The values rise along the path a player takes, from None at 0 to Completed at 3. Put a new
    // stage at its place in that path, and its name at the same place in the table, to keep the
    // order meaningful.
    enum class AdCompletedStepReached { None, Popup_Opened, Clicked_ADWatching_Button, Completed };
    // No MemberName overload takes this type, so GetLogTypeString rejects it at compile time. The
    // conversion-rate sender accordingly receives the step it reports as ready text and not as
    // this enumeration.
    enum class PurchaseReachedStep { PopupOpened, ClickedPurchaseButton, Purchased };

    // What the coins about to be spent are for.
    enum class CoinCategory {
        // Null is an ordinary member with value 0 and the starting value of the scratch record's
        // coinCategory. Its reported text is "Null", unlike the "NULL" of LevelPlayType, so a
        // query has to tell the two apart.
        Null,
        InGameItem,
        Heart,
        Move,
        DailySpin,
        PlayBonusGame,
        EventPopup,
        AutomaticPopup,
        PreBooster,
        DailyBonusLevel,
        RandomBox,
        BonusBox,
        CommonEventPack,
        SeasonSpinEvent,
    };

    // Its member Null is reported under the name "NULL".
    enum class LevelPlayType {
        // The "__y__" marker stands for a hyphen: Friend_Help__y__Normal is logged as "Friend Help
        // - Normal". Max closes the list and has a table entry of its own, so a new play type goes
        // before it in both places.
        Normal,
        Hard_Level,
        Bonus_Level,
        Friend_Help__y__Normal,
        Friend_Help__y__Hard_Level,
        One_Coin,
        Etc,
        Daily_Bonus_Level,
        Null,
        Max,
    };

    // The stages of asking for a social permission.
    enum class PermissionActionType { Impression, Accepted, Declined };

    // The scratch record; it lives as long as the process.
    static AppEventTempBox m_TempBox;
    // UTC Unix seconds at which the session began, set at start and again at a social sign-in.
    int startTimeAfterLogin = 0;

    // Creation starts the social log; the start marks the session's beginning and reads the stored fail streak.
    void OnCreate() override;
    void OnStart() override;

    // The sink. Drops the event in the level editor and while the social log is not ready; otherwise the given
    // parameters carry the app's content version under "VERSION_MOBILE_CLIENT".
    static void SendAppEvent(std::string_view appEventName, std::optional<float> valueToSum,
                             std::optional<AppEventParameters> parameters);

    // An enumeration member's name as analytics text: blanks for '_', then ":" "-" "+" for " x " " y " " z ".
    static std::string GetLogTypeString(std::string_view memberName);
    // Overload resolution on the exact enumeration type selects the table, so one template serves
    // every type that has a MemberName overload, and a type without one fails to compile instead
    // of logging a bare number. Text arguments go to the overload above, because the constraint
    // admits enumerations only.
    template <class Enum>
        requires std::is_enum_v<Enum>
    static std::string GetLogTypeString(Enum value)
    {
        // MemberName is declared further down, which is fine because a member function's body is
        // compiled as if the whole class had been read. A value outside its table arrives here as
        // an empty view, so the text overload must cope with an empty name.
        return GetLogTypeString(MemberName(value));
    }

    // Each overload returns a view of a string literal, which lives as long as the program, so a
    // caller may keep the view without copying it. A value outside the enumeration gives an empty
    // view and no error. A new reportable enumeration needs an overload here and a table in
    // AppEventNames.cpp.
    static std::string_view MemberName(AdAccessedBy value);
    static std::string_view MemberName(ItemEarnedBy value);
    static std::string_view MemberName(PurchaseTypeOfPopup value);
    static std::string_view MemberName(CoinPurchasedProductType value);
    static std::string_view MemberName(CoinShopPageExpandedType value);
    static std::string_view MemberName(SessionStartedAs value);
    static std::string_view MemberName(PlayerAction value);
    static std::string_view MemberName(BuildFailedReason value);
    static std::string_view MemberName(AdCompletedStepReached value);
    static std::string_view MemberName(CoinCategory value);
    static std::string_view MemberName(LevelPlayType value);
    static std::string_view MemberName(PermissionActionType value);
    static std::string_view MemberName(Booster::BoosterType value);

    static std::string GetLevelPlayType(int gid);
    static std::string GetLevelPlayTypeWithoutMapDataMain(int gid);
    // Clears the pref "D1CheckDay" once a calendar day has passed since the time it holds.
    static void CheckSingularD1();

    // Senders of the game's flows.
    static void SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs);
    static void SendAppEventPlayerADSource();
    static void SendAppEventDailyPlayerStatus();
    static void SendAppEventDebugFailedLoadAssetBundleAtTitleScreen(int episode, int retryCount);
    // Six plain ints in a row mean that the compiler cannot notice swapped arguments. The order is
    // play, clear, fail, star, score, whereas the scratch record declares the similarly named
    // fields as score, clear, fail, play, star; match them by name and not by position.
    static void SendAppEventLevelStart(int gid, int prevPlayCount, int prevClearCount, int prevFailCount, int prevStar,
                                       int prevHighScore);
    static void SendAppEventTimeSpent(SceneType sceneTypeWhere, int gid);
    // The booster comes as a bare int here, while the purchase sender below takes text and the
    // in-game sender takes the enumeration. An int does not satisfy the constraint on
    // GetLogTypeString, so it must be cast to Booster::BoosterType before it can be named that
    // way.
    static void SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex);
    static void SendAppEventPreBoosterPurchased(int gid, std::string_view boosterType);
    // The span only borrows the caller's numbers and carries their count. The storage behind it
    // has to stay alive and unchanged until the call returns, and an implementation that defers
    // work has to copy the values first.
    static void SendAppEventInGameItemUsed(int gid, int prevNumOfItem, Booster::BoosterType itemType,
                                           int givenMoveCount, int remainMoveCount,
                                           std::span<const int> countOfEachTargetRemainCount);
    // The booster type leads and the gid follows, the reverse of the in-game item sender, where
    // the gid is first. The coin price, the continue count and both balances are adjacent ints, so
    // a misplaced one still compiles.
    static void SendAppEventMovePackPurchased(Booster::BoosterType type, int gid, int movePackPriceCoin,
                                              int continueCount, int userCoinBefore, int userCoinAfter,
                                              std::span<const int> countOfEachTargetRemainCount);
    // This sender and the score variant below take identical argument lists, so calling one in
    // place of the other compiles and reports under the wrong sender. The fail sender differs by a
    // trailing span of remaining target counts.
    static void SendAppEventLevelClear(int gid, int getStarCount, int getScore, int remainMoveCount);
    static void SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount);
    static void SendAppEventLevelFail(int gid, int getStarCount, int getScore, int remainMoveCount,
                                      std::span<const int> countOfEachTargetRemainCount);
    static void SendAppEventLevelResetWithoutUsingMove(int gid);
    static void SendAppEventMISCUnMatchedMove(GameFailResultReason resultReason, int gid);
    static void SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount);
    // Sends nothing.
    static void SendAppEventCreateSpecialBlock(int gid, bool isClearStage);
    // The amounts run before, gained, after: 50 coins on top of 100 are passed as 100, 50, 150.
    // Take the first figure before the balance is changed, since it cannot be read from the
    // balance afterwards. The soft-coin sender keeps the same order.
    static void SendAppEventCoinEarned(int gid, int userCoinBefore, int getCoin, int userCoinAfter,
                                       ItemEarnedBy rewardEarnedBy);
    static void SendAppEventSoftCoinEarned(int gid, int userSoftCoinBefore, int getSoftCoin, int userSoftCoinAfter,
                                           ItemEarnedBy rewardEarnedBy);
    // Here the amount leads and the gid comes second, unlike the earning senders, which begin with
    // the gid. Spending 30 from 100 in level 7 is passed as 30, 7, 100, 70. Reusing the earning
    // order would report the gid as the amount spent.
    static void SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter,
                                         CoinCategory byWhere, std::string_view specific_type, int iid);
    // The item type comes before its source, and the count and price precede the earlier stock.
    // The two enumerations are checked by the compiler; the three ints after them are not.
    static void SendAppEventInGameItemEarned(Booster::BoosterType itemType, ItemEarnedBy earnedBy, int NumOfEarnedItem,
                                             int price, int prevNumOfItem);
    static void SendAppEventHeartEarned(int getHeart, ItemEarnedBy earnedBy);
    static void SendAppEventHeartConsumed(PlayerAction playerAction, int gid);
    static void SendAppEventHeartNoMoreHearts(int lastPlayedLevel);
    static void SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType);
    // The price is a float, and a figure such as 0.99 has no exact binary form. It suits
    // reporting, but comparing it for equality or summing many of them as exact money does not
    // work. The same holds for the other senders that take priceDollar.
    static void SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, float priceDollar,
                                          CoinPurchasedProductType coinPurchasedProductType);
    // Starts with the same five arguments as the coin-purchase and first-time-purchase senders and
    // adds whether the shop page was expanded. The last argument has no default, so a caller has
    // to choose ETC explicitly when neither state applies.
    static void SendAppEventPurchased(int gid, int userCoinBefore, int getCoin, float priceDollar,
                                      CoinPurchasedProductType coinPurchasedProductType,
                                      CoinShopPageExpandedType pageExpanded);
    static void SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin, float priceDollar,
                                              CoinPurchasedProductType coinPurchasedProductType);
    // The duration is in whole seconds. A caller that measures in fractions and casts to int loses
    // the rest, so 2.9 seconds is reported as 2 and anything under one second as 0.
    static void SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                    float priceDollar, int popupOpenDurationTimeSec);
    static void SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy);
    static void SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy);
    // The step comes first because one sender serves all stages of the funnel. Life and coin are
    // the balances before the reward, so a caller that has already paid the reward out must pass
    // the earlier figures.
    static void SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec, int beforeLife,
                                             int beforeCoin, AdRewardType adRewardType, int rewardCount,
                                             AdAccessedBy adAccessedBy);
    // The two bools at the end sit side by side and convert silently from each other's place;
    // isFirstBuild comes before episodeLastProb. The price and the soft-coin balances ahead of
    // them are ints in the order price, before, after.
    static void SendAppEventFirstTimeBuildProb(int episode, int objectIndex, int changedValue, int softCoinPrice,
                                               int prevSoftCoin, int afterSoftCoin, bool isFirstBuild,
                                               bool episodeLastProb);
    static void SendAppEventBuildProbFailed(int episode, int objectIndex, int softCoinPrice,
                                            BuildFailedReason failedReason);
    static void SendAppEventUserStoryFlow(int episode, int dialogIndex, int dialogSequence, float storyTime, bool skip);
    // Sends nothing.
    static void SendAppEventGetPermissionFriendList(PermissionActionType actionType);

    // Senders that no flow of the game calls yet.
    static void SendAppEventFreeMovePackPurchased(int numberOfMovesGiven, std::string_view purchasedBy,
                                                  int userCoinBefore);
    // fromWhere is the member name of the sign-in's origin.
    static void SendAppEventLoginWithFacebook(std::string_view loggedInType, bool isFacebookAccountNew,
                                              bool isPlayerAccountNew, std::string_view fromWhere);
    static void SendAppEventPopupLevelCleared(PlayerAction playerAction, int previouslyPlayedCount);
    // The balances are adjacent here, with the category and the amount after them, unlike the
    // hard-coin sender, which starts with the amount. Spending 20 from 80 is passed as 80, 60,
    // category, 20, gid.
    static void SendAppEventSoftCoinConsumed(int userSoftCoinBefore, int userSoftCoinAfter, CoinCategory category,
                                             int usedSoftCoin, int gid);
    static void SendAppEventGetPermissionPublish(PermissionActionType actionType);
    static void SendAppEventFreeInGameItemUsed(Booster::BoosterType itemType, int prevNumOfItem,
                                               std::span<const int> countOfEachTargetRemainCount, int givenMoveCount,
                                               int remainMoveCount);
    static void SendAppEventHeartPurchased(int howManyHearts, int priceInCoin, bool didClearLastPlayedLevel,
                                           int userCoinBefore);
    static void SendAppEventLifeRequestToFriends(AdAccessedBy accessedBy, bool isAllOptionSelected,
                                                 bool didSelectFriendsManually, int friendsToSend,
                                                 int friendsAvailable);
    static void SendAppEventLifeSendSent(AdAccessedBy accessedBy, bool isAllOptionSelected,
                                         bool didSelectFriendsManually, int friendsToSend, int friendsAvailable);
    // Takes the step as text, whereas the clicked and canceled senders below stand for one step
    // each and need no such argument. Its time counts from the popup's opening; theirs counts from
    // the last step, so the two figures are not interchangeable.
    static void SendAppEventPurchaseFunnelConversionRate(std::string_view purchaseStepReached,
                                                         PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                         int positionInTheList, float priceDollar,
                                                         int popupOpenDurationTimeSec);
    static void SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                        int positionInTheList, float priceDollar,
                                                        int secondsSinceLastStep);
    static void SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, int userCoinBefore, float priceDollar,
                                                   int secondsSinceLastStep);
    static void SendAppEventMISCWorldMapObjectClicked(int episodeNumber, int objectNumber);
    static void SendAppEventMISCUseIOSShortcutItemMenu(std::string_view shortCutMenuName);
    static void SendAppEventMISCExceptionHollinsTreeTutorial();
    static void SendAppEventMISCUpdatePopup(bool isForcedUpdate, bool didPushUpdateButton);
    static void SendAppEventMISCUnexpectedRewardItem(std::string_view whatFeature, int index,
                                                     std::string_view specificAppVersion);
    static void SendAppEventMISCOfflinePlayOccured(int howManyPlaysOffline);
    static void SendAppEventVelmoraCrossPromotionConversionRate(std::string_view gameName, AdAccessedBy accessedBy,
                                                                std::string_view stepReached);
    static void SendAppEventMISCUpdateSlideConversionRate(std::string_view completedStepReached,
                                                          std::string_view latestVersion);
    static void SendAppEventMISCTryToQuitByBackButton();
    static void SendAppEventMISCPlayerRespondToQuitPopup(std::string_view playerResponse);
    // The views borrow the caller's text, so strings built for the call must outlive it, which a
    // temporary in the argument list does. The start kind uses the same enumeration as
    // remotePushAs in the scratch record.
    static void SendAppEventPushRemoteNoti(std::string_view pushId, std::string_view pushTitle,
                                           std::string_view pushMessage, SessionStartedAs sessionStartedAs);
    static void SendAppEventPushNoti(std::string_view pushId, std::string_view pushMessage);
    static void SendAppEventAdCompleted(AdAccessedBy accessedBy, AdRewardType adRewardType, int rewardCount);
    static void SendAppEventPreBoosterBuyAndStock();
    static void SendAppEventLevelRatingAnswer(int howManyStars, std::string_view whatButtonClicked);
    static void SendAppEventLevelRatingConversionRate(bool didPlayerRespond, int howManyStars);
    static void SendAppEventDailySpinBonusCollected(int daysSinceLastBonus, int rewardIndex, ServerItemIndex rewardType,
                                                    AdAccessedBy accessedBy, std::string_view spinType);
    static void SendAppEventRandomBoxResult(int howManyBoxesOpened, ServerItemIndex rewardType, int rewardCount);
    static void SendAppEventRandomBoxClosedByX();
    static void SendAppEventAgeGateStart();
    static void SendAppEventAgeGateResponse(int playerAge);
    static void SendAppEventSeansonSpinEventCollected(int gid, int spinCount, std::string_view spinType, int itemIndex,
                                                      std::string_view eventName, std::string_view commonSpinType,
                                                      ServerItemIndex rewardType);
    // These three send nothing.
    static void SendAppsTrackEventInterstitalADCompleted();
    static void SendAppsTrackEventRewardADCompleted();
    static void SendAppEventToVelmoraGamesLogger(std::string_view text);
};

// The facts that accumulate between analytics events: where a spend was reached from, the counters of the level in
// play and of this run. One instance, AppEventManager::m_TempBox; never stored.
class AppEventTempBox final {
public:
    // At each level start.
    void InitGamePlay();
    void SetTotalCollectCount(std::span<const int> countOfEachTargetCount);

    // The starting value is a real, reportable member, so reading this before a source has been
    // recorded yields "Etc" and not an empty text.
    AppEventManager::AdAccessedBy adAccessedBy = AppEventManager::AdAccessedBy::Etc;
    AppEventManager::CoinCategory coinCategory = AppEventManager::CoinCategory::Null;
    // Also kept under the pref "CountFailStreak" by the level flow.
    int countFailStreak = 0;
    DateTime dateTimeGameStart;
    DateTime installDateTime;
    // 2 once an install date is stored.
    int eventVersion = 1;
    // 0 before the level's first swap, 1 when that was the tutorial swap, -1 when not.
    int didAreaTutorialPlay = 0;
    // -1 the player left the last level, 1 left it to retry, 0 lost it.
    int didPlayerQuit = 0;
    int gameContinueCount = 0;
    int GameUnMatchedMoveBlockCount = 0;
    bool isPurchaseInGameOver = false;
    // NONE marks that no item has been used yet. It has a table entry and is reported as "NONE";
    // do not use Max for this purpose, since Max is a separate value with its own text.
    Booster::BoosterType itemTypeUsedRightBefore = Booster::BoosterType::NONE;
    // A vector rather than a set, because both the order and repeats carry meaning: using the same
    // booster twice leaves two entries.
    std::vector<Booster::BoosterType> listUsedBoosterOrder;
    int NumOfItemsAlreadyUsedInLevel = 0;
    int prevGameBestScore = 0;
    int prevGameClearCount = 0;
    int prevGameFailCount = 0;
    int prevGamePlayCount = 0;
    int prevGameStar = 0;
    DateTime PurchaseFunnelStepElapsedTime;
    int sessionGameClearCount = 0;
    int sessionGameFailCount = 0;
    int sessionGamePlayCount = 0;
    int totalCollectCount = 0;
    int TotalSpendInGameItemsCount = 0;
    int TotalSpentCoin = 0;
    int UsedMoveCount = 0;
    int continuousBuildCount = 0;
    // A purchase happened during the level in play.
    bool IsPay = false;
    DateTime dateTimeLoadGame;
    DateTime dateTimeSpendStart;

    // Specials made from a chip of the last swap, by shape.
    int howManyMakeBlock2x2 = 0;
    int howManyMakeBlock3x3 = 0;
    int howManyMakeBlock4x1 = 0;
    int howManyMakeBlock5x1 = 0;
    // Starts false, so before a level has been played it reads the same as after one that was not
    // cleared.
    bool didClearLastPlayedLevel = false;
    // Cleared by the first loss of the player's first run.
    bool firstSessionFailCheck = true;
    AppEventManager::SessionStartedAs remotePushAs = AppEventManager::SessionStartedAs::Relaunched;

    // Runs for the static m_TempBox during static initialisation, whose order across source files
    // is not fixed. It must not rely on the manager instance or on static objects defined in other
    // source files.
    AppEventTempBox();
};
