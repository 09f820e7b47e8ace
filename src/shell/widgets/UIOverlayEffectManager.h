#pragma once

#include "shell/MonoSingleton.h"

class Camera;

// A full-screen layer over everything that stays on while at least one of its effects plays, such as the ribbon
// fireworks of the reward window. It lives in the scene that holds it.
class UIOverlayEffectManager final : public MonoSingleton<UIOverlayEffectManager> {
public:
    static void Describe(Fields<UIOverlayEffectManager>& f);

    static constexpr float kRibbonFireworksSeconds = 3.2f;

    void OnStart() override;

    void Reset();
    void StartEffect();
    void EndEffect();
    void ShowEffectRibbonFireworks();

    Ref<Transform> posParent;
    int showObjCount = 0;
    Ref<Camera> uiCamera;
    Ref<GameObject> PrefabEffectRibbonFireworks;

private:
    Routine PlayRibbonFireworks();
};
