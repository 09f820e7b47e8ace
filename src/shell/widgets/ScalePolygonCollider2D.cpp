/*
 * At start, copies the collider's first path into `m_path` and replaces it with the points
 * ScalePath computes from that copy; other paths stay untouched.
 */
#include "shell/widgets/ScalePolygonCollider2D.h"

#include "engine/input/PolygonCollider2D.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ScalePolygonCollider2D);

void ScalePolygonCollider2D::Describe(Fields<ScalePolygonCollider2D>& f)
{
    f.Field("m_scale", &ScalePolygonCollider2D::m_scale);
}

void ScalePolygonCollider2D::OnStart()
{
    m_polygonCollider = GetComponent<PolygonCollider2D>();
    if (!m_polygonCollider || m_polygonCollider->paths.empty())
        return;
    m_path = m_polygonCollider->paths.front();
    m_polygonCollider->paths.front() = ScalePath(m_scale);
}

std::vector<Vector2> ScalePolygonCollider2D::ScalePath(float scale) const
{
    std::vector<Vector2> scaled;
    scaled.reserve(m_path.size());
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        const Vector2 edge = m_path[(i + 1) % m_path.size()] - m_path[i];
        // Along the bottom edge of a counter-clockwise square, (1, 0) gives (0, -1), so with scale
        // 1 the corner (0, 0) moves to (0, -1).
        const Vector2 normal = Vector2{edge.y, -edge.x}.Normalized();
        scaled.push_back(m_path[i] + normal * scale);
    }
    return scaled;
}
