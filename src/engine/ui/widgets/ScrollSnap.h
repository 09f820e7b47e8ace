#pragma once

#include "engine/ui/widgets/ScrollRect.h"

// A scroll view that always comes to rest on one of its panels, the active children of the content. It shows its
// starting panel each time it is enabled.
class ScrollSnap final : public ScrollRect {
public:
    static void Describe(Fields<ScrollSnap>& f);

    int StartingPanel() const { return startingPanel; }
    // Jumps there before the frame is drawn, so the panels may still be added afterwards.
    void SetStartingPanel(int index);
    // The panel that it rests on or is heading for.
    int CurrentPanel() const { return currentPanel; }
    void GoToPanel(int index);
    void GoToNextPanel() { Turn(1); }
    void GoToPreviousPanel() { Turn(-1); }

    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void OnEnable() override;

    Event<int> onPanelChanged;

private:
    void Coast(float seconds) override;
    // Goes to the first panel in that direction that moves the content.
    void Turn(int direction);
    int PanelCount() const;
    Vector2 RestOf(int index) const;

    int startingPanel = 0;
    int currentPanel = 0;
    bool jumpPending = false;
};
