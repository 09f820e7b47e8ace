/*
 * Turns the mouse or touch state of each frame into calls on the pointer handlers of objects.
 * Update finds the object under the pointer, then runs Press, Move and Release as the button asks,
 * and each of these delivers its notices through Send. HandlerOf picks the receiver by climbing
 * from the object hit to the nearest one that handles the gesture. The one Pointer also holds the
 * selected widget and the disable count that the public functions work on.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Frame.h"
#include "engine/ui/Selectable.h"

#include <utility>

namespace {

// In layout units: how far a press may wander and still be a click.
constexpr float kDragThreshold = 10.f;
// After Input has taken in the frame's events.
constexpr int kOrderInInputPhase = 100;

using Notice = void (PointerHandler::*)(const PointerEvent&);

// A null component passes through the cast as null, so a handle that has died is simply no
// handler.
PointerHandler* AsHandler(Component* component, Gesture gesture)
{
    auto* const handler = dynamic_cast<PointerHandler*>(component);
    return handler && component->IsActiveAndEnabled() && handler->Handles(gesture) ? handler : nullptr;
}

// Follows the one pointer from frame to frame.
class Pointer final {
public:
    void Update();

    int disableCount = 0;
    // Set by Disable, so that a press ends even if the system is back on before the next frame.
    bool interrupted = false;
    Ref<Selectable> selected;

private:
    void Send(Ref<GameObject> target, Gesture gesture, Notice notice) const;
    void Hover(Ref<GameObject> hit);
    void Press();
    void Move();
    void Release(bool completed);

    PointerEvent event;
    // The hovered object and all its ancestors, innermost first.
    std::vector<Ref<GameObject>> entered;
    // Emptied once a drag by another object takes over, so no click can follow.
    Ref<GameObject> pressTarget;
    Ref<GameObject> dragTarget;
};

void Pointer::Update()
{
    // Must come before the position is overwritten, since it measures from the last frame's.
    event.delta = Input::MousePosition() - event.position;
    event.position = Input::MousePosition();
    event.scrollDelta = Input::MouseScrollDelta();
    // Handled before the disable count is checked, so a press is ended and hovering is cleared
    // even while the system stays disabled.
    if (std::exchange(interrupted, false)) {
        Release(false);
        Hover({});
    }

    const bool down = Input::GetMouseButtonDown();
    // Counts only a press that began here. Press has not run yet in the frame the button goes
    // down, so a tap that starts and ends within one frame is released in the next.
    const bool up = event.pressed && !Input::GetMouseButton();
    const bool moved = event.delta != Vector2{};
    const bool scrolled = event.scrollDelta != Vector2{};
    if (disableCount > 0 || !(down || up || moved || scrolled))
        return;

    // Comes before the rest, because Press, Release and the wheel all go by event.hovered.
    Hover(EventSystem::Raycast(event.position));
    if (down)
        Press();
    else if (moved && event.pressed)
        Move();
    // A touch that the system cancels ends the press without a click or drop.
    if (up)
        Release(Input::TouchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Canceled);
    if (scrolled)
        Send(EventSystem::HandlerOf(event.hovered, Gesture::Wheel), Gesture::Wheel, &PointerHandler::OnScroll);
}

// Reaches every matching handler on this one object and does not climb; callers that want an
// ancestor ask HandlerOf first.
void Pointer::Send(Ref<GameObject> target, Gesture gesture, Notice notice) const
{
    if (!target)
        return;
    // Handles, because a handler may add or destroy components.
    std::vector<Ref<Component>> components;
    for (const auto& component : target->Components())
        components.emplace_back(component.get());
    for (const Ref<Component>& component : components)
        if (PointerHandler* const handler = AsHandler(component.Get(), gesture))
            Log::Guard("a pointer handler", [&] { (handler->*notice)(event); });
}

// Ancestors count as entered too. Going from button A to button B in one panel sends an exit to A
// and an enter to B, while the panel hears nothing.
void Pointer::Hover(Ref<GameObject> hit)
{
    event.hovered = hit;
    std::vector<Ref<GameObject>> now;
    for (const Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent())
        now.emplace_back(at->GetObject());
    const std::vector<Ref<GameObject>> before = std::exchange(entered, now);
    for (const Ref<GameObject>& object : before)
        if (std::ranges::find(now, object) == now.end())
            Send(object, Gesture::Hover, &PointerHandler::OnPointerExit);
    for (const Ref<GameObject>& object : now)
        if (std::ranges::find(before, object) == before.end())
            Send(object, Gesture::Hover, &PointerHandler::OnPointerEnter);
}

// The press and the drag may have different receivers: on a button in a scrolling list, the button
// gets the press and the list the drag.
void Pointer::Press()
{
    event.pressed = true;
    event.pressPosition = event.position;
    pressTarget = EventSystem::HandlerOf(event.hovered, Gesture::Press);
    dragTarget = EventSystem::HandlerOf(event.hovered, Gesture::Drag);
    // Pressing where there is no selectable widget clears the selection.
    EventSystem::Select(pressTarget ? pressTarget->GetComponent<Selectable>() : nullptr);
    Send(pressTarget, Gesture::Press, &PointerHandler::OnPointerDown);
}

void Pointer::Move()
{
    if (!event.dragged) {
        // Measured from where the press began, not from the last frame. At a screen scale of 2 the
        // pointer must travel 20 pixels.
        if (!dragTarget || (event.position - event.pressPosition).Length() < kDragThreshold * Screen::Scale())
            return;
        event.dragged = dragTarget;
        // Scrolling a list by one of its buttons lets go of the button.
        if (pressTarget != dragTarget)
            Send(std::exchange(pressTarget, {}), Gesture::Press, &PointerHandler::OnPointerUp);
        Send(event.dragged, Gesture::Drag, &PointerHandler::OnBeginDrag);
    }
    Send(event.dragged, Gesture::Drag, &PointerHandler::OnDrag);
}

// Notices go out in a fixed order: up, click, drop, end of drag. The press is cleared beforehand,
// so handlers run with it already over.
void Pointer::Release(bool completed)
{
    event.pressed = false;
    dragTarget = {};
    const Ref<GameObject> released = std::exchange(pressTarget, {});
    Send(released, Gesture::Press, &PointerHandler::OnPointerUp);
    // Tested again here, because an OnPointerUp handler may have called Disable; that stops the
    // click and the drop.
    if (completed && !interrupted) {
        // Both may be empty, and then Send does nothing.
        if (released == EventSystem::HandlerOf(event.hovered, Gesture::Press))
            Send(released, Gesture::Press, &PointerHandler::OnPointerClick);
        if (event.dragged)
            Send(EventSystem::HandlerOf(event.hovered, Gesture::Drop), Gesture::Drop, &PointerHandler::OnDrop);
    }
    // Sent even when the press was cut short, so each drag that began is also ended. The field is
    // cleared last, as drop and end handlers receive it in the event.
    Send(event.dragged, Gesture::Drag, &PointerHandler::OnEndDrag);
    event.dragged = {};
}

Pointer pointer;

// The constant exists only for its initialiser, which hooks Update into the frame at program
// start.
[[maybe_unused]] const bool kAttached = [] {
    Frame::Attach(FramePhase::Input, [] { pointer.Update(); }, kOrderInInputPhase);
    return true;
}();

} // namespace

// Calls are counted: after two of these it takes two calls of Enable to switch the system on.
void EventSystem::Disable()
{
    ++pointer.disableCount;
    pointer.interrupted = true;
}

void EventSystem::Enable()
{
    // Surplus calls stop at zero and do not offset a later Disable.
    pointer.disableCount = std::max(pointer.disableCount - 1, 0);
}

bool EventSystem::IsEnabled()
{
    return pointer.disableCount == 0;
}

bool EventSystem::IsPointerOverGameObject()
{
    // Casts afresh, because the hovered object is not updated in frames where the pointer is idle.
    return static_cast<bool>(Raycast(Input::MousePosition()));
}

Ref<GameObject> EventSystem::HandlerOf(Ref<GameObject> hit, Gesture gesture)
{
    for (const Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent())
        for (const auto& component : at->GetObject().Components())
            if (AsHandler(component.get(), gesture))
                return at->GetObject();
    return {};
}

Ref<Selectable> EventSystem::Selected()
{
    return pointer.selected;
}

void EventSystem::Select(Ref<Selectable> widget)
{
    // Replaced before the old widget is told, so its OnDeselect already sees the new selection.
    const Ref<Selectable> before = std::exchange(pointer.selected, widget);
    if (before && before != widget)
        before->OnDeselect();
}

void EventSystem::Reset()
{
    // Drops press, hover, selection and disable count at once, without sending any notices.
    pointer = {};
}
