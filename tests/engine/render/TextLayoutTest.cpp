/*
 * Checks text from its tags to its pixels. The plain tests ask RichText and TextLayout for parsed
 * text, sizes and caret places, with no display. The TextDrawing tests use the offscreen display
 * of PixelTest: they either count coloured pixels after Shoot, or compare the texture that
 * composing the scene hands out, which tells whether a text was rasterized again or its picture
 * was kept.
 */
#include "engine/render/Compositor.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelTest.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/text/RichText.h"

namespace {

class TextDrawing : public PixelTest {
protected:
    static Ref<TextRenderer> Write(std::string_view text)
    {
        const auto renderer = Make<TextRenderer>();
        renderer->SetText(text);
        renderer->fontSize = 80.f;
        return renderer;
    }

    // Composes the scene into a fresh list and takes the texture of its last batch. Something must
    // be drawn, since back() needs at least one batch.
    static Texture LastTexture()
    {
        DrawList list;
        Compositor::Compose(list);
        return list.Batches().back().texture;
    }
};

TEST(RichTextTest, KnownTagsBecomeSpansAndAllElseStays)
{
    // A tag is removed when it is known and well formed, even if it is left open. A bare "<", an
    // unknown tag or a bad colour such as #12 stays as text, together with its closing tag.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#ff0000>a<size=9>b</size></color>c", "abc"},
        {"<color=\"red\"><b>open", "open"},
        {"1 < 2 & 3 > 2 <", "1 < 2 & 3 > 2 <"},
        {"<color=#12>a</color><span>", "<color=#12>a</color><span>"},
        {"<<i>a</i>>", "<a>"},
    };
    for (const auto& [source, plain] : cases)
        EXPECT_EQ(RichText::Parse(source).plain, plain);
}

TEST(TextLayoutTest, EveryScriptWrapsAndShrinksIntoItsBox)
{
    for (const char* text :
         {"Decorate the living room with three stars", "Donaudampfschifffahrtsgesellschaft",
          "Украсьте гостиную тремя звёздами", "زيّن غرفة المعيشة بثلاث نجوم لامعة", "ตกแต่งห้องนั่งเล่นด้วยดาวสามดวง",
          "별 세 개로 거실을 멋지게 꾸며 보세요", "三つの星でリビングを飾りましょう", "用三颗星星来装饰你的客厅吧",
          "bad \xFF\xFE bytes do no harm"}) {
        SCOPED_TRACE(text);
        TextLayout layout;
        layout.SetText(text);
        layout.SetStyle({.fontSize = 40.f, .alignment = TextAnchor::UpperLeft});
        layout.SetBox({10.f, 20.f, 200.f, 70.f});
        const Rect bounds = layout.Bounds();
        EXPECT_FLOAT_EQ(bounds.x, 10.f);
        // The y axis points up, so text at the upper left touches the top edge of the box at 20 +
        // 70 = 90.
        EXPECT_FLOAT_EQ(bounds.Max().y, 90.f);
        EXPECT_LE(bounds.width, 201.f);
        EXPECT_LE(bounds.height, 71.f);
        EXPECT_GT(layout.FittedFontSize(), 9.f);
        EXPECT_LT(layout.FittedFontSize(), 40.f);

        const float width = layout.PreferredWidth();
        // At the full font size a width of 200 forces line breaks, so the text must be higher than
        // at its preferred width.
        EXPECT_GT(layout.PreferredHeight(200.f), layout.PreferredHeight(width));
        // A box of exactly the preferred size must not shrink the text, so rounding in the
        // measurements may not count as an overflow.
        layout.SetBox({0.f, 0.f, width, layout.PreferredHeight(width)});
        EXPECT_EQ(layout.FittedFontSize(), 40.f);
    }
}

TEST(TextLayoutTest, APointOnTheCaretFindsItsIndex)
{
    TextLayout layout;
    layout.SetBox({-100.f, -50.f, 200.f, 100.f});
    // A caret has a height even with no text, and an index past the end is accepted.
    EXPECT_GT(layout.CaretRect(5).height, 0.f);
    layout.SetText("aé日\nb");
    // Indices count UTF-8 bytes: "a" is at 0, "é" takes 1 and 2, "日" takes 3 to 5, the line break
    // is 6, "b" is 7 and the end is 8.
    for (const int index : {0, 1, 3, 6, 7, 8})
        EXPECT_EQ(layout.IndexAt(layout.CaretRect(index).Center()), index);
    // Index 4 lies inside the bytes of "日", so the caret goes to the start of that letter at 3.
    EXPECT_EQ(layout.CaretRect(4), layout.CaretRect(3));
    EXPECT_LT(layout.CaretRect(7).y, layout.CaretRect(0).y);
}

TEST_F(TextDrawing, TagsColourTheLettersAndNotTheOutline)
{
    const auto text = Write("I<color=#FF0000>I</color>");
    text->outlineWidth = 3.f;
    text->outlineColor = {0.f, 0.f, 1.f};
    Shoot();
    EXPECT_GT(Count(kRed), 300);
    // Both letters are the same "I", so white and red must cover nearly the same area; the
    // tolerance leaves room for edge pixels.
    EXPECT_NEAR(Count(kWhite), Count(kRed), 120);
    EXPECT_GT(Count(kBlue), 300);
}

TEST_F(TextDrawing, ItsPictureIsKeptThroughFadesAndRemadeForANewDensity)
{
    const auto text = Write("Plum");
    const Texture first = LastTexture();
    text->color.a = 0.5f;
    text->GetTransform().SetPosition({10.3f, 5.f});
    // Only one draw follows each change of scale, and that is not enough to have the text
    // rasterized anew.
    for (const float scale : {1.1f, 1.2f, 0.7f, 1.f}) {
        text->GetTransform().SetLocalScale({scale, scale});
        EXPECT_EQ(LastTexture(), first);
    }
    // A second renderer with the same words and size shares the texture instead of making its own.
    Write("Plum");
    EXPECT_EQ(LastTexture(), first);

    Display::Resize(1600, 900);
    EXPECT_NEAR(LastTexture().Width(), first.Width() * 1.25f, 3.f);
}

TEST_F(TextDrawing, APulseKeepsOnePictureAndRestOrNewWordsMakeAnother)
{
    const auto text = Write("Play");
    const Texture first = LastTexture();
    // Three swings of a button that breathes by 6%, with the slow turns at either end, at 50 draws a second.
    for (int draw = 0; draw < 150; ++draw) {
        // The scale starts at 1, reaches 1.06 at draw 25 and is back at 1 at draw 50.
        const float scale = 1.f + 0.03f * (1.f - std::cos(static_cast<float>(draw) * 2.f * kPi / 50.f));
        text->GetTransform().SetLocalScale({scale, scale});
        ASSERT_EQ(LastTexture(), first) << "draw " << draw;
    }
    text->GetTransform().SetLocalScale({1.4f, 1.4f});
    Texture rested;
    // The new picture comes once the scale has stayed the same over several draws, so a single
    // draw would not do here.
    for (int draw = 0; draw < 20; ++draw)
        rested = LastTexture();
    EXPECT_NEAR(rested.Width(), first.Width() * 1.4f, 3.f);

    text->SetText("Go");
    EXPECT_NE(LastTexture(), rested);
}

} // namespace
