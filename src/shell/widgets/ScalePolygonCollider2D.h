#pragma once

#include "engine/input/Outline.h"
#include "engine/scene/Component.h"

class PolygonCollider2D;

// Grows its object's polygon collider when it starts, so that a thin decoration is easier to hit: each point of the
// first path moves by `m_scale` along the normal of its outgoing edge, outwards on a counter-clockwise path.
class ScalePolygonCollider2D final : public Component {
public:
    static void Describe(Fields<ScalePolygonCollider2D>& f);

    void OnStart() override;
    std::vector<Vector2> ScalePath(float scale) const;

    float m_scale = 1.f;
    Ref<PolygonCollider2D> m_polygonCollider;
    std::vector<Vector2> m_path;
    float m_currentScale = 0.f;
};
