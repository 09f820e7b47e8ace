/*
 * Adds a centred box to the pickable shapes.
 */
#include "engine/input/BoxCollider2D.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Describe(Fields<BoxCollider2D>& f)
{
    f.Base<Collider2D>();
    f.Field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::Contains(Vector2 local) const
{
    // The caller has already subtracted the offset. Width 2 covers -1 <= x < 1.
    return Rect{-size.x / 2.f, -size.y / 2.f, size.x, size.y}.Contains(local);
}
