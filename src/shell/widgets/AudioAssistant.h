#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

// A self-contained sound player for a scene that wants its own clip lists: a random clip of a list for each cue, menu
// and field music with a cross-fade between them, one-shot clips and a mute switch. The game's own screens play
// their sounds by index through SoundSFX; this player is for scenes set up by hand.
class AudioAssistant final : public Component {
public:
    enum class Cue { ChipHit, ChipCrush, Swap, CreateBomb, Win, Lose, Buy };

    static void Describe(Fields<AudioAssistant>& f);
    static inline Ref<AudioAssistant> main;

    static constexpr float kMusicFadeSeconds = 0.5f;

    void OnCreate() override;

    void Play(Cue cue);
    void Shot(std::string clip);
    void PlayMenuMusic() { PlayMusic(menuMusic); }
    void PlayFieldMusic() { PlayMusic(fieldMusic); }
    void SetMute(bool value);

    // The clip that a cue would play next; empty for an empty list.
    const std::string& Pick(Cue cue);

    std::vector<std::string> chipHit;
    std::vector<std::string> chipCrush;
    std::vector<std::string> swap;
    std::vector<std::string> createBomb;
    std::vector<std::string> win;
    std::vector<std::string> lose;
    std::vector<std::string> buy;
    std::string menuMusic;
    std::string fieldMusic;
    bool mute = false;

private:
    const std::vector<std::string>& ListOf(Cue cue) const;
    void PlayMusic(std::string set);
    Routine CrossFade(std::string set);
    void StopFade();

    RoutineHandle fading;
    float musicVolume = 1.f;
};
