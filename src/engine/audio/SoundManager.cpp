/*
 * Keeps the list of plays and counts their time down in Step, in the same way with or without a
 * device; the device is told when to start and stop sounds. A play is added by AddPlay, waits out
 * its delay, sounds, and leaves the list when its time is up or Stop erases it. A handle is just
 * the play's id, looked up in that list.
 */
#include "engine/audio/SoundManager.h"

#include "engine/audio/SoundCatalogue.h"
#include "engine/audio/SoundDevice.h"

#include <algorithm>

namespace {

constexpr int kDefaultCap = 3;
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.f;

struct Play {
    bool HasEnded() const { return sounding && !options.loop && secondsLeft <= 0.f; }

    std::uint64_t id = 0;
    // Points into the catalogue's map, whose entries stay put while the catalogue is unchanged.
    const SoundClip* clip = nullptr;
    std::string capId;
    SoundOptions options;
    bool sounding = false;
    // Of the delay at first, and of the clip once it sounds.
    float secondsLeft = 0.f;
};

struct State {
    SoundCatalogue catalogue;
    std::unique_ptr<SoundDevice> device;
    std::vector<Play> plays;
    std::string music;
    SoundManager::Observer observer;
    float effectsVolume = 1.f;
    float musicVolume = 1.f;
    bool effectsMuted = false;
    bool paused = false;
};

State state;
// Outlives a shut-down, so that an old handle never meets a new play.
std::uint64_t lastPlayId = 0;

void ApplyVolumes()
{
    if (!state.device)
        return;
    // Muting leaves the chosen volume stored, so unmuting restores it.
    state.device->SetEffectsVolume(state.effectsMuted ? 0.f : state.effectsVolume);
    state.device->SetMusicVolume(state.musicVolume);
}

void BeginSounding(Play& play)
{
    play.sounding = true;
    // A 2 s clip at pitch 0.5 lasts 4 s. This replaces what was left of the delay.
    play.secondsLeft = play.clip->seconds / play.options.pitch;
    if (state.device)
        state.device->PlayEffect(play.id, *play.clip, play.options);
    if (state.observer && !state.effectsMuted)
        state.observer(SoundManager::Kind::Effect, play.clip->name);
}

// Gives the new play's id, or 0.
std::uint64_t AddPlay(std::string_view clip, std::string_view capId, SoundOptions options)
{
    const auto found = state.catalogue.clips.find(clip);
    // No play has the id 0, as ids start from 1, so the handle tests false.
    if (found == state.catalogue.clips.end() || state.effectsMuted)
        return 0;
    // Keeps the division in BeginSounding and the device's logarithm away from zero.
    options.pitch = std::clamp(options.pitch, kLowestPitch, kHighestPitch);
    const float delay = options.delay;
    state.plays.push_back({++lastPlayId, &found->second, std::string{capId}, std::move(options), false, delay});
    // While paused, even a play without delay waits for the first Step after the pause.
    if (delay <= 0.f && !state.paused)
        BeginSounding(state.plays.back());
    return lastPlayId;
}

} // namespace

void SoundManager::Start(const std::filesystem::path& contentRoot, Output output)
{
    // Plays and the device's decoded samples refer to clips in the old catalogue, so both go
    // before it is replaced. Volumes, muting, pause and observer are kept.
    StopEffects();
    StopMusic();
    state.device.reset();
    state.catalogue = SoundCatalogue::Load(contentRoot);
    if (output == Output::Device)
        state.device = SoundDevice::Open();
    ApplyVolumes();
}

void SoundManager::Step(float seconds)
{
    if (state.paused)
        return;
    if (state.device)
        state.device->Step();
    for (Play& play : state.plays) {
        play.secondsLeft -= seconds;
        // The observer runs inside this loop, where adding or erasing a play would invalidate the
        // iteration.
        if (!play.sounding && play.secondsLeft <= 0.f)
            BeginSounding(play);
    }

    // An end callback may play and stop effects, so the list is searched anew after each.
    for (;;) {
        const auto ended = std::ranges::find_if(state.plays, &Play::HasEnded);
        if (ended == state.plays.end())
            return;
        // The play is gone before its callback runs, so its handle already tests false and the
        // callback may change the list.
        const auto onEnd = std::move(ended->options.onEnd);
        state.plays.erase(ended);
        onEnd();
    }
}

