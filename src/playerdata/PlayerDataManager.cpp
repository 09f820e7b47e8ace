/*
 * Fills the player's state from two preference stores at start and then keeps memory and store in
 * step. StartLoad runs once: it reads the values, settles soft coins still owed, applies the sound
 * switches, sets up notifications and tells the listeners last. After that the currency operations
 * change a balance and write its key in the same call, and booster changes pass through
 * UpdateBoosterData, which stores the counts and refreshes their text. SaveOptionSound instead
 * stores switches that the caller has already set.
 */
#include "playerdata/PlayerDataManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManagerStore.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/Utils.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

REGISTER_COMPONENT(PlayerDataManager);

namespace {

// The defaults apply only while a key has not been stored; after the first save the stored value
// wins.
constexpr int kDefaultCoin = 100;
constexpr int kDefaultSoftCoin = 1000;
constexpr int kDefaultBoosterCount = 1;
// Must equal the size of BoosterCount, because it bounds the loops and the range check that guard
// that array.
constexpr int kBoosterKinds = 8;
constexpr const char* kNotificationChannel = "GameChannel";
constexpr const char* kProductName = "Plum Vista";
constexpr const char* kClearSoftCoinOwedKey = "ClearSoftCoinOwed";

Preferences& Obscured()
{
    return Preferences::Obscured();
}

Preferences& Plain()
{
    return Preferences::Plain();
}

// A decrease never takes a balance below 0, and neither direction wraps round.
int Lowered(int balance, int amount)
{
    // The subtraction runs in 64 bits, so a negative amount, which raises the balance, stops at
    // the int maximum. A balance of 30 lowered by 50 gives -20, which the clamp turns into 0.
    const std::int64_t lowered = std::int64_t{balance} - amount;
    return static_cast<int>(std::clamp<std::int64_t>(lowered, 0, std::numeric_limits<int>::max()));
}

// Yields Booster_0 to Booster_7. The names serve both as preference keys and as members of the
// backup JSON, so a changed format would no longer find the stored counts.
std::string BoosterKey(int index)
{
    return fmt::format("Booster_{}", index);
}

// Tells whether the enumerator's value can index BoosterCount; callers test it before they touch
// the array.
bool IsStockedBooster(Booster::BoosterType type)
{
    const int index = static_cast<int>(type);
    return index >= 0 && index < kBoosterKinds;
}

} // namespace

void PlayerDataManager::OnStart()
{
    StartLoad();
}

void PlayerDataManager::StartLoad()
{
    // Reads the old flag and sets it in one step, so a second call returns before it can overwrite
    // live values. OnFixedStep tests the same flag.
    if (std::exchange(loaded, true))
        return;
    // On the first run the key is missing and the current time becomes the value; later runs read
    // it and write it back unchanged.
    firstGameLaunchTick = Plain().GetInt("FirstGameLaunchTick_2", PlayerDataStore::LocalUnixNow());
    Plain().SetInt("FirstGameLaunchTick_2", firstGameLaunchTick);

    UserType = Obscured().GetString("UserType");
    coin = Obscured().GetInt("CCC", kDefaultCoin);
    softCoin = Obscured().GetInt("SOFT_CCC", kDefaultSoftCoin);
    clearSoftCoinOwed = Obscured().GetInt(kClearSoftCoinOwedKey, 0);
    // Pays the whole remaining debt. It has to follow the read of softCoin, since the payment adds
    // to that balance and stores the sum; run earlier, it would overwrite the saved balance.
    PayClearSoftCoin(clearSoftCoinOwed);
    LoadSeasonEventCoin();
    LoadHeartData();
    LoadBoosterData();
    LoadPayInfo();
    LoadLevelData();
    LoadLoginTime();
    LoadEpisodeData();
    LoadPiggyBank();
    LoadSpecialOffer();
    LoadADViewByCoinShop();
    winningStreakCount = Obscured().GetInt("WinningStreakCount", 0);

    ServerDataTable::Instance()->LoadDynamicBalancingData();
    lastLevelStreakFailCount = Obscured().GetInt("lastLevelStreakFailCount", 0);
    IsOnSoundBGM = Plain().GetInt("SoundBGM", 1) == 1;
    IsOnSoundEffect = Plain().GetInt("SoundEffect", 1) == 1;
    LoadFirstPlay();
    ApplySound();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
    // Both lists get one cleared flag for each entry of enablePreBoosterIndexes, so a choice made
    // before does not survive the load.
    markPreBooster.assign(enablePreBoosterIndexes.size(), false);
    runPreBooster.assign(enablePreBoosterIndexes.size(), false);
    SetUpLocalNotifications();

    // Comes last, so that a listener finds the values loaded and the sound applied.
    if (OnStartLoadComplete.HasListeners())
        OnStartLoadComplete.Invoke();
}

