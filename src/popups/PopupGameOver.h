#pragma once

#include "popups/Popup.h"

class Text;

// Out of moves with goals left: the missing goals, five more moves for coins, and once a day, down to the last heart,
// the hearts refilled with that purchase. Its close action books the loss; closing it may first pass through the
// lost-streak notice and the last video offer, which are windows of this class too. After a loss at the shuffle
// limit it offers no moves, neither for coins nor for a video.
class PopupGameOver final : public Popup {
public:
    static constexpr int kContinueMoves = 5;
    static constexpr int kVideoMoves = 3;
    static constexpr int kSeasonCoinsAtStake = 2;
    static constexpr std::string_view kHeartRefillDayKey = "LastViewDayHeartRefillChance";

    static void Describe(Fields<PopupGameOver>& f);

    void OnStart() override;
    void OnDestroy() override;
    void OnEventOK() override;
    void OnEventClose() override;

    void OnPressAD();
    void OnPressHeartRefillChance() {}

    Ref<GameObject> PrefabCollect;
    Ref<Transform> TargetList;
    Ref<Text> TextCostValue;
    // The button that sells the moves, with its price.
    Ref<GameObject> ObjContinue;
    Ref<GameObject> ObjHeartRefillChance;
    Ref<Text> TextSeasonEventInfo;
    bool buyMove = false;
    bool isHeartRefillChance = false;
    int closeButtonPressCount = 0;

private:
    void MakeMissingGoalIcons();
    void OfferHeartRefill();
    void ReportMovePurchase(int price, int coinsBefore);
    // Hands the close action to the next face of the chain and closes this one without it.
    void PassOn(PopupType next);
    Ref<GameObject> SeasonBox() const;
};

// Asks whether to give up the level, warning about the streak and the season coins it would cost. Its OK leaves the
// level; its close just closes.
class PopupGameQuit final : public Popup {
public:
    static void Describe(Fields<PopupGameQuit>& f);

    void OnStart() override;

    float tweenValueInTime = 2.f;
    Ref<GameObject> ObjWinningStreakItem;
    Ref<Text> TextDesc;
    Ref<Text> TextSeasonEventInfo;
};
