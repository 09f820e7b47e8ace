/*
 * Starts one routine that waits, then restarts the tween animation found on the same object.
 */
#include "shell/widgets/TweenLoopAnimation.h"

#include "engine/scene/Fields.h"
#include "engine/tween/TweenAnimation.h"

REGISTER_COMPONENT(TweenLoopAnimation);

void TweenLoopAnimation::Describe(Fields<TweenLoopAnimation>& f)
{
    f.Field("delay", &TweenLoopAnimation::delay);
}

void TweenLoopAnimation::OnStart()
{
    StartRoutine(Loop());
}

Routine TweenLoopAnimation::Loop()
{
    const Ref<TweenAnimation> animation = GetComponent<TweenAnimation>();
    if (!animation)
        co_return;
    for (;;) {
        co_await Seconds(delay);
        // The animation may have gone during the wait, so it is checked again before use.
        if (!animation)
            co_return;
        animation->Restart();
    }
}
