/*
 * Spawns pooled effects, poses them and hands them back to the pool by a timer. PlayUnder and
 * PlayAt both go through Spawn, and an empty result from it ends them before any transform is
 * touched. The returned reference is meant for use only until the given seconds run out.
 */
#include "ingame/blockers/RibbonEffects.h"

#include "engine/resources/Templates.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"

Ref<GameObject> RibbonEffects::Spawn(SpawnStringEffectType kind)
{
    if (!GamePools::IsEnablePoolGameEffect())
        return {};
    const Ref<Pool> pool = GamePools::PoolGameEffect();
    const std::string& name = SpawnStringEffect::Get(kind);
    if (!pool->HasTemplate(name) && Templates::Has(name))
        pool->AddTemplate(Templates::Get(name));
    return pool->Spawn(name);
}

Ref<GameObject> RibbonEffects::PlayUnder(SpawnStringEffectType kind, Transform& parent, Vector3 local, float rotation,
                                         bool mirror, float seconds)
{
    const Ref<GameObject> effect = Spawn(kind);
    if (!effect)
        return {};
    Transform& placed = effect->GetTransform();
    placed.SetParent(parent, false);
    // A pooled effect may still carry the pose of its last use, so position, turn and scale are
    // all written; mirroring is an x scale of -1.
    placed.SetLocalPosition(local);
    placed.SetLocalRotation(rotation);
    placed.SetLocalScale({mirror ? -1.f : 1.f, 1.f, 1.f});
    GamePools::PoolGameEffect()->Despawn(effect, seconds);
    return effect;
}

Ref<GameObject> RibbonEffects::PlayAt(SpawnStringEffectType kind, Vector3 position, float seconds)
{
    const Ref<GameObject> effect = Spawn(kind);
    if (!effect)
        return {};
    effect->GetTransform().SetPosition(position);
    effect->GetTransform().SetLocalScale(Vector3::One());
    GamePools::PoolGameEffect()->Despawn(effect, seconds);
    return effect;
}
