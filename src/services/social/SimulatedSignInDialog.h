#pragma once

#include "engine/scene/Component.h"

class GameObject;

// Draws the simulated sign-in's question over everything while a sign-in waits for the player, marked plainly as
// involving no account, with Sign in, Cancel and Fail. The social manager makes it from the template
// "SimulatedSignInDialog" once, and it lives as long as the game.
class SimulatedSignInDialog final : public Component {
public:
    static void Describe(Fields<SimulatedSignInDialog>& f);
    // Makes the dialog's object unless it exists.
    static void Ensure();

    void OnFrame() override;
    void OnPressSignIn();
    void OnPressCancel();
    void OnPressFail();

    Ref<GameObject> Panel;
};
