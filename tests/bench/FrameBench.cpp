/*
 * Measures one frame step of a scene with 500 components, 100 of which also run a routine and an
 * endless tween. The scene is built and warmed up outside the timed loop, and that loop must not
 * allocate. Afterwards the first spinner shows whether the work was really done.
 */
#include "Bench.h"
#include "engine/scene/Frame.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kComponents = 500;
constexpr int kRoutines = 100;
constexpr int kTweens = 100;
// Long enough for every routine to have woken and every tween to have turned round.
constexpr int kWarmUpFrames = 100;

class Spinner final : public Component {
public:
    // The angle stays within 0 to 359, while `frames` goes on counting for the check at the end.
    void OnFrame() override { GetTransform().SetLocalRotation(static_cast<float>(++frames % 360)); }

    Routine Wake(float period)
    {
        for (;;) {
            co_await Seconds{period};
            ++wakings;
        }
    }

    std::int64_t frames = 0;
    std::int64_t wakings = 0;
};

void StartTween(Spinner& spinner, int index)
{
    constexpr float kSeconds = 0.7f;
    // The index picks the kind of tween: of 100, 34 move, 33 scale and 33 run a sequence of two.
    const Tween tween = index % 3 == 0   ? Tweens::MoveTo(spinner, {100.f, 50.f}, kSeconds)
                        : index % 3 == 1 ? Tweens::ScaleTo(spinner, 2.f, kSeconds).SetEase(Ease::OutBack)
                                         : Tweens::NewSequence()
                                               .Append(Tweens::PunchScale(spinner, {0.3f, 0.3f}, kSeconds))
                                               .Append(Tweens::LocalMoveYTo(spinner, 20.f, kSeconds));
    // Looping for ever keeps the load the same, however many iterations the library chooses.
    tween.SetLoops(Tween::kForever, LoopType::Yoyo);
}

void BusyFrame(benchmark::State& state)
{
    const Ref<GameObject> root = GameObject::Create("Root");
    std::vector<Ref<Spinner>> spinners;
    for (int i = 0; i < kComponents; ++i)
        spinners.push_back(GameObject::Create("Spinner", root->GetTransform())->AddComponent<Spinner>());
    // The periods run from 0.02 to 0.5 seconds in 25 steps and then repeat, which spreads the
    // wakings over the frames.
    for (int i = 0; i < kRoutines; ++i)
        spinners[i]->StartRoutine(spinners[i]->Wake(0.02f * static_cast<float>(1 + i % 25)));
    for (int i = 0; i < kTweens; ++i)
        StartTween(*spinners[i], i);
    for (int i = 0; i < kWarmUpFrames; ++i)
        Frame::Step();

    {
        // The scope closes with this block, so that the checks and the clearing below are not
        // counted.
        const NoAllocationsScope scope{state};
        for ([[maybe_unused]] auto frame : state)
            Frame::Step();
    }

    const Spinner& first = *spinners.front();
    // The warm-up counts towards both numbers too, so they may exceed the iterations but not fall
    // below them.
    if (first.frames < state.iterations() || first.wakings < state.iterations() || !Tweens::IsTweening(spinners[0]))
        FailBenchmark(state, "the frame did not run its hooks, routines and tweens");
    // The library may call this function several times, and each call must start from an empty
    // scene.
    Frame::Clear();
}

} // namespace

BENCHMARK(BusyFrame)->Unit(benchmark::kMicrosecond);
