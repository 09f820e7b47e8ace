/*
 * Notes the object's position while drawing and hands the noted way to the strip drawing of its
 * base. `points` and `times` run in parallel, newest first: both grow at the front, expire at the
 * back and must be changed together.
 */
#include "engine/render/effects/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(TrailRenderer);

namespace {

constexpr float kMinStep = 1.f;

} // namespace

void TrailRenderer::Describe(Fields<TrailRenderer>& f)
{
    f.Base<Strip>();
    f.Field("time", &TrailRenderer::time);
}

void TrailRenderer::SetTime(float seconds)
{
    time = seconds;
    if (time <= 0.f)
        Clear();
}

void TrailRenderer::Clear()
{
    points.clear();
    times.clear();
}

void TrailRenderer::OnDisable()
{
    Strip::OnDisable();
    Clear();
}

void TrailRenderer::DrawTinted(DrawList& list, Color tint)
{
    if (time <= 0.f)
        return;
    while (!times.empty() && Time::Now() - times.back() > time) {
        points.pop_back();
        times.pop_back();
    }
    const Vector2 head = GetTransform().LocalToWorld().origin;
    // Closer than one step to the newest point nothing is noted, so the trail of a resting object
    // shortens as its points age.
    if (points.empty() || (head - points.front()).Length() >= kMinStep) {
        points.insert(points.begin(), head);
        times.insert(times.begin(), Time::Now());
    }
    DrawAlong(list, points, tint);
}
