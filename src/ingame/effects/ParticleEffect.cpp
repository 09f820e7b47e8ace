/*
 * Sets the sorting layer and order of particle systems at start, for one system on the same object
 * or for those found through the children. Only the single-system component can also time the
 * destruction of its object.
 */
#include "ingame/effects/ParticleEffect.h"

#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ParticleEffect);
REGISTER_COMPONENT(ParticleEffectIncChildren);

void ParticleEffect::Describe(Fields<ParticleEffect>& f)
{
    f.Field("killAfterLifetime", &ParticleEffect::killAfterLifetime);
    f.Field("sortingLayer", &ParticleEffect::sortingLayer);
    f.Field("sortingOrder", &ParticleEffect::sortingOrder);
}

void ParticleEffect::OnStart()
{
    ps = GetComponent<ParticleSystem>();
    if (!ps)
        return;
    ps->sortingLayer = sortingLayer;
    ps->sortingOrder = sortingOrder;
    // Particles born at the end of the duration still have their lifetime to run, so both are
    // added: 2 s and 0.5 s give 2.5 s.
    if (killAfterLifetime)
        StartRoutine(DestroyAfterPlay(ps->Duration() + ps->StartLifetime()));
}

Routine ParticleEffect::DestroyAfterPlay(float seconds)
{
    co_await Seconds(seconds);
    Destroy(Ref<GameObject>{GetObject()});
}

void ParticleEffectIncChildren::Describe(Fields<ParticleEffectIncChildren>& f)
{
    f.Field("sortingLayer", &ParticleEffectIncChildren::sortingLayer);
    f.Field("sortingOrder", &ParticleEffectIncChildren::sortingOrder);
}

void ParticleEffectIncChildren::OnStart()
{
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(true)) {
        system->sortingLayer = sortingLayer;
        system->sortingOrder = sortingOrder;
    }
}
