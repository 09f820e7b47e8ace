/*
 * Collects input events in a queue and applies them to one shared state at the start of each
 * frame, where the getters read them. Applying stops at the first press or release, or at an event
 * that asks to wait, and the rest stays queued in order. A press and its release therefore fall in
 * different frames, however quickly they arrived. The left mouse button also appears as a touch,
 * and the leading finger also works the mouse.
 */
#include "engine/input/Input.h"

#include "engine/scene/Frame.h"

#include <array>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

// The finger that the left button stands in for.
constexpr int kMouseFinger = -1;

struct MoveEvent {
    Vector2 position;
};
struct ButtonEvent {
    MouseButton button;
    bool down;
};
struct WheelEvent {
    Vector2 notches;
};
struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct TextEvent {
    std::string text;
};
using Event = std::variant<MoveEvent, ButtonEvent, WheelEvent, TouchEvent, KeyEvent, TextEvent>;

// The state of one button or key: held lasts until the release, while the other two flags describe
// the present frame only.
struct Switch {
    bool held = false;
    bool changed = false;
    bool repeated = false;

    bool WentDown() const { return held && changed; }
    bool WentUp() const { return !held && changed; }
    void Set(bool down)
    {
        // Setting the same value again changes nothing, so a key reported down repeatedly has
        // WentDown only once.
        changed = changed || held != down;
        held = down;
    }
};

bool IsOver(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Each Take applies an event to the present frame, or answers false when the event has to wait for the next one.
struct State {
    std::vector<Event> queue;
    Vector2 mouse;
    Vector2 scroll;
    std::array<Switch, static_cast<std::size_t>(MouseButton::Count)> buttons;
    std::array<Switch, static_cast<std::size_t>(KeyCode::Count)> keys;
    std::vector<Touch> touches;
    // The finger that moves the mouse and holds the left button; empty when there is none.
    std::optional<int> leadingFinger;
    std::string typed;
    // Something went down or up in this frame, which takes no later event.
    bool closed = false;

    Switch& Of(MouseButton button) { return buttons.at(static_cast<std::size_t>(button)); }
    Switch& Of(KeyCode key) { return keys.at(static_cast<std::size_t>(key)); }

    void ForgetLastFrame()
    {
        // Only held is carried over, which clears changed and repeated.
        for (Switch& button : buttons)
            button = {button.held};
        for (Switch& key : keys)
            key = {key.held};
        // A touch stays listed for the frame in which it ends and is removed here, at the start of
        // the next.
        std::erase_if(touches, [](const Touch& touch) { return IsOver(touch.phase); });
        for (Touch& touch : touches)
            touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
        scroll = {};
        typed.clear();
        closed = false;
    }

    void UpdateTouch(const TouchEvent& event)
    {
        // Moves within one frame add up: from x = 10 to 14 and then 20 the delta becomes 4, then 4
        // + 20 - 14 = 10. An unknown finger is ignored unless it begins, so moving the mouse with
        // the left button up creates no touch.
        const auto touch = std::ranges::find(touches, event.fingerId, &Touch::fingerId);
        if (touch != touches.end())
            *touch = {event.fingerId, event.position, touch->deltaPosition + event.position - touch->position,
                      event.phase};
        else if (event.phase == TouchPhase::Began)
            touches.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
    }

    bool Take(const MoveEvent& event)
    {
        mouse = event.position;
        UpdateTouch({kMouseFinger, TouchPhase::Moved, mouse});
        return true;
    }

    bool Take(const ButtonEvent& event)
    {
        Switch& button = Of(event.button);
        // A button that is already in this state neither closes the frame nor touches the mouse
        // finger.
        if (button.held == event.down)
            return true;
        // The wait lasts one frame, since ForgetLastFrame then makes the touch Stationary.
        if (!event.down && JustMoved(kMouseFinger))
            return false;
        button.Set(event.down);
        closed = true;
        if (event.button == MouseButton::Left)
            UpdateTouch({kMouseFinger, event.down ? TouchPhase::Began : TouchPhase::Ended, mouse});
        return true;
    }

    bool Take(const WheelEvent& event)
    {
        scroll += event.notches;
        return true;
    }

    bool Take(const TouchEvent& event)
    {
        if (IsOver(event.phase) && JustMoved(event.fingerId))
            return false;
        // Only a finger that lands while no touch is listed can lead. If the leader lifts while a
        // second finger stays down, that one does not take over.
        if (event.phase == TouchPhase::Began && touches.empty())
            leadingFinger = event.fingerId;
        UpdateTouch(event);
        closed = event.phase == TouchPhase::Began || IsOver(event.phase);
        if (leadingFinger == event.fingerId) {
            mouse = event.position;
            // A move of the leading finger sets the button to held again, which changes nothing.
            Of(MouseButton::Left).Set(!IsOver(event.phase));
            if (IsOver(event.phase))
                leadingFinger.reset();
        }
        return true;
    }

    // A key waits for the frame after earlier text, so that an input field never has to tell their order.
    bool Take(const KeyEvent& event)
    {
        if (!typed.empty())
            return false;
        Switch& key = Of(event.key);
        key.Set(event.down);
        // True for the first press as well as for repeats, unlike WentDown.
        key.repeated = event.down;
        closed = true;
        return true;
    }

    bool Take(const TextEvent& event)
    {
        typed += event.text;
        return true;
    }

    // A flick is seen held at its far end before it is let go.
    bool JustMoved(int fingerId) const
    {
        const auto touch = std::ranges::find(touches, fingerId, &Touch::fingerId);
        return touch != touches.end() && touch->phase == TouchPhase::Moved;
    }
};

State state;

// Before the other systems of its phase, which read it.
[[maybe_unused]] const bool attached = (Frame::Attach(FramePhase::Input, Input::BeginFrame, -100), true);

} // namespace

