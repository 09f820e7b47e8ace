/*
 * Drains SDL's event queue and sorts it: the player's input is translated and queued on Input,
 * size changes go straight to Display, and what concerns the window's state is gathered in a
 * WindowChanges for the caller. PumpWindowEvents runs the loop and Dispatch picks the handler for
 * each event. Pointer and touch positions are converted to screen coordinates on the way.
 */
#include "app/WindowEvents.h"

#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"

#include <SDL.h>

namespace {

// A paused game still wakes now and then, for the reminders that fall due meanwhile.
constexpr int kLongestWaitMs = 1000;

// Relies on the letters and the digits each having consecutive values in KeyCode.
KeyCode KeyAfter(KeyCode first, int steps)
{
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
}

// Letters go by the symbol the layout gives, digits by their place, and the rest by symbol again.
// SDL orders the digit row 1 to 9 and then 0, so the remainder by 10 maps the key 1 to Alpha0 + 1
// and the key 0, ten places along, to Alpha0 itself. A key without a counterpart gives None, which
// Dispatch drops.
KeyCode ToKeyCode(const SDL_Keysym& key)
{
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return KeyAfter(KeyCode::A, key.sym - SDLK_a);
    // By place, because some layouts keep their digits behind Shift.
    if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0)
        return KeyAfter(KeyCode::Alpha0, (key.scancode - SDL_SCANCODE_1 + 1) % 10);
    switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

void QueuePointer(int x, int y)
{
    Input::QueueMouseMove(Screen::WindowToScreen({static_cast<float>(x), static_cast<float>(y)}));
}

void QueueButton(const SDL_MouseButtonEvent& event)
{
    const bool down = event.state == SDL_PRESSED;
    // The position is queued ahead of the button, so that a click is handled where it happened
    // even if no motion event came before it.
    QueuePointer(event.x, event.y);
    switch (event.button) {
    case SDL_BUTTON_LEFT: Input::QueueMouseButton(MouseButton::Left, down); break;
    case SDL_BUTTON_RIGHT: Input::QueueMouseButton(MouseButton::Right, down); break;
    case SDL_BUTTON_MIDDLE: Input::QueueMouseButton(MouseButton::Middle, down); break;
    default: break;
    }
}

void QueueFinger(const SDL_TouchFingerEvent& event, TouchPhase phase)
{
    // A touch pad's fingers are not on the screen; it moves the mouse.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return;
    // SDL's finger ids have 64 bits; the mask keeps the low 31, so the int is never negative.
    // Finger positions run from 0 to 1 with y downwards, so y is flipped before scaling: a touch a
    // quarter of the way down lands at 0.75 of the screen's height.
    Input::QueueTouch(static_cast<int>(event.fingerId & SDL_MAX_SINT32), phase,
                      Vector2{event.x, 1.f - event.y} * Screen::Size());
}

// Later events overwrite earlier ones in the same batch, so a window minimised and then restored
// between two reads is reported as not minimised.
void NoteWindowEvent(const SDL_WindowEvent& event, WindowChanges& changes)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: Display::SyncSize(); break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED: changes.minimised = true; break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: changes.minimised = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: changes.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: changes.focused = false; break;
    default: break;
    }
}

void Dispatch(const SDL_Event& event, WindowChanges& changes)
{
    switch (event.type) {
    case SDL_QUIT: changes.closed = true; break;
    case SDL_WINDOWEVENT: NoteWindowEvent(event.window, changes); break;
    // Input itself lets the first finger stand in for the mouse, so the library's copies are dropped.
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            QueuePointer(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID)
            QueueButton(event.button);
        break;
    case SDL_MOUSEWHEEL: Input::QueueWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_FINGERDOWN: QueueFinger(event.tfinger, TouchPhase::Began); break;
    case SDL_FINGERMOTION: QueueFinger(event.tfinger, TouchPhase::Moved); break;
    case SDL_FINGERUP: QueueFinger(event.tfinger, TouchPhase::Ended); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Each key event takes a frame, so repeats would pile up behind a slow one and go on after the release.
        const KeyCode key = ToKeyCode(event.key.keysym);
        // A repeat is dropped only while other input is still waiting; first presses and releases
        // go through regardless.
        if (key != KeyCode::None && !(event.key.repeat != 0 && Input::HasQueuedEvents()))
            Input::QueueKey(key, event.key.state == SDL_PRESSED);
        break;
    }
    case SDL_TEXTINPUT: Input::QueueText(event.text.text); break;
    default: break;
    }
}

} // namespace

WindowChanges PumpWindowEvents(bool wait)
{
    WindowChanges changes;
    // With a null event SDL only waits and leaves what arrived in its queue, so the loop below
    // still gets it.
    if (wait)
        SDL_WaitEventTimeout(nullptr, kLongestWaitMs);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;)
        Dispatch(event, changes);
    return changes;
}
