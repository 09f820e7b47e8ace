#pragma once

#include "engine/scene/GameObject.h"

// Expand keeps the whole reference layout in view on any screen.
enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

constexpr std::string_view EnumNames(ScreenMatchMode)
{
    return "Expand MatchWidthOrHeight";
}

// Decides how many pixels a unit of the canvas on its object takes. A canvas without one behaves as under Expand.
class CanvasScaler final : public Component {
public:
    static void Describe(Fields<CanvasScaler>& f);

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetScreenMatchMode(ScreenMatchMode value) { screenMatchMode = value; }
    // At 0 the canvas is as wide as the reference, at 1 as high.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { matchWidthOrHeight = Clamp01(value); }

    float ScaleFactor() const;

private:
    Vector2 referenceResolution{1280.f, 720.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.f;
};
