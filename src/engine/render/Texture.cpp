/*
 * Makes textures from files, encoded bytes, raw pixels or a pending future, and works on the data
 * that their handles share. A picture can start without pixels: Pixels fetches them on demand from
 * a pending decode, the file or a `remake` function, in that order, while DecodeAhead starts
 * decoding on another thread. Questions about opacity are answered from a table of one bit per
 * pixel, and recent answers are kept. A side of 0 means a size not yet known.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureData.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <semaphore>
#include <sstream>
#include <stdexcept>

namespace {

void CheckSize(int width, int height)
{
    if (width < 1 || height < 1 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
        throw std::invalid_argument("A texture's sides must be 1 to 8192 pixels");
}

// Decodes ahead run a few at a time: each holds its whole picture while it works.
std::counting_semaphore<> decodeSlots{3};

// Waits while three other decodes hold the slots. The `slot` pointer is only a guard: its deleter
// gives the slot back even when the decoding throws.
Bitmap DecodeInSlot(std::string_view bytes)
{
    decodeSlots.acquire();
    const std::unique_ptr<std::counting_semaphore<>, void (*)(std::counting_semaphore<>*)> slot{
        &decodeSlots, [](std::counting_semaphore<>* slots) { slots->release(); }};
    Bitmap bitmap = Bitmap::Decode(bytes);
    bitmap.BleedColors();
    return bitmap;
}

Bitmap DecodeFile(const std::filesystem::path& file)
{
    std::ostringstream bytes;
    bytes << std::ifstream{file, std::ios::binary}.rdbuf();
    return DecodeInSlot(bytes.view());
}

// The sides that a PNG file's header gives; none for another kind of file or a short one.
std::optional<std::pair<int, int>> PngSides(const std::filesystem::path& file)
{
    // A PNG starts with 8 bytes of signature, 4 of chunk length and 4 of chunk type, so the width
    // lies at 16, the height at 20, and 24 bytes are enough.
    constexpr std::size_t kHeader = 24;
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    std::array<char, kHeader> header{};
    std::ifstream stream{file, std::ios::binary};
    if (!stream.read(header.data(), header.size()) || std::string_view{header.data(), kSignature.size()} != kSignature)
        return std::nullopt;
    // Four bytes, highest first: 00 00 02 80 gives 640. The cast keeps a byte above 0x7F from
    // being sign-extended over the others.
    const auto number = [&header](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<std::uint8_t>(header[i]);
        return value;
    };
    constexpr std::size_t kWidthAt = 16;
    constexpr std::size_t kHeightAt = 20;
    const std::uint32_t width = number(kWidthAt);
    const std::uint32_t height = number(kHeightAt);
    if (width < 1 || height < 1 || width > Bitmap::kMaxSide || height > Bitmap::kMaxSide)
        return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

TextureData::~TextureData()
{
    Painter::Release(*this);
}

const Bitmap& TextureData::Pixels()
{
    if (bitmap.Empty() && (!file.empty() || decoding.valid())) {
        // get() waits for a decode under way and leaves the future invalid, so once a file's
        // pixels are given up they are read from the file again.
        bitmap = decoding.valid() ? decoding.get() : DecodeFile(file);
        if (bitmap.Empty()) {
            Log::Error("Cannot read the picture " + file.string());
            // With the name cleared and a one pixel bitmap in its place, a bad file is not tried
            // again at each call.
            file.clear();
            bitmap = {1, 1};
        }
        width = bitmap.width;
        height = bitmap.height;
    } else if (bitmap.Empty() && remake) {
        bitmap = remake();
        // The size may have been handed out already, so a picture of another size is replaced by a
        // fresh bitmap of the known size, and `remake` is not called again.
        if (bitmap.width != width || bitmap.height != height) {
            Log::Error("A picture could not be made again");
            remake = nullptr;
            bitmap = {std::max(width, 1), std::max(height, 1)};
        }
    }
    return bitmap;
}

// Sets one bit for each pixel that is not fully opaque, the leftmost in the lowest bit. Each row
// starts on a new word: 100 pixels take (100 + 63) / 64 = 2 words.
void TextureData::LearnOpacity(const Bitmap& pixels)
{
    const std::size_t words = (static_cast<std::size_t>(pixels.width) + 63) / 64;
    translucentBits.assign(words * static_cast<std::size_t>(pixels.height), 0);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* const from = pixels.pixels.data() + static_cast<std::size_t>(y) * pixels.width;
        std::uint64_t* const row = translucentBits.data() + static_cast<std::size_t>(y) * words;
        for (int x = 0; x < pixels.width; x += 64) {
            const int count = std::min(64, pixels.width - x);
            std::uint64_t bits = 0;
            for (int i = 0; i < count; ++i)
                bits |= std::uint64_t{from[x + i] < 0xFF000000U} << i;
            row[static_cast<std::size_t>(x) / 64] = bits;
        }
    }
}

// Gives false while the pixels are still being decoded, rather than wait for them. The callers
// then answer "not opaque" without storing it, so a later call asks again.
bool TextureData::LearnOpacityNow()
{
    if (bitmap.Empty() && (decoding.valid() || !file.empty())) {
        DecodeAhead();
        if (decoding.wait_for(std::chrono::seconds{0}) != std::future_status::ready)
            return false;
    }
    Inspect([this](const Bitmap& pixels) {
        LearnOpacity(pixels);
        return 0;
    });
    return true;
}

// Needs the opacity bits learnt and 0 <= left < right <= width; `right` itself is not included.
// From 60 to 130 it tests bits 60 to 63 of word 0, all of word 1, and bits 0 and 1 of word 2.
bool TextureData::IsRowOpaque(int y, int left, int right) const
{
    const std::size_t words = (static_cast<std::size_t>(width) + 63) / 64;
    const std::uint64_t* const row = translucentBits.data() + static_cast<std::size_t>(y) * words;
    const auto bitsFrom = [](int x) { return ~std::uint64_t{0} << (x % 64); };
    const int firstWord = left / 64;
    const int lastWord = (right - 1) / 64;
    for (int word = firstWord; word <= lastWord; ++word) {
        std::uint64_t wanted = ~std::uint64_t{0};
        if (word == firstWord)
            wanted &= bitsFrom(left);
        // When `right` is a multiple of 64 the last word is wanted whole, but this mask would come
        // out as zero and skip it.
        if (word == lastWord && right % 64 != 0)
            wanted &= ~bitsFrom(right);
        if ((row[static_cast<std::size_t>(word)] & wanted) != 0)
            return false;
    }
    return true;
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
    if (translucentBits.empty() && !LearnOpacityNow())
        return false;
    // A rectangle that is empty or leaves the picture is not opaque. Settling this first keeps
    // IsRowOpaque within the table.
    bool isOpaque = left >= 0 && top >= 0 && right <= width && bottom <= height && left < right && top < bottom;
    for (int y = top; isOpaque && y < bottom; ++y)
        isOpaque = IsRowOpaque(y, left, right);
    if (opaqueAreas.size() == kMostAreas)
        opaqueAreas.erase(opaqueAreas.begin());
    opaqueAreas.push_back({left, top, right, bottom, isOpaque});
    return isOpaque;
}

// Counts opaque rows from `first` in steps of `step`, up to the first that is not opaque or the
// picture's edge: from 99 by -1, with rows 99 to 90 opaque and 89 not, it gives 10. `step` must
// not be 0, or an opaque row would be counted without end.
int TextureData::OpaqueRun(int left, int right, int first, int step)
{
    constexpr std::size_t kMostRuns = 8;
    if (isTarget)
        return 0;
    const auto found = std::ranges::find_if(opaqueRuns, [&](const OpaqueRows& rows) {
        return rows.left == left && rows.right == right && rows.first == first && rows.step == step;
    });
    if (found != opaqueRuns.end())
        return found->run;
    if (translucentBits.empty() && !LearnOpacityNow())
        return 0;
    int run = 0;
    if (left >= 0 && right <= width && left < right)
        for (int y = first; y >= 0 && y < height && IsRowOpaque(y, left, right); y += step)
            ++run;
    if (opaqueRuns.size() == kMostRuns)
        opaqueRuns.erase(opaqueRuns.begin());
    opaqueRuns.push_back({left, right, first, step, run});
    return run;
}

void TextureData::DecodeAhead()
{
    if (!bitmap.Empty() || decoding.valid())
        return;
    if (file.empty()) {
        // The lambda shares ownership of the bytes, so they last as long as the decoding does.
        if (encoded)
            decoding = std::async(std::launch::async, [bytes = encoded] { return DecodeInSlot(*bytes); });
        return;
    }
    // A PNG's size is known from here on, before its pixels are; another kind of file leaves it
    // unknown until Pixels runs.
    if (const std::optional<std::pair<int, int>> sides = PngSides(file)) {
        width = sides->first;
        height = sides->second;
    }
    // A future from std::async waits in its destructor, so destroying the data during a decode
    // waits for it to finish.
    decoding = std::async(std::launch::async, DecodeFile, file);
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
        // Packed from the top byte down as alpha, red, green, blue: red 255, green 128, blue 0 and
        // alpha 255 give 0xFFFF8000.
        pixel = std::uint32_t{rgba[3]} << 24 | rgba[0] << 16 | rgba[1] << 8 | rgba[2];
        rgba = rgba.subspan(4);
    }
    return FromBitmap(std::move(bitmap));
}

Texture Texture::FromBitmap(Bitmap bitmap, std::function<Bitmap()> remake)
{
    Texture texture;
    if (bitmap.Empty())
        return texture;
    texture.data = std::make_shared<TextureData>();
    texture.data->width = bitmap.width;
    texture.data->height = bitmap.height;
    texture.data->bitmap = std::move(bitmap);
    texture.data->remake = std::move(remake);
    return texture;
}

namespace {

std::function<Bitmap()> DecoderOf(const std::shared_ptr<const std::string>& bytes)
{
    return [bytes] {
        Bitmap bitmap = Bitmap::Decode(*bytes);
        bitmap.BleedColors();
        return bitmap;
    };
}

// Null becomes an empty string, since the function that DecoderOf returns dereferences the
// pointer.
std::shared_ptr<const std::string> OrNoBytes(std::shared_ptr<const std::string> bytes)
{
    return bytes ? std::move(bytes) : std::make_shared<const std::string>();
}

} // namespace

Texture Texture::FromEncoded(std::shared_ptr<const std::string> bytes, Bitmap decoded)
{
    bytes = OrNoBytes(std::move(bytes));
    std::function<Bitmap()> decode = DecoderOf(bytes);
    if (decoded.Empty())
        decoded = decode();
    Texture texture = FromBitmap(std::move(decoded), std::move(decode));
    if (texture)
        texture.data->encoded = std::move(bytes);
    return texture;
}

// Leaves two ways to the pixels: DecodeAhead decodes `encoded` on another thread, and Pixels calls
// `remake` on the caller's.
Texture Texture::FromEncodedLater(std::shared_ptr<const std::string> bytes, int width, int height)
{
    CheckSize(width, height);
    Texture texture;
    texture.data = std::make_shared<TextureData>();
    texture.data->width = width;
    texture.data->height = height;
    texture.data->encoded = OrNoBytes(std::move(bytes));
    texture.data->remake = DecoderOf(texture.data->encoded);
    return texture;
}

// The handle tests true even if the file does not exist, as nothing is opened here.
Texture Texture::FromFile(std::filesystem::path file)
{
    Texture texture;
    texture.data = std::make_shared<TextureData>();
    texture.data->file = std::move(file);
    return texture;
}

Texture Texture::FromFuture(int width, int height, std::future<Bitmap> pixels)
{
    CheckSize(width, height);
    Texture texture;
    texture.data = std::make_shared<TextureData>();
    texture.data->width = width;
    texture.data->height = height;
    texture.data->decoding = std::move(pixels);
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

// For a PNG of unknown size, ReadAhead sets the width from the header and the answer need not wait
// for the decode; for a JPEG, Pixels waits for it.
int Texture::Width() const
{
    if (!data)
        return 0;
    if (data->width == 0)
        // Asked for its size, it is about to be drawn.
        ReadAhead();
    return data->width != 0 ? data->width : data->Pixels().width;
}

int Texture::Height() const
{
    if (!data)
        return 0;
    if (data->height == 0)
        // Asked for its size, it is about to be drawn.
        ReadAhead();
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

// The data is shared, so the mode changes for every handle to this picture.
void Texture::SetFilterMode(FilterMode mode) const
{
    if (data)
        data->filter = mode;
}

void Texture::LetUploadGo() const
{
    if (!data)
        return;
    Painter::Release(*data);
    // Pixels that could not be had again must stay, or the picture would be lost.
    if (data->CanGiveUpPixels())
        data->bitmap = {};
}

void Texture::ReadAhead() const
{
    if (!data)
        return;
    data->DecodeAhead();
    Painter::Expect(*this);
}
