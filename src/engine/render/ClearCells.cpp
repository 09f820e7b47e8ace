/*
 * Finds which square cells of a picture hold nothing visible and cuts textured quads down to the
 * rest, so that fewer clear pixels are filled. The constructor marks the kept cells once; Trim
 * then looks up the cells under a quad and appends vertices and triangle indices to the caller's
 * lists. An upright quad becomes rectangles over runs of kept cells, a turned one a single convex
 * polygon. A result of false means that nothing was appended and the quad is drawn whole; true
 * means that the appended triangles, possibly none, stand for it.
 */
#include "engine/render/ClearCells.h"

#include "engine/render/Bitmap.h"

#include <algorithm>
#include <array>

namespace {

// Smaller quads cost little to fill, and cutting them up costs the driver more than it saves.
constexpr float kSmallestTrimmedArea = 128.f * 128.f;
// A quad is drawn whole unless its trimmed shape leaves out more than this share of it.
constexpr float kLeastSaving = 0.1f;
// In the units of the quad's positions.
constexpr float kParallelTolerance = 0.01f;
constexpr float kColorTolerance = 1e-4f;

float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

// A convex shape in texel space, cut by half-planes without allocating.
struct Shape {
    // Keeps where `a * x + b * y` is at least `limit`.
    void Cut(float a, float b, float limit)
    {
        // Reads from a copy because the corners are written back in place.
        const Shape whole = *this;
        count = 0;
        for (std::size_t i = 0; i < whole.count; ++i) {
            const Vector2 p = whole.corners[i];
            const Vector2 q = whole.corners[(i + 1) % whole.count];
            const float depthP = a * p.x + b * p.y - limit;
            const float depthQ = a * q.x + b * q.y - limit;
            // A corner exactly on the line is kept here, and its product of zero below adds no
            // second point there.
            if (depthP >= 0.f)
                corners[count++] = p;
            // An edge that goes from depth 3 to depth -1 is cut at 3 / (3 + 1), three quarters of
            // the way from p to q.
            if (depthP * depthQ < 0.f)
                corners[count++] = Lerp(p, q, depthP / (depthP - depthQ));
        }
    }

    float Area() const
    {
        float twice = 0.f;
        for (std::size_t i = 0; i < count; ++i)
            twice += Cross(corners[i], corners[(i + 1) % count]);
        return std::abs(twice) / 2.f;
    }

    // A cut adds at most one corner to a convex shape, so the four corners and eight cuts in Trim
    // need at most twelve places.
    std::array<Vector2, 16> corners{};
    std::size_t count = 0;
};

} // namespace

ClearCells::ClearCells(const Bitmap& pixels)
    : width(pixels.width),
      height(pixels.height),
      columns((pixels.width + kCellSide - 1) / kCellSide),
      rows((pixels.height + kCellSide - 1) / kCellSide)
{
    // Filtering reads a texel beyond each side of the point drawn, so a cell counts the texels just outside it too.
    kept.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* const line = &pixels.pixels[static_cast<std::size_t>(y) * width];
        const int row = y / kCellSide;
        const int firstRow = y % kCellSide == 0 ? std::max(row - 1, 0) : row;
        const int lastRow = y % kCellSide == kCellSide - 1 ? std::min(row + 1, rows - 1) : row;
        for (int column = 0; column < columns; ++column) {
            std::uint32_t alpha = 0;
            for (int x = std::max(column * kCellSide - 1, 0); x < std::min((column + 1) * kCellSide + 1, width); ++x)
                alpha |= line[x];
            // The colour bits were gathered along with the alpha; the shift drops them, so a
            // coloured but fully clear texel does not keep a cell.
            if (alpha >> 24 == 0)
                continue;
            for (int near = firstRow; near <= lastRow; ++near)
                kept[static_cast<std::size_t>(near) * columns + column] = 1;
        }
    }
    // Lets Trim turn down a picture without clear cells before it looks at the quad.
    hasClear = std::ranges::find(kept, std::uint8_t{0}) != kept.end();
}

