/*
 * Scene helpers that apply one change to the parts found under an object, and that link world and
 * screen positions to the interface. The helpers that work on children gather them through one
 * template, which gives an empty list for an absent object, so their loops need no check of their
 * own.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "shell/Utils.h"

namespace {

template <class T>
std::vector<Ref<T>> AllBelow(Ref<GameObject> obj, bool includeInactive = false)
{
    return obj ? obj->GetComponentsInChildren<T>(includeInactive) : std::vector<Ref<T>>{};
}

} // namespace

void Utils::EnableAllSpriteRenderer(Ref<GameObject> obj)
{
    for (const Ref<SpriteRenderer> renderer : AllBelow<SpriteRenderer>(obj, true))
        renderer->SetEnabled(true);
}

void Utils::DisableAllSpriteRenderer(Ref<GameObject> obj)
{
    for (const Ref<SpriteRenderer> renderer : AllBelow<SpriteRenderer>(obj))
        renderer->SetEnabled(false);
}

void Utils::SetLayers(Ref<GameObject> obj, Layer layer)
{
    for (const Ref<Transform> transform : AllBelow<Transform>(obj))
        transform->GetObject().SetLayer(layer);
}

void Utils::ResetTweener(Ref<GameObject> obj)
{
    if (!obj)
        return;
    // Only the object's own components are searched, not those of its children. The cast also
    // finds types derived from UITweener.
    for (const auto& component : obj->Components())
        if (auto* const tweener = dynamic_cast<UITweener*>(component.get()))
            tweener->PlayFromBeginning();
}

void Utils::PlayChildrenParticleSystem(Ref<GameObject> obj)
{
    for (const Ref<ParticleSystem> system : AllBelow<ParticleSystem>(obj))
        system->Play(false);
}

void Utils::RestartChildrenParticleSystem(Ref<GameObject> obj)
{
    for (const Ref<ParticleSystem> system : AllBelow<ParticleSystem>(obj)) {
        system->Clear(false);
        system->Restart(false);
    }
}

Vector3 Utils::WorldToUISpace(Ref<Canvas> parentCanvas, Vector3 worldPos)
{
    const Camera* const camera = Camera::Main();
    if (!camera || !parentCanvas)
        return worldPos;
    // The point goes from the world to the screen and then back through the canvas's own
    // transform; the depth is the canvas's. Without a main camera or a canvas the position is
    // returned unchanged.
    const Vector2 onScreen = camera->WorldToScreenPoint(worldPos).XY();
    return {parentCanvas->WorldToScreen().InversePoint(onScreen), parentCanvas->GetTransform().Position().z};
}

bool Utils::IsUGUIHit(Vector2 screenPosition)
{
    // A single element under the point does not count as a hit. With the event system disabled the
    // answer is false and no ray is cast.
    return EventSystem::IsEnabled() && EventSystem::RaycastAll(screenPosition).size() > 1;
}
