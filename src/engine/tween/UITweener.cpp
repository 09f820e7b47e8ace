/*
 * Turns frame time into a factor from 0 to 1, eases it and hands it to the subclass through
 * Sample. The time lives in `elapsed`, which also counts the delay.
 */
#include "engine/tween/UITweener.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

void UITweener::Describe(Fields<UITweener>& f)
{
    f.Field("duration", &UITweener::duration);
    f.Field("delay", &UITweener::delay);
    f.Field("ease", &UITweener::ease);
    f.Field("style", &UITweener::style);
    f.Field("unscaled", &UITweener::unscaled);
    f.Operation("PlayFromBeginning", &UITweener::PlayFromBeginning);
}

void UITweener::ResetToBeginning()
{
    elapsed = 0.;
    Sample(0.f, false);
}

void UITweener::PlayFromBeginning()
{
    ResetToBeginning();
    SetEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished)
{
    OnUpdate(Eased(ease, factor), isFinished);
}

void UITweener::OnAnimate()
{
    elapsed += unscaled ? Time::UnscaledDelta() : Time::Delta();
    const double time = elapsed - delay;
    if (time < 0.)
        return;
    // A duration of zero or less finishes at once in any style, which also keeps it out of the
    // division below.
    if (duration <= 0.f || (style == PlayStyle::Once && time + Time::kSlack >= duration)) {
        // First, so that the last update may play it again.
        SetEnabled(false);
        return Sample(1.f, true);
    }
    // With PingPong and a duration of 2, time 3 gives 1.5, shown as 0.5 on the way back.
    const auto factor = static_cast<float>(std::fmod(time / duration, style == PlayStyle::PingPong ? 2. : 1.));
    Sample(factor > 1.f ? 2.f - factor : factor, false);
}

// Does not sample, unlike ResetToBeginning, because Begin's caller has yet to set what is tweened.
void UITweener::BeginOnce(float seconds)
{
    duration = seconds;
    style = PlayStyle::Once;
    elapsed = 0.;
    SetEnabled(true);
}
