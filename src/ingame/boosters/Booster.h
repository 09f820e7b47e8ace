#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class Slot;
class Text;
class UIManager;
enum class SFXIndex;

// A booster the player owns in counts and spends during a level, or before it. Each booster button carries one
// component of its kind: the in-game bar's buttons get theirs from ButtonBooster as the display starts, the level-start
// window's toggles have theirs in the template. The base holds the button's parts, decides whether a booster may be
// used now and what happens when none is left, and books a finished use: count, level statistics, analytics. It dies
// with its button. The kind is also the index of the player's booster counts.
class Booster : public Component {
public:
    enum class BoosterType {
        Hammer = 0,
        CandyPack = 1,
        Shuffle = 2,
        HBomb = 3,
        VBomb = 4,
        PrePlusMove = 5,
        PreHBomb = 6,
        PreSimpleBomb = 7,
        Max = 8,
        Move5 = 9,
        Move1 = 10,
        NONE = 11,
    };

    static constexpr float kSelectFailSeconds = 0.5f;
    // A board booster waits this long for an idle board before it takes a touch.
    static constexpr float kIdleBeforeTarget = 0.1f;

    static void Describe(Fields<Booster>& f);

    // The kind's picture: the reward sprite of its item, the hammer's for kinds without one of their own.
    static Sprite PictureOf(BoosterType type);
    // How many the player owns; 0 for kinds without a stock.
    static int CountOf(BoosterType type);

    void OnStart() final;
    void OnFrame() override;
    void OnDestroy() override;

    // Fills each part that is still empty from the named child of the button.
    virtual void Caching();
    virtual void Start() {}
    // Prepares the button; the kinds set their type first.
    virtual void ForceStart();
    virtual void SetLockImage() {}
    // The press on the button.
    virtual void UseBooster(bool isTutorial);
    virtual void CancelBooster();
    // Shows "buy" exactly when none is left, and writes the count.
    virtual void UpdateTextBoosterCount();
    virtual void UpdatTextBoosterCountZero();

    // The gate before a board booster is selected. With none left it opens the item store, or the connection-lost
    // window when offline, and refuses.
    bool CheckEnableBooster(bool isTutorial);
    bool CheckEnableBoosterForPreBooster(bool isTutorial);
    // Books one finished use: statistics, one fewer owned, the badge, analytics.
    void CompleteUseBooster();
    // A short refusal mark over the target.
    void EffectSelectFail(const Transform& target);
    void SetUiIndex(int index) { uiIndex = index; }
    void OrientationChange(int orientation);
    int Count() const { return CountOf(boosterType); }
    bool IsSelected() const { return onSelect; }

    BoosterType boosterType = BoosterType::NONE;
    Ref<GameObject> buttonAdObj;
    Ref<GameObject> buttonBuy;
    Ref<GameObject> buttonNumberObj;
    Ref<Transform> CenterPosition;
    Ref<Image> itemImage;
    bool mIsTutorial = false;
    bool onSelect = false;
    Ref<GameObject> selectEffect;
    Ref<GameObject> selectFail;
    Ref<Text> TextBoosterCount;
    int uiIndex = 0;

protected:
    // The press of a board booster: a second press cancels, else the gate, then the selection and the target loop.
    void PressBoardBooster(bool isTutorial, SFXIndex selectSound);
    // Base cancel, and forget the held chip and the selection.
    void CancelBoardBooster();
    // Waits for an idle board, then for a touched cell, and lets the kind act on it.
    Routine TargetLoop();
    // Whether the kind may act on the touched cell; a refused cell shows the refusal mark and the booster waits on.
    virtual bool AcceptsTarget(Slot& /*cell*/) { return true; }
    // What the kind does to the cell; it ends with FinishUse, or cancels.
    virtual Routine ActOn(Ref<Slot> cell);
    // The end of every board booster's use: booked, the held chip let go, and the turn ended.
    void FinishUse();
    static void ReleaseHeldChip();
    static void SetShown(const Ref<GameObject>& part, bool shown);

private:
    Ref<UIManager> cancelSource;
    int cancelListener = 0;
};
