#include "app/Application.h"

#include "app/FramePacer.h"
#include "app/WindowEvents.h"
#include "devtools/LogReporterToParse.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/RealTime.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "platform/Desktop.h"
#include "platform/Notifications.h"
#include "platform/Settings.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int kBadOptionStatus = 2;

void RequireContent(const std::string& scene)
{
    if (Scenes::Names().empty())
        throw StartError(fmt::format("The game's content is missing from {}", Resources::Root()), EXIT_FAILURE);
    if (!scene.empty() && !Scenes::Exists(scene))
        throw StartError(fmt::format("This build of the game has no scene \"{}\"", scene), kBadOptionStatus);
}

void AttachSystems()
{
    Frame::Attach(FramePhase::Input, [] { Clock::Advance(Time::UnscaledDelta()); }, -1);
    Frame::Attach(FramePhase::Input, Platform::BeginFrame, -1);
    Frame::Attach(FramePhase::Input, [] { SoundManager::Step(Time::UnscaledDelta()); }, -1);
    // Nobody watches a picture in memory: it is drawn only when a screenshot asks for it.
    if (Display::Mode() == DisplayMode::Window)
        Frame::Attach(FramePhase::Draw, Display::DrawFrame);
    Frame::Attach(FramePhase::Commit, Platform::EndFrame);
}

int TellFailure(const ApplicationOptions& options, const std::string& line, int exitStatus)
{
    fmt::print(stderr, "plumvista: {}\n", line);
    Desktop::SetConnected(options.platform.useDesktop);
    Desktop::ShowError("Plum Vista", line);
    Desktop::SetConnected(false);
    return exitStatus;
}

} // namespace

int Application::Play(const ApplicationOptions& options)
{
    try {
        Application{options}.Run();
        return EXIT_SUCCESS;
    } catch (const StartError& error) {
        return TellFailure(options, error.what(), error.exitStatus);
    } catch (const std::exception& error) {
        return TellFailure(options, error.what(), EXIT_FAILURE);
    }
}

Application::Application(const ApplicationOptions& options)
{
#ifdef __GLIBC__
    // Pictures are large, and many are freed while a scene loads: from a megabyte up each block is the system's own,
    // given back when it is freed. Left to itself the allocator raises that bound to the largest block freed so far,
    // and then keeps freed pictures in heaps that it seldom gives back.
    constexpr int kOwnMappingBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
    RequireContent(options.scene);
    // Before the window, so that a second copy or a wrong setting does not flash one up.
    Platform::Start(options.platform);
    try {
        Start(options);
    } catch (const std::exception& error) {
        Stop();
        throw StartError(error.what(), EXIT_FAILURE);
    }
}

Application::~Application()
{
    Frame::Quit();
    Stop();
}

void Application::Start(const ApplicationOptions& options)
{
    debugPanel = options.debugPanel;
    Random::SeedAll(options.seed);
    Display::Open(options.display);
    SoundManager::Start(Resources::Root(), options.sound);
    AttachSystems();

    Templates::Instantiate("Toasts");
    if (!Settings::Current().crashReportHost.empty())
        LogReporterToParse::instance();
    if (debugPanel)
        Templates::Instantiate("DebugPanel");
    if (!options.scene.empty())
        Scenes::LoadNow(options.scene);
}

void Application::Stop()
{
    Frame::Clear();
    Platform::Stop();
    SoundManager::Shutdown();
    Display::Close();
}

void Application::Run()
{
    using Steady = std::chrono::steady_clock;
    FramePacer pacer;
    RealTime::Set(true);
    Steady::time_point lastAwake = Steady::now();
    while (!quitRequested) {
        const bool wasPaused = paused;
        FollowWindow();
        if (wasPaused) {
            pacer = {};
            const Steady::time_point now = Steady::now();
            PassPausedTime(std::chrono::duration<double>(now - lastAwake).count());
            lastAwake = now;
        }
        if (paused || quitRequested)
            continue;
        Frame::Step(pacer.BeginFrame());
        pacer.AwaitNextFrame(Time::TargetFrameRate());
        lastAwake = Steady::now();
    }
}

// No frame runs during a pause, yet the reminders that fall due in it are the very ones the player should see.
void Application::PassPausedTime(double seconds)
{
    Clock::Advance(seconds);
    Notifications::Poll();
}

void Application::FollowWindow()
{
    const WindowChanges changes = PumpWindowEvents(paused);
    if (changes.focused)
        Frame::Focus(*changes.focused);
    if (changes.minimised)
        SetPaused(*changes.minimised);
    if (changes.closed)
        Quit();
}

void Application::SetPaused(bool value)
{
    if (paused == value)
        return;
    paused = value;
    SoundManager::SetPaused(paused);
    Frame::Pause(paused);
    Platform::EndFrame();
}
