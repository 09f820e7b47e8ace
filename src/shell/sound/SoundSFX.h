#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Callback.h"
#include "shell/sound/SFXIndex.h"

#include <map>
#include <string>
#include <string_view>

class Component;
class Routine;

using SongCallBack = Callback<>;

// Plays the game's sound effects and short music cues by id. An id without a clip is no error: it plays nothing and
// gives a source that tests false, so code may name sounds that are yet to be made.
class SoundSFX final {
public:
    static AudioSource Play(SFXIndex index, bool loop = false, float delay = 0.f, SongCallBack endCallBack = {});
    static AudioSource Play(std::string_view clipName, bool loop = false, float delay = 0.f,
                            SongCallBack endCallBack = {});
    static AudioSource PlayPitch(SFXIndex index, bool loop, float delay, float pitch, SongCallBack endCallBack = {});
    // For sounds that come in crowds: only so many play at once under `cappedId`, by default the clip's group.
    static AudioSource PlayCap(SFXIndex index, std::string_view cappedId = {});
    // Waits in game time, in a routine of the owner: nothing plays if the owner dies or is deactivated first.
    static void PlayCapDelay(Component& owner, float delay, SFXIndex index, std::string cappedId = {});

    // Nothing is left to check at run time: the tests hold the table against the packed clips.
    static void CheckMissingAudioFile() {}

    // The clip of each id that has one.
    static const std::map<SFXIndex, std::string_view>& dicString();

private:
    static Routine ProcessPlayCapDelay(float delay, SFXIndex index, std::string cappedId);
};
