#pragma once

#include "engine/scene/GameObject.h"

#include <string_view>

class Slot;

// The pictures that boosters put over the board: a hammer, a candy pack, a refusal mark. They are plain instances of
// templates on the effect layer, destroyed by whoever made them.
struct BoosterEffects final {
    // The template of that name, or nothing when the content has none.
    static Ref<GameObject> Template(std::string_view name);
    // A copy of the template over the cell, raised by `lift`; nothing without a template.
    static Ref<GameObject> PlaceOnCell(const Ref<GameObject>& source, const Slot& cell, float lift);
    // A board position as the effect camera shows the same place.
    static Vector3 OnEffectCamera(Vector3 world);
};