void SoundManager::Shutdown()
{
    // Destroys the device and drops the plays without running their end callbacks.
    state = {};
}

bool SoundManager::HasDevice()
{
    return state.device != nullptr;
}

void SoundManager::SetPaused(bool paused)
{
    state.paused = paused;
    if (state.device)
        state.device->SetPaused(paused);
}

AudioSource SoundManager::PlayEffect(std::string_view clip, SoundOptions options)
{
    return AudioSource{AddPlay(clip, {}, std::move(options))};
}

AudioSource SoundManager::PlayCappedEffect(std::string_view clip, std::string_view capId, SoundOptions options)
{
    // Delayed and looping plays count as well. With a cap of 3, a fourth is refused; an empty cap
    // id is never capped.
    if (!capId.empty() && std::ranges::count(state.plays, capId, &Play::capId) >= CapOf(capId))
        return {};
    return AudioSource{AddPlay(clip, capId, std::move(options))};
}

void SoundManager::StopEffects()
{
    while (!state.plays.empty())
        Stop(AudioSource{state.plays.back().id});
}

bool SoundManager::HasClip(std::string_view clip)
{
    return state.catalogue.clips.contains(clip);
}

std::string_view SoundManager::GroupOf(std::string_view clip)
{
    // The view points into the catalogue and is good until the next Start or Shutdown.
    const auto found = state.catalogue.clips.find(clip);
    return found == state.catalogue.clips.end() ? std::string_view{} : found->second.group;
}

int SoundManager::CapOf(std::string_view capId)
{
    const auto found = state.catalogue.caps.find(capId);
    return found == state.catalogue.caps.end() ? kDefaultCap : found->second;
}

bool SoundManager::EffectsMuted()
{
    return state.effectsMuted;
}

void SoundManager::SetEffectsMuted(bool muted)
{
    state.effectsMuted = muted;
    ApplyVolumes();
}

float SoundManager::EffectsVolume()
{
    return state.effectsVolume;
}

void SoundManager::SetEffectsVolume(float volume)
{
    state.effectsVolume = std::clamp(volume, 0.f, 1.f);
    ApplyVolumes();
}

void SoundManager::PlayMusic(std::string_view set)
{
    if (set == state.music)
        return;
    const auto found = state.catalogue.music.find(set);
    if (found == state.catalogue.music.end()) {
        // An unknown set also ends the music that is playing.
        StopMusic();
        return;
    }
    state.music = set;
    if (state.device) {
        state.device->PlayMusic(found->second);
        // New music starts unpaused, so a pause in force is applied to it again.
        state.device->SetPaused(state.paused);
    }
    if (state.observer)
        state.observer(Kind::Music, found->first);
}

void SoundManager::StopMusic()
{
    state.music.clear();
    if (state.device)
        state.device->StopMusic();
}

std::string_view SoundManager::CurrentMusic()
{
    return state.music;
}

bool SoundManager::HasMusic(std::string_view set)
{
    return state.catalogue.music.contains(set);
}

float SoundManager::MusicVolume()
{
    return state.musicVolume;
}

void SoundManager::SetMusicVolume(float volume)
{
    state.musicVolume = std::clamp(volume, 0.f, 1.f);
    ApplyVolumes();
}

void SoundManager::SetObserver(Observer observer)
{
    state.observer = std::move(observer);
}

bool SoundManager::IsPlaying(AudioSource source)
{
    return std::ranges::find(state.plays, source.id, &Play::id) != state.plays.end();
}

void SoundManager::Stop(AudioSource source)
{
    const auto stopped = std::erase_if(state.plays, [&](const Play& play) { return play.id == source.id; });
    // For a play still in its delay the device finds no channel and does nothing.
    if (stopped > 0 && state.device)
        state.device->StopEffect(source.id);
}
