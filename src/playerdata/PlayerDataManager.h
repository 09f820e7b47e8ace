#pragma once

#include "engine/core/DateTime.h"
#include "ingame/boosters/Booster.h"
#include "platform/ObscuredInt.h"
#include "playerdata/EventPlayerData.h"
#include "playerdata/ServerItemIndex.h"
#include "services/analytics/AppEventManager.h"
#include "shell/MonoSingleton.h"

#include <array>
#include <map>
#include <string>
#include <vector>

// One slot of the special offers: closed until Start opens it for twelve hours.
struct SpecialOfferSaveData {
    // Opens the slot and keeps further offers away for 30 levels; saves the offers.
    void Start();
    // Keeps further offers away for 20 levels; saves the offers.
    void Purchased();

    // Rebuilt from EndTimeStamp at load; a new record ends now.
    DateTime EndDateTime;
    // Unix seconds of the end; 0 for a new record.
    int EndTimeStamp = 0;
    bool AlreadyPurchased = false;
};

// The whole state of the player on this device: currencies, boosters, hearts, progress, offers and purchases, sound
// switches and session times. It is the only owner of these values; everything else reads them here and changes them
// through its operations. Each change is written to its preference key at once, so the frame's commit stores it
// together with whatever else the same frame changed. It is made with the first scene and lives for the whole run;
// until it has started, every value is its default below, so callers wait for OnStartLoadComplete.
class PlayerDataManager final : public MonoSingleton<PlayerDataManager> {
public:
    static constexpr int DefaultHeartCount = 5;
    static constexpr int MaxHeartCount = 5;
    static constexpr int HeartRefillTimeMin = 30;
    static constexpr int MAX_SPECIAL_OFFER = 4;
    // The reward that the match engine places for streak steps 1, 2 and 3.
    static constexpr std::array<int, 3> WinningStreakRewardBuffId{4, 5, 6};
    static constexpr const char* KEY_DEVICE_ID = "Device";
    static constexpr std::array<int, 3> PiggyBankMaxJewelBySteps{400, 700, 1000};

    static inline std::string deviceID;
    // Unix seconds of the app's first launch; fixed by the first run.
    static inline int firstGameLaunchTick = 0;
    static inline bool IsIPad = false;
    static inline int adsCount = 0;

    void OnStart() override;
    void OnFixedStep() override;

    // Reads every stored value, applies the time away, and tells the listeners. OnStart runs it once.
    void StartLoad();

    // Currencies. The reads and the plain writes touch memory only; every other operation stores the balance.
    int Coin() const { return coin; }
    void Coin(int value) { coin = value; }
    int SoftCoin() const { return softCoin; }
    void SoftCoin(int value) { softCoin = value; }
    int SeasonEventCoin() const { return seasonEventCoin; }
    void SeasonEventCoin(int value) { seasonEventCoin = value; }
    void IncreaseCoin(int incCoin);
    // Never below 0; a balance too small for the price is not reported.
    void DecreaseCoin(int decCoin);
    void SetCoin(int value);
    void IncreaseSoftCoin(int incCoin);
    void DecreaseSoftCoin(int decCoin);
    void SetSoftCoin(int value);
    void IncreaseSeasonEventCoin(int incCoin);
    void DecreaseSeasonEventCoin(int decCoin);
    void SaveCoinData();
    void SaveSoftCoinData();
    void SaveSeasonEventCoinData();
    // The soft coins that a won level's clear window owes: owed with the win, in the same commit, and paid as the
    // window shows them. What a game that ends before the window is done still owes is paid at its next start.
    void OweClearSoftCoin(int amount);
    // Pays up to amount of what is owed, never more.
    void PayClearSoftCoin(int amount);

    // Boosters.
    void UpdateBoosterData(Booster::BoosterType type, int count);
    void IncreaseBoosterData(Booster::BoosterType type, int incValue, AppEventManager::ItemEarnedBy earnedBy);
    void IncreaseBoosterData(ServerItemIndex item, int incValue, AppEventManager::ItemEarnedBy earnedBy);
    void SaveBoosterData();
    static int GetPreBoosterIndex(Booster::BoosterType type);
    int GetBoosterUiIndexesFromBoosterType(Booster::BoosterType type, bool needException) const;
    // For developers: one more of every booster, not stored.
    void CheatGetMoreBooster();

    // Made once, at random, and kept; an id stored by an earlier version stays.
    static std::string GetDeviceID();
    void SetUserType(std::string type);
    // Stores the two switches and applies them to the sound.
    void SaveOptionSound();
    void LoadLastDailyBonusDate();
    void SetDailyBonusReceived();
    static std::string GetSessionStartDateTimeString();
    static std::string GetSessionEndDateTimeString();
    static void SetSessionStartDateTimeString();
    static void SetSessionEndDateTimeString();
    void SetFourceUpdate(bool value) { IsForceUpdate = value; }
    // {"Device", "LocalGid", "Booster_0" ... "Booster_7"}; empty when it cannot be built.
    std::string GetJsonSaveDataForBackup() const;

    // Hearts.
    int HeartCount() const { return heartCount; }
    void HeartCount(int value) { heartCount = value; }
    bool IsUnlimitHeart() const;
    int GetHeartRemainTimeSec() const;
    void IncreaseHeart(int incHeart, AppEventManager::ItemEarnedBy earnedBy, bool autoInc);
    void DecreaseHeart(AppEventManager::PlayerAction playerAction, int gid);
    void SetUnlimitHeart(int timeSec, AppEventManager::ItemEarnedBy earnedBy);
    void RefreshHeartTime(AppEventManager::ItemEarnedBy earnedBy);
    void SaveHeartData();
    void LoadHeartData();

