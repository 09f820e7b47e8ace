#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <vector>

class Chip;
class Slot;
class Collider2D;

// Turns presses on the board into the actions of a turn: a tap on a chip, a drag of 30 pixels or more that swaps the
// chip with its neighbour on that side, a second tap on a neighbour within a second that swaps toward it, and a second
// tap on the same small candy that sets it off. It refuses all of this while the level is busy, decided or covered by
// a window. One lives in the game scene, reached through main.
class ControlAssistant final : public Component {
public:
    // Input comes first in the frame, before cells and chips.
    static constexpr int kPriority = -30;

    using InputEvent = void (ControlAssistant::*)();

    static inline Ref<ControlAssistant> main;
    static inline bool EnableDiagonicSwap = false;
    static constexpr float kDragPixels = 30.f;

    static void Describe(Fields<ControlAssistant>& fields);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void ReleasePressedChip();
    Ref<Slot> GetSlotFromTouch();
    void CheckSwap(Vector2 move);
    void CheckExploded();
    void CheckCantSwapOfMobile();
    void CheckCantSwapOfDesktop();
    void OnTimerAfterFirstTap();
    void MobileUpdate2();
    void DecktopUpdate2();
    // The fruits-box drag chain: offers the piece under the finger, draws a link, and plays the chain on release.
    void CheckPutFruitsBox(Transform& hitTransform);
    void AddDrawPutFruitsBoxLine(Vector3 from, Vector3 to);
    void CrushFruitsBox();

    Ref<class Camera> controlCamera;
    bool firstTap = false;
    InputEvent inputEvent = nullptr;
    bool isMobilePlatform = false;
    Ref<Chip> pressedChip;
    Ref<Slot> pressSlot;
    Vector2 pressPoint;
    float waitingLimitTime = 1.f;
    float waitingTimeAfterFirstTap = 0.f;
    std::vector<Ref<GameObject>> listPutToFruitsBoxDrag;
    std::vector<Ref<GameObject>> listPutToFruitsBoxLineObject;
    bool pressedFruitsBoxDrag = false;
    int WaitingKeyDepth = 0;
    float WaitingKeyTime = 0.f;

private:
    struct Pick {
        Ref<Chip> chip;
        Ref<Slot> slot;
        explicit operator bool() const { return chip || slot; }
    };

    Pick PickAt(Vector2 screenPoint) const;
    bool ActionGateOpen() const;
    void Forget();
    // One handler for both kinds of pointer.
    void PointerUpdate(bool began, bool held, Vector2 point, bool mobile);
    bool SecondTap(const Pick& picked, Vector2 point);
    void CheckCantSwapAt(Vector2 point);

    Vector2 lastPoint;
};
