#pragma once

#include "popups/Popup.h"

#include <array>

class Text;

// Tells that a season event has begun, and how long it runs.
class PopupSeasonEventOpenAlarm final : public Popup {
public:
    static void Describe(Fields<PopupSeasonEventOpenAlarm>& f);

    void OnFrame() override;

    Ref<Text> TextRemainTime;
};

// How the season works, in two steps joined by an arrow that appear one after the other.
class PopupSeasonEventInfo final : public Popup {
public:
    static constexpr float kFirstStepDelay = 0.2f;
    static constexpr float kArrowDelay = 0.8f;
    static constexpr float kSecondStepDelay = 0.5f;

    static void Describe(Fields<PopupSeasonEventInfo>& f);

    void OnStart() override;

    std::array<Ref<GameObject>, 2> ObjSteps;
    std::array<Ref<GameObject>, 1> ObjArrows;

private:
    Routine ShowSteps();
};
