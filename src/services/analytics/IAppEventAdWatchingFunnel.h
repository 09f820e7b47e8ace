#pragma once

#include "services/analytics/AppEventManager.h"

// A window that offers a rewarded video and reports how far the player went with it: shown, pressed, watched.
class IAppEventAdWatchingFunnel {
public:
    virtual ~IAppEventAdWatchingFunnel() = default;

    virtual void SetAdCompletedStepReached(AppEventManager::AdCompletedStepReached step) = 0;
    virtual void SendAppEventAdWatchingFunnel(int beforeLife, AppEventManager::AdCompletedStepReached step) = 0;

protected:
    IAppEventAdWatchingFunnel() = default;
    IAppEventAdWatchingFunnel(const IAppEventAdWatchingFunnel&) = default;
    IAppEventAdWatchingFunnel& operator=(const IAppEventAdWatchingFunnel&) = default;
    IAppEventAdWatchingFunnel(IAppEventAdWatchingFunnel&&) = default;
    IAppEventAdWatchingFunnel& operator=(IAppEventAdWatchingFunnel&&) = default;
};
