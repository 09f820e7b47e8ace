#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

// Fires when it is pressed and released. Pointers reach it through any graphic on its object or below.
class Button : public Selectable {
public:
    static void Describe(Fields<Button>& f);

    void OnPointerClick(const PointerEvent&) override;

    Event<> onClick;
};
