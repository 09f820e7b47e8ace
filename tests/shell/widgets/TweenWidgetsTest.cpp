/*
 * Checks small widgets one by one: punch tweens, tween lists, canvas matching on tall screens, the
 * camera's size by device orientation, collider growth and text gradients. Most tests build a tiny
 * tree or a lone component and compare results with numbers worked out by hand. Tweens are sampled
 * directly where the curve matters, and run on the clock where their end matters.
 */
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "shell/widgets/Gradient.h"
#include "shell/widgets/RotationCheckGameCamera.h"
#include "shell/widgets/ScalePolygonCollider2D.h"
#include "shell/widgets/ScreenShapeAdjusters.h"
#include "shell/widgets/TweenPunch.h"
#include "shell/widgets/UITweenList.h"
#include "support/EngineTest.h"

#include <array>

namespace {

using TweenWidgetsTest = EngineTest;

TEST_F(TweenWidgetsTest, PunchScaleSwingsAroundItsRestAndEndsOnIt)
{
    const Ref<GameObject> icon = GameObject::Create();
    // The target scale sets the size of the swing, not where it ends: x and y differ from the rest
    // by 0.2, z by nothing.
    const Ref<TweenPunchScale> punch = TweenPunchScale::Begin(*icon, 1.f, {1.2f, 1.2f, 1.f});
    punch->Sample(0.f, false);
    EXPECT_EQ(icon->GetTransform().LocalScale(), Vector3::One());
    float lowest = 1.f;
    float highest = 1.f;
    // Sampling sets the scale without running frames, so the tween's own time has not moved. Both
    // ends are left out because the scale is at rest there.
    for (float factor = 0.01f; factor < 1.f; factor += 0.01f) {
        punch->Sample(factor, false);
        const Vector3 scale = icon->GetTransform().LocalScale();
        lowest = std::min(lowest, scale.x);
        highest = std::max(highest, scale.x);
        ASSERT_FLOAT_EQ(scale.x, scale.y);
        ASSERT_FLOAT_EQ(scale.z, 1.f) << "no gap on z, so no swing";
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LT(lowest, 0.97f);
    // The tween lasts one second, so this passes its end. It must then rest at exactly one and
    // switch itself off.
    RunSeconds(1.1f);
    EXPECT_EQ(icon->GetTransform().LocalScale(), Vector3::One());
    EXPECT_FALSE(punch->IsEnabled());
}

TEST_F(TweenWidgetsTest, PunchPositionMovesOnlyTheAxesThatItAimsAt)
{
    const Ref<GameObject> badge = GameObject::Create();
    badge->GetTransform().SetLocalPosition({10.f, 20.f});
    // For a position the vector is an offset from the rest. An aim of 0 on x leaves x at 10 and
    // does not pull it towards 0, while for a scale the value that means no swing is 1.
    const Ref<TweenPunchPosition> punch = TweenPunchPosition::Begin(*badge, 1.f, {0.f, -30.f, 0.f});
    punch->Sample(0.05f, false);
    const Vector3 at = badge->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 10.f);
    EXPECT_LT(at.y, 20.f) << "a negative aim swings downwards first";
    punch->Sample(1.f, true);
    EXPECT_EQ(badge->GetTransform().LocalPosition(), Vector3(10.f, 20.f));

    const Ref<GameObject> still = GameObject::Create();
    // A duration of zero must not leave the object at the target or the tween running: it goes
    // straight to the end, which is the rest scale.
    TweenPunchScale::Begin(*still, 0.f, {2.f, 2.f, 1.f});
    EXPECT_EQ(still->GetTransform().LocalScale(), Vector3::One()) << "no time: it shows its end at once";
    EXPECT_FALSE(still->GetComponent<TweenPunchScale>()->IsEnabled());
}

TEST_F(TweenWidgetsTest, TweenListsPlayTheLongestDelayFirst)
{
    // The lists are given out of order and come back sorted by falling delay: 0.1, 0.3, 0.2
    // becomes 0.3, 0.2, 0.1. The closing list is sorted on its own, so C with 0.2 comes before A
    // with 0.1.
    const Ref<GameObject> window = Build(R"({"components": {"UITweenList": {
        "m_listTweenOpen": ["A", "B", "C"], "m_listTweenClose": ["C", "A"]}},
      "children": [{"name": "A", "components": {"TweenPunchScale": {"delay": 0.1, "to": [1.2, 1.2, 1]}}},
                   {"name": "B", "components": {"TweenPunchScale": {"delay": 0.3, "to": [1.2, 1.2, 1]}}},
                   {"name": "C", "components": {"TweenPunchScale": {"delay": 0.2, "to": [1.2, 1.2, 1]}}}]})");
    const UITweenList& list = *window->GetComponent<UITweenList>();
    std::vector<float> delays;
    for (const Ref<UITweener>& tween : list.listTweenOpen())
        delays.push_back(tween->delay);
    EXPECT_EQ(delays, (std::vector<float>{0.3f, 0.2f, 0.1f}));
    EXPECT_FLOAT_EQ(list.m_listTweenClose.front()->delay, 0.2f);
    // The tweens stay off until the list is played, or the window would animate as soon as it is
    // built.
    for (const Ref<UITweener>& tween : list.listTweenOpen())
        EXPECT_FALSE(tween->IsEnabled());
    window->GetComponent<UITweenList>()->PlayTweenListOpen();
    for (const Ref<UITweener>& tween : list.listTweenOpen())
        EXPECT_TRUE(tween->IsEnabled());
}

