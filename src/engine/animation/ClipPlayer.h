#pragma once

#include "engine/animation/Animated.h"

// Plays clips by name. Its `start` clip is the default one, which it plays each time it is enabled unless
// `playOnEnable` is off. Disabling it puts its objects back to rest.
class ClipPlayer final : public Animated {
public:
    static void Describe(Fields<ClipPlayer>& f);

    // The default clip.
    void Play();
    // From its beginning.
    void Play(std::string_view name);
    // Blends over from the present pose. A clip that is already playing just goes on.
    void CrossFade(std::string_view name, float seconds = 0.3f);
    // Leaves the pose as it is.
    void Stop() { Freeze(); }
    // Stops, and shows the clip at that time.
    void Sample(std::string_view name, float seconds);

    bool IsPlaying() const { return IsMoving(); }
    bool IsPlaying(std::string_view name) const { return IsMoving() && CurrentName() == name; }

    bool playOnEnable = true;

    void OnEnable() override;
    void OnDisable() override { Relax(); }
    void OnAnimate() override { Advance(); }

private:
    void PlayNamed(const std::string& name) { Play(name); }
};
