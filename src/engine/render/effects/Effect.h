#pragma once

#include "engine/render/Renderer.h"

// The base of particles, lines and trails. In the world a camera sorts one like any renderer; below a canvas it is
// drawn in sibling order among the graphics, with their masks and fades.
class Effect : public Renderer {
public:
    // The list's transform is this object's, and may be left changed.
    virtual void DrawTinted(DrawList& list, Color tint) = 0;

    void Draw(DrawList& list) final { DrawTinted(list, Color::White()); }
    bool IsSeenBy(const Camera& camera) const final;
};