void PlayerDataManager::LoadSeasonEventCoin()
{
    seasonEventCoin = Obscured().GetInt("SEASON_EVENT_CCC", 0);
    LoadSeasonEventPackageBuyInfo();
    // A result of 0 clears the balance and the package purchases in memory and in the store. The
    // stored values are read before this point, so the reset has the last word.
    if (PlayerDataSeams::Instance().currentSeasonEvent() == 0) {
        seasonEventCoin = 0;
        Obscured().SetBool("FirstSeasonEvent", true);
        SaveSeasonEventPackageBuyInfo(true);
    }
    SaveSeasonEventCoinData();
}

void PlayerDataManager::LoadBoosterData()
{
    for (int i = 0; i < kBoosterKinds; ++i)
        BoosterCount[i] = Obscured().GetInt(BoosterKey(i), kDefaultBoosterCount);
}

// Keeps the previous login in lastLoginDateTime and only then stores the current time for the next
// run. When no date is found, both first-run flags keep their default of true and the current time
// stands in.
void PlayerDataManager::LoadLoginTime()
{
    const std::optional<DateTime> stored = PlayerDataStore::GetDate(Plain(), "LastLoginDateTime");
    if (stored) {
        IsFirstAppInstall = false;
        IsFirstSession = false;
        lastLoginDateTime = *stored;
    } else {
        lastLoginDateTime = Clock::Now();
    }
    PlayerDataStore::SetDate(Plain(), "LastLoginDateTime", Clock::Now());
}

void PlayerDataManager::LoadFirstPlay()
{
    const int now = PlayerDataStore::LocalUnixNow();
    // The missing key reads as 1 and is set to 0 at once, so this branch runs on the first start
    // only. It returns before CheckSingularD1, which is left to later starts.
    if (Plain().GetInt("FirstPlay", 1) == 1) {
        IsFirstPlayer = true;
        Plain().SetInt("FirstPlay", 0);
        Obscured().SetInt("InstallDate", now);
        AppEventManager::m_TempBox.installDateTime = Clock::Now();
        Plain().SetInt("D1CheckDay", now);
        return;
    }
    IsFirstPlayer = false;
    // An install date of 0 means that none is stored; the event data then keeps what it had.
    if (const int installDate = Obscured().GetInt("InstallDate", 0); installDate != 0) {
        AppEventManager::m_TempBox.eventVersion = 2;
        AppEventManager::m_TempBox.installDateTime = Utils::UnixTimeStampToDateTime(installDate);
    }
    AppEventManager::CheckSingularD1();
}

// Music is silenced through its volume, while effects are stopped and then muted. LoadFirstPlay
// does not touch the switches, but they must have been read before this runs at load.
void PlayerDataManager::ApplySound() const
{
    SoundManager::SetMusicVolume(IsOnSoundBGM ? 1.f : 0.f);
    if (!IsOnSoundEffect)
        SoundManager::StopEffects();
    SoundManager::SetEffectsMuted(!IsOnSoundEffect);
}

void PlayerDataManager::SetUpLocalNotifications() const
{
    PlayerDataSeams& seams = PlayerDataSeams::Instance();
    // The service is initialised only if that has not happened yet, and before the calls that use
    // it.
    if (!seams.isNotificationServiceInitialized()) {
        seams.initNotificationService(kNotificationChannel, std::string{kProductName} + " Channel", kProductName);
    }
    seams.dismissAllNotifications();
    seams.setRetentionLocalNotification();
}

void PlayerDataManager::IncreaseCoin(int incCoin)
{
    coin += incCoin;
    SaveCoinData();
}

void PlayerDataManager::DecreaseCoin(int decCoin)
{
    coin = Lowered(coin, decCoin);
    SaveCoinData();
}

