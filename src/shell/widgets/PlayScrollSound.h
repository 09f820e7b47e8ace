#pragma once

#include "engine/ui/PointerHandler.h"

class ScrollRect;

// Ticks while its scroll list moves, the faster the list the more often. Each drag starts it afresh.
class PlayScrollSound final : public Component, public PointerHandler {
public:
    static void Describe(Fields<PlayScrollSound>& f);

    void OnStart() override;
    bool Handles(Gesture gesture) const override { return gesture == Gesture::Drag; }
    void OnBeginDrag(const PointerEvent& event) override;

    Ref<ScrollRect> scrollRect;
    RoutineHandle curCoroutine;
    int speed = 100;

private:
    Routine PlaySound();
};
