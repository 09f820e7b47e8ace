#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>

class CanvasGroup;

// The veil that the UI manager fades in over the screen while the game waits for a purchase, an advertisement, a
// download or a server call. It lives in the first scene. While it is shown the back key is ignored.
class UIModalLoading final : public Component {
public:
    static void Describe(Fields<UIModalLoading>& f);

    enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };

    // Each completion action runs once, after the state has returned to None.
    void FadeIn(std::function<void()> onEventFadeInEnd);
    void FadeOut(std::function<void()> onEventFadeOutEnd);

    void OnFrame() override;

    float FadeInTimes = 0.4f;
    float FadeOutTimes = 0.4f;
    FadeState CurFadeState = FadeState::None;
    float fadeDeltaTime = 0.f;
    std::function<void()> OnCompleteFadeIn;
    std::function<void()> OnCompleteFadeOut;
    Ref<CanvasGroup> PanelObject;
};
