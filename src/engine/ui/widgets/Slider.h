#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

// A number picked by dragging from left to right. It fires only when its value changes, by the pointer or from code.
// The fill and the handle each travel the width of their parent.
class Slider final : public Selectable {
public:
    static void Describe(Fields<Slider>& f);

    Slider() { transition = Transition::Tint; }

    float Value() const { return value; }
    void SetValue(float wanted);
    void SetValueWithoutNotify(float wanted);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);
    float NormalizedValue() const;

    bool Handles(Gesture gesture) const override { return gesture == Gesture::Drag || Selectable::Handles(gesture); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnCreate() override { SetValueWithoutNotify(value); }

    Event<float> onValueChanged;

private:
    float value = 0.f;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;
};
