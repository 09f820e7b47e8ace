#pragma once

#include "engine/core/DateTime.h"
#include "ingame/boosters/Booster.h"
#include "playerdata/ServerItemIndex.h"
#include "services/analytics/AppEventManager.h"
#include "shell/SceneType.h"

#include <span>
#include <string>
#include <string_view>

// The keys that many events share. Each is sent under its member's name.
struct AppEventCommonParam {
    // Values of the player and the session.
    enum class ParamType {
        TIME_STAMP_DAY,
        TIME_STAMP_TIME_IN_A_DAY,
        PLATFORM,
        PLAYER_UID,
        PLAYER_LOGGED_IN_AS,
        PLAYER_HEART_REMAINS,
        PLAYER_ITEM_REMAINS_MAGICHAMMER,
        PLAYER_ITEM_REMAINS_CANDYCRANE,
        PLAYER_ITEM_REMAINS_CANDYBOMB,
        PLAYER_TOTAL_SPENT_IN_DOLLAR,
        PLAYER_TOTAL_PURCHASE_COUNT,
        PLAYER_AVERAGE_PRICE_PER_PURCHASE,
        PLAYER_DAYS_SINCE_INSTALL,
        PLAYER_DAYS_SINCE_LAST_PURCHASE,
        PLAYER_DAYS_SINCE_LAST_LOGIN,
        PLAYER_DATE_OF_INSTALL,
        PLAYER_LEVEL_HIGHEST_PLAYABLE,
        PLAYER_STAGE_HIGHEST_PLAYABLE,
        PLAYER_NUMBER_OF_GAME_FRIENDS,
        DID_PLAYER_EVER_PAY,
        IS_FIRST_SESSION,
        SESSION_TIME_IN_SECONDS,
        SESSION_COUNT_PLAY,
        SESSION_COUNT_CLEAR,
        SESSION_COUNT_FAIL,
        SESSION_SPENT_COIN,
        SESSION_SPENT_INGAME_ITEMS,
        BUFFS_APPLIED,
        ORIENTATION,
        NEEDED_COINS_FOR_WHAT,
        WHERE,
        OS_VERSION,
        DEVICE_MODEL,
        SCREEN_RESOLUTION,
        PLAYER_HOURS_SINCE_LAST_SESSION_END,
        PLAYER_DAYS_SINCE_LAST_SESSION_END,
        VERSION_MOBILE_CLIENT,
        AVERAGE_STARS_EARNED,
        PREVIOUSLY_CLEARED_COUNT,
        PREVIOUSLY_FAIL_COUNT,
        IS_ORGANIC_PRESUMABLY,
        AD_NETWORK,
        AD_CAMPAIGN_NAME,
        PLAYER_COIN_BALANCE_BEFORE_EVENT,
        PLAYER_WATER_REMAINS_BEFORE_EVENT,
        PLAYER_STARCANDY_REMAINS_BEFORE_EVNET,
        PLAYER_RESOURCE_REMAINS_WATER,
        PLAYER_RESOURCE_REMAINS_STARCANDY,
        DYNAMIC_BALANCING,
        NUMBER_OF_ITEMS_USED,
        SESSION_TIME_IN_MINUTES,
        PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT,
        PLAYER_LIFE_REMAINS,
    };

    // Values of one level, given by its id.
    enum class ParamTypeIncGID {
        STAGE_NUMBER,
        LEVEL_NUMBER,
        STAGE_NUMBER_LAST_PLAYED,
        LEVEL_NUMBER_LAST_PLAYED,
        LEVEL_GAME_MODE,
        LEVEL_PLAY_TYPE,
        IS_FIRST_CLEAR,
        IS_THIS_LEVEL_EVER_CLEARED,
    };

    static std::string_view MemberName(ParamType value);
    static std::string_view MemberName(ParamTypeIncGID value);
};

// Fills an event's parameters from the player's state, the scratch record and the level tables. Nothing here fails:
// what is unknown is reported by the sentinels -1, -100 and -101.
class AppEventCommonParameters final {
public:
    using ParamType = AppEventCommonParam::ParamType;
    using ParamTypeIncGID = AppEventCommonParam::ParamTypeIncGID;

    // Where the player came from, when an advertisement brought them; nothing tells it yet.
    static inline std::string adNetworkName;
    static inline std::string adCampaignName;

    static void SetCommonParamList(AppEventParameters& dic, std::span<const ParamType> paramList,
                                   std::span<const ParamTypeIncGID> paramGidList, int gid);
    // Members that carry no value add no key.
    static void SetParam(AppEventParameters& dic, ParamType paramType);
    static void SetParamIncGID(AppEventParameters& dic, ParamTypeIncGID paramType, int gid);

    static std::string GetBoosterName(Booster::BoosterType type);
    static std::string GetCoinCategroyString(AppEventManager::CoinCategory category);
    static std::string GetWhereSceneType(SceneType sceneType);
    static std::string GerServerItemNameForAppEvent(ServerItemIndex item);
    static std::string GetServerItemRewardType(ServerItemIndex item, bool forStepSpin);
    static std::string GetServerItemRewardTypeSpecific(ServerItemIndex item, int count, int buffTime);
    static std::string GetServerItemRewardTypeSpecificV2(ServerItemIndex item, int count);
    static std::string GetServerItemIndexName(ServerItemIndex item);
    static std::string GetYesOrNo(bool flag);
    // Whether a past time falls on another calendar day than today, in local time.
    static bool IsDifferentDay(DateTime dateTime);
    static std::string GetPlatformName();
    // Whole calendar days from the time to now; 0 for today or a time to come. The first takes UTC Unix seconds, the
    // second a local time.
    static int GetDurationDays(int unixTime);
    static int GetDurationLocalDays(DateTime dateTime);

    // The level that the player may play next: the current one, or one past the last level once all are cleared.
    static int GetHighestPlayableLevel();
    // Rounded up to tens.
    static int GetSessionSeconds();
};
