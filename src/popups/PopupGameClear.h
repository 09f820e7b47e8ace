#pragma once

#include "engine/tween/Tween.h"
#include "popups/Popup.h"

#include <array>
#include <vector>

class Animator;
class Image;
class RectTransform;
class Text;

// The reward window after a won level. It plays a timed story that pays the level's soft coins (500, then a bonus
// for the moves left), fills the piggy bank, pays the season coins, and can pay half of the coins again for a video.
// A tap on the back panel, or the back key, speeds the story up. Its buttons show once the coins are paid. What the
// story has not paid yet when the window goes is paid then, once; the player's data owes it from the win on, so that a
// game that ends in between pays it at its next start.
class PopupGameClear final : public Popup {
public:
    static constexpr int kBaseSoftCoin = 500;
    static constexpr int kBonusMovesCap = 25;
    static constexpr int kSoftCoinPerMove = 10;
    static constexpr float kTimeSkipScale = 1.7f;
    static constexpr float kTimeSkipSeconds = 0.8f;
    static constexpr float kCharFromY = -972.f;
    static constexpr int kJewelFlights = 4;

    static void Describe(Fields<PopupGameClear>& f);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnEventClose() override;

    void OnPressNextLevel();
    void OnPressAD();
    void OnPressBackPanel();

    // The soft coins of a clear with this many moves left: 500 and the bonus.
    static int MoveBonus(int movesLeft);
    // How many coins fly for an amount.
    static int getEffectCount(int amount);
    // The jewels that a clear puts in the piggy bank at its step.
    static int PiggyBankJewelsOfStep(int step);
    // The stars that a won level's score earns: one for each star score reached (as the score bar
    // lights them), and never fewer than one.
    static int StarsEarned(int score, const std::array<int, 3>& starScores);

    Ref<Image> ImageBG;
    Ref<Text> TextGetCoin;
    Ref<GameObject> ObjGroupCoin;
    Ref<GameObject> ObjGroupMainView;
    Ref<GameObject> ObjTextAnimator;
    Ref<RectTransform> PosCharLeft;
    Ref<RectTransform> PosCharRight;
    Ref<Transform> ObjParentCoin;
    Ref<Transform> PositionToCoin;
    Ref<GameObject> ObjViewRewardedAd;
    Ref<Component> TweenAnimationButtonNext;
    Ref<GameObject> ObjButtonGroup;
    Ref<GameObject> ObjGroupPiggyBank;
    Ref<GameObject> ObjPiggyBankNormal;
    Ref<GameObject> ObjPiggyBankFull;
    Ref<Text> TextPiggyBankJewel;
    Ref<Transform> PositionPiggyBankToJewel;
    Ref<Transform> ObjParentPiggyBank;
    Ref<Animator> AnimatorPiggyBankNormal;
    Ref<Animator> AnimatorPiggyBankFull;
    static inline bool OpenPiggyBankPopup = false;
    Ref<GameObject> ObjGroupSeasonEventCoin;
    Ref<Text> TextSeasonEventCoin;
    // The title's stars, in order; those the score did not earn are shown dimmed.
    std::vector<Ref<Image>> ImageStars;
    Ref<Transform> ObjMainChar1;
    Ref<Transform> ObjMainChar2;
    int earnedSoftCoin = 0;
    bool timeSkip = false;
    Tween tweenerTimeSkip;
    bool doingPiggyBankEffect = false;

private:
    Routine PiggyBankSequence();
    Routine ResultSequence();
    Routine BonusSequence();
    // Pays the season coins of the running season event and flies them to the bar.
    Routine SeasonCoinSequence();
    Routine CountCoins(int from, int to);
    void FlyCoins(bool fromMoves, int count, float jumpPower, bool toCoinParent, bool endSound);
    void PaySoftCoin(int amount);
    void PayAllDue();
    void ShowButtons(bool show);

    // Soft coins and season coins owed by the story and not yet added.
    int dueSoftCoin = 0;
    int dueSeasonEventCoin = 0;
    bool paidAtClose = false;
};
