/*
 * Lays out a styled text with Pango and paints it with Cairo into a bitmap. The constructor sets
 * text, attributes and alignment on one layout; Fit then gives it font, wrapping and width, and
 * the size it settles on stays in the layout and in `fontSize`. Extents, Caret, IndexAt and
 * Rasterise read that state, so Fit has to come before them. Measure and MissingCharacters set the
 * font on a copy and need no fit.
 */
#include "engine/render/text/ShapedText.h"

#include "engine/render/text/RichText.h"

#include <pango/pangocairo.h>

#include <cstring>
#include <span>

namespace {

constexpr const char* kFamilies = "Quicksand,Noto Sans";
constexpr float kFontSizeStep = 0.5f;
// Added to the wrapping width as well as to the limits in TryFit, so that rounding neither wraps
// nor rejects a text exactly as wide as its box.
constexpr float kFitTolerance = 0.5f;
constexpr float kMaxPictureSide = 4096.f;

int ToPango(float units)
{
    // The clamp comes before the scaling: a million units times Pango's 1024 is about 1.02e9,
    // which still fits an int.
    constexpr float kFar = 1e6f;
    return static_cast<int>(std::lround(std::clamp(units, -kFar, kFar) * PANGO_SCALE));
}

float FromPango(int length)
{
    return static_cast<float>(length) / PANGO_SCALE;
}

Rect FromPango(const PangoRectangle& rect)
{
    return {FromPango(rect.x), FromPango(rect.y), FromPango(rect.width), FromPango(rect.height)};
}

PangoContext* SharedContext()
{
    // Made on first use and kept for the rest of the run. The layouts share it, so the same font
    // options hold for measuring and for painting.
    static PangoContext* const context = [] {
        PangoContext* const made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* const options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, false);
        return made;
    }();
    return context;
}

PangoAttrList* MakeAttributes(const RichText& text, float fontSize, const std::string& language)
{
    PangoAttrList* const list = pango_attr_list_new();
    // An attribute whose indices are not set covers the whole text.
    pango_attr_list_insert(list, pango_attr_language_new(pango_language_from_string(language.c_str())));
    for (const RichText::Span& span : text.spans) {
        const auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = static_cast<guint>(span.begin);
            attribute->end_index = static_cast<guint>(span.end);
            // The list takes over the attribute, and `change` replaces one of the same type over
            // that stretch. An inner span comes later in `spans` and so overrides the outer one.
            pango_attr_list_change(list, attribute);
        };
        // Expects a channel from 0 to 1: 1 gives 65535, and 0.5 gives 32767.
        const auto wide = [](float channel) { return static_cast<guint16>(channel * 65535.f); };
        switch (span.tag) {
        case RichText::Tag::Color:
            add(pango_attr_foreground_new(wide(span.color.r), wide(span.color.g), wide(span.color.b)));
            // Pango takes an alpha of 0 for "not set".
            add(pango_attr_foreground_alpha_new(std::max<guint16>(wide(span.color.a), 1)));
            break;
        // The size is stored as a ratio to the style's font size, so a span shrinks with the rest
        // in Fit: 40 in a text of 20 stays twice as large when the text is set at 10. The `max`
        // prevents a division by zero.
        case RichText::Tag::Size: add(pango_attr_scale_new(span.size / std::max(fontSize, 1.f))); break;
        case RichText::Tag::Italic: add(pango_attr_style_new(PANGO_STYLE_ITALIC)); break;
        case RichText::Tag::Bold: break; // All our text is bold.
        }
    }
    return list;
}

void SetFont(PangoLayout* layout, const std::string& family, float size)
{
    PangoFontDescription* const font = pango_font_description_new();
    // The style's own family comes first and the built-in ones stay behind it as fallbacks. Pango
    // copies the string, so the temporary may end with this statement.
    pango_font_description_set_family(font, family.empty() ? kFamilies : (family + "," + kFamilies).c_str());
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    // An absolute size is in layout units, not in points, so the resolution of the font map has no
    // say in it.
    pango_font_description_set_absolute_size(font, ToPango(std::max(size, 1.f)));
    // The layout keeps its own copy, which is why the description is freed right after.
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
}

