#pragma once

#include "engine/scene/Component.h"

// Records, the first time that it starts, the version with which the app was installed.
class LobbyManager final : public Component {
public:
    void OnStart() override;
};
