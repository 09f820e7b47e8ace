/*
 * Sends each app event to one of two places: the live Recording if there is one, otherwise a
 * capped file of JSON lines once the log is ready. Initialize moves the state from NotStarted to
 * Starting, and FinishStarting, attached to the Input phase of the frame, moves it on to Ready
 * only when the setting is Simulated. LogAppEvent drops an event while neither place is open, so
 * Initialize has to come well before the first event.
 */
#include "platform/Social.h"

#include "engine/scene/Frame.h"
#include "platform/Folders.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

enum class LogState { NotStarted, Starting, Ready };

LogState state = LogState::NotStarted;
// Not owned: a Recording's constructor sets it and its destructor clears it.
Social::Recording* recording = nullptr;

void FinishStarting()
{
    if (state == LogState::Starting && Settings::Current().social == ServiceMode::Simulated)
        state = LogState::Ready;
}

nlohmann::json ToJson(const SocialEvent& event)
{
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : event.parameters)
        std::visit([&](const auto& held) { parameters[key] = held; }, value);
    nlohmann::json line{{"name", event.name}, {"parameters", std::move(parameters)}};
    if (event.valueToSum)
        line["value"] = *event.valueToSum;
    return line;
}

// One event a line. A line that would carry the current file past the cap first moves it aside, in place of the
// older one, so that the log never holds more than twice the cap however long the game runs.
void Append(const SocialEvent& event)
{
    // The replace handler turns malformed UTF-8 into a replacement character, where the default
    // one would throw.
    const std::string line = ToJson(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    const std::vector<fs::path> files = Social::EventLogFiles();
    std::error_code error;
    fs::create_directories(files[0].parent_path(), error);
    // A missing file sets the error, which skips the move. With 262,000 bytes present, a line of
    // 200 would exceed the cap of 262,144, so it opens a new file.
    const auto size = fs::file_size(files[0], error);
    if (!error && size + line.size() > Social::kEventLogCapBytes)
        fs::rename(files[0], files[1], error);
    std::ofstream{files[0], std::ios::app | std::ios::binary} << line;
}

} // namespace

void Social::Initialize()
{
    // Survives Reset, so that a second start does not attach FinishStarting twice.
    static bool attached = false;
    if (state != LogState::NotStarted)
        return;
    state = LogState::Starting;
    if (!std::exchange(attached, true))
        Frame::Attach(FramePhase::Input, FinishStarting);
}

bool Social::IsInitialized()
{
    return recording != nullptr || state == LogState::Ready;
}

void Social::LogAppEvent(const SocialEvent& event)
{
    if (recording != nullptr)
        recording->events.push_back(event);
    else if (state == LogState::Ready)
        Append(event);
}

std::vector<fs::path> Social::EventLogFiles()
{
    const fs::path folder = Folders::Data() / "social";
    return {folder / "app-events.log", folder / "app-events.1.log"};
}

Social::Recording::Recording()
{
    recording = this;
}

Social::Recording::~Recording()
{
    // A newer Recording may have taken over; the end of an older one must not detach it.
    if (recording == this)
        recording = nullptr;
}

void Social::Reset()
{
    state = LogState::NotStarted;
}
