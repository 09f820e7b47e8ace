/*
 * Checks tweens, sequences, TweenAnimation and UITweener by running frames and reading the values
 * they set. The fixture has a transform to move and a Waiter, which counts the routines released
 * from a tween and owns the callbacks. Frames last 0.02 seconds, so the durations are picked to
 * end on a known frame. Many tests end tweens early or from inside callbacks, where handles,
 * waiting routines and targets must stay consistent.
 */
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Frame.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweener.h"
#include "support/EngineTest.h"

#include <memory>
#include <vector>

namespace {

class Waiter final : public Component {
public:
    Routine Await(Tween tween)
    {
        co_await tween;
        ++released;
    }

    int released = 0;
};

class FactorTweener final : public UITweener {
public:
    void OnUpdate(float value, bool isFinished) override
    {
        factor = value;
        finishes += isFinished;
    }

    // A negative start value tells whether OnUpdate has been called yet.
    float factor = -1.f;
    int finishes = 0;
};

class TweenTest : public EngineTest {
protected:
    float X() const { return mover->LocalPosition().x; }
    // Linear easing lets the tests work out the value in the middle of a move; a test may still
    // replace it.
    Tween Slide(float x, float seconds) const { return Tweens::LocalMoveXTo(mover, x, seconds).SetEase(Ease::Linear); }

    Ref<Transform> mover = GameObject::Create()->GetTransform();
    Ref<Waiter> waiter = Make<Waiter>();
};

TEST_F(TweenTest, EveryEaseEndsExactlyAndOnTime)
{
    // Step is taken as the last value of the enum, so an ease added after it would not be covered.
    for (int index = 0; index <= static_cast<int>(Ease::Step); ++index) {
        SCOPED_TRACE(index);
        const auto ease = static_cast<Ease>(index);
        // Floats near 1234 lie about 0.0001 apart, so adding the full difference to the start
        // would miss 0.1. The end value has to be set as it is.
        mover->SetLocalPosition({1234.567f, 0.f});
        const Tween tween = Slide(0.1f, 0.5f).SetEase(ease);
        // Half a second is 25 frames: the tween still plays after 24 and is over after one more.
        RunFrames(24);
        EXPECT_TRUE(tween.IsPlaying());
        RunFrames(1);
        EXPECT_FALSE(tween.IsPlaying());
        EXPECT_EQ(X(), 0.1f);
        // No ease but Step may change by more than 0.05 within a thousandth of its time.
        for (float t = 0.f; t < 1.f && ease != Ease::Step; t += 0.001f)
            ASSERT_NEAR(Eased(ease, t), Eased(ease, t + 0.001f), 0.05f) << "jumps at " << t;
    }
    // OutQuad at one half gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Eased(Ease::OutBack, 0.7f), 1.f);
}

TEST_F(TweenTest, AwaiterIsReleasedHoweverTheTweenEnds)
{
    // The last way destroys the shared target, so it has to stay last: the ways before it need the
    // target alive.
    const std::function<void(Tween)> endings[]{
        [](Tween tween) { tween.Kill(); },
        [&](Tween) { Tweens::Kill(mover->GetObject()); },
        [](Tween) { Tweens::KillAll(); },
        [&](Tween) { DestroyNow(mover->GetObject()); },
    };
    for (const auto& end : endings) {
        waiter->released = 0;
        // Being killed is not completing, so this callback must stay silent while the waiting
        // routine is released all the same.
        const Tween tween = Slide(100.f, 10.f).OnComplete(waiter, [] { ADD_FAILURE() << "completed"; });
        waiter->StartRoutine(waiter->Await(tween));
        RunFrames(3);
        EXPECT_EQ(waiter->released, 0);
        end(tween);
        RunFrames(1);
        EXPECT_EQ(waiter->released, 1);
    }
    // The target is dead by now, so the wait passes at once and the count rises from 1 to 2
    // without a frame being run.
    waiter->StartRoutine(waiter->Await(Slide(1.f, 1.f)));
    EXPECT_EQ(waiter->released, 2) << "a tween on a dead target has ended already";
}

TEST_F(TweenTest, OldHandleDoesNotReachTheTweenThatTookItsPlace)
{
    const Tween old = Slide(1.f, 0.f);
    RunFrames(1);
    const Tween fresh = Slide(5.f, 1.f);
    // The first tween has ended and its place may have gone to the second, so the old handle must
    // not kill the new tween.
    old.Kill();
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, DelayReadsItsStartLateAndFromShowsItsStartAtOnce)
{
    Slide(10.f, 0.2f).SetRelative().SetDelay(0.1f);
    // The relative move reads its start when the delay is over, so it goes from 50 to 60. Had it
    // read the start on creation, it would end at 10.
    mover->SetLocalPosition({50.f, 7.f});
    RunSeconds(0.3f);
    EXPECT_EQ(mover->LocalPosition(), Vector3(60.f, 7.f));

    int starts = 0;
    // From swaps the ends: the tween shows -40 at once, even during its delay, and goes to the
    // place where the object stood, 60. OnStart still waits for the delay.
    Slide(-40.f, 0.2f).From().SetDelay(0.1f).OnStart(waiter, [&] { ++starts; });
    RunFrames(4);
    EXPECT_EQ(X(), -40.f);
    EXPECT_EQ(starts, 0);
    RunSeconds(0.3f);
    EXPECT_EQ(X(), 60.f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, YoyoEndsWhereItsLastPassDoesAndUnscaledIgnoresAPause)
{
    Time::SetScale(0.f);
    Slide(10.f, 0.1f).SetLoops(2, LoopType::Yoyo).SetUnscaled();
    // This tween follows the game's time, which stands still, so y stays at 0 to the end.
    Tweens::LocalMoveYTo(mover, 10.f, 0.1f);
    RunSeconds(0.1f);
    EXPECT_NEAR(X(), 10.f, 1e-3f);
    RunSeconds(0.1f);
    // The second pass runs back, so the tween ends at its start.
    EXPECT_EQ(mover->LocalPosition(), Vector3());
    Time::SetScale(1.f);
}

TEST_F(TweenTest, SequencePlaysInOrderEvenWithinOneFrame)
{
    std::vector<float> seen;
    const auto note = [&] { seen.push_back(X()); };
    // A pass lasts 0.003 + 0.001 + 3 * 0.001 = 0.007 seconds, so both passes fit into one frame of
    // 0.02. The callbacks must still see the values of their own moment: 10 in either pass, then
    // 15 at the end, as three yoyo passes of +5 finish on the far side.
    Tweens::NewSequence()
        .Append(Slide(10.f, 0.001f))
        .Join(Tweens::ScaleTo(mover, 2.f, 0.003f))
        .AppendCallback(waiter, note)
        .AppendInterval(0.001f)
        .Append(Slide(5.f, 0.001f).SetRelative().SetLoops(3, LoopType::Yoyo))
        .SetLoops(2)
        .OnComplete(waiter, note);
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector{10.f, 10.f, 15.f}));
    EXPECT_EQ(mover->LocalScale().x, 2.f);
}

