#pragma once

#include "engine/core/Math.h"

// A pair of whole numbers. A float vector that is added or subtracted is first truncated towards zero.
struct IntVector2 {
    int x = 0;
    int y = 0;

    constexpr IntVector2() = default;
    constexpr IntVector2(int x, int y) : x(x), y(y) {}

    constexpr IntVector2 operator+(IntVector2 o) const { return {x + o.x, y + o.y}; }
    constexpr IntVector2 operator-(IntVector2 o) const { return {x - o.x, y - o.y}; }
    constexpr IntVector2 operator+(Vector2 v) const { return {x + static_cast<int>(v.x), y + static_cast<int>(v.y)}; }
    constexpr IntVector2 operator-(Vector2 v) const { return *this + -v; }
    constexpr IntVector2 operator*(int k) const { return {x * k, y * k}; }
    constexpr bool operator==(const IntVector2&) const = default;
};
