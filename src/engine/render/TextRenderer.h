#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

// A text that stands in the world among sprites, such as the number on a blocker or a rising score.
class TextRenderer final : public Renderer {
public:
    static void Describe(Fields<TextRenderer>& f);

    void SetText(std::string_view value) { text = value; }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    void Draw(DrawList& list) override;

    std::string text;
    float fontSize = 28.f;
    // Its alpha fades the outline too.
    Color color;
    float outlineWidth = 0.f;
    Color outlineColor = TextStyle{}.outlineColor;
    Color shadowColor = Color::Clear();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // The box, centred on the object, that the text wraps and shrinks to fit. Zero sets no limit.
    Vector2 size;

private:
    TextLayout layout;
};
