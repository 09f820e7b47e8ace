/*
 * Checks which collider lies under a screen point, how a polygon is fitted to a sprite, and how
 * outlines are traced from rectangles. Picking goes from window pixels through the camera to world
 * units and then to the frontmost shape.
 */
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"

using Picking = EngineTest;

TEST_F(Picking, GivesTheForemostShapeThatTheCameraSees)
{
    // Lower z is nearer. The three objects at -2 would hide Chip if they counted, but one has no
    // area, one is inactive and one is on a layer the camera leaves out.
    const Ref<GameObject> board = Build(R"({"name": "Board", "components": {"Camera": {}}, "children": [
        {"name": "Chip", "position": [0, 0, -1], "rotation": 45, "components": {"BoxCollider2D": {"size": [40, 40]}}},
        {"name": "Cell", "components": {"BoxCollider2D": {"size": [70, 70]}}},
        {"name": "Shrunk", "position": [0, 0, -2], "scale": [0, 0], "components": {"BoxCollider2D": {"size": [70, 70]}}},
        {"name": "Pooled", "position": [0, 0, -2], "active": false, "components": {"BoxCollider2D": {"size": [70, 70]}}},
        {"name": "Unseen", "position": [0, 0, -2], "layer": "Popup", "components": {"BoxCollider2D": {"size": [70, 70]}}},
        {"name": "Corner", "position": [100, 0], "components": {"PolygonCollider2D":
            {"paths": [[[0, 0], [60, 0], [60, 20], [20, 20], [20, 60], [0, 60]]]}}}]})");
    Screen::SetSize(2560, 1440);
    const Ref<Camera> camera = board->GetComponent<Camera>();
    camera->cullingMask = LayerMask::Of(Layer::Default);

    // Turned by 45 degrees, Chip reaches 28.3 along the axes, so (26, 0) hits it and (19, 19)
    // falls to Cell, whose half side is 35. For Corner, (110, 50) is (10, 50) in its own space,
    // inside the L, and (140, 40) is (40, 40), in the notch.
    const std::pair<Vector2, std::string> cases[] = {{{0, 0}, "Chip"}, {{26, 0}, "Chip"},     {{19, 19}, "Cell"},
                                                     {{36, 0}, ""},    {{110, 50}, "Corner"}, {{140, 40}, ""}};
    for (const auto& [point, name] : cases) {
        // The screen is twice the 1280 by 720 layout, so a unit is two pixels from the centre.
        const Ref<Collider2D> hit = Collider2D::PickScreenPoint(*camera, Vector2{1280, 720} + point * 2.f);
        EXPECT_EQ(hit ? hit->GetObject().Name() : "", name) << point.x << ", " << point.y;
    }
    Screen::SetSize(1280, 720);
}

TEST_F(Picking, APolygonFittedToASpriteLeavesOutItsClearCorners)
{
    const Ref<GameObject> star =
        Build(R"({"name": "Star", "components": {"SpriteRenderer": {"sprite": "title/star", "flipY": true}}})");
    // No paths are given, so the shape comes from the sprite, including its vertical flip.
    const Ref<PolygonCollider2D> shape = star->AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(shape->OverlapPoint({0, -32}));
    EXPECT_FALSE(shape->OverlapPoint({26, -34}));
    EXPECT_TRUE(shape->OverlapPoint({20, 30}));
}

TEST(TraceOutlines, KeepsHolesAndSeparatePiecesWithTheLargestFirst)
{
    // The speck is listed first, so the order of the result cannot come from the input.
    const Rect frameAndSpeck[] = {{0.f, 0.f, .02f, .02f},
                                  {.25f, .25f, .75f, .125f},
                                  {.25f, .875f, .75f, .125f},
                                  {.25f, .25f, .125f, .75f},
                                  {.875f, .25f, .125f, .75f}};
    const std::vector<Outline> outlines = TraceOutlines(frameAndSpeck);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(TurnsAround(outlines[0], {.6f, .6f}), 1);
    EXPECT_EQ(TurnsAround(outlines[1], {.015f, .015f}), 1);
    // The hole runs the other way and comes last, though it is larger than the speck. For a point
    // in it the turns add up to 1 - 1 = 0, which marks it as outside.
    EXPECT_EQ(TurnsAround(outlines[2], {.6f, .6f}), -1);
}
