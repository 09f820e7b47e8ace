#include "engine/render/DrawList.h"

#include "engine/render/Bitmap.h"
#include "engine/render/TextureData.h"

#include <stdexcept>

namespace {

constexpr float kInvisibleAlpha = 0.5f / 255.f;
// Each of a mask's four sides can add one corner; this leaves room for masks nested deeper than any screen's.
constexpr std::size_t kMaxCorners = 32;
// How far inside the target's edge a covering picture may end, in pixels: either renderer still paints the edge pixel.
constexpr float kCoverTolerance = 0.1f;

Rect Between(Vector2 min, Vector2 max)
{
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect Intersection(Rect a, Rect b)
{
    return Between({std::max(a.x, b.x), std::max(a.y, b.y)},
                   {std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)});
}

// False too for a rectangle that is not a number.
bool Overlaps(Rect a, Rect b)
{
    const Rect shared = Intersection(a, b);
    return shared.width > 0.f && shared.height > 0.f;
}

Rect BoundsOf(std::span<const Vertex> corners)
{
    Vector2 min = corners[0].position;
    Vector2 max = min;
    for (const Vertex& corner : corners) {
        min = {std::min(min.x, corner.position.x), std::min(min.y, corner.position.y)};
        max = {std::max(max.x, corner.position.x), std::max(max.y, corner.position.y)};
    }
    return Between(min, max);
}

// Where the four lines of a nine-slice fall along one axis: on the sprite (0..1) and in the rectangle.
struct Slices {
    Slices(float spriteLength, float rimLow, float rimHigh, float start, float length, float rimScale)
    {
        const float rim = (rimLow + rimHigh) * rimScale;
        const float scale = std::copysign(rimScale * (rim > std::abs(length) ? std::abs(length) / rim : 1.f), length);
        from = {0.f, rimLow / spriteLength, 1.f - rimHigh / spriteLength, 1.f};
        to = {start, start + rimLow * scale, start + length - rimHigh * scale, start + length};
    }

    float Map(float onSprite) const
    {
        const int i = onSprite < from[1] ? 0 : onSprite <= from[2] ? 1 : 2;
        const float span = from[i + 1] - from[i];
        return span > 0.f ? LerpUnclamped(to[i], to[i + 1], (onSprite - from[i]) / span) : to[i];
    }

    std::array<float, 4> from;
    std::array<float, 4> to;
};

// A convex polygon that can be cut without allocating.
struct Polygon {
    std::span<Vertex> Corners() { return {corners.data(), count}; }

    void Add(const Vertex& corner)
    {
        if (count < kMaxCorners)
            corners[count++] = corner;
    }

    // Keeps what lies on one side (+1 above, -1 below) of `limit` along an axis.
    void Cut(float Vector2::* axis, float limit, float side)
    {
        const Polygon whole = *this;
        count = 0;
        for (std::size_t i = 0; i < whole.count; ++i) {
            const Vertex& a = whole.corners[i];
            const Vertex& b = whole.corners[(i + 1) % whole.count];
            const float depthA = (a.position.*axis - limit) * side;
            const float depthB = (b.position.*axis - limit) * side;
            if (depthA >= 0.f)
                Add(a);
            if (depthA * depthB < 0.f) {
                const float t = depthA / (depthA - depthB);
                Add({Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t), Lerp(a.color, b.color, t)});
            }
        }
    }

    std::array<Vertex, kMaxCorners> corners;
    std::size_t count = 0;
};

} // namespace

void DrawList::Begin(Vector2 size)
{
    bounds = Between({}, size);
    vertices.clear();
    batches.clear();
    hidden.clear();
    coversTarget = false;
    SetView({});
}

void DrawList::SetView(const Affine& worldToTarget)
{
    view = toTarget = worldToTarget;
    masks.clear();
    maskPieces.clear();
}

bool DrawList::IsVisible(Rect rect) const
{
    return Overlaps(BoxAround(toTarget, rect), Clip());
}

void DrawList::AddSprite(const Sprite& sprite, Rect rect, Color color)
{
    AddSpritePart(sprite, rect, {0.f, 0.f, 1.f, 1.f}, color);
}

void DrawList::AddSpritePart(const Sprite& sprite, Rect rect, Rect part, Color color)
{
    // Asking for texture coordinates loads the page, which a sprite that is not seen must not do.
    if (sprite && color.a >= kInvisibleAlpha && IsVisible(rect))
        AddRectangle(sprite.Page(), rect, sprite.UV(part.Min()), sprite.UV(part.Max()), color);
}

