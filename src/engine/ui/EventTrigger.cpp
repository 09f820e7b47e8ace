/*
 * Keeps a list of entries, each an event kind with its calls, and runs those whose kind matches a
 * pointer event. Handles answers from the same list, and enabling or disabling the component moves
 * it in and out of the list that raycasts walk.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/ActiveList.h"

REGISTER_COMPONENT(EventTrigger);

namespace {

Gesture GestureOf(EventTriggerType type)
{
    using enum Gesture;
    // Indexed by the enum's value, so the order must follow EventTriggerType: EndDrag is 7 and
    // gives Drag. A value past the end throws.
    constexpr std::array kGestures{Press, Press, Press, Hover, Hover, Drag, Drag, Drag, Drop};
    return kGestures.at(static_cast<std::size_t>(type));
}

} // namespace

void EventTrigger::Entry::Describe(Fields<Entry>& f)
{
    f.Field("on", &Entry::on);
    f.Field("calls", &Entry::calls);
}

void EventTrigger::Describe(Fields<EventTrigger>& f)
{
    f.Field("triggers", &EventTrigger::triggers);
}

void EventTrigger::AddListener(EventTriggerType on, Callback<const PointerEvent&> listener)
{
    // Adds a new entry even if the kind already has one; Fire then runs both, in list order.
    triggers.emplace_back(on).calls.AddListener(std::move(listener));
}

bool EventTrigger::Handles(Gesture gesture) const
{
    return std::ranges::any_of(triggers, [&](const Entry& entry) { return GestureOf(entry.on) == gesture; });
}

void EventTrigger::OnEnable()
{
    ActiveList<EventTrigger>::Join(*this);
}

void EventTrigger::OnDisable()
{
    ActiveList<EventTrigger>::Leave(*this);
}

void EventTrigger::Fire(EventTriggerType on, const PointerEvent& event) const
{
    // A copy, because a listener may add entries.
    for (const Entry& entry : std::vector{triggers})
        if (entry.on == on)
            entry.calls.Invoke(event);
}
