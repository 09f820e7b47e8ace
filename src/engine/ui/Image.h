#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

struct Vertex;

// Auto is Sliced for a sprite that has a border, and Simple for any other.
enum class ImageType { Auto, Simple, Sliced, Tiled, Filled };
// Radial sweeps round from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

constexpr std::string_view EnumNames(ImageType)
{
    return "Auto Simple Sliced Tiled Filled";
}
constexpr std::string_view EnumNames(FillMethod)
{
    return "Horizontal Vertical Radial";
}

// A sprite on a canvas. With no sprite it is a rectangle of plain colour.
class Image : public Graphic {
public:
    static void Describe(Fields<Image>& f);

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value) { sprite = std::move(value); }
    // Shown in place of the sprite while it is not empty.
    void SetOverrideSprite(Sprite value) { overrideSprite = std::move(value); }
    void SetType(ImageType value) { imageType = value; }
    bool IsSliced() const;
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = Clamp01(value); }
    // Makes the rectangle as large as the sprite was drawn.
    void SetNativeSize();

    Vector2 PreferredSize(float) override { return sprite.Size(); }
    void Draw(DrawList& list, Color tint) override;

private:
    const Sprite& Shown() const { return overrideSprite ? overrideSprite : sprite; }
    Rect FittedRect();
    Vertex Corner(Rect rect, Vector2 point, Color shade) const;
    void DrawPart(DrawList& list, Rect rect, Rect part, Color top, Color bottom) const;
    void DrawFilled(DrawList& list, Rect rect, Color shade) const;
    void DrawSweep(DrawList& list, Rect rect, Color shade) const;

    Sprite sprite;
    Sprite overrideSprite;
    ImageType imageType = ImageType::Auto;
    bool preserveAspect = false;
    float borderScale = 1.f;
    FillMethod fillMethod = FillMethod::Horizontal;
    // From the right, from the top, or counter-clockwise.
    bool fillReversed = false;
    float fillAmount = 1.f;
};
