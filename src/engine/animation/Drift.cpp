/*
 * Moves an object by a travelling centre, a turning heading and a swing added to both. OnStart
 * takes centre and heading from the transform; later frames only write to it, so the swing never
 * builds up.
 */
#include "engine/animation/Drift.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(Drift);

void Drift::Describe(Fields<Drift>& f)
{
    f.Field("velocity", &Drift::velocity);
    f.Field("spin", &Drift::spin);
    f.Field("margin", &Drift::margin);
    f.Field("sway", &Drift::sway);
    f.Field("rock", &Drift::rock);
    f.Field("period", &Drift::period);
    f.Field("phase", &Drift::phase);
}

void Drift::OnStart()
{
    centre = GetTransform().LocalPosition();
    heading = GetTransform().LocalRotation();
}

void Drift::OnFrame()
{
    const float seconds = Time::UnscaledDelta();
    const Vector2 span = Screen::VisibleSize() + Vector2{margin, margin} * 2.f;
    // The remainder lies within half a span of zero: with a span of 20, 10.5 becomes -9.5.
    if (velocity.x != 0.f)
        centre.x = std::remainder(centre.x + velocity.x * seconds, span.x);
    if (velocity.y != 0.f)
        centre.y = std::remainder(centre.y + velocity.y * seconds, span.y);
    heading = std::remainder(heading + spin * seconds, 360.f);
    if (period > 0.f)
        phase = std::fmod(phase + seconds / period, 1.f);

    const float angle = 2.f * kPi * phase;
    // Sine and cosine are a quarter swing apart, so it rocks furthest as it crosses the centre.
    GetTransform().SetLocalPosition(centre + sway * std::sin(angle));
    GetTransform().SetLocalRotation(heading + rock * std::cos(angle));
}
