/*
 * Keeps the fields that describe the words and hands them to a TextLayout, which measures and
 * draws. The setters only store values. Restyle passes them all on before each measurement or
 * drawing, so a change needs no further call to take effect.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(Text);

void Text::Describe(Fields<Text>& f)
{
    f.Base<Graphic>();
    f.Field("text", &Text::text);
    f.Field("font", &Text::font);
    f.Field("fontSize", &Text::fontSize);
    f.Field("minFontSize", &Text::minFontSize);
    f.Field("shrinkToFit", &Text::shrinkToFit);
    f.Field("wrap", &Text::wrap);
    f.Field("richText", &Text::richText);
    f.Field("alignment", &Text::alignment);
    f.Field("lineSpacing", &Text::lineSpacing);
    f.Field("gradientBottom", &Text::gradientBottom);
    f.Field("outlineWidth", &Text::outlineWidth);
    f.Field("outlineColor", &Text::outlineColor);
    f.Field("shadowOffset", &Text::shadowOffset);
    f.Field("shadowColor", &Text::shadowColor);
    f.Operation("SetText", &Text::SetText);
}

TextLayout& Text::Layout()
{
    Restyle();
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    // The box is read on each call, so the layout follows a rectangle that has been resized.
    // Without a RectTransform it is empty.
    layout.SetBox(rect ? rect->GetRect() : Rect{});
    return layout;
}

Vector2 Text::PreferredSize(float width)
{
    Restyle();
    // Rounded up, so that a box of this size never makes the text wrap or shrink.
    const float unbroken = std::ceil(layout.PreferredWidth());
    // The width returned is that of the unbroken text even if a narrower one is passed in, which
    // affects only the height.
    return {unbroken, std::ceil(layout.PreferredHeight(width > 0.f ? width : unbroken))};
}

void Text::Draw(DrawList& list, Color tint)
{
    // Restyle makes the plain colour opaque, so its alpha has to come in here: 0.5 under a tint of
    // 0.5 draws at 0.25.
    tint.a *= color.a;
    if (!text.empty() && tint.a > 0.f)
        Layout().Draw(list, tint);
}

void Text::Restyle()
{
    // If there are effect colours, they replace both the text's own colour and its gradient.
    const std::optional<Fade> fade = EffectColors();
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.minFontSize = minFontSize;
    style.shrinkToFit = shrinkToFit;
    style.wrap = wrap;
    style.richText = richText;
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    // The alpha goes into the tint instead, so that a fade reuses one picture.
    style.color = fade ? fade->top : color.WithAlpha(1.f);
    style.gradientBottom = fade ? fade->bottom : gradientBottom;
    style.outlineWidth = outlineWidth;
    style.outlineColor = outlineColor;
    style.shadowOffset = shadowOffset;
    style.shadowColor = shadowColor;
    layout.SetStyle(style);
    layout.SetText(text);
}
