#include "engine/ui/CanvasScaler.h"

#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Describe(Fields<CanvasScaler>& f)
{
    f.Field("referenceResolution", &CanvasScaler::referenceResolution);
    f.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    f.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor() const
{
    const float byWidth = Screen::Size().x / referenceResolution.x;
    const float byHeight = Screen::Size().y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(byWidth, byHeight);
    // A geometric mean: twice as wide and half as high cancel out at an even match.
    return std::pow(byWidth, 1.f - matchWidthOrHeight) * std::pow(byHeight, matchWidthOrHeight);
}
