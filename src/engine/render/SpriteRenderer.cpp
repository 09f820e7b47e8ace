/*
 * Draws one sprite through the draw list, working out a single rectangle in DrawnRect that the
 * bounds and each draw mode share.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Fields<SpriteRenderer>& f)
{
    f.Base<Renderer>();
    f.Field("sprite", &SpriteRenderer::sprite);
    f.Field("color", &SpriteRenderer::color);
    f.Field("flipX", &SpriteRenderer::flipX);
    f.Field("flipY", &SpriteRenderer::flipY);
    f.Field("drawMode", &SpriteRenderer::drawMode);
    f.Field("size", &SpriteRenderer::size);
}

// A flipped side has a negative length.
Rect SpriteRenderer::DrawnRect() const
{
    Vector2 extent = sprite.Size();
    Vector2 pivot = sprite.Pivot();
    // An empty sprite measures zero, so this test keeps it out of the divisions below.
    if (drawMode == SpriteDrawMode::Cover && sprite) {
        const Vector2 visible = Screen::VisibleSize();
        // The larger ratio fills the screen both ways, and the 1 keeps a picture from shrinking:
        // 100 by 100 on a 300 by 200 screen grows 3 times.
        extent *= std::max({1.f, visible.x / extent.x, visible.y / extent.y});
        pivot = {0.5f, 0.5f};
    } else if (drawMode != SpriteDrawMode::Simple && size != Vector2{}) {
        extent = size;
    }
    // The corner is taken from the signed length, so a flip turns about the pivot: 4 wide with its
    // pivot at 0.25 covers -1 to 3, and flipped it runs from 1 to -3.
    extent = extent * Vector2{flipX ? -1.f : 1.f, flipY ? -1.f : 1.f};
    return {-extent.x * pivot.x, -extent.y * pivot.y, extent.x, extent.y};
}

Rect SpriteRenderer::LocalBounds() const
{
    return BoxAround({}, DrawnRect());
}

Rect SpriteRenderer::Bounds() const
{
    return BoxAround(GetTransform().LocalToWorld(), DrawnRect());
}

void SpriteRenderer::Draw(DrawList& list)
{
    switch (drawMode) {
    case SpriteDrawMode::Sliced: list.AddSliced(sprite, DrawnRect(), color); break;
    case SpriteDrawMode::Tiled: list.AddTiled(sprite, DrawnRect(), color); break;
    case SpriteDrawMode::Simple:
    case SpriteDrawMode::Cover: list.AddSprite(sprite, DrawnRect(), color); break;
    }
}
