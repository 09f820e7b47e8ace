#pragma once

#include "ingame/boosters/Booster.h"
#include "playerdata/ServerItemIndex.h"
#include "playerdata/packets/PacketDataSpec.h"
#include "playerdata/tables/DynamicBalance.h"
#include "shell/MonoSingleton.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ResPacketLoadGameTable;
struct PacketGameLevelData;
struct PacketGameMapData;

// Everything that the game server configures: the option table (limits, advertisement pacing, events and feature
// switches), the episodes with their texts, the story dialogs, and the level and board tables, which it hands on to
// the level model. It lives for the whole run. At start-up it takes the cached tables (or the defaults shipped with
// the game), and fresh server tables replace them when the version check finds newer ones.
class ServerDataTable final : public MonoSingleton<ServerDataTable> {
public:
    void OnCreate() override;

    // Coins for extra moves in the game-over window.
    static inline int PRICE_COIN_CONTINUE_GAME = 50;
    static inline int MAX_LEVEL = 40;
    // Episodes whose pictures come with the game.
    static inline int MAX_LOCAL_EPISODE = 3;
    static inline std::string UpdateURL;
    static inline int MAX_EPISODE = MAX_LOCAL_EPISODE;

    // A reply of "spec/get_spec_data": each table that it carries is applied and cached. Null does nothing.
    void SetTable(const ResPacketLoadGameTable* res);

    // Each does nothing for an empty list; fileSave also writes the list to its cache file.
    void LoadTableSpecOption(const std::vector<PacketDataOption>& lists, bool fileSave);
    // Normal episodes replace the whole episode map; event episodes are added to it, over a normal one of their number.
    void LoadTableSpecEpisodeData(const std::vector<PacketDataSpecEpisode>& lists,
                                  const std::vector<PacketDataSpecEpisode>& listsEvent, bool fileSave);
    void LoadTableSpecDialogData(const std::vector<PacketDataSpecDialog>& lists, bool fileSave);
    void LoadTableSpecGameLevelData(const std::vector<PacketGameLevelData>& lists, bool fileSave);
    void LoadTableSpecGameMapData(const std::vector<PacketGameMapData>& lists, bool fileSave);
    void LoadTableSpecGameLevelTypeBData(const std::vector<PacketGameLevelData>& lists, bool fileSave);
    void LoadTableSpecGameMapTypeBData(const std::vector<PacketGameMapData>& lists, bool fileSave);

    // Every table from its cache file, or from the default copy when the cache has none.
    void LoadTableFromLocalFile();
    void LoadGameLevelDataFromLocalFile();
    void LoadGameLevelDataFromLocalFileB();
    void LoadGameMapDataFromLocalFile();
    void LoadGameMapDataFromLocalFileB();

    // The position of the level among the tutorial levels of the active set; -1 when it has no tutorial.
    int GetTutorialIndex(int level) const;
    static bool IsLockedLevel(int gid) { return gid > MAX_LEVEL; }
    static int GetLimitLevel() { return MAX_LEVEL; }
    // Whether the local notification of that index is switched on by "LOCAL_PUSH_ENABLE_INDEX".
    bool IsEnableLocalPush(int index);
    bool IsEnableKXCrossPromotion() const;

    static ServerItemIndex GetBoosterItemIndex(Booster::BoosterType type);
    static Booster::BoosterType GetBoosterTypeFromServerItemIndex(ServerItemIndex item);

    int SessionTimeMinute = 10;
    std::array<int, 7> TutorialOpenLevel{};
    std::array<int, 10> TutorialOpenLevelB{};
    // Base addresses of episode bundles and images; empty when the game serves them from its own files.
    std::string EpisodeBundleFilePath;
    std::string EpisodeImageFilePath;
    int InterstitalAdGameLevel = 0;
    int RewardedAdGameLevel = 0;
    int InterstitalAdGameClearCount = 5;
    // Country codes, as the option gives them; empty when none.
    std::string LowTierCountryList;
    int LowTierCountryInterstitialAdGameClearCount = 0;
    int LowTierCountryInterstitialAdGameLevel = 0;
    int LowTierCountryRewardedAdGameLevel = 0;
    int LowTierCountryInterstitialAdTimeIntervalSec = 0;
    int InterstitialAdGameLevelStep1 = 0;
    int InterstitialAdGameClearCountStep1 = 0;
    int InterstitialAdGameLevelStep2 = 0;
    int InterstitialAdGameClearCountStep2 = 0;
    int InterstitialAdGameLevelStep3 = 0;
    int InterstitialAdGameClearCountStep3 = 0;
    int InterstitialAdTimeIntervalSec = 0;
    bool WinningStreakEventEnabled = false;
    int WinningStreakEventStartLevel = 0;
    int WinningStreakEventDecreaseMoveCount_1 = 0;
    int WinningStreakEventDecreaseMoveCount_2 = 0;
    int WinningStreakEventDecreaseMoveCount_3 = 0;
    bool BugSeeEnable = false;
    // The version a × 100000 + b × 100 + c of "a.b.c", below which the update banner shows.
    int StoreUpdateAlarmVersion = 0;
    int KXCrossPromotionStartEpisode = 0;
    int KXCrossPromotionEndEpisode = 0;
    std::string KXCrossPromotionExceptionCountryList;
    bool EnableFacebookLikeButton = false;
    bool EnableIOSInAppRating = true;

    // Block options: start-up switches all three on, and the debug options may change them.
    bool IsEmptySpaceSwapAbled = true;
    bool Is2x2UsedAbled = true;
    bool IsSpecialIlexColorAbled = false;

    std::map<std::string, std::string, std::less<>> m_dicTableOption;
    // Normal and event episodes together; event episodes are numbered from 10001.
    std::map<int, PacketDataSpecEpisode> m_dicTableEpisode;
    std::vector<PacketDataSpecDialog> m_listTableEpisodeDialog;
    // Built from "LOCAL_PUSH_ENABLE_INDEX" on first use.
    std::optional<std::vector<int>> listEnabledLocalPushIndex;

    // Difficulty balancing: when the server switches it on, a level's moves follow the player's recent luck.
    void LoadDynamicBalancingData();
    // The moves taken away for the present winning streak; 0 without one.
    int GetDynamicBalancingDecreaseMoveCount(int level) const;
    // The moves added for the present run of failures.
    int GetDynamicBalancingIncreaseMoveCount(int level) const;
    // A won level.
    void IncreaseDynamicBalancingWinningStreakCount();
    // A lost or abandoned level.
    void IncreaseDynamicBalancingTryCount();
    void SaveDynamicBalancingData() const;

    bool DynamicBalancingOnOff = false;
    int DynamicBalancingWinningStreakCount = 0;
    int DynamicBalancingTryCount = 0;
    DynamicBalance_Suc dynamicBalancingDataSuccess;
    DynamicBalance_Try dynamicBalancingDataTry;

private:
    // The option's raw text; empty when the table has none.
    std::string GetOption(std::string_view key) const;
    void ApplyOptions();
    void SetAutoRelevance() const;

    // The last event episodes, which a load of the normal episodes alone puts back over them.
    std::map<int, PacketDataSpecEpisode> eventEpisodes;
};
