/*
 * Turns sound ids into clip names and passes each request on to SoundManager. The variants taking
 * an id look it up through ClipOf, and PlayCapDelay reaches PlayCap by way of a routine that waits
 * first. No state is kept here.
 */
#include "shell/sound/SoundSFX.h"

#include "engine/audio/SoundManager.h"
#include "engine/scene/Component.h"

namespace {

// Empty, a name that the sound manager does not know, for an id without a clip.
std::string_view ClipOf(SFXIndex index)
{
    const auto found = SoundSFX::dicString().find(index);
    return found == SoundSFX::dicString().end() ? std::string_view{} : found->second;
}

} // namespace

AudioSource SoundSFX::Play(SFXIndex index, bool loop, float delay, SongCallBack endCallBack)
{
    return Play(ClipOf(index), loop, delay, std::move(endCallBack));
}

AudioSource SoundSFX::Play(std::string_view clipName, bool loop, float delay, SongCallBack endCallBack)
{
    return SoundManager::PlayEffect(clipName, {.loop = loop, .delay = delay, .onEnd = std::move(endCallBack)});
}

AudioSource SoundSFX::PlayPitch(SFXIndex index, bool loop, float delay, float pitch, SongCallBack endCallBack)
{
    return SoundManager::PlayEffect(ClipOf(index),
                                    {.loop = loop, .delay = delay, .pitch = pitch, .onEnd = std::move(endCallBack)});
}

AudioSource SoundSFX::PlayCap(SFXIndex index, std::string_view cappedId)
{
    const std::string_view clip = ClipOf(index);
    // An empty id falls back to the clip's own group, so clips of one group share one limit unless
    // the caller names another.
    return SoundManager::PlayCappedEffect(clip, cappedId.empty() ? SoundManager::GroupOf(clip) : cappedId);
}

void SoundSFX::PlayCapDelay(Component& owner, float delay, SFXIndex index, std::string cappedId)
{
    owner.StartRoutine(ProcessPlayCapDelay(delay, index, std::move(cappedId)));
}

// Takes the id as a string of its own, since the routine outlives the call that started it and a
// view could dangle during the wait.
Routine SoundSFX::ProcessPlayCapDelay(float delay, SFXIndex index, std::string cappedId)
{
    co_await Seconds(delay);
    PlayCap(index, cappedId);
}
