#pragma once

// A cell, or a step from one cell to another.
struct int2 {
    int x = 0;
    int y = 0;

    bool operator==(const int2&) const = default;
};
