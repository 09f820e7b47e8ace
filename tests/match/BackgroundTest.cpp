#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "ingame/IngameSceneTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The rectangle that the room's picture is drawn over, in pixels, and the share of the picture drawn there.
struct Drawn {
    Vector2 size;
    Vector2 part;
};

Drawn DrawRoom(const RawImage& room)
{
    const Ref<Canvas> canvas = room.GetObject().GetComponentInParent<Canvas>();
    DrawList list;
    list.Begin(Screen::Size());
    list.SetView(canvas->WorldToScreen());
    canvas->Draw(list);
    // The room comes first, under the shade.
    const auto corners = list.Vertices().first(std::min<std::size_t>(list.Vertices().size(), 4));
    Vector2 low{1e9f, 1e9f};
    Vector2 high{-1e9f, -1e9f};
    Vector2 uvLow{1e9f, 1e9f};
    Vector2 uvHigh{-1e9f, -1e9f};
    for (const Vertex& corner : corners) {
        low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
        high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
        uvLow = {std::min(uvLow.x, corner.uv.x), std::min(uvLow.y, corner.uv.y)};
        uvHigh = {std::max(uvHigh.x, corner.uv.x), std::max(uvHigh.y, corner.uv.y)};
    }
    return {high - low, uvHigh - uvLow};
}

class Background : public IngameSceneTest {};

TEST_F(Background, TheRoomFillsTheWindowInItsOwnShapeAfterAnyChangeOfSize)
{
    // A picture taken in a 4:3 window, then the window takes other shapes: the picture still reaches every edge, and
    // only its middle is shown, so that the room keeps its shape.
    const Vector2 before = Screen::Size();
    Screen::SetSize(800, 600);
    RunFrames();
    const Ref<RawImage> room = level->ImageBG;
    ASSERT_TRUE(room);
    const Texture picture = Texture::FromBitmap(Bitmap(480, 360, 0xFF806040));
    room->SetTexture(picture);
    for (const Vector2 window :
         {Vector2{800, 600}, Vector2{1600, 900}, Vector2{720, 1280}, Vector2{2400, 600}, Vector2{1024, 768}}) {
        Screen::SetSize(static_cast<int>(window.x), static_cast<int>(window.y));
        RunFrames();
        const Drawn drawn = DrawRoom(*room);
        EXPECT_NEAR(drawn.size.x, window.x, 1.f) << window.x << " by " << window.y;
        EXPECT_NEAR(drawn.size.y, window.y, 1.f) << window.x << " by " << window.y;
        const Vector2 shown = drawn.part * picture.Size();
        EXPECT_NEAR(shown.x / shown.y, window.x / window.y, 0.01f)
            << window.x << " by " << window.y << " shows " << shown.x << " by " << shown.y << " of the picture";
        EXPECT_NEAR(std::max(drawn.part.x, drawn.part.y), 1.f, 1e-3f) << "all the picture's width or height";
    }
    Screen::SetSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

} // namespace
