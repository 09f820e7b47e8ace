/*
 * Keeps the layer's object active by counting running effects: StartEffect adds one, EndEffect
 * takes one away and hides the object at zero. Each StartEffect therefore needs one matching
 * EndEffect.
 */
#include "shell/widgets/UIOverlayEffectManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(UIOverlayEffectManager);

void UIOverlayEffectManager::Describe(Fields<UIOverlayEffectManager>& f)
{
    f.Field("posParent", &UIOverlayEffectManager::posParent);
    f.Field("uiCamera", &UIOverlayEffectManager::uiCamera);
    f.Field("PrefabEffectRibbonFireworks", &UIOverlayEffectManager::PrefabEffectRibbonFireworks);
}

void UIOverlayEffectManager::OnStart()
{
    Reset();
}

void UIOverlayEffectManager::Reset()
{
    // A routine left running would call EndEffect later and lower the count of newer effects.
    StopAllRoutines();
    showObjCount = 0;
    GetObject().SetActive(false);
}

void UIOverlayEffectManager::StartEffect()
{
    ++showObjCount;
    GetObject().SetActive(true);
}

void UIOverlayEffectManager::EndEffect()
{
    // With two effects running, the first to end leaves 1 and the layer stays on. Extra calls
    // can't push the count below zero.
    if (--showObjCount <= 0) {
        showObjCount = 0;
        GetObject().SetActive(false);
    }
}

void UIOverlayEffectManager::ShowEffectRibbonFireworks()
{
    // Activates the object before the routine is started on it.
    StartEffect();
    StartRoutine(PlayRibbonFireworks());
}

Routine UIOverlayEffectManager::PlayRibbonFireworks()
{
    Ref<GameObject> fireworks;
    if (PrefabEffectRibbonFireworks) {
        fireworks = Instantiate(PrefabEffectRibbonFireworks, posParent);
        fireworks->GetTransform().SetLocalPosition({});
    }
    co_await Seconds(kRibbonFireworksSeconds);
    Destroy(fireworks);
    EndEffect();
}
