#pragma once

#include "engine/animation/Animated.h"

// A way from one state of an Animator to another. With no condition it is taken when the state's clip has ended.
struct AnimatorTransition {
    static void Describe(Fields<AnimatorTransition>& f);

    // Empty for any state.
    ClipName from;
    ClipName to;
    std::string trigger;
    // Names of bools that must be set, and clear.
    std::string when;
    std::string unless;
    // Also waits for the clip's end.
    bool atEnd = false;
    float fade = 0.f;
};

// A state machine whose states are its clips. Each frame it takes the first transition that holds. A trigger stays set
// until a transition uses it; one that no transition names is ignored. Disabling the animator, as a pool does, puts it
// back to rest, to its `start` state and to no triggers or bools.
class Animator final : public Animated {
public:
    static void Describe(Fields<Animator>& f);

    // Enters the state at its beginning.
    void Play(std::string_view state);
    bool HasState(std::string_view state) const { return HasClip(state); }
    std::string_view CurrentState() const;
    bool IsInState(std::string_view state) const { return CurrentState() == state; }

    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    void OnDisable() override;
    void OnAnimate() override;

private:
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(const Clip* state, float fadeSeconds);
    void Fire(const std::string& trigger) { SetTrigger(trigger); }

    std::vector<AnimatorTransition> transitions;
    // The triggers and bools that are set.
    std::vector<std::string> raised;
};
