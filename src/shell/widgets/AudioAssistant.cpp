/*
 * Turns cues into random clips from the scene's own lists and runs one music track at a time. Play
 * goes through Pick to Shot; both music calls go through PlayMusic, which starts a track at once
 * when nothing plays and otherwise leaves the change to CrossFade. CrossFade and StopFade share
 * `musicVolume`, the full volume to return to when a fade ends or is cut short.
 */
#include "shell/widgets/AudioAssistant.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"

#include <algorithm>

REGISTER_COMPONENT(AudioAssistant);

void AudioAssistant::Describe(Fields<AudioAssistant>& f)
{
    f.Field("chipHit", &AudioAssistant::chipHit);
    f.Field("chipCrush", &AudioAssistant::chipCrush);
    f.Field("swap", &AudioAssistant::swap);
    f.Field("createBomb", &AudioAssistant::createBomb);
    f.Field("win", &AudioAssistant::win);
    f.Field("lose", &AudioAssistant::lose);
    f.Field("buy", &AudioAssistant::buy);
    f.Field("menuMusic", &AudioAssistant::menuMusic);
    f.Field("fieldMusic", &AudioAssistant::fieldMusic);
    f.Field("mute", &AudioAssistant::mute);
    f.Operation("PlayMenuMusic", &AudioAssistant::PlayMenuMusic);
    f.Operation("PlayFieldMusic", &AudioAssistant::PlayFieldMusic);
    f.Operation("Shot", &AudioAssistant::Shot);
    f.Operation("SetMute", &AudioAssistant::SetMute);
}

void AudioAssistant::OnCreate()
{
    main = *this;
}

const std::vector<std::string>& AudioAssistant::ListOf(Cue cue) const
{
    switch (cue) {
    case Cue::ChipHit: return chipHit;
    case Cue::ChipCrush: return chipCrush;
    case Cue::Swap: return swap;
    case Cue::CreateBomb: return createBomb;
    case Cue::Win: return win;
    case Cue::Lose: return lose;
    case Cue::Buy: break;
    }
    return buy;
}

const std::string& AudioAssistant::Pick(Cue cue)
{
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    const std::vector<std::string>& list = ListOf(cue);
    if (list.empty())
        return none;
    // The upper bound is left out: a list of 3 gives index 0, 1 or 2.
    return list[static_cast<std::size_t>(Random::Looks().Range(0, static_cast<int>(list.size())))];
}

void AudioAssistant::Play(Cue cue)
{
    Shot(Pick(cue));
}

void AudioAssistant::Shot(std::string clip)
{
    if (!mute && !clip.empty())
        SoundManager::PlayEffect(clip);
}

void AudioAssistant::SetMute(bool value)
{
    mute = value;
    if (mute) {
        // The fade has to stop first, or its routine would go on to start the new track after
        // StopMusic. Turning mute off starts no music by itself.
        StopFade();
        SoundManager::StopMusic();
    }
}

void AudioAssistant::PlayMusic(std::string set)
{
    if (mute || set.empty() || SoundManager::CurrentMusic() == set)
        return;
    // Restores the full volume before a new fade reads it. Otherwise a fade from 0.8 cut at its
    // middle would leave 0.4 as the new full volume.
    StopFade();
    if (SoundManager::CurrentMusic().empty()) {
        SoundManager::PlayMusic(set);
        return;
    }
    fading = StartRoutine(CrossFade(std::move(set)));
}

// A fade cut short leaves the music as loud as it was before.
void AudioAssistant::StopFade()
{
    if (!fading.IsRunning())
        return;
    fading.Stop();
    SoundManager::SetMusicVolume(musicVolume);
}

Routine AudioAssistant::CrossFade(std::string set)
{
    musicVolume = SoundManager::MusicVolume();
    // Unscaled time keeps the fade moving while game time is slowed or stopped.
    for (float t = 0.f; t < kMusicFadeSeconds; t += Time::UnscaledDelta()) {
        SoundManager::SetMusicVolume(musicVolume * (1.f - t / kMusicFadeSeconds));
        co_await NextFrame{};
    }
    SoundManager::PlayMusic(set);
    for (float t = 0.f; t < kMusicFadeSeconds; t += Time::UnscaledDelta()) {
        SoundManager::SetMusicVolume(musicVolume * std::min(t / kMusicFadeSeconds, 1.f));
        co_await NextFrame{};
    }
    // The loop ends before its factor reaches 1, so the exact volume is set here.
    SoundManager::SetMusicVolume(musicVolume);
}
