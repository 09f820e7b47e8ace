#pragma once

#include "engine/core/Math.h"

class Component;

// Up to four numbers that change together: a position, a scale, an angle or a colour.
struct Channels {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    static constexpr Channels Of(float v) { return {v}; }
    static constexpr Channels Of(Vector3 v) { return {v.x, v.y, v.z}; }
    static constexpr Channels Of(Color c) { return {c.r, c.g, c.b, c.a}; }

    constexpr Channels operator+(Channels o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Channels operator-(Channels o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Channels operator*(float k) const { return {x * k, y * k, z * k, w * k}; }
};

// How to read and write one animatable value of one class of component.
struct Property {
    Channels (*get)(const Component& component);
    void (*set)(Component& component, Channels value);
};

// A property with the component that has it. Good for one frame, like any plain pointer.
struct BoundProperty {
    Component* component = nullptr;
    const Property* property = nullptr;

    explicit operator bool() const { return component != nullptr; }
    Channels Get() const { return property->get(*component); }
    void Set(Channels value) const { property->set(*component, value); }
};

enum class PropertyKind {
    Position,
    X,
    Y,
    LocalPosition,
    LocalX,
    LocalY,
    AnchoredPosition,
    AnchoredX,
    AnchoredY,
    Scale,
    ScaleX,
    ScaleY,
    Rotation,
    LocalRotation,
    Color,
    Alpha,
};

// Looks at the component itself, then at the others of its object. Empty when none has such a property.
BoundProperty FindProperty(Component& start, PropertyKind kind);
