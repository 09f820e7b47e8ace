/*
 * Takes a comb off the board along one of two paths, chosen by whether the level collects combs.
 * DestroyChipFunction fades the comb out through SetAlpha, then either throws a bag at the counter
 * or flashes a light, and both paths end by freeing the cell and booking the return to the pool.
 * OnTakenFromPool undoes the fade for the next use.
 */
#include "chips/collect/CombChip.h"

#include "board/Slot.h"
#include "chips/collect/CollectFlight.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

REGISTER_COMPONENT(CombChip);

namespace {

// Leaving, it fades over a tenth of a second; out of the pool it is whole almost at once, in 1/255 of that.
constexpr float kFadeSeconds = 0.1f;
// 0.1 / 255 is about 0.0004 seconds, far less than a frame.
constexpr float kFadeInSeconds = kFadeSeconds / 255.f;
constexpr float kBagSeconds = 0.3f;
constexpr float kLightSeconds = 0.4f;
constexpr float kLightWait = 0.3f;
constexpr float kReturnDelay = 0.2f;

} // namespace

void CombChip::Describe(Fields<CombChip>& fields)
{
    fields.Base<Chip>();
}

void CombChip::OnCreate()
{
    Chip::OnCreate();
    chipType = ChipType::CombChip;
}

void CombChip::OnTakenFromPool()
{
    Chip::OnTakenFromPool();
    SetAlpha(true);
}

void CombChip::SetAlpha(bool value)
{
    const Ref<SpriteRenderer> sprite = GetComponentInChildren<SpriteRenderer>(true);
    if (!sprite)
        return;
    // An earlier fade is stopped first, or two tweens could pull the same sprite's alpha towards
    // different ends.
    Tweens::Kill(sprite);
    Tweens::FadeTo(sprite, value ? 1.f : 0.f, value ? kFadeInSeconds : kFadeSeconds);
}

void CombChip::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> /*prop*/)
{
    Utils::PlayChildrenParticleSystem(&GetObject());
}

Routine CombChip::DestroyChipFunction()
{
    canMove = false;
    SetIsMatching(true);
    SetAlpha(false);
    const Slot* cell = Cell();
    const Vector3 at = cell ? cell->GetTransform().Position() : GetTransform().Position();
    GameMain* level = GameMain::main.Get();
    // Counted as on its way at once, so that the level cannot be lost while the last comb flies.
    if (level)
        level->PrevThrowCollectItem(CollectBlockType::CombChip);
    // A goal comb holds its cell for 0.3 + 0.3 = 0.6 seconds, any other comb for 0.3.
    if (level && level->IsCollectItem(CollectBlockType::CombChip)) {
        const Ref<GameObject> bag = PlaceGameEffect(SpawnStringEffectType::CombEffectSwallowBag, at);
        if (bag)
            bag->GetTransform().SetLocalScale(Chip::baseScale);
        co_await Seconds(kBagSeconds);
        // The level is looked up again because it may have gone during the wait.
        if (GameMain* now = GameMain::main.Get())
            now->ThrowCollectItem(bag, CollectBlockType::CombChip, 0.f, GamePools::PoolGameEffect(), false);
        co_await Seconds(kBagSeconds);
    } else {
        ReturnGameEffect(PlaceGameEffect(SpawnStringEffectType::BringDownEffectLight, at), kLightSeconds);
        co_await Seconds(kLightWait);
    }
    canMove = false;
    ParentRemove();
    if (IsFromBlocksPool())
        GamePools::PoolGameBlocks()->Despawn(&GetObject(), kReturnDelay);
    // The mark falls at once, while the object is booked to reach the pool 0.2 seconds later.
    SetIsMatching(false);
}
