#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/effects/Effect.h"

// The base of lines and trails: a strip along points, whose width and colour change from its start to its end. Its
// sprite is stretched along it from left to right; without one it is plain colour.
class Strip : public Effect {
public:
    static void Describe(Fields<Strip>& f);

    Sprite sprite;
    float startWidth = 8.f;
    float endWidth = 8.f;
    Color startColor;
    Color endColor;

protected:
    // The points are in the world; the widths grow with the object's scale.
    void DrawAlong(DrawList& list, std::span<const Vector2> points, Color tint) const;
};