void PlayerDataManager::SetCoin(int value)
{
    coin = value;
    SaveCoinData();
}

void PlayerDataManager::IncreaseSoftCoin(int incCoin)
{
    softCoin += incCoin;
    SaveSoftCoinData();
}

void PlayerDataManager::DecreaseSoftCoin(int decCoin)
{
    softCoin = Lowered(softCoin, decCoin);
    SaveSoftCoinData();
}

void PlayerDataManager::SetSoftCoin(int value)
{
    softCoin = value;
    SaveSoftCoinData();
}

void PlayerDataManager::IncreaseSeasonEventCoin(int incCoin)
{
    seasonEventCoin += incCoin;
    SaveSeasonEventCoinData();
}

void PlayerDataManager::DecreaseSeasonEventCoin(int decCoin)
{
    seasonEventCoin = Lowered(seasonEventCoin, decCoin);
    SaveSeasonEventCoinData();
}

void PlayerDataManager::SaveCoinData()
{
    Obscured().SetInt("CCC", coin);
}

void PlayerDataManager::SaveSoftCoinData()
{
    Obscured().SetInt("SOFT_CCC", softCoin);
}

// Adds to the debt and leaves the balance alone: with 50 owed, a further 30 makes 80. The sum
// saturates, and an amount of 0 or less changes nothing.
void PlayerDataManager::OweClearSoftCoin(int amount)
{
    if (amount <= 0)
        return;
    clearSoftCoinOwed = PlayerDataStore::SaturatedSum(clearSoftCoinOwed, amount);
    Obscured().SetInt(kClearSoftCoinOwedKey, clearSoftCoinOwed);
}

void PlayerDataManager::PayClearSoftCoin(int amount)
{
    // With 80 owed, a request for 30 pays 30 and leaves 50 stored; a request for 100 pays 80 and
    // removes the key. Once nothing is owed, further calls do nothing, so the same coins are not
    // paid twice.
    const int paid = std::min(amount, static_cast<int>(clearSoftCoinOwed));
    if (paid <= 0)
        return;
    clearSoftCoinOwed -= paid;
    if (clearSoftCoinOwed == 0)
        Obscured().DeleteKey(kClearSoftCoinOwedKey);
    else
        Obscured().SetInt(kClearSoftCoinOwedKey, clearSoftCoinOwed);
    // The debt and the balance are written in the same call, so they reach the store together.
    IncreaseSoftCoin(paid);
}

void PlayerDataManager::SaveSeasonEventCoinData()
{
    Obscured().SetInt("SEASON_EVENT_CCC", seasonEventCoin);
}

// Sets the count outright instead of adding to it, with negative counts raised to 0. Types without
// a stock are ignored.
void PlayerDataManager::UpdateBoosterData(Booster::BoosterType type, int count)
{
    if (!IsStockedBooster(type))
        return;
    BoosterCount[static_cast<int>(type)] = std::max(0, count);
    SaveBoosterData();
    PlayerDataSeams::Instance().updateTextBoosterCount();
}

void PlayerDataManager::IncreaseBoosterData(Booster::BoosterType type, int incValue,
                                            AppEventManager::ItemEarnedBy earnedBy)
{
    // Kinds without a stock, such as the one that an unknown reward maps to, have nothing to add to.
    if (!IsStockedBooster(type))
        return;
    // Works on a copy, so the event reports the stock before the gain; UpdateBoosterData then
    // writes the sum back.
    ObscuredInt count = BoosterCount[static_cast<int>(type)];
    AppEventManager::SendAppEventInGameItemEarned(type, earnedBy, incValue, 0, count);
    count += incValue;
    UpdateBoosterData(type, count);
}

void PlayerDataManager::IncreaseBoosterData(ServerItemIndex item, int incValue, AppEventManager::ItemEarnedBy earnedBy)
{
    IncreaseBoosterData(ServerDataTable::GetBoosterTypeFromServerItemIndex(item), incValue, earnedBy);
}

void PlayerDataManager::SaveBoosterData()
{
    for (int i = 0; i < kBoosterKinds; ++i)
        Obscured().SetInt(BoosterKey(i), BoosterCount[i]);
}