TEST_F(TweenTest, YoyoSequenceRetracesItsStepsAndCanBeRestarted)
{
    const Tween tween =
        Tweens::NewSequence().Append(Slide(10.f, 0.1f)).Append(Slide(30.f, 0.1f)).SetLoops(2, LoopType::Yoyo);
    // Without this the tween would be gone once it has ended, and Restart would have nothing to
    // start.
    tween.KeepAfterEnd();
    for (int play = 0; play < 2; ++play) {
        // The way back plays the steps in reverse order, from 30 to 10 and then from 10 to 0.
        for (const float expected : {10.f, 30.f, 10.f, 0.f}) {
            RunSeconds(0.1f);
            EXPECT_NEAR(X(), expected, 1e-3f);
        }
        EXPECT_FALSE(tween.IsPlaying());
        tween.Restart();
    }
}

TEST_F(TweenTest, CallbacksMayKillDestroyAndStartTweens)
{
    const Tween sequence = Tweens::NewSequence()
                               .AppendCallback(waiter, [&] { DestroyNow(mover->GetObject()); })
                               .Append(Slide(10.f, 0.1f))
                               .AppendCallback(waiter, [] { ADD_FAILURE() << "outlived its target"; });
    Tweens::CallAfter(waiter, 0.1f, [&] {
        // KillAll also hits the call that is running now, whose body still has to finish. The
        // hundred calls made after it must survive, although they are added while the tweens are
        // being stepped.
        Tweens::KillAll();
        for (int i = 0; i < 100; ++i)
            Tweens::CallAfter(waiter, 0.f, [&] { ++waiter->released; });
    });
    RunSeconds(0.2f);
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_EQ(waiter->released, 100);
}

TEST_F(TweenTest, OverlappingOrKilledShakesAndPunchesLeaveNoDrift)
{
    mover->SetLocalPosition({3.f, 4.f});
    Tweens::ShakePosition(mover, 0.5f, 20.f);
    RunFrames(4);
    EXPECT_GT(Distance(mover->LocalPosition(), {3.f, 4.f}), 5.f);
    // The second shake starts while the first holds the object away from (3, 4). It must not take
    // that shifted place for the rest position, or the object would end up there.
    Tweens::ShakePosition(mover, 1.f, 20.f);
    RunSeconds(1.f);
    EXPECT_EQ(mover->LocalPosition(), Vector3(3.f, 4.f));

    Tweens::PunchScale(mover, {0.3f, 0.3f}, 0.2f, 3, 0.f);
    RunSeconds(0.1f);
    // Halfway through, the punch is at its full strength: 1 + 0.3.
    EXPECT_NEAR(mover->LocalScale().x, 1.3f, 1e-3f);
    // Killing a punch takes its offset away instead of leaving the scale where it was.
    Tweens::Kill(mover);
    EXPECT_EQ(mover->LocalScale(), Vector3::One());
}

