#pragma once

#include "popups/Popup.h"
#include "services/analytics/AppEventManager.h"
#include "services/analytics/IAppEventAdWatchingFunnel.h"

#include <array>

class Animator;
class RectTransform;
class Text;

// The window before a level: its number and goals, the winning-streak boxes or the main character, a season note,
// and the play button. Its opener makes the level current and calls Open. Play closes it and, a moment later, loads
// the level (from the lobby) or reloads the game scene (from the clear window's next level).
class PopupGameStart final : public Popup, public IAppEventAdWatchingFunnel {
public:
    static constexpr float kPlayDelay = 0.2f;
    static constexpr float kStreakFromX = 350.f;
    static constexpr float kCharFromY = -972.f;
    static constexpr float kBoxFirstFill = 0.6f;
    static constexpr float kBoxFillStep = 0.45f;

    static void Describe(Fields<PopupGameStart>& f);

    void OnStart() override;
    void OnEnable() override;
    void OnEventOK() override;
    void OnEventClose() override;
    void SetAdCompletedStepReached(AppEventManager::AdCompletedStepReached step) override;
    void SendAppEventAdWatchingFunnel(int beforeLife, AppEventManager::AdCompletedStepReached step) override;

    void Open(int level);
    void OnEventButtonGamePlay(bool forceStart);
    void OnPressPlay() { OnEventButtonGamePlay(false); }
    void OnPressAD();
    void OnPressWinningStreakInfo();

    Ref<Text> TextLevel;
    Ref<RectTransform> PosCharRight;
    Ref<GameObject> PrefabCollect;
    Ref<GameObject> TargetList;
    Ref<GameObject> ObjViewRewardedAd;
    Ref<Transform> ObjMainChar2;
    std::vector<Ref<GameObject>> listA;
    std::vector<Ref<GameObject>> listB;
    Ref<GameObject> ObjWinningStreak;
    std::array<Ref<GameObject>, 3> ObjWinningStreakRewardItems;
    std::array<Ref<GameObject>, 3> ObjWinningStreakItemsInBoxImages;
    Ref<Animator> AnimatorWinningStreak;
    static inline int prevWinningStreakCount = 0;
    Ref<Text> TextSeasonEventInfo;
    int nStartLevel = 0;
    static inline AppEventManager::AdAccessedBy accessedBy = AppEventManager::AdAccessedBy::Levelball_from_Lobby;
    AppEventManager::AdCompletedStepReached adCompletedStepReached = AppEventManager::AdCompletedStepReached::None;
    AppEventManager::AdCompletedStepReached adCompletedStepReachedForGuestAds =
        AppEventManager::AdCompletedStepReached::None;

private:
    void ShowWinningStreak();
    void ShowMainChar();
    void MakeGoalIcons();
    void ShowSeasonNote();
    Routine SetWinningStreakBox(int index, bool state);
    static Routine StartLevelAfterDelay(int level);
};