// Mirrors the order of enablePreBoosterIndexes, so the two must change together. PrePlusMove gets
// its 0 from the default, as does any type not listed, so 0 alone does not prove a match.
int PlayerDataManager::GetPreBoosterIndex(Booster::BoosterType type)
{
    switch (type) {
    case Booster::BoosterType::PreHBomb: return 1;
    case Booster::BoosterType::PreSimpleBomb: return 2;
    default: return 0;
    }
}

int PlayerDataManager::GetBoosterUiIndexesFromBoosterType(Booster::BoosterType type, bool needException) const
{
    // Searches from the back, so the last of several equal entries wins. The distance to rend is
    // one more than the forward index: HBomb, second of three, has distance 2 and yields 1. A
    // missing type gives 0 when needException is set, otherwise -1; nothing is thrown.
    const auto last = std::find(enableBoosterIndexes.rbegin(), enableBoosterIndexes.rend(), type);
    if (last == enableBoosterIndexes.rend())
        return needException ? 0 : -1;
    return static_cast<int>(std::distance(last, enableBoosterIndexes.rend())) - 1;
}

// The raised counts stay in memory until something calls SaveBoosterData, which writes all of
// them.
void PlayerDataManager::CheatGetMoreBooster()
{
    for (ObscuredInt& count : BoosterCount)
        ++count;
    PlayerDataSeams::Instance().updateTextBoosterCount();
}

std::string PlayerDataManager::GetDeviceID()
{
    // Tries the copy in memory, then the store, and only then asks the device. The new id is
    // stored at once, so later runs return the same one.
    if (deviceID.empty())
        deviceID = Plain().GetString(KEY_DEVICE_ID);
    if (deviceID.empty()) {
        deviceID = Device::UniqueIdentifier();
        Plain().SetString(KEY_DEVICE_ID, deviceID);
    }
    return deviceID;
}

void PlayerDataManager::SetUserType(std::string type)
{
    UserType = std::move(type);
    Obscured().SetString("UserType", UserType);
}

// Callers set the two public switches first. They are stored as 1 or 0, and loading takes only 1
// as on.
void PlayerDataManager::SaveOptionSound()
{
    Plain().SetInt("SoundBGM", IsOnSoundBGM ? 1 : 0);
    Plain().SetInt("SoundEffect", IsOnSoundEffect ? 1 : 0);
    ApplySound();
}

void PlayerDataManager::LoadLastDailyBonusDate()
{
    // Without a stored date the last bonus counts as one day old, so a new player does not appear
    // to have had today's.
    lastRecvDailyBonusDateTime =
        PlayerDataStore::GetDate(Obscured(), "LastDailyBonus").value_or(Clock::Now().AddDays(-1));
}

void PlayerDataManager::SetDailyBonusReceived()
{
    lastRecvDailyBonusDateTime = Clock::Now();
    PlayerDataStore::SetDate(Obscured(), "LastDailyBonus", lastRecvDailyBonusDateTime);
}

std::string PlayerDataManager::GetSessionStartDateTimeString()
{
    return Plain().GetString("SessionStartDateTime");
}

std::string PlayerDataManager::GetSessionEndDateTimeString()
{
    return Plain().GetString("SessionEndDateTime");
}

void PlayerDataManager::SetSessionStartDateTimeString()
{
    PlayerDataStore::SetDate(Plain(), "SessionStartDateTime", Clock::Now());
}

void PlayerDataManager::SetSessionEndDateTimeString()
{
    PlayerDataStore::SetDate(Plain(), "SessionEndDateTime", Clock::Now());
}

std::string PlayerDataManager::GetJsonSaveDataForBackup() const
{
    try {
        // The device id is read from the store, so it is filled only once GetDeviceID has saved
        // one; the level and the boosters come from memory.
        nlohmann::json backup{{"Device", Plain().GetString(KEY_DEVICE_ID)}, {"LocalGid", CurrentLevelNo}};
        for (int i = 0; i < kBoosterKinds; ++i)
            backup[BoosterKey(i)] = BoosterCount[i].Value();
        return backup.dump();
    } catch (const nlohmann::json::exception&) {
        // dump throws when a string is not valid UTF-8, which here can only concern the device id.
        // The caller then gets an empty text.
        return {};
    }
}
