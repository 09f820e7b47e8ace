#include "engine/render/TurnedPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Texels are stepped across a row in fixed point, with this many bits below the point: far finer than a texel over
// the widest row, and room above it for the largest picture.
constexpr int kFractionBits = 16;
constexpr double kOne = 1 << kFractionBits;
constexpr double kFar = 1e7;

// The first and the one past the last of the whole steps i, from 0, at which start + i * step lies in [low, high).
std::pair<long, long> StepsInside(double start, double step, double low, double high)
{
    constexpr double kLevel = 1e-9;
    if (std::abs(step) < kLevel)
        return start >= low && start < high ? std::pair{0L, static_cast<long>(kFar)} : std::pair{0L, 0L};
    const auto steps = [](double v) { return static_cast<long>(std::clamp(v, -kFar, kFar)); };
    if (step > 0.)
        return {steps(std::ceil((low - start) / step)), steps(std::ceil((high - start) / step))};
    return {steps(std::floor((high - start) / step)) + 1, steps(std::floor((low - start) / step)) + 1};
}

// What multiplying by the tint makes of each value of each channel, rounded down as the renderer's own tinting does.
struct TintTable {
    explicit TintTable(std::uint32_t tint)
    {
        for (int channel = 0; channel < 4; ++channel) {
            const std::uint32_t by = tint >> (channel * 8) & 0xFF;
            for (std::uint32_t value = 0; value < 256; ++value)
                of[channel][value] = value * by / 0xFF << (channel * 8);
        }
    }
    std::uint32_t operator()(std::uint32_t texel) const
    {
        return of[0][texel & 0xFF] | of[1][texel >> 8 & 0xFF] | of[2][texel >> 16 & 0xFF] | of[3][texel >> 24];
    }
    std::array<std::array<std::uint32_t, 256>, 4> of{};
};

// The same for a tint that only fades, as most do.
struct FadeTable {
    explicit FadeTable(std::uint32_t tint)
    {
        const std::uint32_t by = tint >> 24;
        for (std::uint32_t value = 0; value < 256; ++value)
            of[value] = value * by / 0xFF << 24;
    }
    std::uint32_t operator()(std::uint32_t texel) const { return (texel & 0xFFFFFF) | of[texel >> 24]; }
    std::array<std::uint32_t, 256> of{};
};

// Four texels mixed, channel by channel, each weighed by its share of 256; the shares add up to 256.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t shareA,
                  std::uint32_t shareB, std::uint32_t shareC, std::uint32_t shareD)
{
    // Two channels a lane, each lane wide enough for a channel times 256.
    constexpr std::uint32_t kLanes = 0x00FF00FF;
    const std::uint32_t even =
        (a & kLanes) * shareA + (b & kLanes) * shareB + (c & kLanes) * shareC + (d & kLanes) * shareD;
    const std::uint32_t odd = (a >> 8 & kLanes) * shareA + (b >> 8 & kLanes) * shareB + (c >> 8 & kLanes) * shareC +
                              (d >> 8 & kLanes) * shareD;
    return (even >> 8 & kLanes) | (odd & ~kLanes);
}

// Each pixel mixes the four texels around the point under its centre. Without clamping, all four must lie inside the
// texels, which the caller makes sure of.
template <typename Tint, bool kClamps>
void DrawSmoothSpan(const TurnedPicture& picture, std::uint32_t* out, long count, std::int32_t x, std::int32_t y,
                    std::int32_t stepX, std::int32_t stepY, const Tint& tint)
{
    const int lastColumn = picture.width - 1;
    const int lastRow = picture.height - 1;
    const std::uint32_t* const texels = picture.texels.data();
    constexpr int kWeightShift = kFractionBits - 8;
    for (long i = 0; i < count; ++i) {
        int left = x >> kFractionBits;
        int top = y >> kFractionBits;
        int right = left + 1;
        int bottom = top + 1;
        if constexpr (kClamps) {
            left = std::clamp(left, 0, lastColumn);
            right = std::clamp(right, 0, lastColumn);
            top = std::clamp(top, 0, lastRow);
            bottom = std::clamp(bottom, 0, lastRow);
        }
        const std::uint32_t* const above = texels + static_cast<std::ptrdiff_t>(top) * picture.width;
        const std::uint32_t* const below = texels + static_cast<std::ptrdiff_t>(bottom) * picture.width;
        const auto across = static_cast<std::uint32_t>(x >> kWeightShift & 0xFF);
        const auto down = static_cast<std::uint32_t>(y >> kWeightShift & 0xFF);
        constexpr std::uint32_t kWhole = 256;
        const std::uint32_t lower = down * (kWhole - across) >> 8;
        const std::uint32_t lowerRight = down * across >> 8;
        const std::uint32_t upperRight = across - lowerRight;
        const std::uint32_t upper = kWhole - lower - lowerRight - upperRight;
        out[i] = tint(Mix(above[left], above[right], below[left], below[right], upper, upperRight, lower, lowerRight));
        x += stepX;
        y += stepY;
    }
}

