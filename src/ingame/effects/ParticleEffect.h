#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

class ParticleSystem;

// Puts a particle effect on its drawing layer when it starts. Pooled effects keep `killAfterLifetime` off, so that
// their pool takes them back; a free-standing one may remove itself once it has played.
class ParticleEffect final : public Component {
public:
    static void Describe(Fields<ParticleEffect>& f);

    void OnStart() override;

    bool killAfterLifetime = true;
    SortingLayer sortingLayer = SortingLayer::GameEffect;
    int sortingOrder = 0;

private:
    Routine DestroyAfterPlay(float seconds);

    Ref<ParticleSystem> ps;
};

// The same layer and order for every particle system below it.
class ParticleEffectIncChildren final : public Component {
public:
    static void Describe(Fields<ParticleEffectIncChildren>& f);

    void OnStart() override;

    SortingLayer sortingLayer = SortingLayer::GameEffect;
    int sortingOrder = 0;
};
