#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;

// What Texture handles share. Only the render folder looks inside.
struct TextureData {
    TextureData() = default;
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;
    ~TextureData();

    // The pixels in memory, read from the file, or waited for, if they are not there.
    const Bitmap& Pixels();
    // Whether the pixels can be had again once given up: from the file, or made again.
    bool CanGiveUpPixels() const { return !file.empty() || remake != nullptr; }
    // Gives `look` the pixels; a texture that has given its bitmap up reads or makes it again, and gives it up again
    // after.
    template <class Look>
    auto Inspect(Look look)
    {
        const bool wasResident = !bitmap.Empty();
        auto result = look(Pixels());
        if (!wasResident && uploaded && CanGiveUpPixels())
            bitmap = {};
        return result;
    }
    // Whether every pixel of the area, in pixels from the top left, is fully opaque. False for a target, and for now
    // while the pixels are still being read or made on another thread, which is not waited for.
    bool IsOpaque(int left, int top, int right, int bottom);
    // How many rows, from `first` by `step` (1 or -1), are fully opaque between the columns `left` and `right`. 0 for a
    // target, and for now while the pixels are on their way.
    int OpaqueRun(int left, int right, int first, int step);
    // Learns, from pixels in hand, which pixels are not fully opaque, so that IsOpaque and OpaqueRun can answer once
    // the pixels are given up without reading or making them again.
    void LearnOpacity(const Bitmap& pixels);
    // Learns a file's size from its header, and starts decoding it on another thread, so that the pictures that a
    // frame draws first are decoded side by side and Pixels waits only for the slowest. The same for a picture that
    // keeps its file's bytes and has given its pixels up.
    void DecodeAhead();

    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    bool isTarget = false;
    // A texture with a file, or with a way to make its pixels again, gives up its bitmap once it is uploaded.
    std::filesystem::path file;
    std::function<Bitmap()> remake;
    // The bytes of a PNG or JPEG file that it was made from, which another thread may decode too.
    std::shared_ptr<const std::string> encoded;
    Bitmap bitmap;
    // The pixels of the file, or those of a texture made from a future, on their way.
    std::future<Bitmap> decoding;

    // One bit a pixel, set where it is not fully opaque; each row starts a new word. Empty until learnt.
    std::vector<std::uint64_t> translucentBits;
    // The areas asked about, since the answer cannot change.
    struct OpaqueArea {
        int left, top, right, bottom;
        bool isOpaque;
    };
    std::vector<OpaqueArea> opaqueAreas;
    struct OpaqueRows {
        int left, right, first, step, run;
    };
    std::vector<OpaqueRows> opaqueRuns;

    // Valid only while the painter with this serial number lives.
    SDL_Texture* uploaded = nullptr;
    int painterSerial = 0;

private:
    // Learns what is opaque from the pixels, unless they are still on their way from another thread: then false.
    bool LearnOpacityNow();
    // Whether the pixels from `left` up to `right` of row `y` are all opaque, as learnt.
    bool IsRowOpaque(int y, int left, int right) const;
};
