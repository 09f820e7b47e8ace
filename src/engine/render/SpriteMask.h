#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class DrawList;

// A window in the world for the renderers that name it as their `mask`: the opaque pixels of its sprite, or, with no
// sprite, a rectangle of `size` centred on its object. It draws nothing itself.
class SpriteMask final : public Component {
public:
    static void Describe(Fields<SpriteMask>& f);

    // The caller pops it.
    void PushOnto(DrawList& list) const;

    Sprite sprite;
    // Zero for the sprite's own size.
    Vector2 size;
};
