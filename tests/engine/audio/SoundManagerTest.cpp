/*
 * Exercises sound playback by stepping frames and comparing the names of the sounds that were
 * started. Most tests use a fixture that records those starts and counts end callbacks; the device
 * tests build their own recorder on SDL_mixer and query the mixer directly. Handles turn false
 * once their sound is over. The last test feeds samples straight to the limiter.
 */
#include "engine/audio/Limiter.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "support/HeardSounds.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// It lasts 0.3 s.
constexpr const char* kPop = "VQ_ingame_sfx_block_clear";

class Sound : public EngineTest {
protected:
    HeardSounds heard;
    int ends = 0;
    // The callback holds a bare pointer to the fixture, so it must not run after the test is over.
    Callback<> countEnd = Callback<>::Unowned([this] { ++ends; });
};

using SoundOutput = EngineTest;

TEST_F(Sound, AnEffectWaitsOutItsDelayAndEndsOnceWhateverTheTimeScale)
{
    // Game time stands still, yet the delay and the sound must run on. It starts at 0.5 s and ends
    // at 0.8 s, so at 0.7 s it has been heard and its handle is still true.
    Time::SetScale(0.f);
    const AudioSource source = SoundManager::PlayEffect(kPop, {.delay = 0.5f, .onEnd = countEnd});
    RunSeconds(0.4f);
    EXPECT_THAT(heard.Take(), IsEmpty());
    RunSeconds(0.3f);
    EXPECT_THAT(heard.Take(), ElementsAre(kPop));
    EXPECT_TRUE(source);
    RunSeconds(1.f);
    EXPECT_FALSE(source);
    EXPECT_EQ(ends, 1);
    Time::SetScale(1.f);
}

TEST_F(Sound, ALoopPlaysUntilStoppedAndItsOldHandleTouchesNothingElse)
{
    const AudioSource loop = SoundManager::PlayEffect(kPop, {.loop = true, .onEnd = countEnd});
    RunSeconds(2.f);
    EXPECT_TRUE(loop);
    loop.Stop();
    const AudioSource next = SoundManager::PlayEffect(kPop);
    // The handle is stale by now, and stopping through it must not reach the sound started after
    // it. A stopped sound does not report an end, hence the count of 0.
    loop.Stop();
    RunFrames();
    EXPECT_FALSE(loop);
    EXPECT_TRUE(next);
    EXPECT_EQ(ends, 0);
}

TEST_F(Sound, AnEndCallbackMayStopAndPlayEffects)
{
    const auto restart = Callback<>::Unowned([] {
        SoundManager::StopEffects();
        SoundManager::PlayEffect(kPop);
    });
    // Both sounds end together. The first one's callback stops the second before its end is
    // reported, so the counter stays 0; the replacement makes the third sound heard.
    SoundManager::PlayEffect(kPop, {.onEnd = restart});
    SoundManager::PlayEffect(kPop, {.onEnd = countEnd});
    RunSeconds(1.f);
    EXPECT_EQ(heard.Take().size(), 3u);
    EXPECT_EQ(ends, 0);
}

TEST_F(Sound, MutedEffectsAreNotHeardAndPausedOnesWait)
{
    SoundManager::PlayEffect(kPop, {.delay = 0.1f});
    SoundManager::SetEffectsMuted(true);
    // A muted effect gets an empty handle, and the delayed one queued before muting is dropped or
    // silent too.
    EXPECT_FALSE(SoundManager::PlayEffect(kPop));
    RunSeconds(1.f);
    EXPECT_THAT(heard.Take(), IsEmpty());

    SoundManager::SetEffectsMuted(false);
    const AudioSource source = SoundManager::PlayEffect(kPop);
    SoundManager::SetPaused(true);
    // This is longer than the 0.3 s sound, so only the pause can keep it alive.
    RunSeconds(1.f);
    EXPECT_TRUE(source);
    SoundManager::SetPaused(false);
    RunSeconds(1.f);
    EXPECT_FALSE(source);
}

TEST_F(Sound, ASceneStartsItsMusicAndAskingAgainDoesNotRestartIt)
{
    Build(R"({"name": "Scene", "components": {"MusicPlayer": {"set": "Title"}}})");
    RunFrames();
    EXPECT_EQ(SoundManager::CurrentMusic(), "Title");
    SoundManager::PlayMusic("Title");
    SoundManager::PlayMusic("BGM");
    SoundManager::StopMusic();
    SoundManager::PlayMusic("BGM");
    // The repeated Title adds no entry, while BGM starts anew after the stop.
    EXPECT_THAT(heard.Take(), ElementsAre("Title", "BGM", "BGM"));
}

TEST_F(SoundOutput, WithoutADeviceTheGameRunsSilently)
{
    // SDL reads the driver name when audio is opened, so it must be set before the recorder is
    // built. No driver has this name, so opening fails, but effects still give valid handles.
    setenv("SDL_AUDIODRIVER", "none", 1);
    const HeardSounds heard{SoundManager::Output::Device};
    EXPECT_FALSE(SoundManager::HasDevice());
    EXPECT_TRUE(SoundManager::PlayEffect(kPop));
}

TEST_F(SoundOutput, TheDeviceFollowsTheManager)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const HeardSounds heard{SoundManager::Output::Device};
    ASSERT_TRUE(SoundManager::HasDevice());
    SoundManager::SetMusicVolume(0.f);
    SoundManager::PlayMusic("Title");
    SoundManager::PlayEffect(kPop, {.loop = true});
    SoundManager::PlayEffect(kPop, {.loop = true, .pitch = 2.f});
    RunFrames();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    ASSERT_EQ(Mix_Playing(-1), 2);
    // Double pitch halves the sample data; the margin of 16 bytes allows for rounding.
    EXPECT_NEAR(Mix_GetChunk(1)->alen, Mix_GetChunk(0)->alen / 2., 16.);

    SoundManager::SetEffectsMuted(true);
    SoundManager::StopMusic();
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(Limiter, LeavesAQuietMixAloneAndKeepsALoudOneBelowFullScale)
{
    std::array mix{0.5f, -0.5f, 3.f, -1.5f};
    Limiter{}.Apply(mix);
    // The peak of 3 is brought to 0.98, and the same gain takes -1.5 to -0.49; the quiet samples
    // before it are untouched.
    EXPECT_THAT(mix, testing::Pointwise(testing::FloatNear(0.001f), {0.5f, -0.5f, 0.98f, -0.49f}));
}

} // namespace
