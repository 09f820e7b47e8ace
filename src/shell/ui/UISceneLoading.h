#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shell/ui/SceneChangeEffect.h"

#include <array>

class CanvasGroup;
class GameObject;

// The cover that closes over the screen while the scene control switches scenes, in one of three looks: a colour
// fade, a paint roller or a curtain. The first scene holds it; its routines are run by the scene control, so they go
// on while the cover's own object is inactive.
class UISceneLoading final : public Component {
public:
    static void Describe(Fields<UISceneLoading>& f);

    static constexpr float FadeOutDefaultTimes = 0.8f;
    static constexpr float kPaintRollerSeconds = 1.5f;
    static constexpr float kCurtainSeconds = 1.7f;

    void OnCreate() override;

    // Has the pictures of a cover read and uploaded over the next frames, so that its first frames, which begin a
    // scene switch, do not wait for them. For a switch that is about to come, such as the level behind a start window.
    void ReadAhead(SceneChangeEffect effect) const;
    // Ends once the cover is fully shown; None ends at once and shows nothing.
    Routine StartSceneChangeEffect(SceneChangeEffect effect, Color fadeColor);
    // Opens any cover but the curtain by fading it out.
    Routine FadeOut();
    Routine FadeOutForCurtain();

    float FadeInDefaultTimes = 0.6f;
    std::array<Ref<GameObject>, 3> ObjectPanels;
    float fadeDeltaTime = 0.f;
    Ref<CanvasGroup> currentCanvasGroup;

private:
    Routine CloseColor(Color fadeColor);
    Routine ClosePaintRoller();
    Routine CloseCurtain();
};
