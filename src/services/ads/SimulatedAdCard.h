#pragma once

#include "engine/scene/Component.h"

class GameObject;
class Text;
class Button;

// Draws the simulated advertisement service's card over everything while one shows: a short card of the game's own,
// marked as no real advertisement, with its time left. Closing it early forgoes a video's reward. The advertisement
// manager makes it from the template "SimulatedAdCard" once, and it lives as long as the game.
class SimulatedAdCard final : public Component {
public:
    static void Describe(Fields<SimulatedAdCard>& f);
    // Makes the card's object unless it exists.
    static void Ensure();

    void OnFrame() override;
    void OnPressClose();

    Ref<GameObject> Panel;
    Ref<Text> TextState;
    Ref<GameObject> ObjRewardNote;
};
