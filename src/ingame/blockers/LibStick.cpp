/*
 * Turns each hit on the stand into one lipstick thrown to the goal, and the stand itself stays.
 * BlockCrush starts a separate routine per hit, so several can overlap, and the level's booking
 * made before the first wait keeps them from sending more than it needs.
 */
#include "ingame/blockers/LibStick.h"

#include "board/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(LibStick);

void LibStick::Describe(Fields<LibStick>& f)
{
    f.Base<BlockInterface>();
}

void LibStick::Initialize()
{
    if (slot)
        slot->gravity = false;
    RememberEvent();
    changeAnimator = GetComponent<Animator>();
}

void LibStick::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    StartRoutine(SendLipstick());
}

Routine LibStick::SendLipstick()
{
    const Ref<GameMain> level = GameMain::main;
    if (!level || level->IsCompletePrevThrowCollectItem(CollectBlockType::LipStick))
        co_return;
    // Booked in the same step as the check above. Were it moved behind the wait, two quick hits
    // could both pass the check for the last lipstick.
    level->PrevThrowCollectItem(CollectBlockType::LipStick);
    if (changeAnimator)
        changeAnimator->SetTrigger("SetHit");
    SoundSFX::PlayCap(SFXIndex::Collect);
    const Ref<GameObject> bag = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::LibStickSwallowBag);
    if (bag) {
        bag->GetTransform().SetPosition(GetTransform().Position());
        // The bag comes from a pool, so scale and colour left by an earlier use are reset.
        bag->GetTransform().SetLocalScale(Vector3{1.f, 1.f, 1.f});
        if (const Ref<SpriteRenderer> sprite = bag->GetComponent<SpriteRenderer>())
            sprite->SetColor(Color::White());
    }
    co_await Seconds(kBagShowSeconds);
    co_await NextFrame{};
    if (level)
        level->ThrowCollectItem(bag, CollectBlockType::LipStick, 0.f, GamePools::PoolGameEffect(), false);
}
