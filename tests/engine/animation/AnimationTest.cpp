/*
 * Plays keyed clips through three components on a small object tree and reads the result from its
 * two children. Each test passes a component's JSON to the rig, steps frames with the engine
 * fixture, and compares poses worked out from the key times. Between them the tests pin down what
 * happens to a pose when a clip ends, fades, is interrupted by deactivation or is tinted.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Figure.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ContentNode.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

class AnimationTest : public EngineTest {
protected:
    // A copy, as the game's are.
    template <class T>
    Ref<T> Rig(const std::string& component)
    {
        // The component text is spliced in as a bare "Name": {...} member, without outer braces.
        // The source is inactive, so the copy starts only when it is activated below. The
        // accessors find the children by index, so Body must stay first and Label second; Body
        // rests at (5, 0).
        const auto source = Build(R"({"active": false, "components": {)" + component + R"(}, "children": [
            {"name": "Body", "position": [5, 0], "components": {"SpriteRenderer": {}}},
            {"name": "Label", "components": {"RectTransform": {}}}]})");
        root = Instantiate(source);
        root->SetActive(true);
        return root->GetComponent<T>();
    }

    Transform& Body() const { return root->GetTransform().Child(0); }
    Transform& Label() const { return root->GetTransform().Child(1); }
    Color BodyColor() const { return Body().GetComponent<SpriteRenderer>()->GetColor(); }

    Ref<GameObject> root;
};

TEST_F(AnimationTest, ClipPlaysToItsLastKeyAndCrossFadesBackToRest)
{
    const auto player = Rig<ClipPlayer>(R"("ClipPlayer": {"start": "Hop", "clips": {
        "Hop": {"ease": "Linear", "Body:offset": [[0, 0], [0.2, [10, 20]]], "Label:y": [[0, 0], [0.2, 8]],
                "Label:active": [[0, true], [0.2, false]]},
        "Turn": {"loop": true, "ease": "Linear", "Body:rotation": [[0, 0], [1, 100]]}}})");
    // Halfway to the last key the offset is (5, 10), added to the rest position (5, 0). The active
    // track does not blend: it stays true until its key at 0.2 s.
    RunSeconds(0.1f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(10.f, 10.f));
    EXPECT_TRUE(player->IsPlaying("Hop") && Label().GetObject().IsActiveSelf());
    RunSeconds(0.1f);
    EXPECT_FALSE(player->IsPlaying() || Label().GetObject().IsActiveSelf());
    EXPECT_EQ(Label().GetComponent<RectTransform>()->AnchoredPosition().y, 8.f);

    player->CrossFade("Turn", 0.2f);
    // The fade starts from the pose Hop ended in, (15, 20). Turn has no offset track, so the
    // target is the rest position (5, 0), and half of the fade gives (10, 10).
    RunSeconds(0.1f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(10.f, 10.f));
    // Turn has now run 1.5 s of a 1 s loop, so it is at 0.5 s, or 50 degrees.
    RunSeconds(1.4f);
    EXPECT_EQ(Body().LocalPosition(), Vector3(5.f, 0.f));
    EXPECT_NEAR(Body().LocalRotation(), 50.f, 0.1f);

    // Sampling sets the pose for that time and holds it: five more frames leave the rotation at
    // 25.
    player->Sample("Turn", 0.25f);
    RunFrames(5);
    EXPECT_EQ(Body().LocalRotation(), 25.f);
}

TEST_F(AnimationTest, AnimatorFollowsTriggersAndBoolsAndForgetsThemWhenPooled)
{
    // The transition to Hint names no "from" state. The one from Bounce has no condition and is
    // taken once the clip has played out.
    const auto animator = Rig<Animator>(R"("Animator": {"start": "Idle", "clips": {
        "Idle": {}, "Bounce": {"Body:scale": [[0, 2], [0.1, 3]]}, "Hint": {"loop": true, "length": 1}},
        "transitions": [{"from": "Idle", "to": "Bounce", "trigger": "bounce"}, {"from": "Bounce", "to": "Idle"},
                        {"to": "Hint", "when": "hint"}, {"from": "Hint", "to": "Idle", "unless": "hint"}]})");
    animator->SetBool("hint", true);
    RunFrames(1);
    animator->SetTrigger("bounce");
    RunFrames(5);
    EXPECT_EQ(animator->CurrentState(), "Hint");
    animator->SetBool("hint", false);
    RunFrames(2);
    EXPECT_EQ(animator->CurrentState(), "Bounce") << "the trigger waits for its transition";
    RunSeconds(0.2f);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Bounce ended at scale 3, but Idle has no scale track, so the rest value comes back.
    EXPECT_EQ(Body().LocalScale(), Vector3::One());

    animator->Play("Bounce");
    // Nothing leaves Bounce on this trigger, so it is still pending when the object is
    // deactivated. If it survived, the animator would go from Idle into Bounce again and overwrite
    // the scale of 7 set below.
    animator->SetTrigger("bounce");
    RunFrames(2);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Body().LocalScale(), Vector3::One());
    Body().SetLocalScale({7.f, 7.f});
    RunFrames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_EQ(Body().LocalScale().x, 7.f) << "a resting animator leaves the value to others";
}

TEST_F(AnimationTest, FigureQueuesKeepsItsAnimationWhileHiddenAndTintsWithoutLoss)
{
    const auto figure = Rig<Figure>(R"("Figure": {"mix": 0, "clips": {
        "Wave": {"Body:alpha": [[0, 1], [0.1, 0.5]]}, "Idle": {"Body:rotation": [[0, 0], [1, 9]]}}})");
    figure->SetAnimation("Wave", false);
    figure->QueueAnimation("Idle", true);
    figure->SetTint({1.f, 0.5f, 1.f, 0.5f});
    // Unlike the animator, the figure must carry on with Wave and its queue after this. At 0.1 s
    // the clip's alpha of 0.5 times the tint's 0.5 gives 0.25.
    root->SetActive(false);
    root->SetActive(true);
    RunSeconds(0.1f);
    EXPECT_EQ(BodyColor(), (Color{1.f, 0.5f, 1.f, 0.25f}));
    // A clear tint multiplies every channel to zero. White can come back only if the tint is
    // applied to the untinted colour and not to the one last shown.
    figure->SetTint(Color::Clear());
    RunSeconds(3.f);
    EXPECT_TRUE(figure->CurrentAnimation() == "Idle" && figure->IsPlaying());
    figure->SetTint(Color::White());
    EXPECT_EQ(BodyColor(), Color::White());
}

TEST_F(AnimationTest, WrongContentIsRefused)
{
    // Each entry breaks one rule: a child that does not exist, a property that Label or Body does
    // not offer, an empty track, key times that run backwards, and a start or a transition that
    // names no clip.
    for (const std::string fields : {
             R"("clips": {"A": {"Nobody:x": [[0, 1]]}})",
             R"("clips": {"A": {"Label:color": [[0, "#FFFFFF"]]}})",
             R"("clips": {"A": {"Body:size": [[0, 1]]}})",
             R"("clips": {"A": {"Body:x": []}})",
             R"("clips": {"A": {"Body:x": [[1, 1], [0, 1]]}})",
             R"("clips": {"A": {}}, "start": "B")",
             R"("clips": {"A": {}}, "transitions": [{"to": "B"}])",
         })
        EXPECT_THROW(Rig<Animator>(R"("Animator": {)" + fields + "}"), ContentError) << fields;
}

} // namespace
