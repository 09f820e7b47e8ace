/*
 * Grants a reward by its item number and formats its count for display. Granting passes the count
 * to the method that owns that balance, booster or heart timer; currencies then also set the top
 * bar's hold, and both kinds of coin report the balance before and after.
 */
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

int SaturatedSeconds(int count, int unit)
{
    using Limits = std::numeric_limits<int>;
    // Widening before the multiplication keeps the product exact until it is clamped. 596523 hours
    // still fit as 2147482800 seconds; 596524 hours would pass the end of int and give 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{count} * unit, Limits::min(), Limits::max()));
}

} // namespace

// The level number reaches only the two coin events, and the hold flag only the three currencies.
// An item without a case grants and reports nothing.
void PlayerDataManager::RewardServerItem(ServerItemIndex itemIndex, int count, AppEventManager::ItemEarnedBy earnedBy,
                                         int gid, bool holdOnUpdateCoin)
{
    PlayerDataSeams& seams = PlayerDataSeams::Instance();
    switch (itemIndex) {
    case ServerItemIndex::Coin: {
        if (count <= 0)
            return;
        // Copied first because IncreaseCoin changes the field, which the event below reads again
        // as the new balance.
        const int before = coin;
        IncreaseCoin(count);
        seams.holdOnUpdateCurrency(itemIndex, holdOnUpdateCoin);
        AppEventManager::SendAppEventCoinEarned(gid, before, count, coin, earnedBy);
        return;
    }
    case ServerItemIndex::BoosterHammer:
    case ServerItemIndex::BoosterCandyPack:
    case ServerItemIndex::BoosterHBomb:
    case ServerItemIndex::BoosterVBomb:
    case ServerItemIndex::PreBoosterPlusMove:
    case ServerItemIndex::PreBoosterHBomb:
    case ServerItemIndex::PreBoosterSimpleBomb: IncreaseBoosterData(itemIndex, count, earnedBy); return;
    case ServerItemIndex::SoftCoin: {
        const int before = softCoin;
        IncreaseSoftCoin(count);
        seams.holdOnUpdateCurrency(itemIndex, holdOnUpdateCoin);
        AppEventManager::SendAppEventSoftCoinEarned(gid, before, count, softCoin, earnedBy);
        return;
    }
    case ServerItemIndex::UnlimitHeartHour: SetUnlimitHeart(SaturatedSeconds(count, kSecondsPerHour), earnedBy); return;
    case ServerItemIndex::Heart: IncreaseHeart(count, earnedBy, false); return;
    case ServerItemIndex::UnlimitHeartMinute:
        SetUnlimitHeart(SaturatedSeconds(count, kSecondsPerMinute), earnedBy);
        return;
    case ServerItemIndex::SeasonEventCoin:
        IncreaseSeasonEventCoin(count);
        seams.holdOnUpdateCurrency(itemIndex, holdOnUpdateCoin);
        return;
    default: return;
    }
}

// Minutes and hours carry their unit, other items a multiplier: 30 gives "30m", 2 gives "2h" and 5
// gives "x 5".
std::string PlayerDataManager::GetRewardCountValue(ServerItemIndex itemIndex, int count)
{
    switch (itemIndex) {
    case ServerItemIndex::UnlimitHeartMinute: return fmt::format("{}m", count);
    case ServerItemIndex::UnlimitHeartHour: return fmt::format("{}h", count);
    default: return fmt::format("x {}", count);
    }
}
