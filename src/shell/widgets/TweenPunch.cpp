/*
 * Punches a position or a scale with a damped sine swing around `from`. Begin captures the current
 * value as `from`, and each OnUpdate turns the tween's factor into an offset per axis through
 * Amplitudes and Punch, then writes `from` plus that offset. `vecAmplitude` carries the last
 * offsets from one update to the next.
 */
#include "shell/widgets/TweenPunch.h"

#include "engine/scene/Fields.h"

#include <cmath>
#include <numbers>

REGISTER_COMPONENT(TweenPunchPosition);
REGISTER_COMPONENT(TweenPunchScale);

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// The sign of `to` on each axis picks the direction of the swing, and `gap` its size.
Vector3 Amplitudes(Vector3 to, Vector3 gap, Vector3 last, float factor, float period)
{
    // From 0 to 10 the size is 10 and the first swing is positive; from 0 to -10 the size is taken
    // as 10 and the swing negated.
    const auto axis = [&](float target, float size, float previous) {
        if (target > 0.f)
            return Punch(size, factor, period);
        if (target < 0.f)
            return -Punch(std::abs(size), factor, period);
        // Begin clears the stored amplitude, so after it an axis whose target is 0 stays at
        // `from`.
        return previous;
    };
    return {axis(to.x, gap.x, last.x), axis(to.y, gap.y, last.y), axis(to.z, gap.z, last.z)};
}

} // namespace

float Punch(float amplitude, float factor, float period)
{
    // The formula doesn't reach zero by itself at factor 1: with period 0.3 it leaves about 0.0008
    // of the amplitude, so the end is forced to rest.
    if (factor == 0.f || factor == 1.f)
        return 0.f;
    const float space = period / kTwoPi * std::asin(0.f);
    // With amplitude 10 and period 0.3, factor 0.075 is a quarter swing and gives about 5.9;
    // factor 0.225 gives about -2.1.
    return amplitude * std::pow(2.f, -10.f * factor) * std::sin((factor - space) * kTwoPi / period);
}

void TweenPunchPosition::Describe(Fields<TweenPunchPosition>& f)
{
    f.Base<UITweener>();
    f.Field("from", &TweenPunchPosition::from);
    f.Field("to", &TweenPunchPosition::to);
    f.Field("worldSpace", &TweenPunchPosition::worldSpace);
    f.Field("m_fPeriod", &TweenPunchPosition::m_fPeriod);
}

Ref<TweenPunchPosition> TweenPunchPosition::Begin(GameObject& object, float duration, Vector3 pos)
{
    const Ref<TweenPunchPosition> tween = UITweener::Begin<TweenPunchPosition>(object, duration);
    tween->from = tween->value();
    tween->to = pos;
    tween->vecGap = tween->to - tween->from;
    tween->vecAmplitude = {};
    // With no time to run, the tween is sampled once at its end and switched off.
    if (duration <= 0.f) {
        tween->Sample(1.f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

Vector3 TweenPunchPosition::value() const
{
    return worldSpace ? GetTransform().Position() : GetTransform().LocalPosition();
}

void TweenPunchPosition::value(Vector3 v)
{
    if (worldSpace)
        GetTransform().SetPosition(v);
    else
        GetTransform().SetLocalPosition(v);
}

void TweenPunchPosition::OnUpdate(float factor, bool /*isFinished*/)
{
    UpdatePunchPositionTargets(factor);
}

void TweenPunchPosition::UpdatePunchPositionTargets(float factor)
{
    // Recomputed on every update, so changes to `from` or `to` take effect while the tween runs.
    vecGap = to - from;
    m_fSpace = 0.f;
    vecAmplitude = Amplitudes(to, vecGap, vecAmplitude, factor, m_fPeriod);
    // The offset is added to `from`, not to the current position, so swings don't pile up.
    value(from + vecAmplitude);
}

void TweenPunchScale::Describe(Fields<TweenPunchScale>& f)
{
    f.Base<UITweener>();
    f.Field("from", &TweenPunchScale::from);
    f.Field("to", &TweenPunchScale::to);
    f.Field("m_fPeriod", &TweenPunchScale::m_fPeriod);
}

Ref<TweenPunchScale> TweenPunchScale::Begin(GameObject& object, float duration, Vector3 scale)
{
    const Ref<TweenPunchScale> tween = UITweener::Begin<TweenPunchScale>(object, duration);
    tween->from = tween->value();
    tween->to = scale;
    tween->vecGap = tween->to - tween->from;
    tween->vecAmplitude = {};
    if (duration <= 0.f) {
        tween->Sample(1.f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

void TweenPunchScale::OnCreate()
{
    mTrans = GetTransform();
}

Vector3 TweenPunchScale::value() const
{
    return GetTransform().LocalScale();
}

void TweenPunchScale::value(Vector3 v)
{
    GetTransform().SetLocalScale(v);
}

void TweenPunchScale::OnUpdate(float factor, bool /*isFinished*/)
{
    UpdatePunchScaleTargets(factor);
}

void TweenPunchScale::UpdatePunchScaleTargets(float factor)
{
    vecGap = to - from;
    m_fSpace = 0.f;
    // From 1 to 1.2 the gap is 0.2, so at factor 0.075 an axis reaches about 1.12.
    vecAmplitude = Amplitudes(to, vecGap, vecAmplitude, factor, m_fPeriod);
    value(from + vecAmplitude);
}
