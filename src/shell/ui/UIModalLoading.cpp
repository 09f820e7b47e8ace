/*
 * Fades a panel in or out over a set time and then runs the caller's action. FadeIn and FadeOut
 * only prepare the state, the timer and the action; OnFrame does the fading. Both directions share
 * one state and one timer, so a new call takes over from a running fade and starts at its own end
 * of the alpha range.
 */
#include "shell/ui/UIModalLoading.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

REGISTER_COMPONENT(UIModalLoading);

void UIModalLoading::Describe(Fields<UIModalLoading>& f)
{
    f.Field("FadeInTimes", &UIModalLoading::FadeInTimes);
    f.Field("FadeOutTimes", &UIModalLoading::FadeOutTimes);
    f.Field("PanelObject", &UIModalLoading::PanelObject);
}

void UIModalLoading::FadeIn(std::function<void()> onEventFadeInEnd)
{
    fadeDeltaTime = 0.f;
    if (PanelObject)
        PanelObject->SetAlpha(0.f);
    CurFadeState = FadeState::FadeIn;
    OnCompleteFadeIn = std::move(onEventFadeInEnd);
    // Activated after the alpha is cleared, so the veil does not show for a moment at its former
    // opacity.
    GetObject().SetActive(true);
}

void UIModalLoading::FadeOut(std::function<void()> onEventFadeOutEnd)
{
    fadeDeltaTime = 0.f;
    if (PanelObject)
        PanelObject->SetAlpha(1.f);
    CurFadeState = FadeState::FadeOut;
    OnCompleteFadeOut = std::move(onEventFadeOutEnd);
}

void UIModalLoading::OnFrame()
{
    switch (CurFadeState) {
    case FadeState::FadeOut: {
        // Capping the time at the duration makes the ratio end at exactly 1, which the exact
        // comparison below relies on. With 0.4 seconds, 0.1 elapsed gives alpha 0.75.
        fadeDeltaTime = std::min(fadeDeltaTime + Time::Delta(), FadeOutTimes);
        const float alpha = FadeOutTimes > 0.f ? 1.f - Lerp(0.f, 1.f, fadeDeltaTime / FadeOutTimes) : 0.f;
        if (PanelObject)
            PanelObject->SetAlpha(alpha);
        if (alpha == 0.f) {
            GetObject().SetActive(false);
            CurFadeState = FadeState::None;
            // The object is already off and the slot already emptied when the action runs, so the
            // action may start another fade without having it undone here.
            if (const std::function<void()> done = std::exchange(OnCompleteFadeOut, nullptr))
                done();
        }
        break;
    }
    case FadeState::FadeIn: {
        fadeDeltaTime = std::min(fadeDeltaTime + Time::Delta(), FadeInTimes);
        // A duration of zero skips the division and completes the fade on this frame.
        const float alpha = FadeInTimes > 0.f ? Lerp(0.f, 1.f, fadeDeltaTime / FadeInTimes) : 1.f;
        if (PanelObject)
            PanelObject->SetAlpha(alpha);
        if (alpha == 1.f) {
            CurFadeState = FadeState::None;
            if (const std::function<void()> done = std::exchange(OnCompleteFadeIn, nullptr))
                done();
        }
        break;
    }
    case FadeState::None: break;
    }
}
