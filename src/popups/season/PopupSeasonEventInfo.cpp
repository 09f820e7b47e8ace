/*
 * Runs two season popups. One rewrites the season's remaining time on each frame. The other hides
 * its steps and arrow in OnStart, then starts a routine that reveals them in turn by fixed delays.
 * Parts that are not set are skipped without changing the timing of the rest.
 */
#include "popups/season/PopupSeasonEventInfo.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "meta/SeasonEventData.h"

REGISTER_COMPONENT(PopupSeasonEventOpenAlarm);
REGISTER_COMPONENT(PopupSeasonEventInfo);

void PopupSeasonEventOpenAlarm::Describe(Fields<PopupSeasonEventOpenAlarm>& f)
{
    f.Base<Popup>();
    f.Field("TextRemainTime", &PopupSeasonEventOpenAlarm::TextRemainTime);
}

void PopupSeasonEventOpenAlarm::OnFrame()
{
    if (TextRemainTime)
        TextRemainTime->SetText(SeasonEventData::GetRemainTime());
}

void PopupSeasonEventInfo::Describe(Fields<PopupSeasonEventInfo>& f)
{
    f.Base<Popup>();
    f.Field("ObjSteps", &PopupSeasonEventInfo::ObjSteps);
    f.Field("ObjArrows", &PopupSeasonEventInfo::ObjArrows);
}

void PopupSeasonEventInfo::OnStart()
{
    // Hiding comes before the routine starts, so nothing flashes up during its first delay.
    for (const Ref<GameObject>& step : ObjSteps)
        if (step)
            step->SetActive(false);
    for (const Ref<GameObject>& arrow : ObjArrows)
        if (arrow)
            arrow->SetActive(false);
    StartRoutine(ShowSteps());
}

// The delays add up: the first step appears 0.2 s after the start, the arrow at 1.0 s and the
// second step at 1.5 s.
Routine PopupSeasonEventInfo::ShowSteps()
{
    const auto grow = [](const Ref<GameObject>& step) {
        if (!step)
            return;
        step->SetActive(true);
        Transform& place = step->GetTransform();
        // Starts at half size, then grows to full size; OutBack runs slightly past the target
        // before settling.
        place.SetLocalScale({0.5f, 0.5f, 1.f});
        Tweens::ScaleTo(&place, 1.f, 0.5f).SetEase(Ease::OutBack);
    };
    co_await Seconds{kFirstStepDelay};
    grow(ObjSteps[0]);
    co_await Seconds{kArrowDelay};
    if (const Ref<GameObject>& arrow = ObjArrows[0]) {
        arrow->SetActive(true);
        Transform& place = arrow->GetTransform();
        // Zero width with full height makes the arrow stretch out along x. Its 0.3 s tween ends
        // before the second step appears 0.5 s later.
        place.SetLocalScale({0.f, 1.f, 1.f});
        Tweens::ScaleXTo(&place, 1.f, 0.3f);
    }
    co_await Seconds{kSecondStepDelay};
    grow(ObjSteps[1]);
}
