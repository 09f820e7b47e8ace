/*
 * Moves a horse one cell upstream when MoveHorse is called, and takes it off the board by escape
 * or by collection. MoveHorse raises switching and leaves the exchange to SwitchWithUpstream,
 * which queues behind a horse ahead and clears the flag when it is done. Escape drops the horse at
 * once, while DestroyChipFunction sends a bag to the counter first. Both ways out call SelfRemove,
 * so that the board's list does not keep a horse that has left.
 */
#include "chips/collect/Horse.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "ingame/score/ScoreType.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

#include <algorithm>

REGISTER_COMPONENT(Horse);

namespace {

constexpr float kExchangeSlackSeconds = 0.1f;

// The first sprite renderer of the object or below it.
Ref<SpriteRenderer> SpriteOf(GameObject& object)
{
    if (const Ref<SpriteRenderer> own = object.GetComponent<SpriteRenderer>())
        return own;
    return object.GetComponentInChildren<SpriteRenderer>();
}

void DespawnEffect(const Ref<GameObject>& effect, float seconds)
{
    if (effect && GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(effect, seconds);
}

} // namespace

void Horse::Describe(Fields<Horse>& fields)
{
    fields.Base<Chip>();
}

void Horse::OnCreate()
{
    Chip::OnCreate();
    chipType = ChipType::HorseChip;
}

void Horse::OnReturnedToPool()
{
    // Whatever took the horse off the board (a crow, a rainbow, a special put in its place), it is no longer there.
    SelfRemove();
    // A horse can be pooled in the middle of an exchange. A flag left set would make a horse below
    // wait for it after reuse.
    switching = false;
    Chip::OnReturnedToPool();
    // Escape and collection hide the sprites, so they are shown again for the next use.
    Utils::EnableAllSpriteRenderer(&GetObject());
}

void Horse::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> /*prop*/)
{
    Utils::PlayChildrenParticleSystem(&GetObject());
}

void Horse::OnClick()
{
    Chip::OnClick();
}

void Horse::MoveHorse()
{
    const Slot* const cell = Cell();
    if (!cell)
        return;
    if (Slot* const upstream = cell->GetNearSlotDropUp()) {
        // Raised here and not in the routine, so that IsSwitching is true as soon as this call
        // returns.
        switching = true;
        StartRoutine(SwitchWithUpstream(upstream));
        return;
    }
    Escape(cell->x, cell->y);
}

Routine Horse::SwitchWithUpstream(Ref<Slot> upstream)
{
    // One frame of waiting lets other horses told to move in the same frame raise their flag
    // before this one looks upstream.
    co_await NextFrame{};
    // Two exchanges that share a cell would leave one chip without it. A horse upstream goes first, so that a column
    // of horses climbs together.
    for (float waited = 0.f; upstream && waited < kQueueLimitSeconds; waited += Time::Delta()) {
        // Of three stacked horses the middle one waits until the top one clears switching, and the
        // lowest waits for the middle one. After two seconds a horse goes ahead anyway.
        const Horse* const above = dynamic_cast<const Horse*>(upstream->GetChip().Get());
        if (!above || above == this || !above->switching)
            break;
        co_await NextFrame{};
    }
    AnimationAssistant* const swapper = AnimationAssistant::main.Get();
    if (upstream && swapper) {
        const Ref<SlotForChip> target = upstream->slotForChip;
        swapper->SwitchTwoChip(this, upstream->GetChip(), Side::Top);
        // Done when the horse holds the upstream cell; a refused exchange never gets there.
        const float limit = swapper->swapDuration + kExchangeSlackSeconds;
        // With a swapDuration of 0.2 the wait ends after about 0.3 seconds at the latest, and
        // switching is cleared either way.
        for (float waited = 0.f; waited < limit && parentSlot != target; waited += Time::Delta())
            co_await NextFrame{};
    }
    switching = false;
}

void Horse::Escape(int x, int y)
{
    Utils::DisableAllSpriteRenderer(&GetObject());
    // The horse lets go before the crush, so that the crush finds a cell without it.
    ParentRemove();
    if (BoardManager::main)
        BoardManager::main->SlotCrush(x, y, false, ScoreType::None, false, 0, -1, Side::Null, false, -1, false, false);
    SelfRemove();
    ReturnToBlocksPool();
}

void Horse::SelfRemove()
{
    if (!BoardManager::main)
        return;
    std::vector<Ref<Chip>>& horses = BoardManager::main->listHorseBlock;
    // Empty entries go too, and a second call for the same horse finds nothing more to remove. The
    // erase happens during the call, so a loop over this list needs a copy if it calls SelfRemove
    // or a MoveHorse that escapes.
    std::erase_if(horses, [this](const Ref<Chip>& horse) { return !horse || horse.Get() == this; });
}

Routine Horse::DestroyChipFunction()
{
    canMove = false;
    SetIsMatching(true);
    if (GameMain::main)
        GameMain::main->PrevThrowCollectItem(CollectBlockType::HorseChip);

    const Vector3 at = GetTransform().Position();
    const Ref<GameObject> light = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BringDownEffectLight);
    if (light)
        light->GetTransform().SetPosition(at);
    const Ref<GameObject> bag = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::CombEffectSwallowBag);
    Ref<SpriteRenderer> bagSprite;
    if (bag) {
        bag->GetTransform().SetPosition(at);
        bag->GetTransform().SetLocalScale(baseScale);
        bagSprite = SpriteOf(*bag);
        if (bagSprite) {
            if (const Ref<SpriteRenderer> own = SpriteOf(GetObject()))
                bagSprite->sortingLayer = own->sortingLayer;
            bagSprite->SetColor(Color::White());
        }
    }
    co_await Seconds(kCollectHoldSeconds);

    DespawnEffect(light, 0.f);
    ParentRemove();
    Utils::DisableAllSpriteRenderer(&GetObject());
    co_await NextFrame{};

    // Stays zero when the bag or the trail is missing, and then the horse goes back without
    // waiting for a flight.
    float flight = 0.f;
    if (bag) {
        if (const Ref<GameObject> trail =
                SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BringDownEffectTrail)) {
            trail->GetTransform().SetParent(bag->GetTransform(), false);
            trail->GetTransform().SetLocalPosition({});
            const Vector3 from = trail->GetTransform().Position();
            CPanelGameUI* const display = CPanelGameUI::Instance();
            const Vector3 to =
                display ? display->GetCollectObjectGameCameraPosition(CollectBlockType::HorseChip) : from;
            flight = GameMain::CalculateThrowingTime(from, to);
            DespawnEffect(trail, flight);
            if (const Ref<Renderer> trailRenderer = trail->GetComponentInChildren<Renderer>();
                trailRenderer && bagSprite)
                bagSprite->sortingLayer = trailRenderer->sortingLayer;
        }
    }
    if (GameMain::main)
        GameMain::main->ThrowCollectItem(bag, CollectBlockType::HorseChip, 0.f, GamePools::PoolGameEffect(), false);
    // Off the list before the flight, so that a turn ending meanwhile does not find a horse
    // already collected.
    SelfRemove();
    co_await Seconds(flight);
    SetIsMatching(false);
    ReturnToBlocksPool();
}