bool ClearCells::Trim(std::span<const Vertex, 4> quad, std::vector<Vertex>& shape, std::vector<int>& triangles) const
{
    if (!hasClear)
        return false;
    const Vector2 p0 = quad[0].position;
    const Vector2 across = quad[1].position - p0;
    const Vector2 down = quad[3].position - p0;
    // The diagonals of a parallelogram share their middle. Only then do the first corner and two
    // sides give every position in the quad.
    const bool isParallelogram =
        Distance(p0 + quad[2].position, quad[1].position + quad[3].position) <= kParallelTolerance;
    // The picture may be mirrored but not turned on the quad: u changes only along the first side
    // and v only along the next.
    const bool isPictureRect = quad[0].uv.y == quad[1].uv.y && quad[1].uv.x == quad[2].uv.x &&
                               quad[2].uv.y == quad[3].uv.y && quad[3].uv.x == quad[0].uv.x;
    // The same diagonal test for a colour channel. Corner values 0, 1, 1, 0 pass as an even
    // gradient; 1, 0, 0, 0 fail, because they look different when the quad is split into other
    // triangles.
    const auto isFlat = [&](float Color::* channel) {
        return std::abs(quad[0].color.*channel + quad[2].color.*channel - quad[1].color.*channel -
                        quad[3].color.*channel) <= kColorTolerance;
    };
    const bool isLinearColor = isFlat(&Color::r) && isFlat(&Color::g) && isFlat(&Color::b) && isFlat(&Color::a);
    if (!isParallelogram || !isPictureRect || !isLinearColor || std::abs(Cross(across, down)) < kSmallestTrimmedArea)
        return false;

    // Texel space: x from the quad's first corner toward its second, y toward its fourth.
    const Vector2 size{static_cast<float>(width), static_cast<float>(height)};
    // On a mirrored axis `from` is above `to`, so both the direction and the sorted bounds are
    // needed below.
    const Vector2 from = quad[0].uv * size;
    const Vector2 to = quad[2].uv * size;
    const Vector2 low{std::min(from.x, to.x), std::min(from.y, to.y)};
    const Vector2 high{std::max(from.x, to.x), std::max(from.y, to.y)};
    // The shares below divide by these extents.
    if (high.x - low.x <= 0.f || high.y - low.y <= 0.f)
        return false;
    const int firstColumn = std::clamp(static_cast<int>(low.x) / kCellSide, 0, columns - 1);
    // The last texel touched is the rounded-up end less one: a quad that ends at texel 16.0
    // reaches texel 15 and does not take in the next cell.
    const int lastColumn = std::clamp((static_cast<int>(std::ceil(high.x)) - 1) / kCellSide, 0, columns - 1);
    const int firstRow = std::clamp(static_cast<int>(low.y) / kCellSide, 0, rows - 1);
    const int lastRow = std::clamp((static_cast<int>(std::ceil(high.y)) - 1) / kCellSide, 0, rows - 1);

    // The quad's own edges stay where they were, to the bit, so that neighbours still meet without a seam.
    const auto share = [](float texel, float start, float end, float lowest, float highest) {
        // On a mirrored axis the lowest texel is at share 1. From 64 to 0, texel 16 gives (16 -
        // 64) / (0 - 64) = 0.75.
        if (texel <= lowest)
            return start < end ? 0.f : 1.f;
        if (texel >= highest)
            return start < end ? 1.f : 0.f;
        return (texel - start) / (end - start);
    };
    const bool isUpright = across.y == 0.f && down.x == 0.f;
    const auto corner = [&](float s, float t) {
        // Shares of 0 and 1 return the end itself, as a + (b - a) can round to something else.
        const auto along = [](float a, float b, float k) { return k == 0.f ? a : k == 1.f ? b : a + (b - a) * k; };
        const Vector2 position = isUpright
                                     ? Vector2{along(p0.x, quad[1].position.x, s), along(p0.y, quad[3].position.y, t)}
                                     : p0 + across * s + down * t;
        const Vector2 uv{along(quad[0].uv.x, quad[1].uv.x, s), along(quad[0].uv.y, quad[3].uv.y, t)};
        const auto channel = [&](float Color::* c) {
            return quad[0].color.*c + (quad[1].color.*c - quad[0].color.*c) * s +
                   (quad[3].color.*c - quad[0].color.*c) * t;
        };
        return Vertex{position, uv, {channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a)}};
    };
    const auto cellEdge = [](int cells) { return static_cast<float>(cells * kCellSide); };

    if (isUpright) {
        // Runs of kept cells row by row; a run that repeats the one above it only makes that one taller.
        runs.clear();
        for (int row = firstRow; row <= lastRow; ++row)
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (!IsKept(column, row))
                    continue;
                const int first = column;
                // Moves the outer loop's column too, so the search goes on after this run.
                while (column < lastColumn && IsKept(column + 1, row))
                    ++column;
                // Columns 2 to 4 kept in rows 0 and 1 give one run with top 0 and bottom 2. A run
                // that differs in either end starts a new rectangle.
                const auto above = std::ranges::find_if(runs, [&](const Run& run) {
                    return run.first == first && run.last == column && run.bottom == row;
                });
                if (above != runs.end())
                    above->bottom = row + 1;
                else
                    runs.push_back({first, column, row, row + 1});
            }
        float keptCells = 0.f;
        for (const Run& run : runs)
            keptCells += static_cast<float>((run.last + 1 - run.first) * (run.bottom - run.top));
        const auto allCells = static_cast<float>((lastColumn + 1 - firstColumn) * (lastRow + 1 - firstRow));
        // Of 100 cells, 91 kept ones leave the quad whole and 89 have it cut. Without any run the
        // quad is wholly clear, and true is returned with nothing added.
        if (!runs.empty() && keptCells > (1.f - kLeastSaving) * allCells)
            return false;
        for (const Run& run : runs) {
            const float s0 = share(cellEdge(run.first), from.x, to.x, low.x, high.x);
            const float s1 = share(cellEdge(run.last + 1), from.x, to.x, low.x, high.x);
            const float t0 = share(cellEdge(run.top), from.y, to.y, low.y, high.y);
            const float t1 = share(cellEdge(run.bottom), from.y, to.y, low.y, high.y);
            // Cells beyond the quad's texel range have both ends pinned to the same edge and cover
            // no area.
            if (s0 == s1 || t0 == t1)
                continue;
            // The lists may already hold other shapes, so indices count from the present end.
            const auto base = static_cast<int>(shape.size());
            // Wound as the quad was, from its first corner.
            const float sLow = std::min(s0, s1);
            const float sHigh = std::max(s0, s1);
            const float tLow = std::min(t0, t1);
            const float tHigh = std::max(t0, t1);
            shape.insert(shape.end(),
                         {corner(sLow, tLow), corner(sHigh, tLow), corner(sHigh, tHigh), corner(sLow, tHigh)});
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        return true;
    }

    // A turned quad keeps one convex shape: the box of its kept cells with its corners cut at 45 degrees.
    float least[4] = {1e30f, 1e30f, 1e30f, 1e30f};
    float most[4] = {-1e30f, -1e30f, -1e30f, -1e30f};
    bool any = false;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (!IsKept(column, row))
                continue;
            any = true;
            for (const float x : {cellEdge(column), cellEdge(column + 1)})
                for (const float y : {cellEdge(row), cellEdge(row + 1)}) {
                    // The smallest and largest of these four over all kept cells' corners bound an
                    // eight-sided shape: x and y give the box, the sum and the difference its
                    // slanted corners.
                    const std::array measures{x, y, x + y, x - y};
                    for (std::size_t i = 0; i < measures.size(); ++i) {
                        least[i] = std::min(least[i], measures[i]);
                        most[i] = std::max(most[i], measures[i]);
                    }
                }
        }
    if (!any)
        return true;
    // Starts as the quad's own texel rectangle, so that no cut can leave a point outside the quad.
    Shape kept;
    kept.corners[0] = low;
    kept.corners[1] = {high.x, low.y};
    kept.corners[2] = high;
    kept.corners[3] = {low.x, high.y};
    kept.count = 4;
    kept.Cut(1.f, 0.f, least[0]);
    // An upper bound is passed as a negated lower one: x <= 40 becomes -x >= -40.
    kept.Cut(-1.f, 0.f, -most[0]);
    kept.Cut(0.f, 1.f, least[1]);
    kept.Cut(0.f, -1.f, -most[1]);
    kept.Cut(1.f, 1.f, least[2]);
    kept.Cut(-1.f, -1.f, -most[2]);
    kept.Cut(1.f, -1.f, least[3]);
    kept.Cut(-1.f, 1.f, -most[3]);
    // Tested before anything is appended, so that false leaves the caller's lists untouched.
    if (kept.count < 3 || kept.Area() > (1.f - kLeastSaving) * (high.x - low.x) * (high.y - low.y))
        return false;
    const auto base = static_cast<int>(shape.size());
    for (std::size_t i = 0; i < kept.count; ++i)
        shape.push_back(
            corner((kept.corners[i].x - from.x) / (to.x - from.x), (kept.corners[i].y - from.y) / (to.y - from.y)));
    // A fan from the first corner, which fills the shape only because it is convex; six corners
    // give four triangles.
    for (int i = 1; i + 1 < static_cast<int>(kept.count); ++i)
        triangles.insert(triangles.end(), {base, base + i, base + i + 1});
    return true;
}