TEST_F(TweenTest, JumpArcsAndFadeKeepsTheHue)
{
    const auto sprite = mover->GetObject().AddComponent<SpriteRenderer>();
    sprite->SetColor({1.f, 0.5f, 0.f});
    Tweens::JumpTo(sprite, {100.f, 0.f}, 40.f, 1, 0.4f);
    Tweens::FadeTo(mover, 0.f, 0.4f);
    RunSeconds(0.2f);
    // Halfway the object is at the top of its single arc: x is half of 100 and y is the jump's
    // height of 40.
    EXPECT_EQ(mover->Position(), Vector3(50.f, 40.f));
    RunSeconds(0.2f);
    EXPECT_EQ(mover->Position(), Vector3(100.f, 0.f));
    // The fade changes alpha alone, so red, green and blue stay as they were set.
    EXPECT_EQ(sprite->GetColor(), (Color{1.f, 0.5f, 0.f, 0.f}));
}

TEST_F(TweenTest, AnimationFromContentRestartsWithoutCreeping)
{
    const auto object = Build(R"({"position": [5, 0], "components": {"TweenAnimation": {"tweens": [
        {"type": "Move", "to": [10, 0], "relative": true, "duration": 0.2}]}}})");
    RunSeconds(0.1f);
    // The move is stopped partway, with the object already beyond 5.
    Tweens::KillAll();
    object->GetComponent<TweenAnimation>()->Restart();
    // Restart first puts the object back to its start. A relative move begun from the current
    // place would end beyond 15 and creep further with each restart.
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 5.f);
    RunSeconds(0.2f);
    EXPECT_EQ(object->GetTransform().LocalPosition().x, 15.f);
}

Routine ShowAfterTheStarts(Ref<GameObject> object)
{
    co_await NextFrame{};
    // The object may have been destroyed during the wait.
    if (object)
        object->SetActive(true);
}

// As the clear window's sequence shows its title: a routine enables the object after the frame's start hooks, and
// that frame already draws it in its tween's first pose, not at rest.
TEST_F(TweenTest, AnAnimationThatARoutineShowsIsDrawnInItsFirstPoseInThatFrame)
{
    // With "from", the scale starts at 0 and grows to the object's own scale of 1.
    const auto object = Build(R"({"active": false, "components": {"TweenAnimation": {"tweens": [
        {"type": "Scale", "to": 0, "from": true, "duration": 0.5}]}}})");
    RunFrames();
    const auto drawn = std::make_shared<std::vector<float>>();
    // The handler holds its own share of the vector, so it does not depend on this test's locals
    // should it run after the body has returned.
    Frame::Attach(FramePhase::Draw, [object, drawn] {
        if (object && object->IsActiveInHierarchy())
            drawn->push_back(object->GetTransform().LocalScale().x);
    });
    FreeRoutines::Start(ShowAfterTheStarts(object));
    RunFrames(2);
    // Both frames must have drawn the object, the first at scale 0 and the second partway to 1.
    ASSERT_EQ(drawn->size(), 2u);
    EXPECT_EQ(drawn->front(), 0.f);
    EXPECT_GT(drawn->back(), 0.f);
    EXPECT_LT(drawn->back(), 1.f);
}

TEST_F(TweenTest, TweenerWaitsPlaysOnceAndIsReused)
{
    const auto tweener = UITweener::Begin<FactorTweener>(mover->GetObject(), 0.2f);
    tweener->delay = 0.1f;
    // Four frames are 0.08 seconds, still within the delay of 0.1.
    RunFrames(4);
    EXPECT_EQ(tweener->factor, -1.f);
    RunFrames(6);
    // After ten frames 0.2 seconds have passed, 0.1 of them after the delay, which is half of the
    // duration.
    EXPECT_NEAR(tweener->factor, 0.5f, 1e-3f);
    RunSeconds(1.f);
    EXPECT_EQ(tweener->factor, 1.f);
    EXPECT_FALSE(tweener->IsEnabled());

    // Begin finds the tweener on the object and starts it again instead of adding a second one, so
    // its count of finishes goes on to 2.
    EXPECT_EQ(UITweener::Begin<FactorTweener>(mover->GetObject(), 0.2f), tweener);
    RunSeconds(1.f);
    EXPECT_EQ(tweener->finishes, 2);
}

} // namespace
