/*
 * Turns a line of points into a ribbon of textured quads. A first pass measures the whole length;
 * a second works out a left and a right vertex at each point and joins them to the pair before.
 * Width, colour and texture position follow the share of the length travelled, not the point's
 * index, so unevenly spaced points do not distort them.
 */
#include "engine/render/effects/Strip.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"

void Strip::Describe(Fields<Strip>& f)
{
    f.Base<Renderer>();
    f.Field("sprite", &Strip::sprite);
    f.Field("startWidth", &Strip::startWidth);
    f.Field("endWidth", &Strip::endWidth);
    f.Field("startColor", &Strip::startColor);
    f.Field("endColor", &Strip::endColor);
}

void Strip::DrawAlong(DrawList& list, std::span<const Vector2> points, Color tint) const
{
    float length = 0.f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += (points[i] - points[i - 1]).Length();
    // Holds for no points, a single point and points that all coincide, and keeps `along` from
    // being divided by zero.
    if (length <= 0.f)
        return;

    // The points are already in the world, so the object's transform must not move them again;
    // only its scale is taken, for the width.
    list.SetTransform({});
    const float scale = GetTransform().LocalToWorld().yAxis.Length();
    const Texture texture = sprite ? sprite.Page() : Texture{};
    const auto uv = [this](float along, float side) { return sprite ? sprite.UV({along, side}) : Vector2{}; };
    Vertex lastLeft;
    Vertex lastRight;
    float travelled = 0.f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The clamped indices make `in` zero at the first point and `out` zero at the last, where
        // only one segment meets the point.
        const Vector2 in = points[i] - points[i == 0 ? 0 : i - 1];
        const Vector2 out = points[std::min(i + 1, points.size() - 1)] - points[i];
        travelled += in.Length();
        const float along = travelled / length;
        const Vector2 ahead = (in.Normalized() + out.Normalized()).Normalized();
        // A corner is widened so that the strip keeps its width, but at most twofold, or a hairpin would grow a spike.
        const float narrowing = std::max({Dot(ahead, in.Normalized()), Dot(ahead, out.Normalized()), 0.5f});
        // At a right-angled corner `ahead` lies 45 degrees from both segments, so `narrowing` is
        // about 0.71 and a width of 8 becomes about 11.3.
        const float width = Lerp(startWidth, endWidth, along) * scale / narrowing;
        const Vector2 toLeft = Vector2{-ahead.y, ahead.x} * (width / 2.f);
        const Color shade = Lerp(startColor, endColor, along) * tint;
        const Vertex left{points[i] + toLeft, uv(along, 1.f), shade};
        const Vertex right{points[i] - toLeft, uv(along, 0.f), shade};
        if (i > 0)
            list.AddQuad(texture, {lastRight, right, left, lastLeft});
        lastLeft = left;
        lastRight = right;
    }
}
