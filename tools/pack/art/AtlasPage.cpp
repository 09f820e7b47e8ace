/*
 * Lays sprites out on texture pages and draws such a page into a PNG. Arrange only needs pixel
 * sizes, so positions are settled before anything is rendered. SavePng then takes each sprite
 * through a picture of its own: draw it, undo the premultiplied alpha, give the clear pixels a
 * colour, and copy it to its place with its margin. That order matters, because the later steps
 * read the colours that the earlier ones leave.
 */
#include "pack/art/AtlasPage.h"

#include "pack/Step.h"

#include <SDL_image.h>
#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// In the byte order of cairo's ARGB32 on a little-endian machine.
struct Pixel {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;
};

struct Picture {
    Picture(int width, int height) : width{width}, height{height}, pixels(static_cast<std::size_t>(width) * height) {}

    int width;
    int height;
    std::vector<Pixel> pixels;
};

using Drawing = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

// Takes over the error, which may be null. The message is copied first, because clearing the error
// frees it.
[[noreturn]] void ThrowRendererError(const ArtFile& file, std::string_view key, GError* error)
{
    const std::string message = error ? error->message : "cannot be drawn";
    g_clear_error(&error);
    throw PackError{file.path, key, message};
}

Drawing Open(const ArtFile& file)
{
    GError* error = nullptr;
    const auto* bytes = reinterpret_cast<const guint8*>(file.text.data());
    Drawing drawing{rsvg_handle_new_from_data(bytes, file.text.size(), &error), g_object_unref};
    if (!drawing)
        ThrowRendererError(file, "", error);
    return drawing;
}

// Renders one sprite into a picture of exactly its pixel size. Cairo draws straight into the
// picture's pixels, so the surface must be gone before the picture is handed on.
Picture Draw(RsvgHandle* drawing, const ArtFile& file, const ArtSprite& sprite)
{
    Picture picture{sprite.PixelWidth(), sprite.PixelHeight()};
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, picture.width, picture.height, picture.width * 4);
    cairo_t* canvas = cairo_create(surface);
    // The later call acts first on a point: the sprite's corner moves to 0, then is scaled. The
    // factor comes from the rounded size, so a sprite 10.3 wide in 21 pixels fills the last column
    // too.
    cairo_scale(canvas, picture.width / sprite.width, picture.height / sprite.height);
    cairo_translate(canvas, -sprite.x, -sprite.y);

    const RsvgRectangle viewport{0, 0, file.width, file.height};
    // An empty id stands for the whole drawing, for which the renderer takes a null layer.
    const std::string layer = "#" + sprite.id;
    GError* error = nullptr;
    const bool drawn =
        rsvg_handle_render_layer(drawing, canvas, sprite.id.empty() ? nullptr : layer.c_str(), &viewport, &error);
    cairo_destroy(canvas);
    cairo_surface_destroy(surface);
    if (!drawn)
        ThrowRendererError(file, sprite.id, error);
    return picture;
}

// Cairo stores colours multiplied by alpha, while the PNG needs them plain. Adding half of alpha
// rounds to nearest: 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Alpha 0 would divide by
// zero, and 255 changes nothing.
void StraightenAlpha(Picture& picture)
{
    for (Pixel& pixel : picture.pixels)
        if (pixel.alpha != 0 && pixel.alpha != 255)
            for (std::uint8_t* channel : {&pixel.red, &pixel.green, &pixel.blue})
                *channel = static_cast<std::uint8_t>(std::min(255, (*channel * 255 + pixel.alpha / 2) / pixel.alpha));
}

// Filtering mixes in the colour of clear pixels, and black ones would give every shape a dark fringe. It reaches one
// pixel far, so each clear pixel takes the colour of its most opaque neighbour.
void BleedColour(Picture& picture)
{
    const auto at = [&](int x, int y) -> Pixel& { return picture.pixels[y * picture.width + x]; };
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (at(x, y).alpha != 0)
                continue;
            // Starts with alpha 0, so only a neighbour that shows at all can win; without one the
            // pixel stays black.
            Pixel best;
            for (int nearY = std::max(y - 1, 0); nearY <= std::min(y + 1, picture.height - 1); ++nearY)
                for (int nearX = std::max(x - 1, 0); nearX <= std::min(x + 1, picture.width - 1); ++nearX)
                    if (at(nearX, nearY).alpha > best.alpha)
                        best = at(nearX, nearY);
            // Alpha stays 0, so a pixel filled here is never taken for a source by the pixels
            // after it, and working in place is fine.
            at(x, y) = {best.blue, best.green, best.red, 0};
        }
}

