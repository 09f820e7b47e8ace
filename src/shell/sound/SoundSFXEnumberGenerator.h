#pragma once

#include "engine/scene/Component.h"

#include <string>

// A note in a scene that pairs a sound id's name with a clip's. It does nothing at run time.
class SoundSFXEnumberGenerator final : public Component {
public:
    static void Describe(Fields<SoundSFXEnumberGenerator>& fields);

    std::string SoundType;
    std::string SoundFileName;
};
