/*
 * Checks particles and trails by the quads they draw, without making a picture. Drawn puts an
 * effect into a fresh DrawList and turns the quads back into world points, so the tests can
 * compare counts and places. Between draws the tests run the game clock, in which a frame lasts
 * 0.02 seconds.
 */
#include "engine/render/DrawList.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "support/EngineTest.h"

namespace {

class EffectsTest : public EngineTest {
protected:
    // The middle of each quad that the effect draws, in the world.
    static std::vector<Vector2> Drawn(Ref<Effect> effect)
    {
        // The view is centred on this point, so the world's origin lands at (1000, 1000) and the
        // subtraction below gives world positions back.
        constexpr Vector2 kMiddle{1000.f, 1000.f};
        DrawList list;
        list.Begin(kMiddle * 2.f);
        list.SetView({.origin = kMiddle});
        effect->Draw(list);
        std::vector<Vector2> middles;
        // Four vertices make a quad, and the first and third are opposite corners, so their mean
        // is its middle.
        for (std::size_t i = 0; i < list.Vertices().size(); i += 4)
            middles.push_back((list.Vertices()[i].position + list.Vertices()[i + 2].position) / 2.f - kMiddle);
        return middles;
    }

    static Ref<ParticleSystem> Particles(const std::string& fields)
    {
        return Build(R"({"components": {"ParticleSystem": {)" + fields + "}}}")->GetComponent<ParticleSystem>();
    }
};

TEST_F(EffectsTest, BurstFliesFallsDiesAndReplaysWhenReused)
{
    const auto system = Particles(R"("burst": 5, "duration": 0.1, "angle": 0, "speed": 100, "gravity": 200)");
    system->GetTransform().SetLocalRotation(180.f);
    for (int use = 0; use < 2; ++use) {
        EXPECT_EQ(Drawn(system).size(), 5u);
        RunSeconds(0.5f);
        const auto drawn = Drawn(system);
        ASSERT_EQ(drawn.size(), 5u);
        // The half turn sends the particles left while gravity still pulls straight down: x = -100
        // * 0.5 = -50 and y = -200 * 0.5 * 0.5 / 2 = -25.
        EXPECT_LT(Distance(drawn[0], {-50.f, -25.f}), 0.01f);
        RunSeconds(0.7f);
        EXPECT_TRUE(Drawn(system).empty());
        EXPECT_FALSE(system->IsPlaying());
        system->GetObject().SetActive(false);
        system->GetObject().SetActive(true);
    }
}

TEST_F(EffectsTest, StreamIsAsFullUnseenAsWatchedAndDrainsWhenStopped)
{
    const std::string fields = R"("rate": 10, "loop": true, "worldSpace": true)";
    const auto watched = Particles(fields);
    const auto unseen = Particles(fields);
    // The unseen stream is not drawn during these 3.04 seconds, so its count must not depend on
    // having been drawn.
    for (int frame = 0; frame < 152; ++frame) {
        RunFrames(1);
        Drawn(watched);
    }
    EXPECT_EQ(Drawn(watched).size(), 10u);
    EXPECT_EQ(Drawn(unseen).size(), 10u);

    watched->Stop();
    watched->GetTransform().SetPosition({300.f, 0.f});
    RunSeconds(0.5f);
    const auto left = Drawn(watched);
    ASSERT_EQ(left.size(), 5u);
    // In world space the old particles stay at 0 although their system now stands at 300.
    EXPECT_NEAR(left[0].x, 0.f, 0.01f);
    watched->Clear();
    EXPECT_TRUE(Drawn(watched).empty());
}

TEST_F(EffectsTest, TrailFollowsShrinksAndLeavesNoStreakAcrossAJump)
{
    const auto trail = Make<TrailRenderer>();
    const auto moveTo = [&](float x) {
        trail->GetTransform().SetPosition({x, 0.f});
        RunFrames(1);
        return Drawn(trail).size();
    };
    moveTo(0.f);
    moveTo(10.f);
    EXPECT_EQ(moveTo(20.f), 2u);
    const float time = trail->GetTime();
    // A time of zero drops the points so far, so the move to 500 has nothing to join and draws no
    // quad.
    trail->SetTime(0.f);
    trail->SetTime(time);
    EXPECT_EQ(moveTo(500.f), 0u);
    EXPECT_EQ(moveTo(510.f), 1u);
    RunSeconds(time + 0.1f);
    EXPECT_TRUE(Drawn(trail).empty());
}

} // namespace
