#pragma once

#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

class ShapedText;

// The pictures of recently drawn texts, so that equal labels, and a counter that returns to a value, share one texture.
// The least recently asked for are dropped beyond a budget; a layout that still shows one keeps it alive.
class TextPictures final {
public:
    struct Key {
        float pixelsPerUnit = 0.f;
        Vector2 box;
        std::string text;
        std::string language;
        TextStyle style;

        bool operator==(const Key&) const = default;
    };

    struct Picture {
        Texture texture;
        Rect area;
    };

    // `shaped` is the text that the key describes.
    static Picture Get(Key key, const ShapedText& shaped);
};
