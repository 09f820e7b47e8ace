/*
 * Finds the shape under a point by walking the object trees from their roots and keeping the best
 * hit so far. Picking by screen point only converts the pixel and passes on the camera's mask.
 */
#include "engine/input/Collider2D.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"

#include <tuple>

namespace {

// Tuples compare from left to right, so depth matters only when layer and order are equal. The
// sign is turned because a smaller z is nearer.
std::tuple<SortingLayer, int, float> Foremostness(const Collider2D& collider)
{
    const float nearness = -collider.GetTransform().Position().z;
    if (const Renderer* renderer = collider.GetObject().TryGet<Renderer>())
        return {renderer->sortingLayer, renderer->sortingOrder, nearness};
    return {SortingLayer::Default, 0, nearness};
}

} // namespace

void Collider2D::Describe(Fields<Collider2D>& f)
{
    f.Field("offset", &Collider2D::offset);
}

Ref<Collider2D> Collider2D::PickWorldPoint(Vector2 point, LayerMask layers)
{
    Collider2D* foremost = nullptr;
    const auto consider = [&](Collider2D& collider) {
        const bool inMask = layers.Contains(collider.GetObject().GetLayer());
        // With >= a later shape wins a tie.
        if (inMask && collider.IsActiveAndEnabled() && collider.OverlapPoint(point) &&
            (!foremost || Foremostness(collider) >= Foremostness(*foremost)))
            foremost = &collider;
        return true;
    };
    for (const Transform* root : GameObject::Roots())
        if (root->GetObject().IsActiveSelf())
            root->GetObject().VisitInChildren<Collider2D>(consider);
    return foremost;
}

Ref<Collider2D> Collider2D::PickScreenPoint(const Camera& camera, Vector2 pixel)
{
    return PickWorldPoint(camera.ScreenToWorldPoint(pixel).XY(), camera.cullingMask);
}

bool Collider2D::OverlapPoint(Vector2 world) const
{
    const Affine& toWorld = GetTransform().LocalToWorld();
    // The determinant comes first because InversePoint still returns a point for a flattened
    // object, which could then count as a hit.
    return toWorld.Determinant() != 0.f && Contains(toWorld.InversePoint(world) - offset);
}
