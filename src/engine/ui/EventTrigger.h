/*
 * Declares the kinds of pointer event and the component that routes its handler calls through Fire
 * to the entries of the matching kind. Entries come from the described fields or from AddListener,
 * and the gestures claimed follow from them, so there is no second list to keep in step.
 */
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/PointerHandler.h"

// The values index the gesture table in EventTrigger.cpp, and EnumNames lists the names in the
// same order, so a new kind must go into all three at the same place.
enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    PointerEnter,
    PointerExit,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
};

constexpr std::string_view EnumNames(EventTriggerType)
{
    return "PointerDown PointerUp PointerClick PointerEnter PointerExit BeginDrag Drag EndDrag Drop";
}

// Hands pointer events to bound calls and listeners. It claims only the gestures that it has entries for. On an object
// with a SpriteRenderer it also makes the sprite's opaque part something that pointers hit.
class EventTrigger final : public Component, public PointerHandler {
public:
    static void Describe(Fields<EventTrigger>& f);

    void AddListener(EventTriggerType on, Callback<const PointerEvent&> listener);

    // One entry is enough to claim its whole gesture: with only a PointerUp entry this is true for
    // Press, and the down and click calls then arrive and find nothing to run.
    bool Handles(Gesture gesture) const override;
    void OnPointerDown(const PointerEvent& event) override { Fire(EventTriggerType::PointerDown, event); }
    void OnPointerUp(const PointerEvent& event) override { Fire(EventTriggerType::PointerUp, event); }
    void OnPointerClick(const PointerEvent& event) override { Fire(EventTriggerType::PointerClick, event); }
    void OnPointerEnter(const PointerEvent& event) override { Fire(EventTriggerType::PointerEnter, event); }
    void OnPointerExit(const PointerEvent& event) override { Fire(EventTriggerType::PointerExit, event); }
    void OnBeginDrag(const PointerEvent& event) override { Fire(EventTriggerType::BeginDrag, event); }
    void OnDrag(const PointerEvent& event) override { Fire(EventTriggerType::Drag, event); }
    void OnEndDrag(const PointerEvent& event) override { Fire(EventTriggerType::EndDrag, event); }
    void OnDrop(const PointerEvent& event) override { Fire(EventTriggerType::Drop, event); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        static void Describe(Fields<Entry>& f);

        EventTriggerType on = EventTriggerType::PointerClick;
        Event<const PointerEvent&> calls;
    };

    void Fire(EventTriggerType on, const PointerEvent& event) const;

    std::vector<Entry> triggers;
};
