/*
 * Starts clips on request, looping them as their content says, and leaves the timing and posing to
 * Animated.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::Describe(Fields<ClipPlayer>& f)
{
    f.Base<Animated>();
    f.Field("playOnEnable", &ClipPlayer::playOnEnable);
    f.Operation("Play", &ClipPlayer::PlayNamed);
    f.Operation("Stop", &ClipPlayer::Stop);
}

void ClipPlayer::OnEnable()
{
    // A clip that was started before enabling is not replaced by the default one.
    if (playOnEnable && !IsPlaying())
        Play();
}

void ClipPlayer::Play()
{
    if (const Clip* const clip = StartClip())
        Switch(clip, clip->loops, 0.f);
}

void ClipPlayer::Play(std::string_view name)
{
    if (const Clip* const clip = FindClip(name))
        Switch(clip, clip->loops, 0.f);
}

void ClipPlayer::CrossFade(std::string_view name, float seconds)
{
    if (const Clip* const clip = FindClip(name); clip && !IsPlaying(name))
        Switch(clip, clip->loops, seconds);
}

void ClipPlayer::Sample(std::string_view name, float seconds)
{
    if (const Clip* const clip = FindClip(name)) {
        // Switching first marks what the previous clip moved, so Pose takes that back to rest
        // along with showing this clip.
        Switch(clip, false, 0.f);
        Pose(seconds);
        Freeze();
    }
}
