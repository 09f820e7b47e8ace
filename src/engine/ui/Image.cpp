/*
 * Draws a sprite, or a plain rectangle without one, in the way its type asks for. Draw picks the
 * path: sliced and tiled images go to the draw list whole, while filled and effect-coloured ones
 * are cut into quads or triangles whose corners are given as 0..1 fractions of the rectangle.
 * Those fractions also choose the texture coordinates, so position and picture stay in step.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(Image);

void Image::Describe(Fields<Image>& f)
{
    f.Base<Graphic>();
    f.Field("sprite", &Image::sprite);
    f.Field("type", &Image::imageType);
    f.Field("preserveAspect", &Image::preserveAspect);
    f.Field("borderScale", &Image::borderScale);
    f.Field("fillMethod", &Image::fillMethod);
    f.Field("fillReversed", &Image::fillReversed);
    f.Field("fillAmount", &Image::fillAmount);
    f.Operation("SetFillAmount", &Image::SetFillAmount);
}

bool Image::IsSliced() const
{
    if (imageType == ImageType::Auto)
        return Shown().Border() != SpriteBorder{};
    // Sliced with nothing to show counts as not sliced, so Draw falls through to its later
    // branches and can end at the plain rectangle.
    return imageType == ImageType::Sliced && Shown();
}

void Image::SetNativeSize()
{
    // Takes the size of the image's own sprite, even while an override is shown.
    if (sprite)
        GetRectTransform().SetSize(sprite.Size());
}

void Image::Draw(DrawList& list, Color tint)
{
    const Color shade = color * tint;
    if (IsSliced())
        list.AddSliced(Shown(), LocalRect(), shade, borderScale);
    else if (imageType == ImageType::Tiled)
        list.AddTiled(Shown(), LocalRect(), shade);
    else if (imageType == ImageType::Filled)
        DrawFilled(list, FittedRect(), shade);
    else if (const std::optional<Fade> fade = EffectColors()) {
        // The fade colours were made at full alpha, so the image's own alpha comes back through
        // the tint: 0.5 under a tint of 0.5 gives 0.25.
        tint.a = shade.a;
        DrawPart(list, FittedRect(), {0.f, 0.f, 1.f, 1.f}, fade->top * tint, fade->bottom * tint);
    } else if (Shown())
        list.AddSprite(Shown(), FittedRect(), shade);
    else
        list.AddRect(LocalRect(), shade);
}

Rect Image::FittedRect()
{
    const Rect rect = LocalRect();
    if (!preserveAspect || !Shown())
        return rect;
    const Vector2 native = Shown().Size();
    // The smaller ratio keeps the whole sprite inside: 200 by 100 in a rectangle of 100 by 100
    // scales by 0.5 to 100 by 50, and is then centred.
    const Vector2 size = native * std::min(rect.width / native.x, rect.height / native.y);
    const Vector2 corner = rect.Center() - size / 2.f;
    return {corner.x, corner.y, size.x, size.y};
}

Vertex Image::Corner(Rect rect, Vector2 point, Color shade) const
{
    return {rect.Min() + rect.Size() * point, Shown().UV(point), shade};
}

void Image::DrawPart(DrawList& list, Rect rect, Rect part, Color top, Color bottom) const
{
    const Vector2 low = part.Min();
    const Vector2 high = part.Max();
    // Corners go upper left, upper right, lower right, lower left, so the first two take the top
    // colour.
    list.AddQuad(Shown().Page(), {Corner(rect, {low.x, high.y}, top), Corner(rect, high, top),
                                  Corner(rect, {high.x, low.y}, bottom), Corner(rect, low, bottom)});
}

void Image::DrawFilled(DrawList& list, Rect rect, Color shade) const
{
    // A reversed fill of 0.25 starts at 0.75 and so still ends at the far edge, 1.
    const float start = fillReversed ? 1.f - fillAmount : 0.f;
    if (fillMethod == FillMethod::Horizontal)
        DrawPart(list, rect, {start, 0.f, fillAmount, 1.f}, shade, shade);
    else if (fillMethod == FillMethod::Vertical)
        DrawPart(list, rect, {0.f, start, 1.f, fillAmount}, shade, shade);
    else
        DrawSweep(list, rect, shade);
}

void Image::DrawSweep(DrawList& list, Rect rect, Color shade) const
{
    // No eighth of a turn passes a corner, so each is one triangle.
    constexpr float kEighth = 1.f / 8.f;
    constexpr Vector2 kMiddle{0.5f, 0.5f};
    // Finds where a ray from the middle meets the edge, with turns counted from the top. Dividing
    // by the larger component stretches the ray to the border: an eighth of a turn gives offsets
    // of 0.5 and 0.5, the upper right corner.
    const auto onEdge = [&](float turns) {
        const float angle = turns * 2.f * kPi * (fillReversed ? -1.f : 1.f);
        const Vector2 ray{std::sin(angle), std::cos(angle)};
        return Corner(rect, kMiddle + ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y))), shade);
    };
    // The last triangle is cut short at the fill: 0.3 gives 0 to 0.125, 0.125 to 0.25 and 0.25 to
    // 0.3. A fill of 0 draws nothing.
    for (int i = 0; i * kEighth < fillAmount; ++i)
        list.AddTriangle(Shown().Page(), {Corner(rect, kMiddle, shade), onEdge(i * kEighth),
                                          onEdge(std::min((i + 1) * kEighth, fillAmount))});
}
