#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// As a pixel of a Bitmap.
inline std::uint32_t PackColor(Color color)
{
    const auto byte = [](float v) {
        return v > 0.f ? static_cast<std::uint32_t>(std::min(v, 1.f) * 255.f + 0.5f) : 0u;
    };
    return byte(color.a) << 24 | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
}

// `over` laid on `under` as far as its alpha goes, both with straight alpha; the result keeps the alpha of `under`.
inline std::uint32_t Overlay(std::uint32_t under, std::uint32_t over)
{
    const std::uint32_t alpha = over >> 24;
    std::uint32_t mixed = under & 0xFF000000u;
    for (const int shift : {0, 8, 16})
        mixed |= ((under >> shift & 0xFF) * (0xFF - alpha) + (over >> shift & 0xFF) * alpha + 0x7F) / 0xFF << shift;
    return mixed;
}

// Pixels in memory, top row first, each 0xAARRGGBB with straight alpha.
struct Bitmap {
    // No graphics card that we meet takes less, and no picture of ours needs more.
    static constexpr int kMaxSide = 8192;

    Bitmap() = default;
    Bitmap(int width, int height, std::uint32_t fill = 0);

    // From a PNG or JPEG file's bytes; empty if they are neither, or if a side is above kMaxSide.
    static Bitmap Decode(std::string_view bytes);
    [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;

    bool Empty() const { return pixels.empty(); }
    int Pitch() const { return width * 4; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Close to a Gaussian blur that fades out `radius` pixels away. Meant for opaque pictures.
    void Blur(float radius);
    // Gives clear pixels the colour of a visible neighbour. Filtering mixes them in, and black would leave a dark rim.
    void BleedColors();

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
