/*
 * Fits interface objects to the screen's shape by reading the screen once and writing to
 * components on or below the same object. The canvas scaler and the anchored position are handled
 * at start, each keeping its original value before any change. Particle effects are rescaled
 * whenever their object is enabled.
 */
#include "shell/widgets/ScreenShapeAdjusters.h"

#include "engine/render/Screen.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(SupportNotchScreenCanvasScaler);
REGISTER_COMPONENT(SupportNotchScreenAnchoredPosition);
REGISTER_COMPONENT(SupportCanvasScreenAnchoredPositionY);
REGISTER_COMPONENT(UIEffectScaler);

void SupportNotchScreenCanvasScaler::Describe(Fields<SupportNotchScreenCanvasScaler>& f)
{
    f.Field("SupportOrientation", &SupportNotchScreenCanvasScaler::SupportOrientation);
    f.Field("matchWidthOrHeight", &SupportNotchScreenCanvasScaler::matchWidthOrHeight);
}

void SupportNotchScreenCanvasScaler::OnStart()
{
    // The original match has to be read before SetValue overwrites it.
    if (const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>())
        orgMathWidthOrHeight = scaler->MatchWidthOrHeight();
    // A 1080 by 2340 screen gives about 2.17 and is adjusted; 1080 by 1920 gives about 1.78 and
    // keeps its match.
    if (static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width()) >= kTallRatio)
        SetValue();
}

void SupportNotchScreenCanvasScaler::SetValue()
{
    if (const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>())
        scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
}

void SupportNotchScreenAnchoredPosition::Describe(Fields<SupportNotchScreenAnchoredPosition>& f)
{
    f.Field("SupportOrientation", &SupportNotchScreenAnchoredPosition::SupportOrientation);
    f.Field("yPosition", &SupportNotchScreenAnchoredPosition::yPosition);
}

void SupportNotchScreenAnchoredPosition::OnStart()
{
    orgAnchoredPosition = RectTransform::Of(GetObject()).AnchoredPosition();
    isNotchScreen = UIManager::IsNotchScreen();
    if (isNotchScreen)
        SetPosition();
}

void SupportNotchScreenAnchoredPosition::SetPosition()
{
    RectTransform& rect = RectTransform::Of(GetObject());
    // Only the height changes; x is read back so that the horizontal placement survives.
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, yPosition});
}

void SupportCanvasScreenAnchoredPositionY::Describe(Fields<SupportCanvasScreenAnchoredPositionY>& f)
{
    f.Field("yPosition", &SupportCanvasScreenAnchoredPositionY::yPosition);
}

float UIEffectScaler::ScaleFor(Vector2 screenSize)
{
    constexpr float kReferenceShort = 640.f;
    constexpr float kReferenceLong = 960.f;
    const float longSide = std::max(screenSize.x, screenSize.y);
    const float shortSide = std::min(screenSize.x, screenSize.y);
    // A 1080 by 2160 screen gives 1080 * 960 / (2160 * 640) = 0.75. Sorting the sides first makes
    // the result the same when the screen is turned.
    return shortSide * kReferenceLong / (longSide * kReferenceShort);
}

void UIEffectScaler::OnEnable()
{
    const float scale = ScaleFor(Screen::Size());
    // The scale is assigned, not multiplied, so enabling the object again doesn't shrink the
    // effects further.
    for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>())
        particles->GetTransform().SetLocalScale({scale, scale, scale});
}
