#include "platform/Reachability.h"

#include "engine/core/Log.h"
#include "platform/Settings.h"

#include <map>
#include <utility>

namespace {

std::map<int, Reachability::Listener> listeners;
int lastKey = 0;
NetStatus announced = NetStatus::PendingVerification;

} // namespace

NetStatus Reachability::Status()
{
    return Settings::Current().offline ? NetStatus::Offline : NetStatus::NetVerified;
}

std::string Reachability::LastError()
{
    return Status() == NetStatus::Offline ? "The settings keep the game offline" : "";
}

int Reachability::Subscribe(Listener listener)
{
    listeners.emplace(++lastKey, std::move(listener));
    return lastKey;
}

void Reachability::Unsubscribe(int key)
{
    listeners.erase(key);
}

void Reachability::Poll()
{
    if (std::exchange(announced, Status()) == Status())
        return;
    // A copy, because a listener may subscribe or unsubscribe.
    for (const auto& [key, listener] : std::map{listeners})
        if (listeners.contains(key))
            Log::Guard("a reachability listener", [&] { listener(announced); });
}
