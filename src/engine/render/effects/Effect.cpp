/*
 * Keeps cameras from seeing an effect that has a canvas above it.
 */
#include "engine/render/effects/Effect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

bool Effect::IsSeenBy(const Camera& camera) const
{
    return Renderer::IsSeenBy(camera) && !GetComponentInParent<Canvas>();
}
