/*
 * Finds what lies under a screen point. Canvases and the sprites of active triggers are gathered
 * as renderers, sorted in drawing order, and asked for their hits from back to front; the list is
 * then reversed so that the topmost comes first. A sprite is tested before it joins the list, a
 * canvas only when its turn comes.
 */
#include "engine/input/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

#include <limits>
#include <tuple>

namespace {

// Rises in the order in which renderers are drawn.
auto DrawRank(const Renderer* renderer)
{
    // Overlays start above every camera and unseen renderers below. If several cameras see a
    // renderer, the last in Camera::All() sets its depth.
    float depth = renderer->IsOverlay() ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    for (const Camera* camera : Camera::All())
        if (renderer->IsSeenBy(*camera))
            depth = camera->depth;
    // Compared from left to right, so each value matters only when those before it tie. Position z
    // is negated because a larger z is drawn earlier, and creation order settles what is left.
    return std::tuple{depth, renderer->sortingLayer, renderer->sortingOrder, -renderer->GetTransform().Position().z,
                      renderer->CreationOrder()};
}

// By its object's collider if there is one, and by its opaque pixels otherwise.
bool Covers(const SpriteRenderer& renderer, Vector2 screenPoint)
{
    // A collider has the last word: if it is disabled, the sprite is not hit at all, and its
    // pixels are not tried.
    if (const Collider2D* shape = renderer.GetObject().TryGet<Collider2D>())
        return shape->IsEnabled() &&
               shape->OverlapPoint(Canvas::WorldToScreenOf(renderer.GetObject()).InversePoint(screenPoint));
    const Affine toScreen = Canvas::WorldToScreenOf(renderer.GetObject()) * renderer.GetTransform().LocalToWorld();
    const Vector2 local = toScreen.InversePoint(screenPoint);
    const Rect bounds = renderer.LocalBounds();
    // A determinant of 0, as from a scale of 0, has no inverse, so the local point is then thrown
    // away.
    if (!renderer.sprite || toScreen.Determinant() == 0.f || !bounds.Contains(local))
        return false;
    const Vector2 part{(local.x - bounds.x) / bounds.width, (local.y - bounds.y) / bounds.height};
    // The opaque pieces describe the unflipped sprite, so a flip mirrors the point instead: 0.2
    // from the left becomes 0.8.
    const Vector2 point{renderer.flipX ? 1.f - part.x : part.x, renderer.flipY ? 1.f - part.y : part.y};
    return std::ranges::any_of(renderer.sprite.OpaqueShape(), [&](Rect piece) { return piece.Contains(point); });
}

} // namespace

Vector2 PointerEvent::PositionIn(const Transform& space) const
{
    return (Canvas::WorldToScreenOf(space.GetObject()) * space.LocalToWorld()).InversePoint(position);
}

std::vector<Ref<GameObject>> EventSystem::RaycastAll(Vector2 screenPoint)
{
    std::vector<const Renderer*> candidates;
    ActiveList<Canvas>::ForEach([&](const Canvas& canvas) { candidates.push_back(&canvas); });
    ActiveList<EventTrigger>::ForEach([&](const EventTrigger& trigger) {
        const Ref<SpriteRenderer> sprite = trigger.GetComponent<SpriteRenderer>();
        if (sprite && sprite->IsEnabled() && Covers(*sprite, screenPoint))
            candidates.push_back(sprite.Get());
    });
    // Must stay ascending, because the hits are reversed as a whole below, including those that
    // one canvas appended.
    std::ranges::sort(candidates, {}, DrawRank);

    std::vector<Ref<GameObject>> hits;
    for (const Renderer* candidate : candidates) {
        if (const auto* const canvas = dynamic_cast<const Canvas*>(candidate))
            canvas->Raycast(screenPoint, hits);
        else
            hits.emplace_back(candidate->GetObject());
    }
    std::ranges::reverse(hits);
    return hits;
}

Ref<GameObject> EventSystem::Raycast(Vector2 screenPoint)
{
    const std::vector<Ref<GameObject>> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}