template <typename Tint, bool kClamps>
void DrawSpan(const TurnedPicture& picture, std::uint32_t* out, long count, std::int32_t x, std::int32_t y,
              std::int32_t stepX, std::int32_t stepY, const Tint& tint)
{
    const int lastColumn = picture.width - 1;
    const int lastRow = picture.height - 1;
    const std::uint32_t* const texels = picture.texels.data();
    for (long i = 0; i < count; ++i) {
        int column = x >> kFractionBits;
        int row = y >> kFractionBits;
        if constexpr (kClamps) {
            column = std::clamp(column, 0, lastColumn);
            row = std::clamp(row, 0, lastRow);
        }
        out[i] = tint(texels[static_cast<std::ptrdiff_t>(row) * picture.width + column]);
        x += stepX;
        y += stepY;
    }
}

// Texels go straight along a row, so a run of it stays inside them if both its ends do, as it does but for rounding.
template <typename Tint>
void DrawRow(const TurnedPicture& picture, std::uint32_t* out, long count, double u, double v, const Tint& tint)
{
    if (count <= 0)
        return;
    const auto fixed = [](double value) { return static_cast<std::int32_t>(std::llround(value * kOne)); };
    const std::int32_t x = fixed(u);
    const std::int32_t y = fixed(v);
    const std::int32_t stepX = fixed(picture.perX.x);
    const std::int32_t stepY = fixed(picture.perX.y);
    // Whether the run of `length` from step `first` stays at or past 0 and short of `size`.
    const auto isInside = [](std::int64_t at, std::int64_t step, long first, long length, int size) {
        const std::int64_t start = at + step * first;
        const std::int64_t last = start + step * (length - 1);
        return length > 0 && std::min(start, last) >= 0 && std::max(start, last) >> kFractionBits < size;
    };
    if (!picture.isSmooth) {
        if (isInside(x, stepX, 0, count, picture.width) && isInside(y, stepY, 0, count, picture.height))
            DrawSpan<Tint, false>(picture, out, count, x, y, stepX, stepY, tint);
        else
            DrawSpan<Tint, true>(picture, out, count, x, y, stepX, stepY, tint);
        return;
    }
    // Mixing starts from the texel centre before the point, half a texel back, and takes the next one too; only near
    // the edges must that be kept inside the texels. Where the middle run lies is found roughly, then made sure of.
    constexpr std::int32_t kHalf = 1 << (kFractionBits - 1);
    const std::int32_t fromX = x - kHalf;
    const std::int32_t fromY = y - kHalf;
    const auto [firstU, endU] = StepsInside(u - 0.5, picture.perX.x, 1., picture.width - 2.);
    const auto [firstV, endV] = StepsInside(v - 0.5, picture.perX.y, 1., picture.height - 2.);
    long first = std::clamp(std::max(firstU, firstV), 0L, count);
    long end = std::clamp(std::min(endU, endV), first, count);
    if (!isInside(fromX, stepX, first, end - first, picture.width - 1) ||
        !isInside(fromY, stepY, first, end - first, picture.height - 1))
        first = end = 0;
    const auto at = [&](long step) {
        return std::pair{fromX + static_cast<std::int32_t>(stepX * step),
                         fromY + static_cast<std::int32_t>(stepY * step)};
    };
    DrawSmoothSpan<Tint, true>(picture, out, first, fromX, fromY, stepX, stepY, tint);
    DrawSmoothSpan<Tint, false>(picture, out + first, end - first, at(first).first, at(first).second, stepX, stepY,
                                tint);
    DrawSmoothSpan<Tint, true>(picture, out + end, count - end, at(end).first, at(end).second, stepX, stepY, tint);
}

} // namespace

void DrawTurned(const TurnedPicture& picture, int left, int top, int width, int height, std::span<std::uint32_t> pixels,
                int pitch)
{
    if (width <= 0 || height <= 0)
        return;
    const bool isEmpty = picture.width <= 0 || picture.height <= 0 ||
                         picture.texels.size() < static_cast<std::size_t>(picture.width) * picture.height;
    const TintTable tinted{picture.tint};
    const FadeTable faded{picture.tint};
    const auto untinted = [](std::uint32_t texel) { return texel; };
    for (int j = 0; j < height; ++j) {
        std::uint32_t* const row = pixels.data() + static_cast<std::ptrdiff_t>(j) * pitch;
        // The texel under the centre of the row's first pixel.
        const double x = left + 0.5;
        const double y = top + j + 0.5;
        const double u = picture.origin.x + x * picture.perX.x + y * picture.perY.x;
        const double v = picture.origin.y + x * picture.perX.y + y * picture.perY.y;
        const auto [firstU, endU] = StepsInside(u, picture.perX.x, picture.low.x, picture.high.x);
        const auto [firstV, endV] = StepsInside(v, picture.perX.y, picture.low.y, picture.high.y);
        const long first = isEmpty ? 0 : std::clamp(std::max(firstU, firstV), 0L, static_cast<long>(width));
        const long end = isEmpty ? 0 : std::clamp(std::min(endU, endV), first, static_cast<long>(width));
        std::fill(row, row + first, 0u);
        std::fill(row + end, row + width, 0u);
        const double startU = u + static_cast<double>(first) * picture.perX.x;
        const double startV = v + static_cast<double>(first) * picture.perX.y;
        if (picture.tint == 0xFFFFFFFF)
            DrawRow(picture, row + first, end - first, startU, startV, untinted);
        else if ((picture.tint & 0xFFFFFF) == 0xFFFFFF)
            DrawRow(picture, row + first, end - first, startU, startV, faded);
        else
            DrawRow(picture, row + first, end - first, startU, startV, tinted);
    }
}
