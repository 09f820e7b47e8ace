/*
 * Turns rectangles in the unit square into closed outlines and counts how often an outline winds
 * around a point. TraceOutlines marks the cells of a 32 by 32 grid, collects the directed border
 * edges of the marked ones and takes loops out of that set until it is empty. The edges keep
 * covered cells on their left, so a loop around a piece has a positive area and one around a hole
 * a negative area, which puts holes last in the sorted result.
 */
#include "engine/input/Outline.h"

#include <array>
#include <functional>
#include <map>

namespace {

constexpr int kCells = 32;

using Corner = std::pair<int, int>;
// From the corner where an edge of a cell starts to the one where it ends.
using Edges = std::multimap<Corner, Corner>;
// With an empty rim, so that every cell has four neighbours.
using Grid = std::array<std::array<bool, kCells + 2>, kCells + 2>;

float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

float DoubleArea(const Outline& outline)
{
    float sum = 0.f;
    for (std::size_t i = 0; i < outline.size(); ++i)
        sum += Cross(outline[i], outline[(i + 1) % outline.size()]);
    return sum;
}

Grid Cover(std::span<const Rect> rectangles)
{
    // Cells count from 1 because of the rim. A cell that is partly covered is taken whole: 0.1 to
    // 0.2 is 3.2 to 6.4 cells, so first gives 4 and last gives 7.
    const auto first = [](float edge) { return 1 + static_cast<int>(Clamp01(edge) * kCells); };
    const auto last = [](float edge) { return static_cast<int>(std::ceil(Clamp01(edge) * kCells)); };
    Grid grid{};
    for (const Rect& rectangle : rectangles)
        for (int x = first(rectangle.x); x <= last(rectangle.Max().x); ++x)
            for (int y = first(rectangle.y); y <= last(rectangle.Max().y); ++y)
                grid[x][y] = true;
    return grid;
}

Edges BorderOf(const Grid& grid)
{
    Edges edges;
    for (int x = 1; x <= kCells; ++x)
        for (int y = 1; y <= kCells; ++y) {
            if (!grid[x][y])
                continue;
            if (!grid[x][y - 1])
                edges.insert({{x - 1, y - 1}, {x, y - 1}});
            if (!grid[x + 1][y])
                edges.insert({{x, y - 1}, {x, y}});
            if (!grid[x][y + 1])
                edges.insert({{x, y}, {x - 1, y}});
            if (!grid[x - 1][y])
                edges.insert({{x - 1, y}, {x - 1, y - 1}});
        }
    return edges;
}

// Joins the edges by their middles, which turns a staircase into a slope.
Outline TakeLoop(Edges& edges)
{
    Outline loop;
    for (auto edge = edges.begin(); edge != edges.end();) {
        // Copies of both corners, because the erase below destroys the pair.
        const auto [from, to] = *edge;
        loop.push_back(Vector2{static_cast<float>(from.first + to.first), static_cast<float>(from.second + to.second)} /
                       (2.f * kCells));
        edges.erase(edge);
        // As many edges leave each corner as arrive there, so the walk can run out of edges only
        // at the corner where it began.
        edge = edges.find(to);
    }
    return loop;
}

} // namespace

int TurnsAround(const Outline& outline, Vector2 point)
{
    int turns = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 from = outline[i] - point;
        const Vector2 to = outline[(i + 1) % outline.size()] - point;
        // Counts the edges that cross the ray to the right of the point, upward as 1 and downward
        // as -1. Height zero belongs to the lower side only, so a path through a corner on the ray
        // counts once.
        if (from.y <= 0.f && to.y > 0.f && Cross(from, to) > 0.f)
            ++turns;
        else if (from.y > 0.f && to.y <= 0.f && Cross(from, to) < 0.f)
            --turns;
    }
    return turns;
}

std::vector<Outline> TraceOutlines(std::span<const Rect> rectangles)
{
    std::vector<Outline> outlines;
    for (Edges edges = BorderOf(Cover(rectangles)); !edges.empty();)
        outlines.push_back(TakeLoop(edges));
    std::ranges::stable_sort(outlines, std::greater{}, DoubleArea);
    return outlines;
}
