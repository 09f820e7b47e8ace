/*
 * Checks the audio assistant's cues, music changes and muting by what was heard and by the sound
 * manager's current music and volume.
 */
#include "shell/widgets/AudioAssistant.h"

#include "engine/audio/SoundManager.h"
#include "support/EngineTest.h"
#include "support/HeardSounds.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class AudioAssistantTest : public EngineTest {
protected:
    AudioAssistantTest()
    {
        assistant = Make<AudioAssistant>();
        // Only the winning cue gets a sound; the losing one keeps its empty list and must play
        // nothing.
        assistant->win = {"VQ_ingame_obj_cracker"};
        assistant->menuMusic = "Lobby_1";
        assistant->fieldMusic = "Title";
    }

    HeardSounds heard;
    Ref<AudioAssistant> assistant;
};

TEST_F(AudioAssistantTest, CuesPlayFromTheirListsUntilMuted)
{
    assistant->Play(AudioAssistant::Cue::Win);
    assistant->Play(AudioAssistant::Cue::Lose);
    EXPECT_THAT(heard.Take(), ElementsAre("VQ_ingame_obj_cracker"));
    assistant->SetMute(true);
    assistant->Play(AudioAssistant::Cue::Win);
    assistant->PlayMenuMusic();
    EXPECT_TRUE(heard.Take().empty());
}

TEST_F(AudioAssistantTest, MusicCrossFadesAndComesBackAsLoudAsItWas)
{
    // Less than full volume, so that a fade which came back to 1 instead of 0.8 would be noticed.
    SoundManager::SetMusicVolume(0.8f);
    assistant->PlayMenuMusic();
    EXPECT_EQ(SoundManager::CurrentMusic(), "Lobby_1");
    assistant->PlayFieldMusic();
    RunSeconds(0.3f);
    // At 0.3 seconds the old track is still playing, only quieter; by 0.7 the new one has taken
    // over, and by 1.3 the volume is back.
    EXPECT_LT(SoundManager::MusicVolume(), 0.8f);
    EXPECT_EQ(SoundManager::CurrentMusic(), "Lobby_1");
    RunSeconds(0.4f);
    EXPECT_EQ(SoundManager::CurrentMusic(), "Title");
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.8f);

    // A fade cut short by another change keeps the volume.
    assistant->PlayMenuMusic();
    RunSeconds(0.2f);
    // Muting 0.2 seconds into the fade must give back the volume from before it, not the lowered
    // one of that moment, and stop the music.
    assistant->SetMute(true);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.8f);
    EXPECT_TRUE(SoundManager::CurrentMusic().empty());
}

} // namespace
