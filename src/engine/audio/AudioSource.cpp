/*
 * Passes a handle's calls on to the sound manager.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/SoundManager.h"

bool AudioSource::IsPlaying() const
{
    return SoundManager::IsPlaying(*this);
}

void AudioSource::Stop() const
{
    SoundManager::Stop(*this);
}
