#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// clang-format off
enum class KeyCode {
    None,
    Escape, Return, Tab, Space, Backspace, Delete, Home, End,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count
};
// clang-format on

// "Escape", "LeftShift", "A", "1".
std::optional<KeyCode> KeyCodeNamed(std::string_view name);

enum class MouseButton { Left, Right, Middle, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What the player does in this frame. The window, or a test, queues events at any time; the start of each frame turns
// them into a state that stays the same for the whole frame. Positions are screen pixels from the lower left.
//
// A frame takes events up to the first press or release and leaves the rest queued, so a click faster than a
// frame is seen as a press and, a frame later, a release, each at its own position. The mouse and the fingers stand in
// for each other: the first finger is also the left button, and the left button is also a touch.
class Input final {
public:
    static Vector2 MousePosition();
    // Notches turned in this frame; y is positive away from the player.
    static Vector2 MouseScrollDelta();
    static bool GetMouseButtonDown(MouseButton button = MouseButton::Left);
    static bool GetMouseButton(MouseButton button = MouseButton::Left);
    static bool GetMouseButtonUp(MouseButton button = MouseButton::Left);

    // Oldest first. A touch is still listed in the frame in which it ends.
    static std::span<const Touch> Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // Throws for an index that is not below TouchCount().
    static const Touch& GetTouch(int index);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // True when the key goes down and each time the keyboard repeats it: for editing text.
    static bool GetKeyRepeat(KeyCode key);
    // The UTF-8 text typed in this frame, without control characters. It never shares a frame with a key.
    static const std::string& TypedText();

    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(MouseButton button, bool down);
    static void QueueWheel(Vector2 notches);
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    // A second "down" of a held key is a repeat.
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string_view text);
    static bool HasQueuedEvents();

    // Frame::Step calls it, before anything else.
    static void BeginFrame();
    // Forgets the state and the queue.
    static void Reset();
};
