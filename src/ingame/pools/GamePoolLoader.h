#pragma once

#include "engine/scene/Component.h"

// Sits in the game scene and loads the game-pool scene when its pools are not there yet, so that the level's chips
// and effects can be spawned. The game-pool scene is loaded once and kept for the rest of the run.
class GamePoolLoader final : public Component {
public:
    static constexpr std::string_view kScene = "GamePool";

    // Before the level's own set-up, which spawns from the pools as it starts.
    void OnCreate() override;
};
