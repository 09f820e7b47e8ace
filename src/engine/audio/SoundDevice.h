#pragma once

#include "engine/audio/Limiter.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

struct SoundClip;
struct SoundOptions;

// The machine's sound output. It does as the sound manager says and reports nothing back, so a file that will not
// decode or a lack of channels costs a sound and never changes the game. The sound manager owns it.
class SoundDevice final {
public:
    // Gives nothing when the machine has no working output.
    static std::unique_ptr<SoundDevice> Open();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    void PlayEffect(std::uint64_t playId, const SoundClip& clip, const SoundOptions& options);
    void StopEffect(std::uint64_t playId);
    void SetEffectsVolume(float volume);

    void PlayMusic(std::vector<std::filesystem::path> setTracks);
    void StopMusic();
    void SetMusicVolume(float volume);
    // Goes on to a set's next track when one has ended.
    void Step();

    void SetPaused(bool paused);

private:
    struct Samples;
    struct Track;
    static constexpr int kChannels = 48;

    SoundDevice();
    Samples& Decoded(const SoundClip& clip, float pitch);
    void PlayNextTrack();

    // Clips are decoded when first played, and kept by clip and pitch in cents.
    std::map<std::pair<const SoundClip*, int>, std::unique_ptr<Samples>> decoded;
    std::array<std::uint64_t, kChannels> playOnChannel{};
    std::vector<std::filesystem::path> tracks;
    std::size_t nextTrack = 0;
    std::unique_ptr<Track> track;
    Limiter limiter;
};
