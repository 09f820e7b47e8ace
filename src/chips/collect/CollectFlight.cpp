/*
 * Runs the shared collection flight of an item and hands out the pooled effects it needs.
 * SwallowAndThrow places a light and a bag, frees the item's cell after half a second, then throws
 * the bag at the goal counter and books the return of trail and item for the same flight time. The
 * bag itself is passed to ThrowCollectItem together with its pool.
 */
#include "chips/collect/CollectFlight.h"

#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/render/SpriteRenderer.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"

namespace {

constexpr float kSwallowSeconds = 0.5f;

void TakeLayerOf(const Ref<GameObject>& bag, Layer layer)
{
    if (!bag)
        return;
    if (const Ref<SpriteRenderer> sprite = bag->GetComponentInChildren<SpriteRenderer>(true)) {
        sprite->GetObject().SetLayer(layer);
        sprite->SetColor(Color::White());
    }
}

} // namespace

Ref<GameObject> PlaceGameEffect(SpawnStringEffectType kind, Vector3 position)
{
    if (!GamePools::IsEnablePoolGameEffect())
        return {};
    const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(kind);
    if (effect)
        effect->GetTransform().SetPosition(position);
    return effect;
}

void ReturnGameEffect(const Ref<GameObject>& effect, float seconds)
{
    if (effect && GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(effect, seconds);
}

Routine SwallowAndThrow(Ref<Chip> item, CollectFlight flight)
{
    const Slot* cell = item ? item->Cell() : nullptr;
    // The place is kept for the whole flight, since the item lets go of its cell before the trail
    // is placed.
    const Vector3 at = cell ? cell->GetTransform().Position() : item->GetTransform().Position();
    const Ref<GameObject> light = PlaceGameEffect(SpawnStringEffectType::BringDownEffectLight, at);
    const Ref<GameObject> bag = PlaceGameEffect(flight.bag, at);
    if (bag)
        bag->GetTransform().SetLocalScale(Chip::baseScale);
    TakeLayerOf(bag, item->GetObject().GetLayer());
    co_await Seconds(kSwallowSeconds);

    ReturnGameEffect(light, 0.f);
    item->ParentRemove();
    co_await NextFrame{};

    GameMain* level = GameMain::main.Get();
    const Ref<GameObject> trail = PlaceGameEffect(SpawnStringEffectType::BringDownEffectTrail, at);
    Vector3 from = bag ? bag->GetTransform().Position() : at;
    if (trail && bag) {
        trail->GetTransform().SetParent(bag->GetTransform(), false);
        trail->GetTransform().SetLocalPosition({});
        from = trail->GetTransform().Position();
    }
    CPanelGameUI* display = CPanelGameUI::Instance();
    // Without a display the target is the start itself, so the flight time is worked out for no
    // distance.
    const Vector3 counter = display ? display->GetCollectObjectGameCameraPosition(flight.goal) : from;
    const float t = GameMain::CalculateThrowingTime(from, counter);
    ReturnGameEffect(trail, t);
    if (trail)
        TakeLayerOf(bag, trail->GetLayer());
    if (level) {
        level->ThrowCollectItem(bag, flight.goal, 0.f, GamePools::PoolGameEffect(), false);
        // The moves are given as the bag sets off, not when it lands.
        if (flight.bonusMoves > 0)
            level->IncreaseMoveCount(flight.bonusMoves);
    }
    // The despawn is delayed by t, so the item stays out of the pool while the bag is in the air.
    if (GamePools::IsEnablePoolGameBlocks())
        GamePools::PoolGameBlocks()->Despawn(&item->GetObject(), t);
}