void DrawList::AddSliced(const Sprite& sprite, Rect rect, Color color, float borderScale, bool fillCenter)
{
    if (!sprite || !IsVisible(rect))
        return;
    const SpriteBorder border = sprite.Border();
    const Slices x{sprite.Size().x, border.left, border.right, rect.x, rect.width, borderScale};
    const Slices y{sprite.Size().y, border.bottom, border.top, rect.y, rect.height, borderScale};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (fillCenter || row != 1 || column != 1)
                AddSpritePart(sprite, Between({x.to[column], y.to[row]}, {x.to[column + 1], y.to[row + 1]}),
                              Between({x.from[column], y.from[row]}, {x.from[column + 1], y.from[row + 1]}), color);
        }
    }
}

void DrawList::AddTiled(const Sprite& sprite, Rect rect, Color color)
{
    if (!sprite || !IsVisible(rect))
        return;
    const Vector2 tile{std::copysign(sprite.Size().x, rect.width), std::copysign(sprite.Size().y, rect.height)};
    const Vector2 count{rect.width / tile.x, rect.height / tile.y};
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Vector2 part{std::min(count.x - column, 1.f), std::min(count.y - row, 1.f)};
            const Vector2 corner{rect.x + tile.x * column, rect.y + tile.y * row};
            AddSpritePart(sprite, Between(corner, corner + tile * part), Between({}, part), color);
        }
    }
}

void DrawList::AddTexture(const Texture& texture, Rect rect, Color color, Rect part)
{
    if (texture)
        AddRectangle(texture, rect, {part.x, 1.f - part.y}, {part.Max().x, 1.f - part.Max().y}, color);
}

void DrawList::AddRect(Rect rect, Color color)
{
    AddRectangle({}, rect, {}, {}, color);
}

void DrawList::AddRectangle(const Texture& texture, Rect rect, Vector2 uvMin, Vector2 uvMax, Color color)
{
    AddQuad(texture, {{{rect.Min(), uvMin, color},
                       {{rect.Max().x, rect.y}, {uvMax.x, uvMin.y}, color},
                       {rect.Max(), uvMax, color},
                       {{rect.x, rect.Max().y}, {uvMin.x, uvMax.y}, color}}});
}

void DrawList::AddQuad(const Texture& texture, const std::array<Vertex, 4>& corners)
{
    std::array copy = corners;
    AddPolygon(texture, copy);
}

void DrawList::AddTriangle(const Texture& texture, const std::array<Vertex, 3>& corners)
{
    std::array copy = corners;
    AddPolygon(texture, copy);
}

void DrawList::AddPolygon(const Texture& texture, std::span<Vertex> corners)
{
    float alpha = 0.f;
    for (Vertex& corner : corners) {
        corner.position = toTarget.Point(corner.position);
        if (!std::isfinite(corner.position.x + corner.position.y))
            return;
        alpha = std::max(alpha, corner.color.a);
    }
    if (alpha >= kInvisibleAlpha && Overlaps(BoundsOf(corners), Clip()))
        AddMasked(texture, corners, 0);
}

// Shaped masks cut the geometry itself, since the renderer has no stencil.
void DrawList::AddMasked(const Texture& texture, std::span<const Vertex> corners, std::size_t maskIndex)
{
    while (maskIndex < masks.size() && masks[maskIndex].pieceCount == 0)
        ++maskIndex;
    if (maskIndex == masks.size()) {
        Append(texture, corners);
        return;
    }
    const Mask& mask = masks[maskIndex];
    Polygon local;
    for (const Vertex& corner : corners)
        local.Add({mask.toTarget.InversePoint(corner.position), corner.uv, corner.color});
    const Rect localBounds = BoundsOf(local.Corners());
    for (const Rect& piece : std::span{maskPieces}.subspan(mask.firstPiece, mask.pieceCount)) {
        if (!Overlaps(piece, localBounds))
            continue;
        Polygon inside = local;
        inside.Cut(&Vector2::x, piece.x, 1.f);
        inside.Cut(&Vector2::x, piece.Max().x, -1.f);
        inside.Cut(&Vector2::y, piece.y, 1.f);
        inside.Cut(&Vector2::y, piece.Max().y, -1.f);
        for (Vertex& corner : inside.Corners())
            corner.position = mask.toTarget.Point(corner.position);
        if (inside.count >= 3)
            AddMasked(texture, inside.Corners(), maskIndex + 1);
    }
}

void DrawList::Append(const Texture& texture, std::span<const Vertex> corners)
{
    if (HidesTarget(texture, corners)) {
        for (const Batch& batch : batches)
            if (batch.texture)
                hidden.push_back(batch.texture);
        vertices.clear();
        batches.clear();
        coversTarget = true;
    } else {
        HideUnderBand(texture, corners);
    }
    if (batches.empty() || batches.back().texture != texture || batches.back().clip != Clip())
        batches.push_back({texture, Clip(), static_cast<int>(vertices.size())});
    for (std::size_t i = 1; i + 1 < corners.size(); i += 2) {
        vertices.insert(vertices.end(),
                        {corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, corners.size() - 1)]});
        batches.back().vertexCount += 4;
    }
}

