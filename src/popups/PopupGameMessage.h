#pragma once

#include "popups/Popup.h"

class RectTransform;
class Text;

// A banner over the board: it slides up from below, holds a moment, slides away and closes by itself. A press while
// it holds sends it away early; a press while it slides in does nothing to it.
class PopupGameMessage : public Popup {
public:
    static constexpr float kHiddenY = -640.f;
    static constexpr float kHideSoundShare = 0.25f;

    static void Describe(Fields<PopupGameMessage>& f);

    void OnStart() override;
    void SoundPlayShow() override {}
    void SoundPlayHide() override {}
    void OnEventClose() override;

    bool IsShowing() const { return isShowing; }

    Ref<RectTransform> BGRectTransform;
    Vector2 resizePosMax;
    Vector2 resizePosMin;
    RoutineHandle CoroutineShowTween;
    float fromY = 0.f;
    bool isShowing = false;
    Ref<GameObject> ObjectMainView;
    bool stopShowDelay = false;
    Ref<Text> TextMessage;
    bool tweenIsOver = false;
    float tweenValueInTime = 2.f;
    float tweenValueOutTime = 1.4f;
    float tweenValueShowingTime = 2.f;

protected:
    Routine ShowTween();
    Routine HideTween();
    void StartHide();

private:
    bool hiding = false;
};

// The banner that shows the level's goals as the level starts; its close action starts the board intro. From level
// 300 on, after a loss, a player who never paid is offered extra moves for a video.
class PopupGameMessageStart final : public PopupGameMessage {
public:
    static constexpr int kExtraMovesFromLevel = 300;
    static constexpr float kExtraMovesHoldSeconds = 2.f;

    static void Describe(Fields<PopupGameMessageStart>& f);

    void OnStart() override;

    void OnPressButtonAddMoveCountByAD();

    Ref<GameObject> PrefabCollect;
    Ref<Transform> TargetList;
    Ref<Text> TextTreasureCountForDailyBonusLevel;
    Ref<GameObject> ObjAddMoveCountByAD;
    static inline bool GetMoveCountByAD = false;

private:
    void OfferExtraMoves();
    void MakeGoalIcons();
};

// The same banner for a cleared level; nothing opens it.
class PopupGameMessageClear final : public PopupGameMessage {
public:
    static void Describe(Fields<PopupGameMessageClear>& f);
};
