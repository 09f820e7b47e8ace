/*
 * Passes the component's text, style and box to its layout at each draw, so a changed field shows
 * at the next one.
 */
#include "engine/render/TextRenderer.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(TextRenderer);

void TextRenderer::Describe(Fields<TextRenderer>& f)
{
    f.Base<Renderer>();
    f.Field("text", &TextRenderer::text);
    f.Field("fontSize", &TextRenderer::fontSize);
    f.Field("color", &TextRenderer::color);
    f.Field("outlineWidth", &TextRenderer::outlineWidth);
    f.Field("outlineColor", &TextRenderer::outlineColor);
    f.Field("shadowColor", &TextRenderer::shadowColor);
    f.Field("alignment", &TextRenderer::alignment);
    f.Field("size", &TextRenderer::size);
}

void TextRenderer::Draw(DrawList& list)
{
    layout.SetText(text);
    // Alpha stays out of the style and goes in as the tint, so a fade does not change the style
    // and cause a new picture.
    layout.SetStyle({.fontSize = fontSize,
                     .alignment = alignment,
                     .color = color.WithAlpha(1.f),
                     .outlineWidth = outlineWidth,
                     .outlineColor = outlineColor,
                     .shadowColor = shadowColor});
    // A size of 10 by 4 gives a box whose corner is at (-5, -2).
    layout.SetBox({-size.x / 2.f, -size.y / 2.f, size.x, size.y});
    layout.Draw(list, Color::White().WithAlpha(color.a));
}
