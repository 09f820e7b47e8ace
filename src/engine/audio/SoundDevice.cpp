/*
 * Plays effects on mixer channels, and music one track at a time, through SDL_mixer in stereo
 * floats. An effect is decoded on first use, then started on a free channel that is noted under
 * its play id, so that it can be stopped later. The mixer runs the limiter over each finished mix
 * on its own thread.
 */
#include "engine/audio/SoundDevice.h"

#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;
// Just long enough that a sound cut off does not click.
constexpr int kStopFadeMilliseconds = 40;
constexpr float kCentsPerOctave = 1200.f;

using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;

// Scales to the mixer's whole steps, 0 to 128: a volume of 0.5 gives 64.
int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

std::span<float> AsFloats(Uint8* bytes, std::size_t size)
{
    return {reinterpret_cast<float*>(bytes), size / sizeof(float)};
}

std::vector<float> Resample(std::span<const float> stereo, double speed)
{
    std::vector<float> result;
    const std::size_t frames = stereo.size() / kStereo;
    // Blends neighbouring frames: position 1.5 gives half of frame 1 and half of frame 2. The
    // bound keeps the next frame in range, so five frames at speed 2 give two, from positions 0
    // and 2.
    for (double position = 0.; position + 1. < static_cast<double>(frames); position += speed) {
        const std::size_t left = static_cast<std::size_t>(position) * kStereo;
        const auto share = static_cast<float>(position - std::floor(position));
        for (std::size_t i = left; i < left + kStereo; ++i)
            result.push_back(std::lerp(stereo[i], stereo[i + kStereo], share));
    }
    return result;
}

void WarnUnplayable(const std::filesystem::path& file)
{
    Log::Warning(fmt::format("Cannot play {}: {}", file.string(), Mix_GetError()));
}

} // namespace

// A repitched chunk only points into `repitched`. Members are destroyed in reverse order, so the
// chunk goes before its samples.
struct SoundDevice::Samples {
    std::vector<float> repitched;
    Chunk chunk{nullptr, Mix_FreeChunk};
};

struct SoundDevice::Track {
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
};

std::unique_ptr<SoundDevice> SoundDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    // Mixing in floats lets a sum pass full scale unharmed until the limiter has seen it.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kStereo, kBufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SoundDevice>{new SoundDevice};
}

SoundDevice::SoundDevice() : track{std::make_unique<Track>()}
{
    Mix_AllocateChannels(kChannels);
    const auto limit = [](void* self, Uint8* bytes, int size) {
        static_cast<Limiter*>(self)->Apply(AsFloats(bytes, static_cast<std::size_t>(size)));
    };
    // The mixer keeps this address, so the device must stay in place until its destructor removes
    // the hook.
    Mix_SetPostMix(limit, &limiter);
}

SoundDevice::~SoundDevice()
{
    // The limiter is unhooked first, and music and chunks are freed while the mixer is still open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    StopMusic();
    decoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::PlayEffect(std::uint64_t playId, const SoundClip& clip, const SoundOptions& options)
{
    Mix_Chunk* chunk = Decoded(clip, options.pitch).chunk.get();
    const int channel = Mix_GroupAvailable(-1);
    if (!chunk || channel < 0)
        return;
    playOnChannel.at(channel) = playId;
    // A channel keeps the volume of its last effect, so it is set for each new one.
    Mix_Volume(channel, MixerVolume(options.volume));
    Mix_PlayChannel(channel, chunk, options.loop ? -1 : 0);
}

void SoundDevice::StopEffect(std::uint64_t playId)
{
    // Entries are not cleared when an effect ends. The sound manager gives each play a new id, so
    // an old entry never matches another effect.
    const auto found = std::ranges::find(playOnChannel, playId);
    if (found == playOnChannel.end())
        return;
    const auto channel = static_cast<int>(found - playOnChannel.begin());
    // Zero means that no fade began.
    if (Mix_FadeOutChannel(channel, kStopFadeMilliseconds) == 0)
        Mix_HaltChannel(channel);
}

void SoundDevice::SetEffectsVolume(float volume)
{
    Mix_MasterVolume(MixerVolume(volume));
}

void SoundDevice::PlayMusic(std::vector<std::filesystem::path> setTracks)
{
    StopMusic();
    tracks = std::move(setTracks);
    PlayNextTrack();
}

void SoundDevice::StopMusic()
{
    Mix_HaltMusic();
    track->music.reset();
    nextTrack = 0;
}

void SoundDevice::SetMusicVolume(float volume)
{
    Mix_VolumeMusic(MixerVolume(volume));
}

void SoundDevice::Step()
{
    // No music is held after a stop or a failed load, so neither starts a track here.
    if (track->music && Mix_PlayingMusic() == 0)
        PlayNextTrack();
}

void SoundDevice::SetPaused(bool paused)
{
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

SoundDevice::Samples& SoundDevice::Decoded(const SoundClip& clip, float pitch)
{
    // Pitch 2 is 1200 cents and pitch 1 is 0, which needs no resampling. The logarithm needs a
    // pitch above zero; the sound manager clamps it.
    const auto cents = static_cast<int>(std::lround(kCentsPerOctave * std::log2(pitch)));
    auto& samples = decoded[{&clip, cents}];
    if (samples)
        return *samples;

    // A failed load is kept too, with an empty chunk, so it is warned about once and not tried
    // again at each play.
    samples = std::make_unique<Samples>();
    samples->chunk.reset(Mix_LoadWAV(clip.file.c_str()));
    if (!samples->chunk) {
        WarnUnplayable(clip.file);
    } else if (cents != 0) {
        samples->repitched = Resample(AsFloats(samples->chunk->abuf, samples->chunk->alen), pitch);
        samples->chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples->repitched.data()),
                                               static_cast<Uint32>(samples->repitched.size() * sizeof(float))));
    }
    return *samples;
}

void SoundDevice::PlayNextTrack()
{
    // Three tracks give 0, 1, 2, then 0 again.
    const std::filesystem::path& file = tracks.at(nextTrack++ % tracks.size());
    track->music.reset(Mix_LoadMUS(file.c_str()));
    // The mixer repeats a lone track itself, to the sample; waiting for a frame would leave a gap.
    if (!track->music || Mix_PlayMusic(track->music.get(), tracks.size() == 1 ? -1 : 1) != 0) {
        WarnUnplayable(file);
        track->music.reset();
    }
}
