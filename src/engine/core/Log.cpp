/*
 * Prints each message first and then hands it to the listeners in the order of their keys, which
 * is the order in which they subscribed. Plain Log messages are not printed and reach listeners
 * only.
 */
#include "engine/core/Log.h"

#include <fmt/core.h>

#include <map>
#include <utility>

namespace {

std::map<int, Log::Listener>& Listeners()
{
    static auto* const listeners = new std::map<int, Log::Listener>; // Outlives every static that may log.
    return *listeners;
}

void Print(LogType type, std::string_view message, std::string_view where)
{
    if (type == LogType::Exception)
        fmt::print(stderr, "Exception in {}: {}\n", where, message);
    else if (type != LogType::Log)
        fmt::print(stderr, "{}: {}\n", type == LogType::Warning ? "Warning" : "Error", message);
}

} // namespace

void Log::Write(LogType type, std::string_view message, std::string_view where)
{
    Print(type, message, where);

    static bool notifying = false;
    // A listener that logs, or whose exception Guard logs, comes back in here: that message is
    // printed, but the round under way is not started again.
    if (std::exchange(notifying, true))
        return;
    // A copy, because a listener may unsubscribe.
    for (const auto listeners = Listeners(); const auto& [key, listener] : listeners)
        Guard("a log listener", [&] { listener(type, message, where); });
    notifying = false;
}

int Log::Subscribe(Listener listener)
{
    // Keys start at 1.
    static int lastKey = 0;
    Listeners().emplace(++lastKey, std::move(listener));
    return lastKey;
}

void Log::Unsubscribe(int key)
{
    Listeners().erase(key);
}
