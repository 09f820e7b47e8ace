#pragma once

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class ContentNode;

// The widths of a nine-sliced sprite's rim, in units.
struct SpriteBorder {
    float left = 0.f;
    float bottom = 0.f;
    float right = 0.f;
    float top = 0.f;

    bool operator==(const SpriteBorder&) const = default;
};

// A picture on an atlas page, as a value that is cheap to copy and compare. An empty sprite tests false, measures zero
// and draws nothing. Its page is read from disk only when something on it is first drawn.
class Sprite final {
public:
    Sprite() = default;

    // By "<folder>/<name>". Empty if there is none.
    static Sprite Find(std::string_view name);
    // The same, but a missing sprite is logged as an error.
    static Sprite Named(std::string_view name);
    static Sprite FromTexture(const Texture& texture, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 1.f,
                              SpriteBorder border = {});
    // Adds the sprites of a packed folder's sprites.json. The game's own folder is added on first use.
    static void AddCatalog(const std::filesystem::path& folder);
    // Lets the pages that hold the catalog's sprites of a folder give up their pixels and their place on the graphics
    // card, for a scene that is left and will not soon be seen again: they are read again when next drawn.
    static void LetPagesGo(std::string_view folder);

    explicit operator bool() const { return data != nullptr; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const;
    // In units.
    Vector2 Size() const;
    // 0..1 from the lower left.
    Vector2 Pivot() const;
    // The rectangle that it covers with its pivot at the origin.
    Rect Bounds() const;
    SpriteBorder Border() const;
    const Texture& Page() const;
    // Where it lies on its page, in pixels from the top left.
    Rect PageRect() const;
    // Texture coordinates of a point of the sprite, given as 0..1 from its lower left.
    Vector2 UV(Vector2 point) const;
    // Rectangles, in the same 0..1 terms, that cover the pixels which are at least half opaque.
    std::span<const Rect> OpaqueShape() const;

    struct Data;

private:
    std::shared_ptr<Data> data;
};

// In content a sprite is its name, or null or "" for none.
void ReadField(const ContentNode& node, Sprite& value);