// `left` and `top` are where the sprite itself begins, so the page needs kMargin pixels free on
// all sides of it. Rows outside the picture are clamped: at height 10, rows -2 and -1 repeat row
// 0, and rows 10 and 11 repeat row 9.
void CopyWithMargin(const Picture& from, Picture& page, int left, int top)
{
    for (int y = -AtlasPage::kMargin; y < from.height + AtlasPage::kMargin; ++y) {
        const Pixel* source = &from.pixels[std::clamp(y, 0, from.height - 1) * from.width];
        Pixel* target = &page.pixels[(top + y) * page.width + left];
        std::fill_n(target - AtlasPage::kMargin, AtlasPage::kMargin, source[0]);
        std::copy_n(source, from.width, target);
        std::fill_n(target + from.width, AtlasPage::kMargin, source[from.width - 1]);
    }
}

} // namespace

// Fills shelves from left to right, and pages from top to bottom. Two sprites 60 wide on one shelf
// take 64 each with their margins, so they start at x 2 and x 66.
std::vector<AtlasPage> AtlasPage::Arrange(std::vector<PlacedSprite> sprites)
{
    struct Shelf {
        // An index, because an iterator or pointer would break when the vector of pages grows.
        std::size_t page;
        int top;
        int used = 0;
    };
    std::vector<AtlasPage> pages;
    std::vector<Shelf> shelves;

    // A shelf is as high as its first sprite, so with the tallest first, whatever joins it later
    // fits. Being stable, the sort gives the same layout for the same input.
    std::ranges::stable_sort(sprites, std::greater{}, [](const auto& placed) { return placed.sprite->PixelHeight(); });
    for (PlacedSprite& placed : sprites) {
        const int width = placed.sprite->PixelWidth() + 2 * kMargin;
        const int height = placed.sprite->PixelHeight() + 2 * kMargin;
        placed.x = placed.y = kMargin;
        // With its margins, a side of up to 2044 pixels still fits a normal page. A larger sprite
        // gets no shelf, so nothing can join it that way.
        if (width > kSide || height > kSide) {
            pages.push_back({width, height, {placed}});
            continue;
        }

        auto shelf = std::ranges::find_if(shelves, [&](const Shelf& other) { return other.used + width <= kSide; });
        if (shelf == shelves.end()) {
            // The width test keeps new shelves off a page made for one overly wide sprite; an
            // overly tall one already fails the height test.
            auto page = std::ranges::find_if(
                pages, [&](const AtlasPage& other) { return other.width <= kSide && other.height + height <= kSide; });
            if (page == pages.end())
                page = pages.emplace(pages.end());
            shelf = shelves.insert(shelves.end(), {static_cast<std::size_t>(page - pages.begin()), page->height});
            page->height += height;
        }
        placed.x += shelf->used;
        placed.y += shelf->top;
        shelf->used += width;
        AtlasPage& page = pages[shelf->page];
        page.width = std::max(page.width, shelf->used);
        page.sprites.push_back(placed);
    }
    return pages;
}

// A sprite's size and scale need no entry, since they are parsed from the file's text. That text
// is added once, however many of its sprites are on the page.
std::string AtlasPage::Fingerprint() const
{
    std::string fingerprint;
    std::set<const ArtFile*> seen;
    for (const PlacedSprite& placed : sprites) {
        fingerprint += fmt::format("{} {} {} {}\n", placed.file->path.string(), placed.sprite->id, placed.x, placed.y);
        if (seen.insert(placed.file).second)
            fingerprint += placed.file->text;
    }
    return fingerprint;
}

void AtlasPage::SavePng(const std::filesystem::path& path) const
{
    Picture page{width, height};
    // Keeps each parsed drawing, so a sheet with many sprites on this page is opened once.
    std::map<const ArtFile*, Drawing> drawings;
    for (const auto& [file, sprite, x, y] : sprites) {
        if (!drawings.contains(file))
            drawings.emplace(file, Open(*file));
        Picture picture = Draw(drawings.at(file).get(), *file, *sprite);
        StraightenAlpha(picture);
        BleedColour(picture);
        CopyWithMargin(picture, page, x, y);
    }

    // The surface borrows the page's pixels instead of copying them, so `page` has to outlive it.
    // The format names the same byte order as Pixel.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{
        SDL_CreateRGBSurfaceWithFormatFrom(page.pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_BGRA32),
        SDL_FreeSurface};
    // The library's first use is not safe from two threads at once.
    [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw std::runtime_error{SDL_GetError()};
}
