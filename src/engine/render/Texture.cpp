#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureData.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

void CheckSize(int width, int height)
{
    if (width < 1 || height < 1 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
        throw std::invalid_argument("A texture's sides must be 1 to 8192 pixels");
}

} // namespace

TextureData::~TextureData()
{
    Painter::Release(*this);
}

const Bitmap& TextureData::Pixels()
{
    if (bitmap.Empty() && !file.empty()) {
        std::ostringstream bytes;
        bytes << std::ifstream{file, std::ios::binary}.rdbuf();
        bitmap = Bitmap::Decode(bytes.view());
        if (bitmap.Empty()) {
            Log::Error("Cannot read the picture " + file.string());
            file.clear();
            bitmap = {1, 1};
        }
        bitmap.BleedColors();
        width = bitmap.width;
        height = bitmap.height;
    }
    return bitmap;
}

bool TextureData::IsOpaque(int left, int top, int right, int bottom)
{
    constexpr std::size_t kMostAreas = 8;
    if (isTarget)
        return false;
    const auto found = std::ranges::find_if(opaqueAreas, [&](const OpaqueArea& area) {
        return area.left == left && area.top == top && area.right == right && area.bottom == bottom;
    });
    if (found != opaqueAreas.end())
        return found->isOpaque;
    const bool isOpaque = Inspect([&](const Bitmap& pixels) {
        bool isInside = left >= 0 && top >= 0 && right <= pixels.width && bottom <= pixels.height;
        for (int y = top; isInside && y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (pixels.At(x, y) >> 24 != 0xFF)
                    return false;
        return isInside;
    });
    if (opaqueAreas.size() == kMostAreas)
        opaqueAreas.erase(opaqueAreas.begin());
    opaqueAreas.push_back({left, top, right, bottom, isOpaque});
    return isOpaque;
}

Texture Texture::Decode(std::string_view bytes)
{
    Bitmap bitmap = Bitmap::Decode(bytes);
    bitmap.BleedColors();
    return FromBitmap(std::move(bitmap));
}

Texture Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba)
{
    CheckSize(width, height);
    Bitmap bitmap{width, height};
    if (rgba.size() != bitmap.pixels.size() * 4)
        throw std::invalid_argument("Texture::FromPixels needs four bytes for each pixel");
    for (std::uint32_t& pixel : bitmap.pixels) {
        pixel = std::uint32_t{rgba[3]} << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
        rgba = rgba.subspan(4);
    }
    return FromBitmap(std::move(bitmap));
}

Texture Texture::FromBitmap(Bitmap bitmap)
{
    Texture texture;
    if (bitmap.Empty())
        return texture;
    texture.data = std::make_shared<TextureData>();
    texture.data->width = bitmap.width;
    texture.data->height = bitmap.height;
    texture.data->bitmap = std::move(bitmap);
    return texture;
}

Texture Texture::FromFile(std::filesystem::path file)
{
    Texture texture;
    texture.data = std::make_shared<TextureData>();
    texture.data->file = std::move(file);
    return texture;
}

Texture Texture::CreateTarget(int width, int height)
{
    CheckSize(width, height);
    Texture texture;
    texture.data = std::make_shared<TextureData>();
    texture.data->width = width;
    texture.data->height = height;
    texture.data->isTarget = true;
    return texture;
}

int Texture::Width() const
{
    if (!data)
        return 0;
    return data->width != 0 ? data->width : data->Pixels().width;
}

int Texture::Height() const
{
    if (!data)
        return 0;
    return data->height != 0 ? data->height : data->Pixels().height;
}

Color Texture::Pixel(int x, int y) const
{
    if (!data)
        return Color::Clear();
    const Bitmap& bitmap = data->Pixels();
    if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height)
        return Color::Clear();
    const auto channel = [pixel = bitmap.At(x, y)](int shift) { return static_cast<int>(pixel >> shift & 0xFF); };
    return Color::Bytes(channel(16), channel(8), channel(0), channel(24));
}

void Texture::SetFilterMode(FilterMode mode) const
{
    if (data)
        data->filter = mode;
}
