/*
 * Clips drawing to a sprite or rectangle by pushing a mask in its object's space, placed so that
 * the pivot lies on the object.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(SpriteMask);

void SpriteMask::Describe(Fields<SpriteMask>& f)
{
    f.Field("sprite", &SpriteMask::sprite);
    f.Field("size", &SpriteMask::size);
}

void SpriteMask::PushOnto(DrawList& list) const
{
    const Vector2 extent = size != Vector2{} ? size : sprite.Size();
    // A 4 by 2 extent with a centred pivot starts at (-2, -1).
    const Vector2 corner = -extent * sprite.Pivot();
    list.SetTransform(GetTransform().LocalToWorld());
    list.PushMask(sprite, {corner.x, corner.y, extent.x, extent.y}, true);
}
