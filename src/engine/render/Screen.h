#pragma once

#include "engine/core/Math.h"

// The drawn surface, in real pixels from the lower left. The game is laid out at 1280 x 720 units; that layout is
// centred and scaled to be wholly visible, and a window of another shape sees more of the world on two sides.
class Screen final {
public:
    static constexpr Vector2 kLayoutSize{1280.f, 720.f};

    static int Width();
    static int Height();
    static Vector2 Size();
    // Pixels per layout unit.
    static float Scale();
    // The whole screen in layout units: at least 1280 x 720. A background of this size reaches the edges.
    static Vector2 VisibleSize();

    // Layout points have their origin at the centre of the screen.
    static Affine LayoutToScreen();
    static Vector2 ScreenToLayout(Vector2 pixel) { return LayoutToScreen().InversePoint(pixel); }
    // From the desktop's pointer position (points from the top left) to screen pixels.
    static Vector2 WindowToScreen(Vector2 point);

    // For the display. `density` is pixels per desktop point.
    static void SetSize(int width, int height, float density = 1.f);
};
