#pragma once

#include "shell/scenes/SceneClass.h"

class ResPacketMobileVersion;
class ResPacketUserRegister;

// The root of the first scene, which stays loaded for the whole run and holds the long-lived managers. It waits for
// the stored player state, registers a new player with the game server or asks whether this version must update,
// fixes the board width and the block options, and loads the title.
class SceneFirstLoad final : public SceneClass {
public:
    static void Describe(Fields<SceneFirstLoad>& f);

    // Before the player's state starts, so that the wait for its load is in place when the load ends.
    static constexpr int kPriority = -100;

    void OnStart() override;

    // Reply handlers; null when no usable reply came.
    void WaitMobileVersion(const ResPacketMobileVersion* res);
    void WaitNetworkRegister(const ResPacketUserRegister* res);

private:
    void OnPlayerDataLoadComplete();
    void CheckMobileVersion();
    void NextSceneLoad();
    static void SetUserBoardType();
    static void SetUserBlockOption();

    // Whether the server can be asked; when it cannot, the request would be dropped unanswered.
    static bool CanReachServer();

    int loadCompleteListener = 0;
    // The title is loaded once, whichever way the reply ends.
    bool sentOn = false;
};
