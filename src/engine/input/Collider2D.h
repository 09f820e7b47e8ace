#pragma once

#include "engine/render/LayerMask.h"
#include "engine/scene/Component.h"

class Camera;

// The base of the shapes by which world objects are picked. A shape lies in its object's space, and can be picked
// while it is enabled on an active object.
class Collider2D : public Component {
public:
    static void Describe(Fields<Collider2D>& f);

    // The foremost shape at a point, or nothing. Foremost is as drawn: by the sorting of the object's renderer, if it
    // has one, then by nearness, then the later in the tree.
    static Ref<Collider2D> PickWorldPoint(Vector2 point, LayerMask layers = {});
    // The same among the objects that the camera sees.
    static Ref<Collider2D> PickScreenPoint(const Camera& camera, Vector2 pixel);

    // Never true of an object scaled to nothing.
    bool OverlapPoint(Vector2 world) const;

    Vector2 offset;

private:
    virtual bool Contains(Vector2 local) const = 0;
};
