/*
 * Runs a state machine on top of Animated, with clips as states and transitions tested by name.
 * Each frame OnAnimate enters the start state if there is none, takes at most one transition, and
 * then advances the clip. Triggers and bools share one list of raised names; what sets a trigger
 * apart is that the transition using it clears it.
 */
#include "engine/animation/Animator.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(Animator);

void AnimatorTransition::Describe(Fields<AnimatorTransition>& f)
{
    f.Field("from", &AnimatorTransition::from);
    f.Field("to", &AnimatorTransition::to);
    f.Field("trigger", &AnimatorTransition::trigger);
    f.Field("when", &AnimatorTransition::when);
    f.Field("unless", &AnimatorTransition::unless);
    f.Field("atEnd", &AnimatorTransition::atEnd);
    f.Field("fade", &AnimatorTransition::fade);
}

void Animator::Describe(Fields<Animator>& f)
{
    f.Base<Animated>();
    f.Field("transitions", &Animator::transitions);
    f.Operation("SetTrigger", &Animator::Fire);
}

void Animator::Play(std::string_view state)
{
    // Bypasses the transitions and does not blend. An unknown name leaves the current state
    // running.
    Enter(FindClip(state), 0.f);
}

std::string_view Animator::CurrentState() const
{
    // Before the first frame after enabling no clip is current yet, so the start state is reported
    // as the one about to be entered.
    return !Current() && StartClip() ? StartClip()->name : CurrentName();
}

void Animator::SetBool(std::string_view name, bool value)
{
    // A name is held at most once, however often it is set.
    if (!value)
        std::erase(raised, name);
    else if (!GetBool(name))
        raised.emplace_back(name);
}

bool Animator::GetBool(std::string_view name) const
{
    return std::ranges::find(raised, name) != raised.end();
}

void Animator::OnDisable()
{
    raised.clear();
    Relax();
}

void Animator::OnAnimate()
{
    if (!Current())
        Enter(StartClip(), 0.f);
    // Most animators of a board rest in a state that only a trigger leaves.
    for (const AnimatorTransition& transition : transitions) {
        if ((transition.trigger.empty() || !raised.empty()) && Holds(transition)) {
            // Only the trigger used is cleared; others stay raised and may be taken in a later
            // frame.
            ResetTrigger(transition.trigger);
            Enter(FindClip(transition.to.text), transition.fade);
            // The order of the list is the priority: when two transitions hold, the earlier one
            // wins.
            break;
        }
    }
    Advance();
}

bool Animator::Holds(const AnimatorTransition& transition) const
{
    const bool fromAny = transition.from.text.empty();
    if (!fromAny && transition.from.text != CurrentName())
        return false;
    // A bool stays set, and would start its state afresh in every frame.
    if (fromAny && transition.trigger.empty() && transition.to.text == CurrentName())
        return false;
    // With neither trigger nor bools, a transition out of a one-second clip waits that second;
    // with `when` set it can leave at once, unless `atEnd` is on. A looping state counts as ended
    // from its first full pass onwards.
    const bool unconditional = transition.trigger.empty() && transition.when.empty() && transition.unless.empty();
    return (HasReachedEnd() || !(transition.atEnd || unconditional)) &&
           (transition.trigger.empty() || GetBool(transition.trigger)) &&
           (transition.when.empty() || GetBool(transition.when)) &&
           (transition.unless.empty() || !GetBool(transition.unless));
}

void Animator::Enter(const Clip* state, float fadeSeconds)
{
    if (state)
        Switch(state, state->loops, fadeSeconds);
}
