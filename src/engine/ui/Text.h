#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

// Words on a canvas, in any script. Unless told otherwise they wrap, and then shrink, to stay inside the rectangle.
// TextStyle tells the tags that it reads.
class Text final : public Graphic {
public:
    static void Describe(Fields<Text>& f);

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value) { text = value; }
    // The family to try first; empty for the game's own.
    const std::string& Font() const { return font; }
    void SetFont(std::string value) { font = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    void SetRichText(bool value) { richText = value; }
    void SetOutlineColor(Color value) { outlineColor = value; }
    void SetGradientBottom(std::optional<Color> value) { gradientBottom = value; }

    // The text as it is set in its rectangle now.
    TextLayout& Layout();

    Vector2 PreferredSize(float width) override;
    void Draw(DrawList& list, Color tint) override;

private:
    void Restyle();

    std::string text;
    std::string font;
    float fontSize = 28.f;
    float minFontSize = 8.f;
    bool shrinkToFit = true;
    bool wrap = true;
    bool richText = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.f;
    std::optional<Color> gradientBottom;
    float outlineWidth = 0.f;
    Color outlineColor = TextStyle{}.outlineColor;
    Vector2 shadowOffset = TextStyle{}.shadowOffset;
    Color shadowColor = Color::Clear();
    TextLayout layout;
};
