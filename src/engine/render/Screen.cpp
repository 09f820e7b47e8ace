/*
 * Holds the screen's size and pixel density, and derives from them the scale and the conversions
 * between layout, window and screen.
 */
#include "engine/render/Screen.h"

namespace {

Vector2 size = Screen::kLayoutSize;
float pixelsPerPoint = 1.f;

} // namespace

int Screen::Width()
{
    return static_cast<int>(size.x);
}

int Screen::Height()
{
    return static_cast<int>(size.y);
}

Vector2 Screen::Size()
{
    return size;
}

float Screen::Scale()
{
    // The smaller ratio keeps the whole layout in view: 1920 x 1200 gives min(1.5, 1.67) = 1.5,
    // and so a VisibleSize of 1280 x 800.
    return std::min(size.x / kLayoutSize.x, size.y / kLayoutSize.y);
}

Vector2 Screen::VisibleSize()
{
    return size / Scale();
}

Affine Screen::LayoutToScreen()
{
    return {{Scale(), 0.f}, {0.f, Scale()}, size / 2.f};
}

Vector2 Screen::WindowToScreen(Vector2 point)
{
    return {point.x * pixelsPerPoint, size.y - point.y * pixelsPerPoint};
}

void Screen::SetSize(int width, int height, float density)
{
    // At least one pixel each way, so that Scale(), by which VisibleSize() divides, is not zero.
    size = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
    pixelsPerPoint = density;
}
