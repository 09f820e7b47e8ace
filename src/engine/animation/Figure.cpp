/*
 * Plays clips through Animated and lays a tint over the colours of the parts. The tint comes off
 * before a pose is written and goes back on after it; otherwise a colour that no clip sets would
 * be multiplied again in each frame. Begin and OnAnimate both keep that order.
 */
#include "engine/animation/Figure.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(Figure);

void Figure::Describe(Fields<Figure>& f)
{
    f.Base<Animated>();
    f.Field("mix", &Figure::mix);
}

void Figure::OnCreate()
{
    Animated::OnCreate();
    // A clip that is already current here is not replaced by the start clip.
    if (const Clip* const clip = StartClip(); clip && !Current())
        Begin({clip, clip->loops});
}

void Figure::SetAnimation(std::string_view name, bool loop)
{
    if (const Clip* const clip = FindClip(name)) {
        queue.clear();
        Begin({clip, loop});
    }
}

void Figure::QueueAnimation(std::string_view name, bool loop)
{
    if (const Clip* const clip = FindClip(name))
        queue.push_back({clip, loop});
}

void Figure::SetTint(Color value)
{
    // Restores the colours first, because the saved ones are lost when the parts are cleared.
    RemoveTint();
    parts.clear();
    tint = value;
    if (tint == Color::White())
        return;
    const auto addPart = [this](Transform& part) {
        if (const BoundProperty color = FindProperty(part, PropertyKind::Color))
            parts.push_back({color.component, color.property});
        return true;
    };
    GetObject().VisitInChildren<Transform>(addPart, true);
    ApplyTint();
}

void Figure::OnAnimate()
{
    if (!queue.empty() && HasReachedEnd()) {
        // Begin takes a copy, so the entry can be erased afterwards.
        Begin(queue.front());
        queue.erase(queue.begin());
    }
    RemoveTint();
    Advance();
    ApplyTint();
    hasPosed = Current() != nullptr;
}

void Figure::Begin(Queued animation)
{
    RemoveTint();
    // The first animation has nothing to blend from.
    Switch(animation.clip, animation.loop, hasPosed ? mix : 0.f);
    ApplyTint();
}

void Figure::ApplyTint()
{
    for (TintedPart& part : parts) {
        if (!part.component)
            continue;
        // Read anew each time, since a clip may have changed the colour in between.
        part.untinted = part.color->get(*part.component);
        const auto [r, g, b, a] = part.untinted;
        part.color->set(*part.component, Channels::Of(Color{r, g, b, a} * tint));
    }
}

void Figure::RemoveTint()
{
    for (const TintedPart& part : parts)
        if (part.component)
            part.color->set(*part.component, part.untinted);
}
