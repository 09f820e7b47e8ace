/*
 * Numbers the windows from 0 up, with -1 for no window, and offers the same names as one string in
 * the same order. The enumerators and the string are two lists of one sequence, so a window added,
 * removed or moved in one has to be changed at the same place in the other.
 */
#pragma once

#include <string_view>

// Every window of the game by the name its template is registered under. The value is the index of the template in
// the registry, so the order is part of the content and must not change.
enum class PopupType {
    PopupNone = -1,
    PopupCommonYesNo,
    PopupCommonInfo,
    PopupGameStart,
    PopupGameMessageStart,
    PopupInAppPurchaseFailed,
    PopupGameOver,
    PopupGameOverAdView,
    PopupGameQuit,
    PopupShopCoin,
    PopupInGameItemStore,
    PopupConnectionLost,
    PopupSetting,
    PopupStarterPack,
    PopupRewardItems,
    PopupLiteTutorial,
    PopupGameClear,
    PopupEpisodeDialog,
    PopupSelectEpisode,
    PopupShopHeart,
    PopupRating,
    PopupPiggyBank,
    PopupPiggyBankInfo,
    PopupCrossPromotion,
    PopupSpecialOffer,
    PopupLikeFanPage,
    PopupAdLoading,
    PopupWinningStreakInfo,
    PopupWinningStreakGameOver,
    PopupHeartCharge2Hour,
    PopupEventEpisodeCoinPack,
    PopupEventEpisodeInfoEnter,
    PopupEventEpisodeInfoExpired,
    PopupSeasonEventOpenAlarm,
    PopupSeasonEventInfo,
    PopupSeasonEventShop,
    PopupSeasonEventPackageSale,
    PopupForceUpdate,
    // One past the last window, so its value is the number of windows: PopupCommonYesNo is 0,
    // PopupForceUpdate is 36 and Max is 37.
    Max,
};

// The parameter has no name because only its type counts: it selects this overload for PopupType.
constexpr std::string_view EnumNames(PopupType)
{
    return "PopupNone=-1 PopupCommonYesNo PopupCommonInfo PopupGameStart PopupGameMessageStart "
           "PopupInAppPurchaseFailed PopupGameOver PopupGameOverAdView PopupGameQuit PopupShopCoin "
           "PopupInGameItemStore PopupConnectionLost PopupSetting PopupStarterPack PopupRewardItems PopupLiteTutorial "
           "PopupGameClear PopupEpisodeDialog PopupSelectEpisode PopupShopHeart PopupRating PopupPiggyBank "
           "PopupPiggyBankInfo PopupCrossPromotion PopupSpecialOffer PopupLikeFanPage PopupAdLoading "
           "PopupWinningStreakInfo PopupWinningStreakGameOver PopupHeartCharge2Hour PopupEventEpisodeCoinPack "
           "PopupEventEpisodeInfoEnter PopupEventEpisodeInfoExpired PopupSeasonEventOpenAlarm PopupSeasonEventInfo "
           "PopupSeasonEventShop PopupSeasonEventPackageSale PopupForceUpdate Max";
}
