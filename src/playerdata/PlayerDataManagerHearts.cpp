/*
 * Spends, refills and stores the hearts. Both the load and the fixed step hand elapsed time to
 * RefreshHeartTime, which turns whole periods into hearts through IncreaseHeart, and that saves
 * them. The shared lastHeartTick marks the start of the running period, so whatever moves it also
 * moves the next refill. While the unlimited time runs, no heart is spent and the fixed step
 * refills none.
 */
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataManagerStore.h"
#include "playerdata/PlayerDataSeams.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

namespace {

constexpr int kHeartRefillSeconds = PlayerDataManager::HeartRefillTimeMin * 60;
constexpr int kHeartFullNotificationId = 100;

Preferences& Obscured()
{
    return Preferences::Obscured();
}

} // namespace

bool PlayerDataManager::IsUnlimitHeart() const
{
    return Clock::Now() < UnlimitHeartEndDateTime;
}

int PlayerDataManager::GetHeartRemainTimeSec() const
{
    // With a period of 1800 seconds, 600 seconds after the tick leave 1200; an overdue refill
    // gives 0. The heart count plays no part, so at full hearts the result means nothing.
    const std::int64_t elapsed = std::int64_t{PlayerDataStore::UtcUnixNow()} - lastHeartTick;
    return static_cast<int>(std::max<std::int64_t>(0, kHeartRefillSeconds - elapsed));
}

void PlayerDataManager::IncreaseHeart(int incHeart, AppEventManager::ItemEarnedBy earnedBy, bool autoInc)
{
    // The event reports only what fits: 3 hearts added to 4 count as 1 earned.
    const int earned = heartCount + incHeart > MaxHeartCount ? MaxHeartCount - heartCount : incHeart;
    AppEventManager::SendAppEventHeartEarned(earned, earnedBy);
    heartCount += incHeart;
    heartCount = std::min<int>(MaxHeartCount, heartCount);
    // Only a timed refill restarts the period; hearts from other sources leave the running timer
    // as it was.
    if (autoInc)
        lastHeartTick = PlayerDataStore::UtcUnixNow();
    SaveHeartData();
}

void PlayerDataManager::DecreaseHeart(AppEventManager::PlayerAction playerAction, int gid)
{
    if (heartCount <= 0 || IsUnlimitHeart())
        return;
    // The refill timer starts with the first heart spent.
    if (heartCount == MaxHeartCount)
        lastHeartTick = PlayerDataStore::UtcUnixNow();
    --heartCount;
    SaveHeartData();

    AppEventManager::SendAppEventHeartConsumed(playerAction, gid);
    if (heartCount == 0)
        AppEventManager::SendAppEventHeartNoMoreHearts(lastPlayedLevel);

    // The running period brings one heart and each further missing heart takes a full period.
    // Going from 3 to 2 hearts with 600 seconds left gives 600 + 1800 * 2 = 4200. The formula
    // relies on the count having been lowered already.
    const int secondsUntilFull = GetHeartRemainTimeSec() + kHeartRefillSeconds * (MaxHeartCount - heartCount - 1);
    const LocalizingStringManager& texts = *LocalizingStringManager::Instance();
    PlayerDataSeams::Instance().setLocalNotification(
        kHeartFullNotificationId, texts.GetLangValue("LOCAL_PUSH_HEART_FULL_TITLE"),
        texts.GetLangValue("LOCAL_PUSH_HEART_FULL_DESC"), Clock::Now().AddSeconds(secondsUntilFull));
}

void PlayerDataManager::SetUnlimitHeart(int timeSec, AppEventManager::ItemEarnedBy earnedBy)
{
    // Unlimited time adds up.
    const DateTime from = IsUnlimitHeart() ? UnlimitHeartEndDateTime : Clock::Now();
    UnlimitHeartEndDateTime = from.AddSeconds(timeSec);
    // Adding the maximum fills up from any count, because IncreaseHeart caps the sum.
    if (heartCount < MaxHeartCount)
        IncreaseHeart(MaxHeartCount, earnedBy, false);
    SaveHeartData();
    PlayerDataSeams& seams = PlayerDataSeams::Instance();
    // The hearts are full now, so the notice that announces this is no longer due.
    if (seams.isNotificationServiceInitialized())
        seams.cancelLocalNotification(kHeartFullNotificationId);
}

void PlayerDataManager::RefreshHeartTime(AppEventManager::ItemEarnedBy earnedBy)
{
    const std::int64_t elapsed = std::int64_t{PlayerDataStore::UtcUnixNow()} - lastHeartTick;
    // Whole periods only: 4000 seconds give 2 hearts. After a long absence the number may far
    // exceed the maximum, and IncreaseHeart caps it.
    const auto periods = static_cast<int>(elapsed / kHeartRefillSeconds);
    if (periods <= 0)
        return;
    // The part of a period that had passed is not carried over: the next heart comes a full period from now.
    IncreaseHeart(periods, earnedBy, true);
    if (AppEventSeams::Instance().currentSceneType() == SceneType::Lobby)
        SoundSFX::Play(SFXIndex::GetLife);
}

void PlayerDataManager::OnFixedStep()
{
    // Before the load the count and the tick are both 0, which would look like a huge elapsed
    // time; without the test of loaded, a refill would overwrite the stored hearts.
    if (loaded && heartCount < MaxHeartCount && !IsUnlimitHeart())
        RefreshHeartTime(AppEventManager::ItemEarnedBy::Timed_Replenish__x__While_Playing);
}

void PlayerDataManager::SaveHeartData()
{
    Obscured().SetInt("HeartCount", heartCount);
    Obscured().SetInt("HeartTick", lastHeartTick);
    PlayerDataStore::SetLocalTime(Obscured(), "UnlimitHeartEndTime", UnlimitHeartEndDateTime);
}

void PlayerDataManager::LoadHeartData()
{
    heartCount = Obscured().GetInt("HeartCount", DefaultHeartCount);
    const int now = PlayerDataStore::UtcUnixNow();
    lastHeartTick = Obscured().GetInt("HeartTick", now);
    // Read before the refill, which stores all three values.
    UnlimitHeartEndDateTime = PlayerDataStore::GetLocalTime(Obscured(), "UnlimitHeartEndTime", Clock::Now());
    if (now < lastHeartTick) {
        // The clock was set back: the timer starts again from the new time, and no heart is given for it.
        lastHeartTick = now;
        SaveHeartData();
        return;
    }
    RefreshHeartTime(AppEventManager::ItemEarnedBy::Timed_Replenish__x__While_Gone);
}
