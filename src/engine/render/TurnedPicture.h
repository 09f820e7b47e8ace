#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>

// A rectangle of texels drawn turned, and scaled, as a turned rectangle of pixels: each pixel takes the texel under its
// centre, as the software renderer's own triangles do, at a small part of their cost, or the four around it weighed by
// how near they lie, as a filtered texture is sampled. The painter draws the turned pictures of the software renderer
// so, into a picture of the target's size that is then blended there.
struct TurnedPicture {
    // The texels, 0xAARRGGBB with straight alpha, row after row.
    std::span<const std::uint32_t> texels;
    int width = 0;
    int height = 0;
    // The point of the texels, in texels, under a point of the target, in pixels: origin + x * perX + y * perY.
    Vector2 origin;
    Vector2 perX;
    Vector2 perY;
    // What of the texels is drawn, in texels; the pixels over any other point are clear. Sampling stays inside the
    // texels even where this goes a little past them.
    Vector2 low;
    Vector2 high;
    // Multiplies each texel, channel by channel, as a tint does.
    std::uint32_t tint = 0xFFFFFFFF;
    // Whether the four texels around a point are mixed, each channel straight; the texels at the edges stand for what
    // lies past them.
    bool isSmooth = false;
};

// The pixels of the target's rectangle at `left`, `top` of `width` × `height`, into `pixels`, row after row, `pitch`
// pixels apart.
void DrawTurned(const TurnedPicture& picture, int left, int top, int width, int height, std::span<std::uint32_t> pixels,
                int pitch);
