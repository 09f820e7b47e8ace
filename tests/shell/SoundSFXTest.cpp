/*
 * Tests sound ids at two levels. One group plays ids through the engine and compares the names of
 * the clips heard, including the cap on crowds and delayed plays tied to an owner. The other opens
 * the mixer on a dummy driver, decodes the packed files and measures their length, loudness and
 * peaks.
 */
#include "shell/sound/SoundSFX.h"

#include "engine/audio/SoundCatalogue.h"
#include "pack/sound/Recording.h"
#include "shell/sound/CheckMissingAudio.h"
#include "support/EngineTest.h"
#include "support/HeardSounds.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <set>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SoundIds : public EngineTest {
protected:
    HeardSounds heard;
};

// Decodes the packed files with the game's own decoder.
class PackedSounds : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to be set before the device opens: the dummy driver gives a working device on a
        // machine without sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SoundManager::Start(Resources::Root(), SoundManager::Output::Device);
        ASSERT_TRUE(SoundManager::HasDevice());
    }

    void TearDown() override { SoundManager::Shutdown(); }

    static std::vector<float> Decode(const std::filesystem::path& file)
    {
        // The mixer converts a loaded file to the open device's format, so the cast below holds
        // only while the device plays floats. The length is in bytes, hence the division by the
        // sample size.
        const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk{Mix_LoadWAV(file.c_str()), Mix_FreeChunk};
        if (!chunk)
            throw std::runtime_error{Mix_GetError()};
        const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
        return {samples, samples + chunk->alen / sizeof(float)};
    }

    const SoundCatalogue catalogue = SoundCatalogue::Load(Resources::Root());
};

TEST_F(SoundIds, PlayTheirClipOrNothing)
{
    EXPECT_FALSE(SoundSFX::Play(SFXIndex::TextDepth));
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::WitchYawn));
    EXPECT_FALSE(SoundSFX::Play("no_such_clip"));
    EXPECT_TRUE(SoundSFX::Play(SFXIndex::GameStartGoalTargetNormal));
    EXPECT_TRUE(SoundSFX::PlayPitch(SFXIndex::GameStartGoalTargetDigging, false, 0.f, 1.5f));
    // Two different ids share this clip, so its name is heard twice.
    EXPECT_THAT(heard.Take(), ElementsAre("VQ_ingame_bgm_mode_FE", "VQ_ingame_bgm_mode_FE"));
}

TEST_F(SoundIds, ACrowdIsCappedUnderTheClipsGroup)
{
    const std::string_view group = SoundManager::GroupOf("VQ_ingame_sfx_block_clear");
    for (int i = 0; i < 20; ++i)
        SoundSFX::PlayCap(SFXIndex::BlockRemove);
    EXPECT_EQ(std::ssize(heard.Take()), SoundManager::CapOf(group));
    // The group is full whichever clip asks, so a different id is refused under it, while the same
    // clip passes under another group name.
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::ButtonClick, group));
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::BlockRemove, "another"));
    RunSeconds(1.f);
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::BlockRemove));
}

TEST_F(SoundIds, ADelayedCapWaitsAtLeastAFrameAndGoesWithItsOwner)
{
    const auto owner = Make<CheckMissingAudio>();
    SoundSFX::PlayCapDelay(*owner, 0.f, SFXIndex::CollectGet);
    // Still waiting when the owner is switched off, so it is never heard.
    SoundSFX::PlayCapDelay(*owner, 0.5f, SFXIndex::Fusion);
    EXPECT_THAT(heard.Take(), IsEmpty());
    RunFrames(2);
    owner->GetObject().SetActive(false);
    RunSeconds(1.f);
    EXPECT_THAT(heard.Take(), ElementsAre("VQ_ingame_obj_mission_get"));
}

TEST_F(PackedSounds, EveryIdWithAClipIsAudiblePromptAndUnclipped)
{
    std::set<std::string_view> used;
    for (const auto& [index, name] : SoundSFX::dicString()) {
        SCOPED_TRACE(name);
        used.insert(name);
        // Throws if an id names a clip that was not packed; the set counts shared clips once for
        // the reverse check at the end.
        const SoundClip& clip = catalogue.clips.at(std::string{name});
        std::vector<float> samples = Decode(clip.file);
        const Recording sound{samples};
        EXPECT_NEAR(sound.Seconds(), clip.seconds, 0.001);
        EXPECT_GT(sound.Loudness(0.15), -30.f);
        EXPECT_LT(sound.Peak(), -0.5f);
        // Keeps the first twentieth of a second, 50 ms, to find clips that begin with silence.
        samples.resize(Recording::kRate * Recording::kChannels / 20);
        EXPECT_GT(Recording{samples}.Peak(), -40.f) << "it is slow to start";
    }
    EXPECT_EQ(used.size(), catalogue.clips.size()) << "a packed clip has no id";
}

TEST_F(PackedSounds, MusicSitsUnderTheEffectsAndLoopsWithoutAClick)
{
    for (const char* set : {"Title", "TitleHalloween", "Lobby_1", "Lobby_2", "BGM"}) {
        SCOPED_TRACE(set);
        const std::vector<float> samples = Decode(catalogue.music.at(set).front());
        const Recording music{samples};
        EXPECT_GT(music.Seconds(), 30.);
        EXPECT_NEAR(music.Loudness(music.Seconds()), -30.f, 2.f);
        // Samples are interleaved, so the last one belongs to the last channel and is compared
        // with that channel's first sample, index 1 in stereo.
        EXPECT_NEAR(samples.back(), samples[Recording::kChannels - 1], 0.01f);
    }
}

} // namespace