    // Levels, episodes and the winning streak.
    void UpdateLevelScore(int gid, int score, int starPoint);
    void SaveLocalScoreAndStarPoint();
    void SaveCurrentLevel();
    void SaveCurrentEpisodeNo();
    void StartEventEpisode();
    bool IsExpiredEventEpisode() const;
    void EndEventEpisode(bool isCleared);
    bool CanPlayNextEpisode() const;
    // Whether a season event runs that differs from the one of the last call.
    bool IsNewSeasonEvent();
    int WinningStreakCount() const { return winningStreakCount; }
    bool IsEnableWinningStreakEvent() const;
    void IncreaseWinningStreakCount();
    void ResetWinningStreakCount();
    void RestoreWinningStreakCount();
    int GetWinningStreakDecreaseMoveCount() const;

    // Piggy bank.
    bool IsEnablePiggyBank() const;
    int GetCurrentPiggyBankMaxJewel() const;
    bool IsPiggyBankFull() const;
    void IncreasePiggyBankJewel(int incValue);
    void PiggyBankClearedStage();
    void IncreasePiggyBankStep();
    void SavePiggyBank();

    // Starter pack and special offers.
    void StartStarterPack();
    void PurchasedStarterPack();
    bool IsStarterPackAvailable() const;
    int GetAvailableSpecialOfferIndex() const;
    void SaveSpecialOffer();

    // Purchases and small counters.
    bool IsPayUser() const { return PayCount > 0; }
    void SavePayInfo();
    void IncStepPackageIndex();
    void SaveADViewByCoinShop();
    void SaveSeasonEventPackageBuyInfo(bool reset);
    bool CanBuyHeartCharge2HourProduct() const;
    void SetBuyHeartCharge2HourProduct();

    // Rewards.
    void RewardServerItem(ServerItemIndex itemIndex, int count, AppEventManager::ItemEarnedBy earnedBy, int gid,
                          bool holdOnUpdateCoin);
    // "30m", "2h" or "x 500".
    static std::string GetRewardCountValue(ServerItemIndex itemIndex, int count);

    EventPlayerData OnStartLoadComplete;
    int lastLevelStreakFailCount = 0;
    bool IsFirstAppInstall = true;
    DateTime lastLoginDateTime;
    std::array<Booster::BoosterType, 3> enableBoosterIndexes{Booster::BoosterType::Hammer, Booster::BoosterType::HBomb,
                                                             Booster::BoosterType::VBomb};
    std::array<Booster::BoosterType, 3> enablePreBoosterIndexes{
        Booster::BoosterType::PrePlusMove, Booster::BoosterType::PreHBomb, Booster::BoosterType::PreSimpleBomb};
    std::vector<bool> markPreBooster;
    std::vector<bool> runPreBooster;
    bool IsFirstPlayer = false;
    bool IsFirstSession = true;
    DateTime lastRecvDailyBonusDateTime;
    std::map<std::string, int> dicSyncToServerEtc;
    bool IsForceUpdate = false;
    std::string UserType;
    bool IsOnSoundBGM = true;
    bool IsOnSoundEffect = true;
    std::array<ObscuredInt, 8> BoosterCount{};

    // Hearts. The tick is universal time, the unlimited end local time.
    int lastHeartTick = 0;
    DateTime UnlimitHeartEndDateTime;
    int lastPlayedLevel = -1;

    // Progress.
    int CurrentLevelNo = 1;
    bool AllLevelCleared = false;
    std::map<int, int> dicPlayedLevelScore;
    std::map<int, int> dicPlayedLevelStarPoint;
    ObscuredInt CurrentEpisodeNo = 1;
    ObscuredInt CurrentEventEpisodeNo = 0;
    int PlayingEpisodeNo = 1;
    bool AllClearedEpisode = false;
    bool IsPlayingEventEpisode = false;
    DateTime CurrentEventEpisodeEndDateTime;
    DateTime NextEventEpisodeStartDateTime;
    bool IsShowedEventCoinPack = false;
    int winningStreakCount = 0;
    int backupWinningStreakCount = 0;

    // Offers and purchases.
    int PiggyBankStep = 0;
    int PiggyBankJewel = 0;
    int PiggyBankClearedStageCount = 0;
    bool FirstPiggyBank = true;
    bool FirstPiggyBankFull = true;
    DateTime starterPackEndDateTime;
    bool enableStarterPack = true;
    std::vector<SpecialOfferSaveData> specialOfferSaveDatas;
    int SpecialOfferRestartPlayableLevel = 0;
    int RemainAdViewByCoinShop = 0;
    int PayCount = 0;
    float PayTotalDollar = 0;
    int LastPayUnixTimeStamp = 0;
    int StepPackageIndex = 0;
    std::vector<bool> listIsBuyedSeasonEventPackage{false, false, false};
    bool IsReceivedSeasonEventSpecialBonus = false;

private:
    void LoadSeasonEventCoin();
    void LoadBoosterData();
    void LoadPayInfo();
    void LoadLevelData();
    void LoadLoginTime();
    void LoadEpisodeData();
    void LoadPiggyBank();
    void LoadSpecialOffer();
    void LoadADViewByCoinShop();
    void LoadSeasonEventPackageBuyInfo();
    void LoadFirstPlay();
    void ApplySound() const;
    void SetUpLocalNotifications() const;

    ObscuredInt coin = 0;
    ObscuredInt softCoin = 0;
    ObscuredInt seasonEventCoin = 0;
    ObscuredInt heartCount = 0;
    ObscuredInt clearSoftCoinOwed = 0;
    bool loaded = false;
};
