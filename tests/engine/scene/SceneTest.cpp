/*
 * Checks the core rules of the scene: the order of phases and hooks in a frame, the life of
 * objects and the handles to them, transforms, and searches. Most tests act on a small tree of
 * probes, run some frames and compare the journal. The difference between Destroy, which takes
 * effect late in the frame, and DestroyNow, which acts at once, matters in several of them.
 */
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Probe.h"

using testing::ElementsAre;
using testing::HasSubstr;

// The name by which content refers to the component; the trees in PoolTest and TemplatesTest use
// it as well.
REGISTER_COMPONENT(Probe);

namespace {

using SceneTest = ProbeTest;

// Adds the hooks for the fixed step, animation and the end of the frame to the journal. They are
// kept out of Probe, so the journals of plain probes stay short.
class EarlyProbe final : public Probe {
public:
    // A lower value runs earlier within a phase, so this probe precedes the plain ones although it
    // is created after them.
    static constexpr int kPriority = -1;

private:
    void OnFixedStep() override { Hook("fixed"); }
    void OnAnimate() override { Hook("animate"); }
    void OnAfterFrame() override { Hook("after"); }
};

template <class Wait>
Routine NoteAfter(Wait wait, std::string entry)
{
    co_await wait;
    Probe::Note(entry);
}

TEST_F(SceneTest, AFrameRunsItsPhasesInOrderAndEachByPriorityThenCreation)
{
    const auto a = MakeProbe("a");
    const auto b = MakeProbe("b");
    GameObject::Create("early")->AddComponent<EarlyProbe>();
    Probe::Take();
    RunFrames();
    EXPECT_EQ(Probe::Take(), "early.start a.start b.start early.frame a.frame b.frame early.animate early.after");

    // The handlers are attached in the reverse of the order in which they run, so the expected
    // journal can come only from the phases.
    Frame::Attach(FramePhase::Commit, [] { Probe::Note("commit"); });
    Frame::Attach(FramePhase::Draw, [] { Probe::Note("draw"); });
    Frame::Attach(FramePhase::Tweens, [] { Probe::Note("tweens"); });
    Frame::Attach(FramePhase::Input, [] { Probe::Note("input"); });
    a->StartRoutine(NoteAfter(EndOfFrame{}, "end"));
    FreeRoutines::Start(NoteAfter(NextFrame{}, "free"));
    a->StartRoutine(NoteAfter(NextFrame{}, "routine"));
    // Destroy is deferred: b still gets its frame hook, and its disable and destroy hooks come
    // after the end-of-frame routines but before the commit phase.
    Destroy(b->GetObject());
    RunFrames();
    EXPECT_EQ(Probe::Take(), "input early.fixed early.frame a.frame b.frame routine free tweens early.animate "
                             "early.after draw end b.disable b.destroy commit");
}

TEST_F(SceneTest, StartWaitsForTheFirstEnabledFrameAndRunsOnce)
{
    const auto probe = MakeProbe("a");
    probe->SetEnabled(false);
    probe->StartRoutine(NoteAfter(NextFrame{}, "routine"));
    RunFrames(2);
    // A disabled component gets neither start nor frame, but its routine runs on.
    EXPECT_EQ(Probe::Take(), "a.create a.enable a.disable routine");

    probe->SetEnabled(true);
    RunFrames();
    probe->GetObject().SetActive(false);
    RunFrames();
    probe->GetObject().SetActive(true);
    RunFrames();
    // Start is missing after the second enable, because it has already run.
    EXPECT_EQ(Probe::Take(), "a.enable a.start a.frame a.disable a.enable a.frame");
}

TEST_F(SceneTest, ADeadHandleStaysDeadWhenItsSlotIsReused)
{
    const auto probe = MakeProbe("a");
    const Ref<Transform> child = GameObject::Create("child", probe->GetTransform())->GetTransform();
    Destroy(probe->GetObject());
    // The object lives until the end of the frame, so the handle is still good here.
    EXPECT_TRUE(probe);
    RunFrames();
    // Enough new probes are made that one may take the freed slot; the old handle must not come to
    // life with it.
    for (int i = 0; i < 10; ++i)
        MakeProbe("b");
    EXPECT_FALSE(probe);
    EXPECT_FALSE(child);
    EXPECT_THROW(probe->Add(1), std::logic_error);
}

TEST_F(SceneTest, AHandlerDestroysItsOwnWindowAndGoesOn)
{
    const auto window = MakeProbe("window");
    const auto button = MakeProbe("button", window->GetTransform());
    // The raw pointer is needed because a Ref to the window would throw after DestroyNow. The
    // object's memory has to last until the running handler returns, as the two lines after the
    // destruction still use it.
    button->onUse.AddListener(window, [self = window.Get()](int) {
        DestroyNow(self->GetObject());
        self->Add(1);
        Probe::Note(self->GetObject().Name() + ".on");
    });
    // This listener belongs to the same window, so once the first one has destroyed it, it must be
    // skipped within the same Invoke.
    button->onUse.AddListener(window, [](int) { Probe::Note("dead owner"); });
    button->on["frame"] = [self = button.Get()] { self->onUse.Invoke(0); };
    RunFrames(2);
    EXPECT_THAT(Probe::Take(), testing::EndsWith("window.destroy button.disable button.destroy window.on"));
    EXPECT_FALSE(button);
}

TEST_F(SceneTest, ADestroyHookMayRescueAChildOrDestroyItsParent)
{
    const auto parent = MakeProbe("parent");
    const auto rescued = MakeProbe("rescued", parent->GetTransform());
    const auto child = MakeProbe("child", parent->GetTransform());
    // The hooks nest: destroying the child runs its hook, which destroys the parent, whose hook
    // moves the third object out before the parent's children go. The child, already half
    // destroyed, must not be destroyed a second time.
    parent->on["destroy"] = [&] { rescued->GetTransform().SetParent({}); };
    child->on["destroy"] = [&] { DestroyNow(parent->GetObject()); };
    DestroyNow(child->GetObject());
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_TRUE(rescued->IsActiveAndEnabled());
}

TEST_F(SceneTest, AnExceptionInAHookIsLoggedAndTheFrameGoesOn)
{
    const auto faulty = MakeProbe("a");
    // The field "other" is empty here, so going through it throws, and the message names the type
    // of the handle.
    faulty->on["frame"] = [&] { faulty->other->Add(1); };
    MakeProbe("b");
    RunFrames();
    EXPECT_THAT(Probe::Take(), testing::EndsWith("b.frame"));
    EXPECT_THAT(TakeExceptions(), ElementsAre(HasSubstr("Ref<Probe>")));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPositionAndSurvivesScaleZero)
{
    Transform& parent = GameObject::Create()->GetTransform();
    Transform& child = GameObject::Create()->GetTransform();
    parent.SetLocalPosition({100, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalRotation(90);
    child.SetPosition({100, 20});
    child.SetParent(parent);
    // The child lies (0, 20) from the parent; turning that back by 90 degrees gives (20, 0), and
    // dividing by the scale of 2 gives (10, 0).
    EXPECT_EQ(child.LocalPosition(), Vector3(10, 0));

    parent.SetLocalPosition({0, 0});
    EXPECT_EQ(child.Position(), Vector3(0, 20));
    // With false the local values are kept instead of the world position, so (10, 0) becomes the
    // world position.
    child.SetParent({}, false);
    EXPECT_EQ(child.Position(), Vector3(10, 0));

    parent.SetLocalRotation(0);
    // A parent of scale zero has no inverse. Attaching the child must still leave it finite
    // values, which show once the scale is back at one.
    parent.SetLocalScale({});
    child.SetParent(parent);
    parent.SetLocalScale(Vector3::One());
    EXPECT_EQ(child.Position(), Vector3(10, 0));
    EXPECT_EQ(child.LocalScale(), Vector3::One());
    // A transform may not be put under its own descendant, as that would close a loop.
    EXPECT_THROW(parent.SetParent(child), std::logic_error);
}

TEST_F(SceneTest, SearchesGiveActiveComponentsAndSubclassesDepthFirst)
{
    const auto root = MakeProbe("root");
    const auto first = MakeProbe("first", root->GetTransform());
    const auto hidden = MakeProbe("hidden", root->GetTransform());
    const Ref<Probe> derived = GameObject::Create("last", root->GetTransform())->AddComponent<EarlyProbe>();
    const auto deep = MakeProbe("deep", first->GetTransform());
    hidden->GetObject().SetActive(false);
    // "deep" was created last but comes before "last", since the search finishes the branch of
    // "first" before it goes on.
    EXPECT_THAT(root->GetComponentsInChildren<Probe>(), ElementsAre(root, first, deep, derived));
    // Unlike the component search, a lookup by path also finds inactive objects.
    EXPECT_EQ(GameObject::Find("root/hidden"), Ref<GameObject>{hidden->GetObject()});
}

} // namespace
