/*
 * Advances the clocks and then drives the attached systems, the world and both schedulers through
 * one frame in a fixed order. Time for fixed steps gathers in an accumulator that outlives the
 * frame, so their number varies from frame to frame. Pause, Focus and Quit are broadcast to
 * components outside that order.
 */
#include "engine/scene/Frame.h"

#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

#include <map>

namespace {

using Systems = std::multimap<std::pair<FramePhase, int>, std::function<void()>>;

Systems& AttachedSystems()
{
    static Systems systems;
    return systems;
}

void RunSystems(FramePhase phase)
{
    // The map sorts by phase and then order, and a multimap keeps equal keys in order of
    // insertion, which puts the earlier attached first.
    for (const auto& [place, system] : AttachedSystems())
        if (place.first == phase)
            Log::Guard("a system of the frame", system);
}

double unsteppedSeconds = 0.;

} // namespace

void Frame::Attach(FramePhase phase, std::function<void()> system, int order)
{
    AttachedSystems().emplace(std::pair{phase, order}, std::move(system));
}

void Frame::Step(float unscaledSeconds)
{
    ++Time::frameCount;
    // A long stall counts as kMaxDelta at most, which also limits how many fixed steps it can
    // bring on; a negative time counts as zero.
    Time::unscaledDelta = std::clamp(unscaledSeconds, 0.f, Time::kMaxDelta);
    Time::delta = Time::unscaledDelta * Time::scale;
    Time::unscaledNow += Time::unscaledDelta;
    Time::now += Time::delta;

    World& world = World::Get();
    RunSystems(FramePhase::Input);
    Scenes::FinishLoads();
    // The remainder carries over: if the step were 0.02 and 0.05 had gathered, two steps would run
    // and 0.01 would wait for the next frame. A short frame may run none.
    for (unsteppedSeconds += Time::delta; unsteppedSeconds >= Time::kFixedStep; unsteppedSeconds -= Time::kFixedStep)
        world.RunFixedStep();
    world.RunStarts();
    world.RunFrame();
    Scheduler::Owned().Run();
    Scheduler::Free().Run();
    RunSystems(FramePhase::Tweens);
    world.RunAnimate();
    world.RunAfterFrame();
    RunSystems(FramePhase::Layout);
    RunSystems(FramePhase::Draw);
    Scheduler::Owned().RunEndOfFrame();
    Scheduler::Free().RunEndOfFrame();
    // Comes after the last hooks and routines of the frame, because objects destroyed during it
    // must keep their memory until here.
    world.FinishDestruction();
    RunSystems(FramePhase::Commit);
}

void Frame::Step()
{
    // At a target rate of 60 this passes about 0.0167 seconds, whatever time has really gone by.
    Step(1.f / static_cast<float>(Time::TargetFrameRate()));
}

void Frame::Pause(bool paused)
{
    World::Get().Broadcast([paused](Component& component) { component.OnPause(paused); });
}

void Frame::Focus(bool focused)
{
    World::Get().Broadcast([focused](Component& component) { component.OnFocus(focused); });
}

void Frame::Quit()
{
    World::Get().Broadcast([](Component& component) { component.OnQuit(); });
}

void Frame::Clear()
{
    FreeRoutines::KillAll();
    World::Get().DestroyAll();
    // Destroy hooks may have started more.
    FreeRoutines::KillAll();
    Templates::Clear();
    World::Get().FinishDestruction();
}
