#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <array>
#include <span>
#include <vector>

// `uv` comes from Sprite::UV, or is 0..1 from the top left of a whole texture.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// What components draw into. Shapes are given in local units, pass through the transform last set and the camera's
// view, and are drawn in the order given; neighbours on one atlas page share a draw call. The list is reused from frame
// to frame, so a steady frame allocates nothing. What is transparent or off the screen is dropped here, and so is all
// that an opaque picture or fill over the whole target hides; one across the target's width that is opaque next to its
// top or bottom edge clips what lies under those rows.
class DrawList final {
public:
    // Local to world, for all that follows. Each renderer starts with its own object's.
    void SetTransform(const Affine& localToWorld) { toTarget = view * localToWorld; }

    // Stretches the sprite over the rectangle. A negative width or height mirrors it.
    void AddSprite(const Sprite& sprite, Rect rect, Color color = {});
    // Only `part` of the sprite (0..1 from its lower left), stretched over the rectangle.
    void AddSpritePart(const Sprite& sprite, Rect rect, Rect part, Color color = {});
    // Keeps the sprite's rim at `borderScale` times its size; the rim shrinks where the rectangle is too small for it.
    void AddSliced(const Sprite& sprite, Rect rect, Color color = {}, float borderScale = 1.f, bool fillCenter = true);
    void AddTiled(const Sprite& sprite, Rect rect, Color color = {});
    // `part` is 0..1 from the texture's lower left.
    void AddTexture(const Texture& texture, Rect rect, Color color = {}, Rect part = {0.f, 0.f, 1.f, 1.f});
    void AddRect(Rect rect, Color color);
    // Corners in order round the quad. An empty texture gives plain colour.
    void AddQuad(const Texture& texture, const std::array<Vertex, 4>& corners);
    void AddTriangle(const Texture& texture, const std::array<Vertex, 3>& corners);

    // Until the matching PopMask, only what lies inside the rectangle is drawn. Masks nest.
    void PushMask(Rect rect);
    // The same for the opaque pixels of a sprite stretched (or nine-sliced) over the rectangle.
    void PushMask(const Sprite& sprite, Rect rect, bool sliced = false);
    void PopMask();

    // Local units to the target's pixels, which count from its top left.
    const Affine& LocalToTarget() const { return toTarget; }
    // Whether any of the local rectangle could be seen.
    bool IsVisible(Rect rect) const;

    // A run of quads with one texture and one clip rectangle. A triangle is a quad whose last corner is repeated.
    struct Batch {
        Texture texture;
        Rect clip;
        int firstVertex = 0;
        int vertexCount = 0;
    };

    // For the renderer: empties the list for a target of `size` pixels.
    void Begin(Vector2 size);
    // Starts a camera's share, and drops any mask left open.
    void SetView(const Affine& worldToTarget);
    std::span<const Batch> Batches() const { return batches; }
    std::span<const Vertex> Vertices() const { return vertices; }
    // Whether the first batch paints every pixel of the target opaquely, so that the target need not be cleared.
    bool CoversTarget() const { return coversTarget; }
    // The textures of what such a picture hid, in the order that they were given. They will be seen once it goes.
    std::span<const Texture> Hidden() const { return hidden; }

private:
    struct Mask {
        Rect clip;
        // A mask that is more than its clip rectangle is a run of `maskPieces`, in the space of `toTarget`.
        Affine toTarget;
        std::size_t firstPiece = 0;
        std::size_t pieceCount = 0;
    };

    const Rect& Clip() const { return masks.empty() ? bounds : masks.back().clip; }
    void AddRectangle(const Texture& texture, Rect rect, Vector2 uvMin, Vector2 uvMax, Color color);
    void AddPolygon(const Texture& texture, std::span<Vertex> corners);
    void AddMasked(const Texture& texture, std::span<const Vertex> corners, std::size_t maskIndex);
    void Append(const Texture& texture, std::span<const Vertex> corners);
    bool HidesTarget(const Texture& texture, std::span<const Vertex> corners) const;
    void HideUnderBand(const Texture& texture, std::span<const Vertex> corners);
    void OpenMask(Rect rect, std::size_t firstPiece);

    Affine view;
    Affine toTarget;
    Rect bounds;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<Texture> hidden;
    std::vector<Mask> masks;
    std::vector<Rect> maskPieces;
    bool coversTarget = false;
};

// The upright box around a rectangle that went through a map.
Rect BoxAround(const Affine& map, Rect rect);