// An upright quad of opaque corners over the whole target, of plain colour or from wholly opaque texels. Filtering
// reads a texel beyond the edge, which is why the area that is tested reaches one further.
bool DrawList::HidesTarget(const Texture& texture, std::span<const Vertex> corners) const
{
    if (corners.size() != 4 || Clip() != bounds)
        return false;
    const Rect box = BoundsOf(corners);
    const auto onEdge = [](float v, float low, float high) {
        return std::abs(v - low) <= kCoverTolerance || std::abs(v - high) <= kCoverTolerance;
    };
    for (const Vertex& corner : corners)
        if (PackColor(corner.color) >> 24 != 0xFF || !onEdge(corner.position.x, box.x, box.Max().x) ||
            !onEdge(corner.position.y, box.y, box.Max().y))
            return false;
    const bool isUpright = std::abs(corners[0].position.x - corners[2].position.x) > kCoverTolerance &&
                           std::abs(corners[0].position.y - corners[2].position.y) > kCoverTolerance &&
                           std::abs(corners[1].position.x - corners[3].position.x) > kCoverTolerance &&
                           std::abs(corners[1].position.y - corners[3].position.y) > kCoverTolerance;
    if (!isUpright || box.x > bounds.x + kCoverTolerance || box.y > bounds.y + kCoverTolerance ||
        box.Max().x < bounds.Max().x - kCoverTolerance || box.Max().y < bounds.Max().y - kCoverTolerance)
        return false;
    if (!texture)
        return true;
    Vector2 low = corners[0].uv;
    Vector2 high = low;
    for (const Vertex& corner : corners) {
        low = {std::min(low.x, corner.uv.x), std::min(low.y, corner.uv.y)};
        high = {std::max(high.x, corner.uv.x), std::max(high.y, corner.uv.y)};
    }
    const Vector2 size = texture.Size();
    const auto texel = [](float v, float length) { return static_cast<int>(std::clamp(v, 0.f, length)); };
    return texture.Data()->IsOpaque(
        texel(std::floor(low.x * size.x) - 1.f, size.x), texel(std::floor(low.y * size.y) - 1.f, size.y),
        texel(std::ceil(high.x * size.x) + 1.f, size.x), texel(std::ceil(high.y * size.y) + 1.f, size.y));
}

