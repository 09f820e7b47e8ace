/*
 * Keeps a number within its range and shows it through the anchors of the fill and the handle.
 * Pointer input and SetRange go through SetValue, which passes on to SetValueWithoutNotify and
 * fires if the stored number changed.
 */
#include "engine/ui/widgets/Slider.h"

REGISTER_COMPONENT(Slider);

void Slider::Describe(Fields<Slider>& f)
{
    f.Base<Selectable>();
    f.Field("value", &Slider::value);
    f.Field("minValue", &Slider::minValue);
    f.Field("maxValue", &Slider::maxValue);
    f.Field("wholeNumbers", &Slider::wholeNumbers);
    f.Field("fill", &Slider::fill);
    f.Field("handle", &Slider::handle);
    f.Field("onValueChanged", &Slider::onValueChanged);
    f.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float wanted)
{
    const float before = value;
    SetValueWithoutNotify(wanted);
    // Compared after rounding and clamping, so dragging on past an end fires nothing.
    if (value != before)
        onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float wanted)
{
    // Rounding comes first, so a fractional limit wins: 2.7 with a maximum of 2.5 rounds to 3 and
    // ends as 2.5.
    value = std::max(minValue, std::min(wholeNumbers ? std::round(wanted) : wanted, maxValue));
    const float share = NormalizedValue();
    if (fill)
        fill->SetAnchors({0.f, fill->AnchorMin().y}, {share, fill->AnchorMax().y});
    if (handle)
        handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
}

void Slider::SetRange(float min, float max)
{
    minValue = min;
    maxValue = max;
    // Even an unchanged value needs this, because its share of the new range differs.
    SetValue(value);
}

float Slider::NormalizedValue() const
{
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.f;
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    const Transform& track = handle ? *handle->GetTransform().Parent() : GetTransform();
    const Rect travel = RectTransform::Of(track.GetObject()).GetRect();
    // With a left edge at -100 and a width of 200, a pointer at 50 gives 150 / 200 = 0.75 of the
    // range.
    if (IsInteractable() && travel.width > 0.f)
        SetValue(Lerp(minValue, maxValue, (event.PositionIn(track).x - travel.x) / travel.width));
}
