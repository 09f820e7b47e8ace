#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

enum class SpriteDrawMode {
    Simple,
    // These two cover `size`.
    Sliced,
    Tiled,
    // A background: centred on its object, and enlarged evenly until it is at least as large as the screen is in
    // layout units.
    Cover
};

constexpr std::string_view EnumNames(SpriteDrawMode)
{
    return "Simple Sliced Tiled Cover";
}

// Draws one sprite with its pivot at its object's position.
class SpriteRenderer final : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& f);

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    // What it covers, in its object's space and as a box in the world.
    Rect LocalBounds() const;
    Rect Bounds() const;

    void Draw(DrawList& list) override;

    Sprite sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size;

private:
    Rect DrawnRect() const;
};
