#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasEffect.h"

// Fades, locks or lets pointers through a whole branch of a canvas. Groups inside groups multiply.
class CanvasGroup final : public Component, public CanvasEffect {
public:
    static void Describe(Fields<CanvasGroup>& f);

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }
    // When false, the widgets below are disabled.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // When false, pointers pass through the branch.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    void Apply(CanvasPen& pen) const override { pen.tint.a *= alpha; }

private:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
