#pragma once

#include <functional>
#include <string>

enum class NetStatus { Offline = 0, PendingVerification = 1, Error = 2, Mismatch = 3, NetVerified = 4 };

// Whether the internet can be reached. Probing would mean contacting a host unasked, so the answer is "verified"
// unless the settings force the game offline; a real outage shows as failed transfers.
class Reachability final {
public:
    using Listener = std::function<void(NetStatus status)>;

    static NetStatus Status();
    // Why the status is not "verified"; empty when it is.
    static std::string LastError();

    // Listeners hear a change at the start of the next frame. Returns the key for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int key);

    // Called by Platform once a frame.
    static void Poll();
};
