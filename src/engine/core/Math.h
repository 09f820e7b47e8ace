#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The plain values of the engine. The y axis points up, angles are degrees counter-clockwise, and one world unit is
// one pixel of the 1280 x 720 layout.

struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float k) { return *this = *this * k; }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Zero for a vector too short to have a direction.
    Vector2 Normalized() const { return Length() > 1e-5f ? *this / Length() : Vector2{}; }
};

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.f) : x(x), y(y), z(z) {}
    constexpr Vector3(Vector2 v, float z = 0.f) : x(v.x), y(v.y), z(z) {}

    static constexpr Vector3 One() { return {1.f, 1.f, 1.f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator*(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float k) { return *this = *this * k; }

    // Equal within a thousandth of a unit: a position that went through a parent's transform and back is rounded,
    // and "has the chip reached its cell" must still be true of it.
    constexpr bool operator==(const Vector3& o) const { return (*this - o).SquaredLength() < 1e-6f; }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SquaredLength()); }
    Vector3 Normalized() const { return Length() > 1e-5f ? *this / Length() : Vector3{}; }
};

// Straight alpha, each channel 0..1.
struct Color {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    static constexpr Color White() { return {}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Bytes(int r, int g, int b, int a = 255)
    {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

// (x, y) is the lower left corner.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.f, y + height / 2.f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Maps a point of one plane into another: origin + xAxis * p.x + yAxis * p.y.
struct Affine {
    Vector2 xAxis{1.f, 0.f};
    Vector2 yAxis{0.f, 1.f};
    Vector2 origin;

    constexpr Vector2 Direction(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
    constexpr Vector2 Point(Vector2 p) const { return origin + Direction(p); }
    constexpr float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

    // The map that applies `inner` first.
    constexpr Affine operator*(const Affine& inner) const
    {
        return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
    }

    // A map of scale 0 has no inverse; only its shift is undone then.
    constexpr Vector2 InversePoint(Vector2 p) const
    {
        const Vector2 v = p - origin;
        const float d = Determinant();
        return d == 0.f ? v : Vector2{(v.x * yAxis.y - v.y * yAxis.x) / d, (v.y * xAxis.x - v.x * xAxis.y) / d};
    }
};

inline constexpr float kPi = 3.14159265358979f;

constexpr float Radians(float degrees)
{
    return degrees * (kPi / 180.f);
}
constexpr float Degrees(float radians)
{
    return radians * (180.f / kPi);
}
constexpr float Clamp01(float v)
{
    return std::clamp(v, 0.f, 1.f);
}
constexpr float Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline float Distance(Vector3 a, Vector3 b)
{
    return (a - b).Length();
}

// The smaller angle between two directions, 0..180.
inline float Angle(Vector2 a, Vector2 b)
{
    return Degrees(std::atan2(std::abs(a.x * b.y - a.y * b.x), Dot(a, b)));
}

template <class T>
constexpr T LerpUnclamped(T from, T to, float t)
{
    return t == 1.f ? to : from + (to - from) * t;
}

constexpr Color LerpUnclamped(Color from, Color to, float t)
{
    return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
            LerpUnclamped(from.a, to.a, t)};
}

template <class T>
constexpr T Lerp(T from, T to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

inline Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance)
{
    const float distance = Distance(from, to);
    return distance <= maxDistance || distance == 0.f ? to : from + (to - from) * (maxDistance / distance);
}
