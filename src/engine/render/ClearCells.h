#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <span>
#include <vector>

struct Bitmap;

// Where a picture is wholly clear, as a grid of square cells: a quad drawn from it can leave out the cells through
// which nothing shows, and a graphics driver that fills pixels one by one is spared blending them. The painter keeps
// one for each large texture that it uploads, learnt from the pixels before they are given up, and drops it with the
// upload.
class ClearCells final {
public:
    // Texels a side of a cell.
    static constexpr int kCellSide = 16;

    ClearCells() = default;
    explicit ClearCells(const Bitmap& pixels);

    // Whether any cell can be left out.
    bool HasClear() const { return hasClear; }

    // Adds to `shape` the corners, and to `triangles` the indices into `shape`, of the parts of `quad` that may show
    // anything. Gives false, adding nothing, where the quad must be drawn whole: one that is not a picture's rectangle
    // mapped by a plain linear map, or one of which nothing can be left out. An upright quad is cut along the cells
    // into rectangles whose shared edges lie on the same lines; a turned one becomes a single convex shape, so that
    // no edge of one part ends inside an edge of another and no pixel along them is drawn twice or missed.
    bool Trim(std::span<const Vertex, 4> quad, std::vector<Vertex>& shape, std::vector<int>& triangles) const;

private:
    bool IsKept(int column, int row) const { return kept[static_cast<std::size_t>(row) * columns + column] != 0; }

    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    bool hasClear = false;
    // One a cell: whether a texel in it, or filtered into it, is not wholly clear.
    std::vector<std::uint8_t> kept;

    // Rectangles of kept cells, as Trim finds them; kept from call to call, so that a steady frame allocates nothing.
    struct Run {
        int first, last, top, bottom;
    };
    mutable std::vector<Run> runs;
};
