#pragma once

#include "engine/scene/Component.h"

class GameObject;
class Text;

// Draws the simulated store's question over everything while a purchase waits for the player: the product and its
// price, marked plainly as involving no money, with Buy, Cancel and Fail. The purchase service makes it from the
// template "SimulatedStoreDialog" once, and it lives as long as the game.
class SimulatedStoreDialog final : public Component {
public:
    static void Describe(Fields<SimulatedStoreDialog>& f);
    // Makes the dialog's object unless it exists.
    static void Ensure();

    void OnFrame() override;
    void OnPressBuy();
    void OnPressCancel();
    void OnPressFail();

    Ref<GameObject> Panel;
    Ref<Text> TextProduct;
    Ref<Text> TextPrice;
};
