/*
 * Hands the line's points to DrawAlong in world space, whichever space they are kept in.
 */
#include "engine/render/effects/LineRenderer.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Describe(Fields<LineRenderer>& f)
{
    f.Base<Strip>();
    f.Field("positions", &LineRenderer::positions);
    f.Field("worldSpace", &LineRenderer::worldSpace);
}

void LineRenderer::DrawTinted(DrawList& list, Color tint)
{
    if (worldSpace)
        return DrawAlong(list, positions, tint);
    // Refilled at each draw, as the object may have moved since.
    worldPositions.clear();
    for (const Vector2 position : positions)
        worldPositions.push_back(GetTransform().LocalToWorld().Point(position));
    DrawAlong(list, worldPositions, tint);
}
