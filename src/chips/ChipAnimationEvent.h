#pragma once

#include "engine/scene/Component.h"

#include <string>

class ClipPlayer;
template <class T>
class Fields;

// Lets a chip template's own clips switch to another clip by name, from an event of the template's animation.
class ChipAnimationEvent final : public Component {
public:
    static void Describe(Fields<ChipAnimationEvent>& fields);

    // Cross-fades to the clip over 0.2 s; nothing on an object without a clip player.
    void PlayAnimation(std::string name);

    Ref<ClipPlayer> aniComponent;
};
