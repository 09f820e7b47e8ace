/*
 * Logs each reported network status and calls restartFailedStore when the status read at that
 * moment is NetVerified.
 */
#include "playerdata/net/IRVManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "playerdata/net/NetSeams.h"

REGISTER_COMPONENT(IRVManager);

void IRVManager::OnStart()
{
    // The callback captures this object, so OnDestroy needs the kept id to unsubscribe.
    subscription = Reachability::Subscribe([this](NetStatus status) {
        Log::Info("Network status: " + std::to_string(static_cast<int>(status)));
        if (status == NetStatus::Error)
            Log::Info(Reachability::LastError());
        CheckCurrentNetStatus();
    });
}

void IRVManager::CheckCurrentNetStatus() const
{
    if (CurrentNetStatus() == NetStatus::NetVerified)
        NetSeams::Instance().restartFailedStore();
}
