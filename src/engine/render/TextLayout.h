#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DrawList;

// clang-format off
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// clang-format on

constexpr std::string_view EnumNames(TextAnchor)
{
    return "UpperLeft UpperCenter UpperRight MiddleLeft MiddleCenter MiddleRight LowerLeft LowerCenter LowerRight";
}

// How a text is set. Lengths are in units.
struct TextStyle {
    // A family name; empty for the game's own. Letters that it lacks come from other fonts.
    std::string font;
    float fontSize = 28.f;
    // With `shrinkToFit` the text is set smaller, down to `minFontSize`, until it fits its box.
    float minFontSize = 8.f;
    bool shrinkToFit = true;
    bool wrap = true;
    // Reads <color=#RRGGBB[AA]>, <color=red>, <size=N>, <b> and <i>. Any other tag is shown as it stands.
    bool richText = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1.f;
    Color color;
    // Makes each line fade from `color` at its top to this at its foot.
    std::optional<Color> gradientBottom;
    float outlineWidth = 0.f;
    Color outlineColor = Color::Bytes(0x5B, 0x2A, 0x6E);
    // A shadow is drawn when its colour is not clear.
    Vector2 shadowOffset{0.f, -2.f};
    Color shadowColor = Color::Clear();

    bool operator==(const TextStyle&) const = default;
};

// One text in any script, set in a box. Setters are free when nothing changes, and nothing is shaped until it is
// measured or drawn. It is drawn from a picture made at the screen's density, which equal texts share. Fade a text
// through Draw's tint: a change of style makes a new picture.
class TextLayout final {
public:
    TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    ~TextLayout();

    // Such as "ja" or "zh-TW": it picks between the forms that languages give to one character.
    static void SetLanguage(std::string_view code);

    // UTF-8; bytes that are not are shown as replacement marks.
    void SetText(std::string_view value);
    void SetStyle(const TextStyle& value);
    // The local rectangle that the text is aligned in. A side of zero length sets no limit in that direction.
    void SetBox(Rect value);

    // The room that the text asks for at its full size: on unbroken lines, and when wrapped at `width`.
    float PreferredWidth();
    float PreferredHeight(float width);
    // What the text covers in its box, and the font size that it came to.
    Rect Bounds();
    float FittedFontSize();

    // The caret before the byte at `index` of the text without its tags: a local rectangle of no width.
    Rect CaretRect(int index);
    // The index of the caret position nearest to a local point.
    int IndexAt(Vector2 point);

    void Draw(DrawList& list, Color tint = {});

private:
    struct State;
    State& Current();
    State& Fitted();
    Rect ToLocal(Rect shaped);

    std::string text;
    TextStyle style;
    Rect box;
    bool changed = true;
    std::unique_ptr<State> state;
};
