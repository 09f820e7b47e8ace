#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

// A text with its tags taken out and turned into spans. A tag that is not understood stays in the text, and one that
// is never closed lasts to the end.
struct RichText {
    enum class Tag { Color, Size, Bold, Italic };

    // `begin` and `end` are byte offsets into `plain`.
    struct Span {
        Tag tag = Tag::Bold;
        std::size_t begin = 0;
        std::size_t end = 0;
        Color color;
        float size = 0.f;
    };

    static RichText Parse(std::string_view source);

    std::string plain;
    // In the order of opening, so that an inner span comes after the one it overrides.
    std::vector<Span> spans;
};
