#pragma once

#include "engine/ui/PointerHandler.h"

class Selectable;

// Turns the mouse or the first finger into the calls of PointerHandler, at the start of each frame. There is one, and
// no scene needs to hold it. It hits the graphics of canvases, and sprites that carry an EventTrigger.
class EventSystem final {
public:
    // These nest: pointers come back when each Disable has had its Enable. A press in progress ends without a click.
    // Keys are not affected. An Enable too many does nothing.
    static void Disable();
    static void Enable();
    static bool IsEnabled();

    // What lies at a screen point, topmost first, whether or not the system is enabled.
    static std::vector<Ref<GameObject>> RaycastAll(Vector2 screenPoint);
    static Ref<GameObject> Raycast(Vector2 screenPoint);
    static bool IsPointerOverGameObject();
    // The object that would hear a gesture which hits `hit`.
    static Ref<GameObject> HandlerOf(Ref<GameObject> hit, Gesture gesture);

    // The widget last pressed, until something else is.
    static Ref<Selectable> Selected();
    static void Select(Ref<Selectable> widget);

    // Forgets the pointer and every Disable.
    static void Reset();
};
