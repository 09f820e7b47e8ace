#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Callback.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct SoundOptions {
    bool loop = false;
    float delay = 0.f;
    float volume = 1.f;
    float pitch = 1.f;
    // Runs in the frame in which the effect has played to its end.
    Callback<> onEnd;
};

// Plays the packed sound effects and music sets by name. What is playing, and until when, follows from the unscaled
// frame time and the clips' lengths alone; the sound device only follows along. So the game behaves the same with a
// device and without one, and a test sees what a player would hear.
class SoundManager final {
public:
    enum class Output { Device, Silent };
    enum class Kind { Effect, Music };
    using Observer = std::function<void(Kind kind, std::string_view name)>;

    // Reads the list of sounds in the packed folder. When no device opens, the game runs silently.
    static void Start(const std::filesystem::path& contentRoot, Output output);
    // Called once a frame, with the unscaled frame time.
    static void Step(float seconds);
    // Closes the device and returns to the state before Start.
    static void Shutdown();
    static bool HasDevice();
    // Holds all sound where it is, while the window is minimised.
    static void SetPaused(bool paused);

    // Plays nothing when the clip is unknown or effects are muted.
    static AudioSource PlayEffect(std::string_view clip, SoundOptions options = {});
    // Plays nothing, too, while as many effects sound under `capId` as its cap allows. A group's name is a cap id.
    static AudioSource PlayCappedEffect(std::string_view clip, std::string_view capId, SoundOptions options = {});
    static void StopEffects();
    static bool HasClip(std::string_view clip);
    // Empty for an unknown clip.
    static std::string_view GroupOf(std::string_view clip);
    static int CapOf(std::string_view capId);

    static bool EffectsMuted();
    // Muting refuses new effects and silences those under way; StopEffects ends them.
    static void SetEffectsMuted(bool muted);
    static float EffectsVolume();
    static void SetEffectsVolume(float volume);

    // Plays the set's tracks in turn, for ever. The set that is already playing goes on undisturbed.
    static void PlayMusic(std::string_view set);
    static void StopMusic();
    // Empty when no music plays.
    static std::string_view CurrentMusic();
    static bool HasMusic(std::string_view set);
    static float MusicVolume();
    static void SetMusicVolume(float volume);

    // Told of every effect and music set at the moment it begins to sound. There is one observer at a time,
    // and it only listens: it must not play or stop anything.
    static void SetObserver(Observer observer);

private:
    friend class AudioSource;
    static bool IsPlaying(AudioSource source);
    static void Stop(AudioSource source);
};
