#include "engine/render/Bitmap.h"

#include <SDL_endian.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

int BigEndian(std::string_view bytes, std::size_t at, int count)
{
    std::int64_t value = 0;
    for (const char byte : bytes.substr(std::min(at, bytes.size()), count))
        value = value << 8 | static_cast<std::uint8_t>(byte);
    return static_cast<int>(std::min<std::int64_t>(value, INT32_MAX));
}

// The longer side that a PNG or JPEG header claims, or 0 for anything else. A few downloaded bytes can claim
// gigabytes, so this is asked before the decoder allocates.
int ClaimedSide(std::string_view bytes)
{
    if (bytes.starts_with("\x89PNG"))
        return std::max(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
    if (!bytes.starts_with("\xFF\xD8"))
        return 0;
    for (std::size_t at = 2; BigEndian(bytes, at, 1) == 0xFF;) {
        const int marker = BigEndian(bytes, at + 1, 1);
        const bool startsFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC;
        if (startsFrame)
            return std::max(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 7, 2));
        at += marker == 0xFF ? 1 : 2 + BigEndian(bytes, at + 2, 2);
    }
    return 0;
}

// Whether the PNG decoder's own reading gives the same pixels as the general one: eight bits a channel, and no gamma
// or colour profile that it would convert by. Header fields and chunks are read as far as the first image data.
bool IsPlainPng(std::string_view bytes)
{
    constexpr std::size_t kFirstChunk = 8;
    constexpr std::size_t kBitDepthAt = 24;
    if (!bytes.starts_with("\x89PNG") || BigEndian(bytes, kBitDepthAt, 1) != 8)
        return false;
    for (std::size_t at = kFirstChunk; at + 8 <= bytes.size();) {
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IDAT")
            return true;
        if (type == "gAMA" || type == "iCCP" || type == "cHRM")
            return false;
        at += std::size_t{12} + static_cast<std::uint32_t>(BigEndian(bytes, at, 4));
    }
    return false;
}

// Straight into the bitmap's own pixels, so that a picture is never held twice while it decodes. Empty when the bytes
// do not decode.
Bitmap DecodePlainPng(std::string_view bytes)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return {};
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading{&image, png_image_free};
    if (image.width < 1 || image.height < 1 || image.width > Bitmap::kMaxSide || image.height > Bitmap::kMaxSide)
        return {};
    // Each pixel 0xAARRGGBB as a word in memory.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    Bitmap bitmap{static_cast<int>(image.width), static_cast<int>(image.height)};
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), bitmap.Pitch(), nullptr) == 0)
        return {};
    return bitmap;
}

// Averages along each row and writes the result transposed, so that two calls blur both ways.
void BoxBlurTransposed(const Bitmap& from, Bitmap& to, int reach)
{
    const int window = 2 * reach + 1;
    for (int y = 0; y < from.height; ++y) {
        std::array<int, 4> sums{};
        const auto add = [&](int x, int sign) {
            const std::uint32_t pixel = from.At(std::clamp(x, 0, from.width - 1), y);
            for (int c = 0; c < 4; ++c)
                sums[c] += sign * static_cast<int>(pixel >> 8 * c & 0xFF);
        };
        for (int x = -reach; x <= reach; ++x)
            add(x, 1);
        for (int x = 0; x < from.width; ++x) {
            std::uint32_t pixel = 0;
            for (int c = 0; c < 4; ++c)
                pixel |= static_cast<std::uint32_t>((sums[c] + reach) / window) << 8 * c;
            to.At(y, x) = pixel;
            add(x + reach + 1, 1);
            add(x - reach, -1);
        }
    }
}

} // namespace

Bitmap::Bitmap(int width, int height, std::uint32_t fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill)
{}

Bitmap Bitmap::Decode(std::string_view bytes)
{
    const int side = ClaimedSide(bytes);
    if (side == 0 || side > kMaxSide || bytes.size() > INT32_MAX)
        return {};
    if (IsPlainPng(bytes))
        if (Bitmap direct = DecodePlainPng(bytes); !direct.Empty())
            return direct;
    const Surface decoded{IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
                          SDL_FreeSurface};
    if (!decoded)
        return {};
    // Straight into the bitmap when the decoder gives plain pixels: one full copy fewer held at once.
    if (!SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && SDL_HasColorKey(decoded.get()) == SDL_FALSE) {
        Bitmap direct{decoded->w, decoded->h};
        if (SDL_ConvertPixels(direct.width, direct.height, decoded->format->format, decoded->pixels, decoded->pitch,
                              SDL_PIXELFORMAT_ARGB8888, direct.pixels.data(), direct.Pitch()) == 0)
            return direct;
    }
    const Surface converted{SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
    if (!converted)
        return {};
    Bitmap bitmap{converted->w, converted->h};
    SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_ARGB8888, converted->pixels, converted->pitch,
                      SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), bitmap.Pitch());
    return bitmap;
}

bool Bitmap::SavePng(const std::filesystem::path& file) const
{
    const Surface surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height,
                                                             32, Pitch(), SDL_PIXELFORMAT_ARGB8888),
                          SDL_FreeSurface};
    return surface && IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

void Bitmap::Blur(float radius)
{
    constexpr int kPasses = 3;
    if (radius <= 0.f || Empty())
        return;
    const int reach = static_cast<int>(std::ceil(std::min<float>(radius, kMaxSide) / kPasses));
    Bitmap transposed{height, width};
    for (int pass = 0; pass < kPasses; ++pass) {
        BoxBlurTransposed(*this, transposed, reach);
        BoxBlurTransposed(transposed, *this, reach);
    }
}

void Bitmap::BleedColors()
{
    // Every picture passes here when it loads, so the loop calls nothing, which keeps it quick in a debug build too.
    std::uint32_t* const first = pixels.data();
    const std::ptrdiff_t stride = width;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* const row = first + y * stride;
        const std::uint32_t* const above = first + (y > 0 ? y - 1 : 0) * stride;
        const std::uint32_t* const below = first + (y + 1 < height ? y + 1 : y) * stride;
        for (int x = 0; x < width; ++x) {
            if (row[x] >> 24 != 0)
                continue;
            // Alpha is the high byte, so the largest value is the most opaque neighbour.
            std::uint32_t best = row[x > 0 ? x - 1 : 0];
            const std::uint32_t right = row[x + 1 < width ? x + 1 : x];
            best = right > best ? right : best;
            best = above[x] > best ? above[x] : best;
            best = below[x] > best ? below[x] : best;
            row[x] = best & 0xFFFFFF;
        }
    }
}
