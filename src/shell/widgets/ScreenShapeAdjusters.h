#pragma once

#include "engine/scene/Component.h"

// Adjusters for tall screens. The game's screens are never notched, so only the canvas scaler acts: on a screen at
// least twice as high as it is wide it matches the canvas by `matchWidthOrHeight`.
class SupportNotchScreenCanvasScaler final : public Component {
public:
    static void Describe(Fields<SupportNotchScreenCanvasScaler>& f);
    static constexpr float kTallRatio = 2.f;

    void OnStart() override;
    void SetValue();

    int SupportOrientation = 0;
    float matchWidthOrHeight = 0.f;
    float orgMathWidthOrHeight = 0.f;
    bool isNotchScreen = false;
    bool isPortraitView = false;
};

// Keeps its anchored position; SetPosition moves it to `yPosition`.
class SupportNotchScreenAnchoredPosition final : public Component {
public:
    static void Describe(Fields<SupportNotchScreenAnchoredPosition>& f);

    void OnStart() override;
    void SetPosition();

    int SupportOrientation = 0;
    float yPosition = 0.f;
    Vector2 orgAnchoredPosition;
    bool isNotchScreen = false;
    bool isPortraitView = false;
};

// A marker with its height for notched screens.
class SupportCanvasScreenAnchoredPositionY final : public Component {
public:
    static void Describe(Fields<SupportCanvasScreenAnchoredPositionY>& f);

    float yPosition = 0.f;
};

// Scales the particle effects below it for the screen's shape: 1 on a 2:3 screen, smaller on longer ones.
class UIEffectScaler final : public Component {
public:
    static float ScaleFor(Vector2 screenSize);

    void OnEnable() override;
};
