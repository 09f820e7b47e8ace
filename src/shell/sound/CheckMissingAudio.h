#pragma once

#include "engine/scene/Component.h"

// Asks for the check of the sound table when its scene starts.
class CheckMissingAudio final : public Component {
public:
    void OnStart() override;
};
