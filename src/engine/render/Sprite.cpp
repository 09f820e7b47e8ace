/*
 * Cuts sprites out of texture pages and looks them up by name in one catalog for the whole
 * program. The catalog is filled from a folder's sprites.json the first time that Find runs after
 * the resource root has changed. A sprite is a handle to shared data, and an empty one answers
 * with defaults instead of failing. Rectangles on a page are in pixels from the top left, while
 * pivots, UV points and opaque shapes are fractions of the sprite from its lower left, so several
 * methods flip y.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/TextureData.h"
#include "engine/resources/ContentNode.h"
#include "engine/resources/Resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <optional>

struct Sprite::Data {
    std::string name;
    Texture page;
    Rect pageRect;
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    std::optional<std::vector<Rect>> opaqueShape;
};

namespace {

const Sprite::Data& OrNothing(const std::shared_ptr<Sprite::Data>& data)
{
    // Static, because Name(), Page() and others return references into it for an empty sprite.
    static const Sprite::Data kNothing;
    return data ? *data : kNothing;
}

// Ordered by name, which LetPagesGo needs to walk one folder's sprites as a single range;
// std::less<> allows lookups by string_view without making a string.
std::map<std::string, Sprite, std::less<>>& Catalog()
{
    static std::map<std::string, Sprite, std::less<>> catalog;
    return catalog;
}

// Runs of opaque pixels, row by row; a run that repeats the one above it only makes that one taller.
std::vector<Rect> TraceOpaque(const Bitmap& page, Rect area)
{
    const int left = static_cast<int>(area.x);
    const int top = static_cast<int>(area.y);
    // A rectangle that reaches past the page is cut here, so that At stays within the page's right
    // and lower edges.
    const int width = std::min(static_cast<int>(area.width), page.width - left);
    const int height = std::min(static_cast<int>(area.height), page.height - top);
    std::vector<Rect> runs;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int start = x;
            // Alpha is the top byte, and a pixel counts as opaque from half upwards. The loop
            // leaves x on the pixel that ended the run, which the outer ++x then skips, as it is
            // known not to be opaque.
            while (x < width && page.At(left + x, top + y) >> 24 >= 0x80)
                ++x;
            if (x == start)
                continue;
            const Rect run{static_cast<float>(start), static_cast<float>(y), static_cast<float>(x - start), 1.f};
            // Only a run with the same left edge and width that ends exactly where this row begins
            // can grow; after a gap of even one row a new one starts.
            const auto above = std::find_if(runs.begin(), runs.end(), [&](const Rect& other) {
                return other.x == run.x && other.width == run.width && other.Max().y == run.y;
            });
            if (above != runs.end())
                above->height += 1.f;
            else
                runs.push_back(run);
        }
    }
    // From pixels down from the top to fractions up from the bottom. In a 10 x 4 area, columns 2
    // to 5 of rows 1 and 2 make the run {2, 1, 4, 2}, which becomes {0.2, 0.25, 0.4, 0.5}. It
    // divides by the full area, not the cut one, so the fractions still refer to the whole sprite.
    for (Rect& run : runs)
        run = {run.x / area.width, 1.f - run.Max().y / area.height, run.width / area.width, run.height / area.height};
    return runs;
}

} // namespace

Sprite Sprite::Find(std::string_view name)
{
    static std::string loadedRoot;
    // Entries from an earlier root stay in the catalog unless the new one has the same names.
    if (const auto& root = Resources::Root(); root != loadedRoot) {
        loadedRoot = root;
        AddCatalog(root);
    }
    const auto found = Catalog().find(name);
    return found != Catalog().end() ? found->second : Sprite{};
}

Sprite Sprite::Named(std::string_view name)
{
    Sprite sprite = Find(name);
    if (!sprite)
        Log::Error(fmt::format("There is no sprite \"{}\"", name));
    return sprite;
}

Sprite Sprite::FromTexture(const Texture& texture, Vector2 pivot, float pixelsPerUnit, SpriteBorder border)
{
    Sprite sprite;
    if (texture) {
        const Vector2 pixels = texture.Size();
        // The whole texture becomes the sprite, without a name and outside the catalog, so Find
        // does not give it.
        sprite.data = std::make_shared<Data>(
            Data{{}, texture, {0.f, 0.f, pixels.x, pixels.y}, pixels / pixelsPerUnit, pivot, border});
    }
    return sprite;
}

void Sprite::AddCatalog(const std::filesystem::path& folder)
{
    std::ifstream file{folder / "sprites.json"};
    if (!file)
        return;
    const auto entries = nlohmann::json::parse(file);
    std::map<std::string, Texture> pages;
    for (const auto& [name, entry] : entries.items()) {
        const std::string pageName = entry.at("page");
        // Sprites that name the same page share one texture, which is loaded once per call.
        Texture& page = pages[pageName];
        if (!page)
            page = Texture::FromFile(folder / pageName);
        const auto [x, y, width, height] = entry.at("rect").get<std::array<float, 4>>();
        const auto [pivotX, pivotY] = entry.value("pivot", std::array{0.5f, 0.5f});
        const auto [left, bottom, right, top] = entry.value("border", std::array<float, 4>{});
        // Page pixels per unit, 2 unless given: a rectangle 100 pixels wide makes a sprite 50
        // units wide.
        const Vector2 size = Vector2{width, height} / entry.value("scale", 2.f);
        // Fresh data replaces the entry's old data instead of changing it, so sprites handed out
        // earlier keep what they had.
        Catalog()[name].data = std::make_shared<Data>(
            Data{name, page, {x, y, width, height}, size, {pivotX, pivotY}, {left, bottom, right, top}});
    }
}

void Sprite::LetPagesGo(std::string_view folder)
{
    // The slash keeps "ui" from also matching names such as "ui2/button".
    const std::string prefix = fmt::format("{}/", folder);
    for (auto entry = Catalog().lower_bound(prefix); entry != Catalog().end() && entry->first.starts_with(prefix);
         ++entry) {
        TextureData& page = *entry->second.Page().Data();
        Painter::Release(page);
        if (page.CanGiveUpPixels())
            page.bitmap = {};
    }
}

const std::string& Sprite::Name() const
{
    return OrNothing(data).name;
}

Vector2 Sprite::Size() const
{
    return OrNothing(data).size;
}

Vector2 Sprite::Pivot() const
{
    return OrNothing(data).pivot;
}

Rect Sprite::Bounds() const
{
    const Vector2 size = Size();
    // The pivot lies at the origin: a 100 x 40 sprite with its pivot at the centre starts at (-50,
    // -20).
    const Vector2 corner = -size * Pivot();
    return {corner.x, corner.y, size.x, size.y};
}

SpriteBorder Sprite::Border() const
{
    return OrNothing(data).border;
}

const Texture& Sprite::Page() const
{
    return OrNothing(data).page;
}

Rect Sprite::PageRect() const
{
    return OrNothing(data).pageRect;
}

Vector2 Sprite::UV(Vector2 point) const
{
    if (!data)
        return {};
    const Rect& rect = data->pageRect;
    const Vector2 page = data->page.Size();
    // The point's y runs up and the page's runs down, so y = 1 gives the rectangle's top edge and
    // y = 0 its bottom one.
    return {(rect.x + point.x * rect.width) / page.x, (rect.y + (1.f - point.y) * rect.height) / page.y};
}

std::span<const Rect> Sprite::OpaqueShape() const
{
    if (!data)
        return {};
    // Traced on the first request and then kept in the shared data; the span returned points into
    // it and is valid only as long as that data lives.
    if (!data->opaqueShape)
        data->opaqueShape =
            data->page.Data()->Inspect([&](const Bitmap& pixels) { return TraceOpaque(pixels, data->pageRect); });
    return *data->opaqueShape;
}

void ReadField(const ContentNode& node, Sprite& value)
{
    // Null or an empty name clears the sprite without complaint. An unknown name is reported
    // through the node, which is why this calls Find and not Named, which would log it; the value
    // is already empty by then.
    if (node.IsNull() || node.AsString().empty())
        value = {};
    else if (!(value = Sprite::Find(node.AsString())))
        node.Fail(fmt::format("unknown sprite \"{}\"", node.AsString()));
}
