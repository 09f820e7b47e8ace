/*
 * Keeps one shared list of lines and draws each as a thin quad. Add stores a line and makes the
 * drawer if there is none, Draw marks the lines it has shown, and OnAfterFrame drops those that
 * are over.
 */
#include "devtools/DebugLines.h"

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"

#include <cmath>

REGISTER_COMPONENT(DebugLines);

namespace {

Ref<DebugLines>& Drawer()
{
    static Ref<DebugLines> drawer;
    return drawer;
}

} // namespace

void DebugLines::Describe(Fields<DebugLines>&) {}

void DebugLines::Add(Vector3 start, Vector3 end, Color color, float duration)
{
    // A negative duration counts as zero.
    lines.push_back({start, end, color, Time::Now() + std::max(duration, 0.f), Time::FrameCount(), false});
    if (!Drawer()) {
        const Ref<GameObject> object = GameObject::Create("DebugLines");
        Drawer() = object->AddComponent<DebugLines>();
        Drawer()->sortingLayer = SortingLayer::Top;
    }
}

void DebugLines::Draw(DrawList& list)
{
    // The drawer sits at the origin, so its units are the world's.
    list.SetTransform(Affine{});
    for (Line& line : lines) {
        const Vector2 from{line.start.x, line.start.y};
        const Vector2 to{line.end.x, line.end.y};
        const Vector2 along = to - from;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // A line without length has no direction to divide by. It stays undrawn and goes by the
        // frame rule below.
        if (length <= 0.f)
            continue;
        // Half the width across the line: from (0, 0) to (10, 0) this is (0, 1), so the quad runs
        // from y = -1 to y = 1.
        const Vector2 side{-along.y / length * kWidth * 0.5f, along.x / length * kWidth * 0.5f};
        list.AddQuad(Texture{}, {Vertex{from + side, {}, line.color}, Vertex{to + side, {}, line.color},
                                 Vertex{to - side, {}, line.color}, Vertex{from - side, {}, line.color}});
        line.drawn = true;
    }
}

void DebugLines::OnAfterFrame()
{
    const double now = Time::Now();
    const std::int64_t frame = Time::FrameCount();
    // An undrawn line of no duration added in frame 10 lasts through frame 11 and goes in frame
    // 12.
    std::erase_if(
        lines, [now, frame](const Line& line) { return now >= line.until && (line.drawn || frame > line.frame + 1); });
}