// Names are matched exactly, so "a" finds nothing while "A" does.
std::optional<KeyCode> KeyCodeNamed(std::string_view name)
{
    // The position of a name is the value of its code, so this table has to keep the order of
    // KeyCode up to Alpha0.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Alpha0)> kNames{
        "None",       "Escape",      "Return",       "Tab",        "Space",   "Backspace", "Delete",
        "Home",       "End",         "LeftArrow",    "RightArrow", "UpArrow", "DownArrow", "LeftShift",
        "RightShift", "LeftControl", "RightControl", "LeftAlt",    "RightAlt"};
    // Counts on the digits being consecutive in KeyCode, as the letters must be below: "7" is
    // Alpha0 + 7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + name[0] - '0');
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + name[0] - 'A');
    const auto found = std::ranges::find(kNames, name);
    if (found == kNames.end())
        return std::nullopt;
    return static_cast<KeyCode>(found - kNames.begin());
}

Vector2 Input::MousePosition()
{
    return state.mouse;
}

Vector2 Input::MouseScrollDelta()
{
    return state.scroll;
}

bool Input::GetMouseButtonDown(MouseButton button)
{
    return state.Of(button).WentDown();
}

bool Input::GetMouseButton(MouseButton button)
{
    return state.Of(button).held;
}

bool Input::GetMouseButtonUp(MouseButton button)
{
    return state.Of(button).WentUp();
}

// A view of the live list, which BeginFrame and Reset alter, so it should not be kept beyond the
// frame.
std::span<const Touch> Input::Touches()
{
    return state.touches;
}

const Touch& Input::GetTouch(int index)
{
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("There is no such touch; ask Input::TouchCount first");
    return state.touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key)
{
    return state.Of(key).WentDown();
}

bool Input::GetKey(KeyCode key)
{
    return state.Of(key).held;
}

bool Input::GetKeyUp(KeyCode key)
{
    return state.Of(key).WentUp();
}

bool Input::GetKeyRepeat(KeyCode key)
{
    return state.Of(key).repeated;
}

// Refers to the live text, which the next BeginFrame empties.
const std::string& Input::TypedText()
{
    return state.typed;
}

void Input::QueueMouseMove(Vector2 position)
{
    state.queue.emplace_back(MoveEvent{position});
}

void Input::QueueMouseButton(MouseButton button, bool down)
{
    state.queue.emplace_back(ButtonEvent{button, down});
}

void Input::QueueWheel(Vector2 notches)
{
    state.queue.emplace_back(WheelEvent{notches});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, Vector2 position)
{
    state.queue.emplace_back(TouchEvent{fingerId, phase, position});
}

void Input::QueueKey(KeyCode key, bool down)
{
    state.queue.emplace_back(KeyEvent{key, down});
}

void Input::QueueText(std::string_view text)
{
    // The text is copied, as the caller's characters may be gone by the time the event is applied.
    state.queue.emplace_back(TextEvent{std::string(text)});
}

// Can still be true right after BeginFrame, when events were left for later frames.
bool Input::HasQueuedEvents()
{
    return !state.queue.empty();
}

void Input::BeginFrame()
{
    state.ForgetLastFrame();
    auto next = state.queue.begin();
    // For a queued press, move and release, the first frame takes the press and closes; the second
    // takes the move but refuses the release; the third takes the release.
    while (next != state.queue.end() && !state.closed &&
           std::visit([](const auto& event) { return state.Take(event); }, *next))
        ++next;
    // Removes just the events that were applied; a refused one stays at the front and is tried
    // first next time.
    state.queue.erase(state.queue.begin(), next);
}

void Input::Reset()
{
    // Drops queued events too, and whatever was held is forgotten without being reported as going
    // up.
    state = {};
}
