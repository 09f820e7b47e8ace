#include "engine/render/TextLayout.h"

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/text/ShapedText.h"
#include "engine/render/text/TextPictures.h"

namespace {

// While a text is being scaled its picture is stretched, up to this much; a sharp one is made when it comes to rest.
// Rest is as many draws at one scale: more than a pulse lingers at the turn of its swing, so that a pulsing label keeps
// one picture.
constexpr float kMaxStretch = 1.5f;
constexpr int kDrawsToRest = 12;

std::string language = "en";

bool IsSameScale(float a, float b)
{
    return std::abs(a - b) <= 0.001f * b;
}

// Shifts an upright rectangle so that its corner lies on a pixel's corner.
Rect SnapToPixels(Rect rect, const Affine& toTarget)
{
    if (toTarget.xAxis.y != 0.f || toTarget.yAxis.x != 0.f)
        return rect;
    const Vector2 corner = toTarget.Point(rect.Min());
    const Vector2 snapped = toTarget.InversePoint({std::round(corner.x), std::round(corner.y)});
    return {snapped.x, snapped.y, rect.width, rect.height};
}

} // namespace

struct TextLayout::State {
    // Where the shaped text's origin lies in local space. Its y runs down, and local y up.
    Vector2 Origin(Rect box, TextAnchor alignment) const
    {
        const int column = static_cast<int>(alignment) % 3;
        const int row = static_cast<int>(alignment) / 3;
        const Vector2 slack = (box.Size() - extents.Size()) / 2.f;
        return {box.x + slack.x * static_cast<float>(column) - extents.x,
                box.Max().y - slack.y * static_cast<float>(row) + extents.y};
    }

    // The density that the picture should have for a draw at `scale`.
    float ChooseScale(float scale)
    {
        // Measured from where the rest began, so that a slow drift never counts as rest.
        if (IsSameScale(scale, restScale)) {
            drawsAtRest = std::min(drawsAtRest + 1, kDrawsToRest);
        } else {
            drawsAtRest = 0;
            restScale = scale;
        }
        if (drawsAtRest == kDrawsToRest)
            return scale;
        // A text that starts small is about to grow.
        if (pictureScale == 0.f)
            return scale * 2.f < Screen::Scale() ? Screen::Scale() : scale;
        return scale > pictureScale * kMaxStretch || screenScale != Screen::Scale() ? scale : pictureScale;
    }

    ShapedText shaped;
    std::string language;
    std::optional<Vector2> fittedBox;
    Rect extents;
    std::optional<float> preferredWidth;
    // A width and the height that it gives.
    std::optional<Vector2> preferredHeight;

    TextPictures::Picture picture;
    float pictureScale = 0.f;
    float screenScale = 0.f;
    float restScale = 0.f;
    int drawsAtRest = 0;
};

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;

void TextLayout::SetLanguage(std::string_view code)
{
    language = code;
}

void TextLayout::SetText(std::string_view value)
{
    if (text != value) {
        text = value;
        changed = true;
    }
}

void TextLayout::SetStyle(const TextStyle& value)
{
    if (style != value) {
        style = value;
        changed = true;
    }
}

void TextLayout::SetBox(Rect value)
{
    box = value;
}

TextLayout::State& TextLayout::Current()
{
    if (changed || state->language != language)
        state = std::make_unique<State>(State{{text, style, language}, language});
    changed = false;
    return *state;
}

TextLayout::State& TextLayout::Fitted()
{
    State& now = Current();
    if (now.fittedBox != box.Size()) {
        now.fittedBox = box.Size();
        now.shaped.Fit(box.Size());
        now.extents = now.shaped.Extents();
        now.pictureScale = 0.f;
    }
    return now;
}

Rect TextLayout::ToLocal(Rect shaped)
{
    const Vector2 origin = Fitted().Origin(box, style.alignment);
    return {origin.x + shaped.x, origin.y - shaped.Max().y, shaped.width, shaped.height};
}

float TextLayout::PreferredWidth()
{
    State& now = Current();
    if (!now.preferredWidth)
        now.preferredWidth = std::ceil(now.shaped.Measure(0.f).x);
    return *now.preferredWidth;
}

float TextLayout::PreferredHeight(float width)
{
    State& now = Current();
    if (!now.preferredHeight || now.preferredHeight->x != width)
        now.preferredHeight = Vector2{width, std::ceil(now.shaped.Measure(width).y)};
    return now.preferredHeight->y;
}

Rect TextLayout::Bounds()
{
    return ToLocal(Fitted().extents);
}

float TextLayout::FittedFontSize()
{
    return Fitted().shaped.FontSize();
}

Rect TextLayout::CaretRect(int index)
{
    return ToLocal(Fitted().shaped.Caret(index));
}

int TextLayout::IndexAt(Vector2 point)
{
    const State& now = Fitted();
    const Vector2 origin = now.Origin(box, style.alignment);
    return now.shaped.IndexAt({point.x - origin.x, origin.y - point.y});
}

void TextLayout::Draw(DrawList& list, Color tint)
{
    const Affine& toTarget = list.LocalToTarget();
    const float scale = std::max(toTarget.xAxis.Length(), toTarget.yAxis.Length());
    if (text.empty() || tint.a <= 0.f || !std::isnormal(scale))
        return;
    const float reach = style.fontSize + style.outlineWidth;
    const auto isSeen = [&](Rect area) {
        return list.IsVisible({area.x - reach, area.y - reach, area.width + 2.f * reach, area.height + 2.f * reach});
    };
    // A text that shrinks to fit stays in its box, which tells whether it is seen before the text is set.
    const bool isFitted = !changed && state->language == language && state->fittedBox == box.Size();
    const bool staysInBox = style.shrinkToFit && style.wrap && box.width > 0.f && box.height > 0.f;
    if ((!isFitted && staysInBox && !isSeen(box)) || !isSeen(Bounds()))
        return;

    State& now = *state;
    if (const float wanted = now.ChooseScale(scale); !IsSameScale(wanted, now.pictureScale)) {
        now.picture = TextPictures::Get({wanted, box.Size(), text, language, style}, now.shaped);
        now.pictureScale = wanted;
        now.screenScale = Screen::Scale();
    }
    const Rect area = ToLocal(now.picture.area);
    list.AddTexture(now.picture.texture, IsSameScale(scale, now.pictureScale) ? SnapToPixels(area, toTarget) : area,
                    tint);
}