TEST_F(TweenWidgetsTest, TallScreensMatchTheCanvasByTheirOwnValue)
{
    struct Row {
        int width;
        int height;
        float match;
    };
    // 2160 / 1080 is 2.0 and counts as tall, so the canvas takes 0.8. 2100 / 1080 is about 1.94
    // and keeps the scaler's own 0.2. That original value is remembered in both cases.
    for (const Row row : {Row{1080, 2160, 0.8f}, Row{1080, 2100, 0.2f}}) {
        Screen::SetSize(row.width, row.height);
        const Ref<GameObject> canvas =
            Build(R"({"components": {"CanvasScaler": {"screenMatchMode": "MatchWidthOrHeight",
            "matchWidthOrHeight": 0.2}, "SupportNotchScreenCanvasScaler": {"matchWidthOrHeight": 0.8}}})");
        RunFrames();
        EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->MatchWidthOrHeight(), row.match) << row.height;
        EXPECT_FLOAT_EQ(canvas->GetComponent<SupportNotchScreenCanvasScaler>()->orgMathWidthOrHeight, 0.2f);
    }
    Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(UIEffectScaler::ScaleFor({640.f, 960.f}), 1.f);
    EXPECT_FLOAT_EQ(UIEffectScaler::ScaleFor({2000.f, 1000.f}), 0.75f);
}

TEST_F(TweenWidgetsTest, GameCameraFollowsTheWayTheDeviceIsHeld)
{
    Camera& camera = *Make<Camera>();
    camera.SetOrthographicSize(RotationCheckGameCamera::kPortraitSize);
    struct Row {
        DeviceOrientation orientation;
        float size;
    };
    // One camera goes through all rows, so each starts with the size that the row before left.
    // FaceUp follows a landscape row and still expects 5.7, so it has to set the portrait size and
    // not just keep the old one.
    const Row rows[] = {{DeviceOrientation::LandscapeLeft, 3.4f}, {DeviceOrientation::FaceDown, 3.4f},
                        {DeviceOrientation::Portrait, 5.7f},      {DeviceOrientation::LandscapeRight, 3.4f},
                        {DeviceOrientation::FaceUp, 5.7f},        {DeviceOrientation::Unknown, 5.7f}};
    for (const Row& row : rows) {
        RotationCheckGameCamera::Apply(camera, row.orientation);
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), row.size) << static_cast<int>(row.orientation);
    }
    camera.SetOrthographicSize(360.f);
    RotationCheckGameCamera::Apply(camera, DeviceOrientation::LandscapeLeft);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 360.f) << "a size that is neither is left alone";
}

TEST_F(TweenWidgetsTest, PolygonColliderGrowsAlongItsEdgeNormals)
{
    const Ref<GameObject> sofa = Build(R"({"components": {
        "PolygonCollider2D": {"paths": [[[0, 0], [1, 0], [1, 1], [0, 1]]]}, "ScalePolygonCollider2D": {}}})");
    RunFrames();
    const std::vector<Vector2> grown = sofa->GetComponent<PolygonCollider2D>()->paths.front();
    // Each corner moves one unit along the outward normal of the edge that starts at it. The edge
    // from (0, 0) to (1, 0) faces down, so its corner goes to (0, -1); the next edge faces right,
    // so (1, 0) goes to (2, 0). The result is a larger, turned square and not a parallel outline.
    const std::vector<Vector2> expected{{0.f, -1.f}, {2.f, 0.f}, {1.f, 2.f}, {-1.f, 1.f}};
    EXPECT_EQ(grown, expected);
    EXPECT_EQ(sofa->GetComponent<ScalePolygonCollider2D>()->m_path.size(), 4u);
}

TEST_F(TweenWidgetsTest, GradientColoursTopAndBottomOfEachQuad)
{
    VADiro::Gradient& gradient = *Make<VADiro::Gradient>();
    const Color top = Color::Bytes(255, 255, 36);
    const Color bottom = Color::Bytes(255, 164, 0);
    gradient.ChangeColor(top, bottom);
    // Two quads of six vertices, two triangles each. Vertices 0, 1 and 5 of a quad are its upper
    // ones, and the second quad repeats the pattern from 6.
    std::array<Vertex, 12> quads{};
    gradient.ModifyMesh(quads);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const bool upper = i % 6 == 0 || i % 6 == 1 || i % 6 == 5;
        EXPECT_FLOAT_EQ(quads[i].color.g, (upper ? top : bottom).g) << i;
    }
    gradient.Offset = 1.f;
    // The second pass runs over vertices that are already coloured and must replace their colours,
    // not multiply into them. Green at the bottom becomes the middle of 255 and 164, 209.5 out of
    // 255.
    gradient.ModifyMesh(quads);
    EXPECT_FLOAT_EQ(quads[2].color.g, Lerp(top, bottom, 0.5f).g) << "a larger offset pulls the bottom to the top";
    EXPECT_FLOAT_EQ(quads[0].color.g, top.g);
}

} // namespace