// An upright quad of opaque corners across the whole width of the target, whose texture is opaque in the rows next to
// the target's top or bottom edge, hides those rows: what was drawn before it is clipped above or below them. A batch
// that this quad joins keeps its clip, since its earlier quads are drawn with it.
void DrawList::HideUnderBand(const Texture& texture, std::span<const Vertex> corners)
{
    if (corners.size() != 4 || batches.empty() || Clip() != bounds)
        return;
    const Rect box = BoundsOf(corners);
    if (box.x > bounds.x + kCoverTolerance || box.Max().x < bounds.Max().x - kCoverTolerance || box.height < 1.f)
        return;
    const bool reachesTop = box.y <= bounds.y + kCoverTolerance;
    const bool reachesBottom = box.Max().y >= bounds.Max().y - kCoverTolerance;
    if (!reachesTop && !reachesBottom)
        return;
    // Upright in place and on the texture: each corner shares its row with one neighbour and its column with the other.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vertex& a = corners[i];
        const Vertex& b = corners[(i + 1) % corners.size()];
        const bool level = std::abs(a.position.y - b.position.y) <= kCoverTolerance;
        const bool plumb = std::abs(a.position.x - b.position.x) <= kCoverTolerance;
        if (level == plumb || PackColor(a.color) >> 24 != 0xFF || (level ? a.uv.y != b.uv.y : a.uv.x != b.uv.x))
            return;
    }
    // How far from the top of the box, as a share of its height, the rows hidden below begin, and those above end.
    float hiddenFrom = 1.f;
    float hiddenTo = 0.f;
    if (!texture) {
        hiddenFrom = reachesBottom ? 0.f : 1.f;
        hiddenTo = reachesBottom ? 0.f : 1.f;
    } else {
        const auto top = std::ranges::min_element(corners, {}, [](const Vertex& v) { return v.position.y; });
        const auto bottom = std::ranges::max_element(corners, {}, [](const Vertex& v) { return v.position.y; });
        const Vector2 size = texture.Size();
        float low = corners[0].uv.x;
        float high = low;
        for (const Vertex& corner : corners) {
            low = std::min(low, corner.uv.x);
            high = std::max(high, corner.uv.x);
        }
        // Filtering reads a texel beyond each edge of the area drawn.
        const auto texel = [](float v, float length) { return static_cast<int>(std::clamp(v, 0.f, length)); };
        const int left = texel(std::floor(low * size.x) - 1.f, size.x);
        const int right = texel(std::ceil(high * size.x) + 1.f, size.x);
        const float topRow = top->uv.y * size.y;
        const float bottomRow = bottom->uv.y * size.y;
        const float rows = std::abs(bottomRow - topRow);
        if (rows < 1.f)
            return;
        // The share of the box, from the edge that lies at texel row `edgeRow`, whose texels are opaque: texel rows are
        // counted from that edge toward `towardRow`, less one that filtering mixes with the first one that is not.
        const auto opaqueShare = [&](float edgeRow, float towardRow) {
            const bool down = towardRow > edgeRow;
            const float first = down ? std::floor(edgeRow) : std::ceil(edgeRow) - 1.f;
            const int run = texture.Data()->OpaqueRun(left, right, texel(first, size.y - 1.f), down ? 1 : -1);
            const float boundary = down ? first + static_cast<float>(run) : first + 1.f - static_cast<float>(run);
            return std::clamp((std::abs(boundary - edgeRow) - 1.f) / rows, 0.f, 1.f);
        };
        if (reachesBottom)
            hiddenFrom = 1.f - opaqueShare(bottomRow, topRow);
        if (reachesTop && hiddenFrom == 1.f)
            hiddenTo = opaqueShare(topRow, bottomRow);
    }
    // The hidden rows reach the bottom or the top, with a pixel's worth of room for rounding the edges.
    const bool hidesBelow = hiddenFrom < 1.f;
    // A picture with no opaque rows at its edges hides nothing.
    if (!hidesBelow && hiddenTo <= 0.f)
        return;
    const float from = hidesBelow ? std::ceil(box.y + hiddenFrom * box.height + 1.f) : bounds.y;
    const float to = hidesBelow ? bounds.Max().y : std::floor(box.y + hiddenTo * box.height - 1.f);
    if (to - from < 1.f)
        return;
    const bool isJoined = batches.back().texture == texture && batches.back().clip == Clip();
    const std::size_t before = batches.size() - (isJoined ? 1 : 0);
    for (std::size_t i = 0; i < before; ++i) {
        Rect& clip = batches[i].clip;
        clip = hidesBelow ? Between(clip.Min(), {clip.Max().x, std::min(clip.Max().y, from)})
                          : Between({clip.x, std::max(clip.y, to)}, clip.Max());
    }
}

void DrawList::PushMask(Rect rect)
{
    const std::size_t firstPiece = maskPieces.size();
    const bool isTurned = toTarget.xAxis.y != 0.f || toTarget.yAxis.x != 0.f;
    if (isTurned)
        maskPieces.push_back(BoxAround({}, rect));
    OpenMask(rect, firstPiece);
}

void DrawList::PushMask(const Sprite& sprite, Rect rect, bool sliced)
{
    if (!sprite || !IsVisible(rect)) {
        PushMask(rect);
        return;
    }
    const std::size_t firstPiece = maskPieces.size();
    const SpriteBorder border = sliced ? sprite.Border() : SpriteBorder{};
    const Slices x{sprite.Size().x, border.left, border.right, rect.x, rect.width, 1.f};
    const Slices y{sprite.Size().y, border.bottom, border.top, rect.y, rect.height, 1.f};
    for (const Rect& run : sprite.OpaqueShape()) {
        const Rect piece = Between({x.Map(run.x), y.Map(run.y)}, {x.Map(run.Max().x), y.Map(run.Max().y)});
        maskPieces.push_back(BoxAround({}, piece));
    }
    OpenMask(maskPieces.size() > firstPiece ? rect : Rect{}, firstPiece);
}

void DrawList::OpenMask(Rect rect, std::size_t firstPiece)
{
    const Rect clip = Intersection(BoxAround(toTarget, rect), Clip());
    masks.push_back({clip, toTarget, firstPiece, maskPieces.size() - firstPiece});
}

void DrawList::PopMask()
{
    if (masks.empty())
        throw std::logic_error("DrawList::PopMask needs a PushMask before it");
    maskPieces.resize(masks.back().firstPiece);
    masks.pop_back();
}

Rect BoxAround(const Affine& map, Rect rect)
{
    const Vector2 across = map.xAxis * rect.width;
    const Vector2 up = map.yAxis * rect.height;
    const Vector2 half = Vector2{std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)} / 2.f;
    const Vector2 center = map.Point(rect.Center());
    return Between(center - half, center + half);
}
