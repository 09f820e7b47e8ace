#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Ref.h"
#include "meta/lobby/BuildUpManager.h"
#include "shell/scenes/SceneClass.h"

#include <memory>

class GameObject;
class Text;
class ResPacketUserCSReward;

// The root of the lobby: the room, the start button with the player's level, and the buttons of offers and season
// events. Each time the lobby is shown it walks a fixed list of checks, each of which may queue a window, and then
// lets the window manager show the queue. The scene is loaded anew at each visit, so the object dies when the player
// leaves; what must happen once a run is kept in the statics.
class SceneLobby final : public SceneClass {
public:
    static void Describe(Fields<SceneLobby>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    Routine OnSceneShow() override;
    void OnSceneHideStart() override;
    void OnSceneHideEnd() override;

    // The buttons.
    void OnPressStartLevel();
    void OnPressSelectEpisode();
    void OnPressShowBlueprint();
    void OnPressPiggyBank();
    void OnPressStarterPack();
    void OnPressSpecialOffer();
    void OnPressLikeFanPage();
    void OnPressKXCP();
    void OnPressEnterEventEpisode();
    void OnPressExitEventEpisode();
    void OnPressSeasonEventShop();
    void OnPressSeasonEventSale();

    void UpdatePiggyBankButtonState();
    // Shows the starter pack's button, else the special offer's, never both.
    void UpdateSpecialProductButtonState();
    // Rewards granted by customer service, shown one at a time once no window is open.
    void WaitNetworkUserCSReward(const ResPacketUserCSReward* reply);

    // The next entry is the first of the run.
    static inline bool firstLobby = true;
    // The season package sale may still open by itself in this run.
    static inline bool seasonEventPackageOpen = true;
    static inline bool showedStarterPack = false;
    // When the lobby was first entered in this run.
    static inline DateTime lastCheckDataDateTime;
    // The badge of the season shop may show.
    static inline bool AlarmFreeSeasonEventSaleNotification = true;

    // The first event episode is numbered one above this.
    static constexpr int EVENT_EPISODE_STARTING_NO = KXBuildUp::BuildUpManager::kEventEpisodeStartingNo;
    static constexpr int kStarterPackFromLevel = 20;
    static constexpr int kFirstSpecialOfferLevel = 101;

    Ref<Text> TextCurrentLevel;
    // The level-start button; any window over the lobby hides it, since it would show through the backdrop.
    Ref<GameObject> ObjPlayButton;
    Ref<GameObject> ObjPiggyBankButtonNormal;
    Ref<GameObject> ObjPiggyBankButtonFull;
    Ref<GameObject> ObjSpecialOfferButton;
    Ref<GameObject> ObjStarterPackButton;
    Ref<Text> TextPiggyBankJewelCount;
    Ref<Text> TextSpecialOfferRemainTime;
    Ref<Text> TextStarterPackRemainTime;
    Ref<GameObject> ObjFacebookLifeButton;
    Ref<GameObject> ObjRewardLikeFanPage;
    Ref<GameObject> ObjSeasonEventSale;
    Ref<GameObject> ObjSeasonEventShop;
    Ref<Text> TextSeasonEventSaleRemainTime;
    Ref<Text> TextSeasonEventShopRemainTime;
    Ref<GameObject> ObjSeasonEventSaleNotiIcon;
    bool isPlayingSeasonEvent = false;

private:
    static bool IsStarterPackForSale();
    static bool IsStoreInitialized();

    void ShowCurrentLevel();
    void CheckFirstEntry();
    void CheckLaterEntry();
    void CheckOffers();
    void CheckWinningStreakInfo();
    void CheckLoss();
    void CheckEventEpisodeStart();
    void CheckEventCoinPack();
    void CheckSeason();
    // The season step, once the room's opening story, its shows and its tutorial have left the lobby quiet.
    Routine SeasonAfterOpening();
    void UpdateOfferCountdown();
    void UpdateSeasonCountdown();
    void UpdatePlayButton();
};