Rect LogicalExtents(PangoLayout* layout)
{
    PangoRectangle logical{};
    // The logical box counts line height and spaces, not just ink, so an empty text still has the
    // height of a line.
    pango_layout_get_extents(layout, nullptr, &logical);
    return FromPango(logical);
}

void SetSource(cairo_t* cairo, Color color)
{
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
}

// The letters, fattened by the outline, in one flat colour.
void PaintSilhouette(cairo_t* cairo, PangoLayout* layout, Vector2 offset, float outlineWidth, Color color)
{
    // As a group, or a translucent colour would be darker where stroke and fill overlap.
    cairo_push_group(cairo);
    // Opaque within the group; the colour's own alpha is applied once, when the finished group is
    // painted.
    SetSource(cairo, color.WithAlpha(1.f));
    cairo_move_to(cairo, offset.x, offset.y);
    pango_cairo_layout_path(cairo, layout);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    // A stroke is centred on the contour and half of it falls inside the letter. An outline of 3
    // therefore needs a stroke of 6 to reach 3 units outwards.
    cairo_set_line_width(cairo, 2.0 * outlineWidth);
    // Keeps the path, which the fill below still needs.
    cairo_stroke_preserve(cairo);
    cairo_fill(cairo);
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, color.a);
}

void PaintLetters(cairo_t* cairo, PangoLayout* layout, Color top, Color bottom)
{
    // Each line gets a gradient over its own ink, so a second line starts again at `top`. Runs
    // with a colour attribute are drawn by Pango in that colour instead.
    PangoLayoutIter* const line = pango_layout_get_iter(layout);
    do {
        PangoRectangle ink{};
        PangoRectangle logical{};
        pango_layout_iter_get_line_extents(line, &ink, &logical);
        // The extra 1 is a single Pango unit, 1/1024, and keeps the gradient from having no length
        // on a line without ink.
        cairo_pattern_t* const fade =
            cairo_pattern_create_linear(0.0, FromPango(ink.y), 0.0, FromPango(ink.y + ink.height + 1));
        cairo_pattern_add_color_stop_rgba(fade, 0.0, top.r, top.g, top.b, top.a);
        cairo_pattern_add_color_stop_rgba(fade, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
        cairo_set_source(cairo, fade);
        // The context holds its own reference, so only ours is given up here.
        cairo_pattern_destroy(fade);
        // A single line is placed by its baseline, unlike a whole layout, which is placed by its
        // top left corner.
        cairo_move_to(cairo, FromPango(logical.x), FromPango(pango_layout_iter_get_baseline(line)));
        pango_cairo_show_layout_line(cairo, pango_layout_iter_get_line_readonly(line));
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
}

// Cairo multiplies colours by their alpha; the renderer wants them straight.
void Unpremultiply(Bitmap& bitmap)
{
    // With an alpha of 128 a stored channel of 64 becomes 64 * 255 / 128 = 127. An alpha of 0
    // would divide by zero and a full one changes nothing, so both are skipped. The `min` keeps a
    // channel from spilling into its neighbour.
    for (std::uint32_t& pixel : bitmap.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0 || alpha == 0xFF)
            continue;
        const auto channel = [&](int shift) { return std::min((pixel >> shift & 0xFF) * 255 / alpha, 255u) << shift; };
        pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
}

} // namespace

ShapedText::ShapedText(std::string_view text, const TextStyle& style, const std::string& language)
    : style(style), layout(pango_layout_new(SharedContext()), g_object_unref)
{
    // Pango needs valid UTF-8, so bad bytes are replaced first. Span offsets and caret indices
    // count bytes of the repaired text, and of that the text without its tags. An empty view may
    // hold a null pointer, hence the "".
    const std::unique_ptr<char, void (*)(void*)> valid{
        g_utf8_make_valid(text.empty() ? "" : text.data(), static_cast<gssize>(text.size())), g_free};
    const RichText rich = style.richText ? RichText::Parse(valid.get()) : RichText{valid.get()};
    pango_layout_set_text(layout.get(), rich.plain.c_str(), -1);
    PangoAttrList* const attributes = MakeAttributes(rich, style.fontSize, language);
    pango_layout_set_attributes(layout.get(), attributes);
    // The layout has taken its own reference to the list.
    pango_attr_list_unref(attributes);

    constexpr PangoAlignment kColumns[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    // The remainder by 3 picks the column, so the values of the alignment must run left, centre,
    // right in every group of three: 4 gives the centre.
    pango_layout_set_alignment(layout.get(), kColumns[static_cast<int>(style.alignment) % 3]);
    if (style.lineSpacing != 1.f)
        pango_layout_set_line_spacing(layout.get(), style.lineSpacing);
}

// The tried size stays in the layout and in `fontSize` whether it fits or not, so the last call
// decides what is drawn.
bool ShapedText::TryFit(float size, Vector2 box)
{
    fontSize = size;
    SetFont(layout.get(), style.font, size);
    const Rect extents = Extents();
    return (box.x <= 0.f || extents.width <= box.x + kFitTolerance) &&
           (box.y <= 0.f || extents.height <= box.y + kFitTolerance);
}

void ShapedText::Fit(Vector2 box)
{
    // Words stay whole while the size is sought, so that a long word shrinks the text and is not split.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    // A width of -1 turns wrapping off.
    pango_layout_set_width(layout.get(), style.wrap && box.x > 0.f ? ToPango(box.x + kFitTolerance) : -1);
    if (TryFit(style.fontSize, box))
        return;
    if (style.shrinkToFit && style.minFontSize < style.fontSize) {
        // Searches by halves in steps of half a unit above the minimum. `tooLarge` starts at the
        // full size, which has just failed, and `fitting` at the minimum, which is assumed but not
        // yet tried. From 10 to 20 there are 20 steps, and the first try, step 10, is size 15.
        int fitting = 0;
        int tooLarge = static_cast<int>(std::ceil((style.fontSize - style.minFontSize) / kFontSizeStep));
        const auto sizeAt = [&](int step) { return style.minFontSize + static_cast<float>(step) * kFontSizeStep; };
        while (tooLarge - fitting > 1) {
            const int middle = (fitting + tooLarge) / 2;
            (TryFit(sizeAt(middle), box) ? fitting : tooLarge) = middle;
        }
        // The last try may have been the one that was too large, so the size found is set again.
        // If no step fitted, this is also the first test of the minimum.
        if (TryFit(sizeAt(fitting), box))
            return;
    }
    // Nothing fitted, so long words may now be split. The text keeps the last size tried: the
    // minimum after a search, otherwise the style's full size.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
}

Vector2 ShapedText::Measure(float width) const
{
    const Layout copy{pango_layout_copy(layout.get()), g_object_unref};
    SetFont(copy.get(), style.font, style.fontSize);
    pango_layout_set_wrap(copy.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(copy.get(), style.wrap && width > 0.f ? ToPango(width + kFitTolerance) : -1);
    return LogicalExtents(copy.get()).Size();
}

Rect ShapedText::Extents() const
{
    return LogicalExtents(layout.get());
}

Rect ShapedText::Caret(int index) const
{
    const char* const text = pango_layout_get_text(layout.get());
    index = std::clamp(index, 0, static_cast<int>(std::strlen(text)));
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so this steps back to its first byte:
    // index 1 in a two-byte "é" becomes 0. At the end of the text the closing zero byte stops it
    // at once.
    while (index > 0 && (text[index] & 0xC0) == 0x80)
        --index;
    PangoRectangle caret{};
    pango_layout_get_cursor_pos(layout.get(), index, &caret, nullptr);
    return FromPango(caret);
}

int ShapedText::IndexAt(Vector2 point) const
{
    int index = 0;
    int trailing = 0;
    // `trailing` counts the characters to go on from `index` when the point lies on the far half
    // of a letter, so the result is the nearer gap between letters, as a byte offset.
    pango_layout_xy_to_index(layout.get(), ToPango(point.x), ToPango(point.y), &index, &trailing);
    const char* const text = pango_layout_get_text(layout.get());
    return static_cast<int>(g_utf8_offset_to_pointer(text + index, trailing) - text);
}

ShapedText::Picture ShapedText::Rasterise(float pixelsPerUnit) const
{
    PangoRectangle pangoInk{};
    pango_layout_get_extents(layout.get(), &pangoInk, nullptr);
    const Rect ink = FromPango(pangoInk);
    // A text of nothing but spaces has no ink and gives an empty picture.
    if (ink.width <= 0.f || ink.height <= 0.f)
        return {};

    const bool hasShadow = style.shadowColor.a > 0.f;
    // The outline shrinks with the text: 4 at a style size of 40 becomes 2 when Fit settled on 20.
    const float outline = std::max(style.outlineWidth, 0.f) * fontSize / std::max(style.fontSize, 1.f);
    // The shadow's distance is added on all sides, so its direction does not matter.
    const float margin = outline + (hasShadow ? style.shadowOffset.Length() : 0.f);
    const Vector2 size = ink.Size() + Vector2{2.f, 2.f} * margin;
    constexpr int kPadding = 2;
    // Lowers the resolution of a very large text to keep the longer side within the limit. A side
    // of 8176 units at one pixel per unit gets a scale of 4088 / 8176 = 0.5 and takes 4088 + 4 =
    // 4092 pixels.
    const float scale = std::min(pixelsPerUnit, (kMaxPictureSide - 4 * kPadding) / std::max(size.x, size.y));
    const auto pixels = [&](float units) { return static_cast<int>(std::ceil(units * scale)) + 2 * kPadding; };
    Picture picture{{pixels(size.x), pixels(size.y)}};
    // The first baseline falls on a pixel's edge, which keeps the feet of the letters crisp.
    const float baseline = FromPango(pango_layout_get_baseline(layout.get()));
    // Rounding up puts a whole number of pixels between the picture's top and the baseline. With a
    // baseline at 20.3, ink from 5, no margin and a scale of 1, that is 16 + 1 = 17 rows and a top
    // of 3.3.
    const float top = baseline - (std::ceil((baseline - ink.y + margin) * scale) + 1.f) / scale;
    picture.area = {ink.x - margin - kPadding / scale, top, static_cast<float>(picture.bitmap.width) / scale,
                    static_cast<float>(picture.bitmap.height) / scale};

    // Cairo paints straight into the bitmap's own memory, so the surface is destroyed before the
    // pixels are read and changed below.
    cairo_surface_t* const surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(picture.bitmap.pixels.data()), CAIRO_FORMAT_ARGB32, picture.bitmap.width,
        picture.bitmap.height, picture.bitmap.Pitch());
    cairo_t* const cairo = cairo_create(surface);
    // From here on drawing uses layout units, with the corner of `area` falling on the first
    // pixel.
    cairo_scale(cairo, scale, scale);
    cairo_translate(cairo, -picture.area.x, -picture.area.y);
    // Painted from back to front: shadow, outline, letters. The shadow's y is negated because the
    // style counts it upwards and the layout downwards.
    if (hasShadow)
        PaintSilhouette(cairo, layout.get(), {style.shadowOffset.x, -style.shadowOffset.y}, outline, style.shadowColor);
    if (outline > 0.f)
        PaintSilhouette(cairo, layout.get(), {}, outline, style.outlineColor);
    // Without a bottom colour both ends of the gradient are the same, which gives a flat colour.
    PaintLetters(cairo, layout.get(), style.color, style.gradientBottom.value_or(style.color));
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);

    Unpremultiply(picture.bitmap);
    picture.bitmap.BleedColors();
    return picture;
}

std::u32string ShapedText::MissingCharacters() const
{
    // The copy is set at the style's full size, so the answer does not depend on an earlier Fit.
    const Layout copy{pango_layout_copy(layout.get()), g_object_unref};
    SetFont(copy.get(), style.font, style.fontSize);
    std::u32string missing;
    PangoLayoutIter* const run = pango_layout_get_iter(copy.get());
    do {
        // Each line ends in a run without glyphs.
        if (const PangoGlyphItem* const item = pango_layout_iter_get_run_readonly(run))
            for (const PangoGlyphInfo& glyph : std::span{item->glyphs->glyphs, std::size_t(item->glyphs->num_glyphs)})
                // Pango draws such a character as a box holding its number, which it keeps in the glyph.
                if ((glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
                    // Without the flag the glyph's number is the character's code point.
                    const auto character = static_cast<char32_t>(glyph.glyph & ~PANGO_GLYPH_UNKNOWN_FLAG);
                    if (missing.find(character) == std::u32string::npos)
                        missing += character;
                }
    } while (pango_layout_iter_next_run(run));
    pango_layout_iter_free(run);
    return missing;
}

// Fontconfig links its tables by offsets, which the leak checker cannot follow, so it takes them for lost.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by its exact name, hence the C linkage.
    return "leak:libfontconfig.so\n";
}
