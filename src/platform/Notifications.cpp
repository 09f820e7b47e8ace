#include "platform/Notifications.h"

#include "engine/core/Clock.h"
#include "engine/scene/Frame.h"
#include "platform/Desktop.h"
#include "platform/Preferences.h"

#include <libnotify/notify.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Where the pending reminders are kept between runs.
constexpr std::string_view kPendingKey = "LocalNotifications";
constexpr const char* kApplicationName = "Plum Vista";

struct GObjectRelease {
    void operator()(NotifyNotification* notification) const { g_object_unref(notification); }
};
using ShownOnDesktop = std::unique_ptr<NotifyNotification, GObjectRelease>;

struct State {
    bool initialized = false;
    bool focused = true;
    bool desktopStarted = false;
    std::vector<LocalNotification> pending;
    std::vector<ShownOnDesktop> shown;
    Notifications::Recording* recording = nullptr;
};

State& Current()
{
    static State state;
    return state;
}

nlohmann::json ToJson(const LocalNotification& notification)
{
    return {{"id", notification.id},
            {"title", notification.title},
            {"body", notification.body},
            {"due", notification.due.ToString()},
            {"reschedule", notification.reschedule}};
}

// A kept list that cannot be read counts as empty: the reminders are a courtesy, and the next departure from the
// game schedules them afresh.
std::vector<LocalNotification> LoadPending()
{
    std::vector<LocalNotification> pending;
    const nlohmann::json kept = nlohmann::json::parse(Preferences::Plain().GetString(kPendingKey), nullptr, false);
    if (!kept.is_array())
        return pending;
    for (const nlohmann::json& entry : kept) {
        if (!entry.is_object() || !entry.value("id", nlohmann::json{}).is_number_integer())
            continue;
        const auto due = DateTime::Parse(entry.value("due", std::string{}));
        if (!due)
            continue;
        pending.push_back({entry["id"].get<int>(), entry.value("title", std::string{}),
                           entry.value("body", std::string{}), *due, entry.value("reschedule", false)});
    }
    std::ranges::sort(pending, {}, &LocalNotification::id);
    return pending;
}

void StorePending()
{
    nlohmann::json kept = nlohmann::json::array();
    for (const LocalNotification& notification : Current().pending)
        kept.push_back(ToJson(notification));
    Preferences::Plain().SetString(kPendingKey, kept.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The desktop reads markup in a notification's body; the player's words are escaped so that they show as written.
void ShowOnDesktop(const LocalNotification& notification)
{
    State& state = Current();
    if (!state.desktopStarted) {
        if (!notify_init(kApplicationName))
            return;
        state.desktopStarted = true;
    }
    gchar* const body = g_markup_escape_text(notification.body.c_str(), -1);
    ShownOnDesktop shown{notify_notification_new(notification.title.c_str(), body, nullptr)};
    g_free(body);
    if (!shown)
        return;
    notify_notification_set_app_name(shown.get(), kApplicationName);
    GError* error = nullptr;
    if (notify_notification_show(shown.get(), &error))
        state.shown.push_back(std::move(shown));
    if (error)
        g_error_free(error);
}

void EnsureAttached()
{
    static bool attached = false;
    if (!std::exchange(attached, true))
        Frame::Attach(FramePhase::Input, Notifications::Poll);
}

} // namespace

void Notifications::Initialize(const std::string& /*channelId*/, const std::string& /*name*/,
                               const std::string& /*description*/)
{
    EnsureAttached();
    State& state = Current();
    if (state.initialized)
        return;
    state.initialized = true;
    state.pending = LoadPending();
}

bool Notifications::IsInitialized()
{
    return Current().initialized;
}

void Notifications::Schedule(LocalNotification notification)
{
    State& state = Current();
    if (!state.initialized)
        return;
    std::erase_if(state.pending, [&](const LocalNotification& held) { return held.id == notification.id; });
    const auto at = std::ranges::upper_bound(state.pending, notification.id, {}, &LocalNotification::id);
    state.pending.insert(at, std::move(notification));
    StorePending();
}

void Notifications::Cancel(int id)
{
    State& state = Current();
    if (!state.initialized)
        return;
    if (std::erase_if(state.pending, [id](const LocalNotification& held) { return held.id == id; }) > 0)
        StorePending();
}

void Notifications::DismissAllDelivered()
{
    State& state = Current();
    if (!state.initialized)
        return;
    if (state.recording)
        state.recording->delivered = 0;
    for (const ShownOnDesktop& shown : state.shown)
        notify_notification_close(shown.get(), nullptr);
    state.shown.clear();
}

std::vector<LocalNotification> Notifications::Pending()
{
    return Current().pending;
}

void Notifications::SetFocused(bool focused)
{
    Current().focused = focused;
}

void Notifications::Poll()
{
    State& state = Current();
    if (!state.initialized || state.focused || state.pending.empty())
        return;
    const DateTime now = Clock::Now();
    bool changed = false;
    for (auto it = state.pending.begin(); it != state.pending.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        if (state.recording) {
            state.recording->shown.push_back(*it);
            ++state.recording->delivered;
        } else if (Desktop::IsConnected()) {
            ShowOnDesktop(*it);
        }
        changed = true;
        if (it->reschedule) {
            while (it->due <= now)
                it->due = it->due.AddDays(1);
            ++it;
        } else {
            it = state.pending.erase(it);
        }
    }
    if (changed)
        StorePending();
}

Notifications::Recording::Recording()
{
    Current().recording = this;
}

Notifications::Recording::~Recording()
{
    if (Current().recording == this)
        Current().recording = nullptr;
}

void Notifications::Reset()
{
    State& state = Current();
    state.initialized = false;
    state.focused = true;
    state.pending.clear();
    state.shown.clear();
}
