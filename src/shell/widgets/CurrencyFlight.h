#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

#include <functional>

class Canvas;
class UIManager;

enum class FlyCurrency { Coin, SoftCoin, SeasonEventCoin };

// The coin flights of the top currency bar. A burst shows at the source, coins fly on a curve to the counter of their
// currency, and the counter counts up as they arrive. The routines run on the UI manager, which outlives every window,
// so a flight always finishes even when the window that it started from is gone; it then skips that window's callback.
//
// While any flight to the bar runs, pointers are off and the bar is shown over the windows. Flights may overlap: the
// first one remembers how the bar stood and the last one to end puts it back and gives the pointers back.
class CurrencyFlight final {
public:
    static constexpr float kFirstCoinDelay = 0.817f;
    static constexpr float kCoinInterval = 0.2f;
    static constexpr float kCoinFlightSeconds = 1.f;
    static constexpr float kAfterLastCoin = 1.f;
    static constexpr float kCountUpDelay = 0.6f;
    static constexpr float kArrivalBurstSeconds = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;

    // The UI manager's ShowGetCoinEffect, ShowGetSoftCoinEffect and ShowGetSeasonEventCoinEffect. An amount of 0
    // calls `callBack` at once and shows nothing.
    static void Show(UIManager& ui, FlyCurrency currency, Ref<Transform> parentTransform, Vector2 offset,
                     std::function<void()> callBack, int amount);

    // The UI manager's ShowGetCoinEffectToTarget: coins jump between two viewport points of a canvas, and
    // `callBack` runs once for each coin that lands.
    static void ShowToTarget(UIManager& ui, bool isSoftCoin, int effectCount, Vector3 fromViewPointPosition,
                             Vector3 toViewPointPosition, Ref<Canvas> targetCanvas, float jumpPower,
                             Ref<GameObject> targetTweenObject, bool enableEndSound, std::function<void()> callBack);

    // How many coins fly for a grant.
    static int FlyingCoinCount(FlyCurrency currency, int amount);
    // Flights to the bar under way.
    static int Running() { return running; }

private:
    static Routine Fly(Ref<UIManager> ui, FlyCurrency currency, Ref<Transform> parentTransform, Vector2 offset,
                       std::function<void()> callBack, int amount);
    static Routine FlyOneCoin(Ref<UIManager> ui, FlyCurrency currency, Ref<Transform> parentTransform, Vector2 offset);
    static Routine JumpToTarget(Ref<UIManager> ui, bool isSoftCoin, int effectCount, Vector3 fromViewPointPosition,
                                Vector3 toViewPointPosition, Ref<Canvas> targetCanvas, float jumpPower,
                                Ref<GameObject> targetTweenObject, bool enableEndSound, std::function<void()> callBack);
    static Routine JumpOneCoin(bool isSoftCoin, Vector3 from, Vector3 to, Ref<Canvas> targetCanvas, float jumpPower,
                               Ref<GameObject> targetTweenObject, bool enableEndSound, std::function<void()> callBack);
    static void BeginBarHold(UIManager& ui);
    static void EndBarHold(UIManager& ui);

    static inline int running = 0;
    static inline bool barWasShown = false;
    static inline bool barWasOverPopups = false;
};
