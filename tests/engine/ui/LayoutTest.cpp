/*
 * Builds small trees from JSON, lets frames run and compares the resulting rectangles, positions
 * and font sizes with values worked out by hand. Rectangles are given as the lower left corner and
 * the size, in layout units from the middle of the screen. The last test goes one step further and
 * draws the canvas into a DrawList to look at the order and colours of its vertices.
 */
#include "InterfaceTest.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"

namespace {

using Layout = InterfaceTest;

constexpr const char* kCorner = R"({"name": "Corner", "components": {"RectTransform":
    {"anchorMin": 1, "anchorMax": 1, "pivot": 1, "anchoredPosition": [-10, -20], "sizeDelta": [100, 50]}}})";

TEST_F(Layout, AnchorsFollowTheEdgesOfAnyScreen)
{
    Show(kCorner);
    // Half the canvas is 640 by 360, so the top right corner of the box is at (630, 340); taking
    // off its size of 100 by 50 leaves (530, 290).
    EXPECT_EQ(Get<RectTransform>("Corner")->WorldRect(), (Rect{530, 290, 100, 50}));
    Screen::SetSize(640, 500);
    RunFrames();
    // The layout stays 1280 wide, so a 640 by 500 screen is 1000 high. The top edge is now at 500,
    // and 500 - 20 - 50 = 430, while x does not change.
    EXPECT_EQ(Get<RectTransform>("Corner")->WorldRect(), (Rect{530, 430, 100, 50}));

    const auto scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetScreenMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(1.f);
    RunFrames();
    EXPECT_NEAR(Get<RectTransform>(".")->Size().y, 720.f, 0.01f);
    // Matching the height makes the canvas 720 units high on a layout of 1000, so its units are
    // 1000 / 720 as large and the margin of 10 becomes about 13.9.
    EXPECT_NEAR(Get<RectTransform>("Corner")->WorldRect().Max().x, 640.f - 10.f * 1000.f / 720.f, 0.01f);
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPositionAndACopyKeepsIt)
{
    Show(std::string{kCorner} + R"(, {"name": "Box", "components": {"RectTransform": {"sizeDelta": 200}}})");
    const auto corner = Get<RectTransform>("Corner");
    corner->GetTransform().SetLocalPosition({600, 300});
    // Frames run before the check so that a layout pass which put the old position back would be
    // noticed.
    RunFrames(2);
    EXPECT_EQ(corner->GetTransform().LocalPosition(), (Vector3{600, 300}));
    // The anchor is the canvas corner at (640, 360), and (600, 300) lies (-40, -60) from it.
    EXPECT_EQ(corner->AnchoredPosition(), (Vector2{-40, -60}));

    const auto copy = Instantiate(corner, Get<Transform>("Box"));
    // The copy keeps the anchored position, not the local one: the corner of the 200 wide box is
    // at (100, 100), which gives (60, 40).
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{60, 40}));
}

TEST_F(Layout, NestedGroupsSettleInOneFrameAndSkipInactiveChildren)
{
    Show(R"({"name": "Column", "components": {"VerticalLayoutGroup": {"spacing": 10, "padding": [5, 5, 5, 5]},
             "ContentSizeFitter": {"horizontal": true, "vertical": true}}, "children": [
        {"name": "Row", "components": {"HorizontalLayoutGroup": {"spacing": 20},
         "ContentSizeFitter": {"horizontal": true, "vertical": true}}, "children": [
            {"name": "A", "components": {"RectTransform": {"sizeDelta": 40}}},
            {"name": "Off", "active": false, "components": {"RectTransform": {"sizeDelta": 500}}},
            {"name": "B", "components": {"LayoutElement": {"preferredWidth": 60, "preferredHeight": 20}}}]},
        {"name": "Grid", "components": {"RectTransform": {"sizeDelta": [70, 0]},
         "GridLayoutGroup": {"cellSize": 30, "spacing": 10}, "ContentSizeFitter": {"vertical": true}},
         "children": [{"name": "1"}, {"name": "2"}, {"name": "3"}]}]})");
    // The row is 40 + 20 + 60 = 120 wide and 40 high; the inactive child adds neither width nor
    // spacing. The grid fits two cells of 30 across its 70, so three cells need two rows, 70 high.
    // With padding that is 120 + 10 wide and 5 + 40 + 10 + 70 + 5 high.
    EXPECT_EQ(Get<RectTransform>("Column")->Size(), (Vector2{130, 130}));
    EXPECT_EQ(Get<RectTransform>("Column/Row/A")->WorldRect(), (Rect{-60, 20, 40, 40}));
    // B is 20 high in a row of 40 that spans 20 to 60, and sits in its middle.
    EXPECT_EQ(Get<RectTransform>("Column/Row/B")->WorldRect(), (Rect{0, 30, 60, 20}));
    EXPECT_EQ(Get<RectTransform>("Column/Grid/3")->WorldRect(), (Rect{-35, -60, 30, 30}));
}

TEST_F(Layout, AFittedTextGrowsInsteadOfShrinking)
{
    Show(R"({"name": "Note", "base": "Label", "with": {"size": [150, 10], "text": "Short"},
             "components": {"ContentSizeFitter": {"vertical": true}}})");
    const float oneLine = Get<RectTransform>("Note")->Size().y;
    Get<Text>("Note")->SetText("A sentence that needs a good many lines");
    RunFrames();
    // More than 2.5 times the height means that the text wrapped; the font size checked next shows
    // that it was not shrunk to fit.
    EXPECT_GT(Get<RectTransform>("Note")->Size().y, 2.5f * oneLine);
    EXPECT_EQ(Get<Text>("Note")->Layout().FittedFontSize(), Get<Text>("Note")->FontSize());
}

struct RedFoot final : MeshEffect {
    void ModifyMesh(std::span<Vertex> vertices) override
    {
        for (Vertex& vertex : vertices.subspan(2, 3))
            vertex.color = {1, 0, 0, 1};
    }
};

TEST_F(Layout, SiblingsAreDrawnInOrderWithTheirGroupsAndEffects)
{
    Show(R"({"name": "First", "components": {"RectTransform": {"sizeDelta": 50}, "Image": {"color": "#0000FF"}}},
            {"name": "Group", "components": {"CanvasGroup": {"alpha": 0.5}}, "children": [{"name": "Inner",
             "components": {"RectTransform": {"sizeDelta": 50}, "CanvasGroup": {"alpha": 0.5}, "Image": {}}}]})");
    Get<Transform>("Group/Inner")->GetObject().AddComponent<RedFoot>();
    Get<Transform>("First")->SetAsLastSibling();

    DrawList list;
    list.Begin(Screen::Size());
    list.SetView(Screen::LayoutToScreen());
    Get<Canvas>(".")->Draw(list);
    ASSERT_EQ(list.Vertices().size(), 8u);
    // First was moved to the end, so the group's image comes first among the vertices. Nested
    // group alphas multiply: 0.5 * 0.5 = 0.25.
    EXPECT_EQ(list.Vertices()[0].color, (Color{1, 1, 1, 0.25f}));
    // The effect writes an alpha of 1, yet 0.25 comes out, so the group alpha has to be applied
    // after the effects.
    EXPECT_EQ(list.Vertices()[2].color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(list.Vertices()[4].color, (Color{0, 0, 1, 1}));
}

} // namespace
