#pragma once

#include "engine/render/Bitmap.h"

class Camera;
class DrawList;

// Turns the scene into pictures: it sorts the enabled renderers, has each camera's share drawn into a list, and hands
// that to the painter.
class Compositor final {
public:
    // Fills the list with what the screen shows. It needs no renderer.
    static void Compose(DrawList& list);
    // Paints the cameras that have a target texture, and then the screen. It needs a painter.
    static void PaintScene();
    // One camera's view as an opaque picture; only its background colour when there is no painter.
    static Bitmap Photograph(const Camera& camera, int width, int height);
};
