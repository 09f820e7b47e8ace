#pragma once

#include "platform/Reachability.h"
#include "shell/MonoSingleton.h"

// Tells the game whether it is online, and gives the purchase service another try when the network comes back.
class IRVManager final : public MonoSingleton<IRVManager> {
public:
    void OnStart() override;
    void OnDestroy() override { Reachability::Unsubscribe(subscription); }

    // Every status but Offline counts as online.
    NetStatus CurrentNetStatus() const { return Reachability::Status(); }
    void CheckCurrentNetStatus() const;

private:
    int subscription = 0;
};
