/*
 * Keeps a collider's shape as closed paths, traced from the sprite on creation unless there are
 * some already, and tests a point by the sum of their turns.
 */
#include "engine/input/PolygonCollider2D.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::Describe(Fields<PolygonCollider2D>& f)
{
    f.Base<Collider2D>();
    f.Field("paths", &PolygonCollider2D::paths);
}

void PolygonCollider2D::OnCreate()
{
    if (paths.empty())
        FitToSprite();
}

void PolygonCollider2D::FitToSprite()
{
    paths.clear();
    const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>();
    if (!renderer || !renderer->sprite)
        return;

    const Rect bounds = renderer->sprite.Bounds();
    const Vector2 flip{renderer->flipX ? -1.f : 1.f, renderer->flipY ? -1.f : 1.f};
    paths = TraceOutlines(renderer->sprite.OpaqueShape());
    for (Outline& path : paths) {
        for (Vector2& point : path)
            point = (bounds.Min() + point * bounds.Size()) * flip;
        // Mirroring one axis makes counter-clockwise paths clockwise; mirroring both is a half
        // turn and keeps the direction.
        if (renderer->flipX != renderer->flipY)
            std::ranges::reverse(path);
    }
}

bool PolygonCollider2D::Contains(Vector2 local) const
{
    int turns = 0;
    // Inside a hole the outer path adds 1 and the hole's path takes it away, which leaves 0.
    for (const Outline& path : paths)
        turns += TurnsAround(path, local);
    return turns != 0;
}
