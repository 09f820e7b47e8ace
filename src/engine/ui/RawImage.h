#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

// A texture on a canvas, such as a downloaded picture or a camera's target. Until it has one it shows its placeholder.
// An opaque picture can be dimmed: the colour is laid over a copy of the part shown, made again only when that part
// changes, so that it looks as a fill over the picture would and costs nothing a frame.
class RawImage final : public Graphic {
public:
    static void Describe(Fields<RawImage>& f);

    const Texture& GetTexture() const { return texture; }
    void SetTexture(Texture value) { texture = std::move(value); }
    // The part shown, 0..1 from the lower left.
    void SetUVRect(Rect value) { uvRect = value; }
    // The part drawn, 0..1 from the lower left of the texture, or of the placeholder without one.
    Rect ShownPart();
    void SetNativeSize() { GetRectTransform().SetSize(PreferredSize(0.f)); }

    Vector2 PreferredSize(float) override { return texture ? texture.Size() * uvRect.Size() : placeholder.Size(); }
    void Draw(DrawList& list, Color tint) override;

private:
    struct Dimmed {
        Texture source;
        Rect sourcePart;
        Color dim;
        Texture texture;
        Rect part;
    };

    const Dimmed& Dim(const Texture& source, Rect part);

    Texture texture;
    Sprite placeholder;
    Rect uvRect{0.f, 0.f, 1.f, 1.f};
    Color dim = Color::Clear();
    Dimmed dimmed;
    // Shows only the middle of that part, of the rectangle's shape, so that the picture fills the rectangle at any
    // size without being stretched out of shape.
    bool cover = false;
};
