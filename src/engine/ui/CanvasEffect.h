#pragma once

#include "engine/core/Math.h"

// How a branch of a canvas is drawn, beyond what its transforms say.
struct CanvasPen {
    Color tint;
    // Applied in world space. Pointers do not see it.
    Affine shift;
};

// For a component that changes how its object and everything below it is drawn.
class CanvasEffect {
public:
    virtual void Apply(CanvasPen& pen) const = 0;

protected:
    ~CanvasEffect() = default;
};
