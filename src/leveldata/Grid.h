#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

// One value per cell, reached as grid(x, y): x is the column from the left, y the row from the bottom. A cell outside
// the grid throws.
template <typename T>
class Grid final {
public:
    Grid() = default;
    Grid(int width, int height, const T& value = T{})
        : width(width), height(height), cells(static_cast<std::size_t>(width) * height, Cell{value})
    {}

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    T& operator()(int x, int y) { return cells[IndexOf(x, y)].value; }
    const T& operator()(int x, int y) const { return cells[IndexOf(x, y)].value; }

    bool operator==(const Grid&) const = default;

private:
    // Wrapped so that a grid of bool hands out real references.
    struct Cell {
        T value;

        bool operator==(const Cell&) const = default;
    };

    std::size_t IndexOf(int x, int y) const
    {
        if (!Contains(x, y))
            throw std::out_of_range("Cell outside the grid; ask Grid::Contains first");
        return static_cast<std::size_t>(y) * width + x;
    }

    int width = 0;
    int height = 0;
    std::vector<Cell> cells;
};
