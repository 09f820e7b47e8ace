/*
 * Runs the whole application one frame at a time for its caller. Construction makes the clock
 * virtual, builds the application and runs a first frame; after that, timed runs, input delivery
 * and scene changes go through RunFrame, which waits for HTTP replies, steps the engine and then
 * checks for trouble. That check rests on a log subscription that keeps the text of the first
 * exception. The text is never cleared, so once an exception is logged, each later check throws it
 * again.
 */
#include "drive/DrivenGame.h"

#include "app/WindowEvents.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RealTime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "platform/Http.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <time.h>

#include <fstream>

namespace {

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

ApplicationOptions DrivenGame::DefaultOptions()
{
    ApplicationOptions options;
    options.platform.useDesktop = false;
    options.display.mode = DisplayMode::Offscreen;
    options.sound = SoundManager::Output::Silent;
    options.seed = 1;
    return options;
}

DrivenGame::DrivenGame(const ApplicationOptions& options, std::string_view date)
    : subscription(Log::Subscribe([this](LogType type, std::string_view message, std::string_view where) {
          // The callback only records. The throw comes from ThrowIfBroken once the step has
          // returned, so it does not unwind through the code that logs.
          if (type == LogType::Exception && firstException.empty())
              firstException = fmt::format("an exception left {}: {}", where, message);
      }))
{
    // The destructor does not run for a constructor that throws, so the subscription, which
    // captures `this`, has to be removed here.
    try {
        SetDate(date);
        application.emplace(options);
        RunFrame();
    } catch (...) {
        Log::Unsubscribe(subscription);
        throw;
    }
}

DrivenGame::~DrivenGame()
{
    // This must happen in the body: `firstException` is destroyed before `application`, and a
    // message logged while the application closes would otherwise write to a dead string.
    Log::Unsubscribe(subscription);
}

void DrivenGame::RunFrame()
{
    if (application->IsPaused())
        throw std::runtime_error("the game is paused: resume it first");
    if (Application::IsQuitRequested())
        throw std::runtime_error("the game has quit: restart it first");
    // Replies come in before the frame, or the virtual clock would outrun any peer.
    Http::AwaitAll();
    // A pacer takes precedence over `frameTimes`, so no frame is timed while the game runs in real
    // time.
    if (pacer) {
        if (PumpWindowEvents(false).closed)
            throw std::runtime_error("the game's window was closed");
        Frame::Step(pacer->BeginFrame());
        pacer->AwaitNextFrame(Time::TargetFrameRate());
    } else if (frameTimes) {
        const double start = ThreadCpuSeconds();
        Frame::Step();
        frameTimes->push_back(ThreadCpuSeconds() - start);
    } else {
        Frame::Step();
    }
    ThrowIfBroken();
}

// With frames of 0.1 s, 0.25 s takes three frames, and so does 0.3 s even if the sum comes out a
// little short.
void DrivenGame::RunSeconds(float seconds)
{
    if (application->IsPaused()) {
        Application::PassPausedTime(seconds);
        return;
    }
    // Less a little, for what rounding takes from a sum of frames.
    for (const double end = Time::UnscaledNow() + seconds - 1e-4; Time::UnscaledNow() < end;)
        RunFrame();
}

void DrivenGame::DeliverInput()
{
    // RunFrame throws after a quit, so the loop stops there and leaves the remaining events
    // queued.
    while (Input::HasQueuedEvents() && !Application::IsQuitRequested())
        RunFrame();
}

void DrivenGame::SetPaused(bool paused)
{
    application->SetPaused(paused);
    ThrowIfBroken();
}

void DrivenGame::ShowScene(const std::filesystem::path& nameOrFile)
{
    // Every scene goes, not only the first: the game loads its title, lobby and levels over that one, and their
    // cameras would draw over the new scene. A scene is a root with a camera; the services' roots stay.
    std::vector<Ref<GameObject>> scenes;
    for (Transform* const root : GameObject::Roots())
        if (root->GetObject().GetComponentInChildren<Camera>(true))
            scenes.emplace_back(root->GetObject());
    for (const Ref<GameObject>& root : scenes)
        DestroyNow(root);
    // The old scenes are already gone here, so a failed load does not bring them back.
    if (nameOrFile.extension() != ".json")
        (void)Scenes::LoadNow(nameOrFile.string());
    else if (std::ifstream file{nameOrFile})
        (void)Templates::Build(nlohmann::json::parse(file), nameOrFile.stem().string());
    else
        throw std::runtime_error(nameOrFile.string() + " cannot be read");
    RunFrame();
}

void DrivenGame::SaveScreenshot(const std::filesystem::path& file) const
{
    // A bare file name has an empty parent path; made absolute first, its parent is the current
    // folder.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    if (!Display::SaveScreenshot(file))
        throw std::runtime_error(file.string() + " cannot be written");
    ThrowIfBroken();
}

void DrivenGame::Quit()
{
    // Closes the application now, so that what it logs while closing still reaches the caller. No
    // frame may be run afterwards.
    application.reset();
    ThrowIfBroken();
}

void DrivenGame::PaceInRealTime()
{
    pacer.emplace();
    RealTime::Set(true);
}

void DrivenGame::SetDate(std::string_view date)
{
    const std::optional<DateTime> parsed = DateTime::Parse(date);
    if (!parsed)
        throw std::runtime_error(fmt::format("\"{}\" is not a date like {}", date, kFirstDate));
    Clock::UseVirtual(*parsed);
}

void DrivenGame::ThrowIfBroken() const
{
    if (!firstException.empty())
        throw std::runtime_error(firstException);
}
