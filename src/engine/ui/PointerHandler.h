#pragma once

#include "engine/scene/GameObject.h"

// Where the pointer is and what it touches. Positions are screen pixels.
struct PointerEvent {
    Vector2 position;
    Vector2 pressPosition;
    // Since the last frame.
    Vector2 delta;
    Vector2 scrollDelta;
    bool pressed = false;
    // What is under the pointer now, and what it drags.
    Ref<GameObject> hovered;
    Ref<GameObject> dragged;

    // The pointer in the local units of an object.
    Vector2 PositionIn(const Transform& space) const;
};

enum class Gesture { Press, Hover, Drag, Drop, Wheel };

// For a component that hears pointers. A gesture goes to the nearest object at or above the one hit that has an enabled
// handler for it, and there to every such handler. Hovering goes to all of those objects.
class PointerHandler {
public:
    virtual bool Handles(Gesture gesture) const = 0;

    // Press. The click follows the release if the pointer is still on the object and did not drag another.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // Hover.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // Drag.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Drop, before the dragged object hears of the end.
    virtual void OnDrop(const PointerEvent&) {}
    // Wheel.
    virtual void OnScroll(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};
