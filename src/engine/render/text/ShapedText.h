#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/TextLayout.h"

#include <pango/pango.h>

// A text as Pango sets it. Lengths are units with y down from the layout's own origin. Glyphs are neither hinted nor
// rounded, so lines break in the same places at every window size.
class ShapedText final {
public:
    // `area` is where the pixels lie in the text's own space.
    struct Picture {
        Bitmap bitmap;
        Rect area;
    };

    ShapedText(std::string_view text, const TextStyle& style, const std::string& language);

    // Sets the text for a box, as large as fits. A side of zero sets no limit.
    void Fit(Vector2 box);
    // The size at the style's full font size, wrapped at `width` unless that is zero. It leaves the fit as it is.
    Vector2 Measure(float width) const;

    float FontSize() const { return fontSize; }
    Rect Extents() const;
    Rect Caret(int index) const;
    int IndexAt(Vector2 point) const;
    Picture Rasterise(float pixelsPerUnit) const;
    // The characters that no font on this system can draw, each once, in the order of the text.
    std::u32string MissingCharacters() const;

private:
    using Layout = std::unique_ptr<PangoLayout, void (*)(void*)>;

    bool TryFit(float size, Vector2 box);

    TextStyle style;
    Layout layout;
    float fontSize = 0.f;
};
