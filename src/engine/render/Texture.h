#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct Bitmap;
struct TextureData;

enum class FilterMode { Bilinear, Point };

// A shared handle to a picture; an empty one tests false. The picture lives as long as any handle does. It goes to the
// graphics card when it is first drawn, so textures can be made and measured with no renderer.
class Texture final {
public:
    Texture() = default;

    // From the bytes of a PNG or JPEG file. Empty if they are not a picture, or one of an absurd size.
    static Texture Decode(std::string_view bytes);
    // Red, green, blue and straight alpha, top row first. Throws if the count of bytes does not fit the size.
    static Texture FromPixels(int width, int height, std::span<const std::uint8_t> rgba);
    // One given `remake` gives its pixels up once uploaded, and calls it when they are needed again: it must give the
    // same picture.
    static Texture FromBitmap(Bitmap bitmap, std::function<Bitmap()> remake = {});
    // From a PNG or JPEG file's bytes, which it shares so that it can give its pixels up once uploaded and decode them
    // again when they are needed: bytes that a bundle holds already are not copied. `decoded` is the picture when it
    // has been decoded already, or empty. Empty as Decode is.
    static Texture FromEncoded(std::shared_ptr<const std::string> bytes, Bitmap decoded);
    // The same for bytes known to decode to a picture of this size, which are decoded only when its pixels are first
    // needed: a picture that may never be drawn takes no room for its pixels until it is.
    static Texture FromEncodedLater(std::shared_ptr<const std::string> bytes, int width, int height);
    // Reads the file only when its pixels or its size are first needed.
    static Texture FromFile(std::filesystem::path file);
    // Pixels of this size that another thread is still making; they are waited for when they are first needed.
    static Texture FromFuture(int width, int height, std::future<Bitmap> pixels);
    // Something for a camera to draw into.
    static Texture CreateTarget(int width, int height);

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Texture&) const = default;

    int Width() const;
    int Height() const;
    Vector2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Counted from the top left. Clear outside the picture.
    Color Pixel(int x, int y) const;
    void SetFilterMode(FilterMode mode) const;
    // For a picture that will not be drawn for a while: it gives up its copy on the graphics card, and its pixels when
    // it can have them again. It is read again when it is next drawn.
    void LetUploadGo() const;
    // For a picture about to be drawn: its pixels are read on another thread, if they are not in memory, and sent to
    // the graphics card over the next frames, so that the frame that first draws it need not wait for them.
    void ReadAhead() const;

    // For the renderer.
    TextureData* Data() const { return data.get(); }

private:
    std::shared_ptr<TextureData> data;
};
