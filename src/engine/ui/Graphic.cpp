/*
 * Gives graphics their rectangle and the colours that mesh effects make of them. Both rectangle
 * methods fall back on PreferredSize, but only GetRectTransform adds the missing component.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Fields.h"
#include "engine/ui/MeshEffect.h"

void Graphic::Describe(Fields<Graphic>& f)
{
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform& Graphic::GetRectTransform()
{
    // Tested first because Of adds a component silently, and only a new one may take the preferred
    // size.
    if (!GetComponent<RectTransform>())
        RectTransform::Of(GetObject()).SetSize(PreferredSize(0.f));
    return RectTransform::Of(GetObject());
}

Rect Graphic::LocalRect()
{
    if (const Ref<RectTransform> rect = GetComponent<RectTransform>())
        return rect->GetRect();
    const Vector2 size = PreferredSize(0.f);
    return {-size.x / 2.f, -size.y / 2.f, size.x, size.y};
}

std::optional<Graphic::Fade> Graphic::EffectColors() const
{
    std::array<Vertex, 6> quad;
    // Effects see the colour at full alpha, so callers must apply the graphic's own alpha
    // themselves.
    quad.fill({.color = color.WithAlpha(1.f)});
    std::optional<Fade> fade;
    for (const auto& component : GetObject().Components()) {
        if (auto* const effect = dynamic_cast<MeshEffect*>(component.get()); effect && effect->IsEnabled()) {
            // Enabled effects run in component order, each on the colours the one before it left.
            effect->ModifyMesh(quad);
            fade = Fade{quad[0].color, quad[2].color};
        }
    }
    return fade;
}
