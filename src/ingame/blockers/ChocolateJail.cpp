#include "ingame/blockers/ChocolateJail.h"

#include "board/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "ingame/animation/AnimationController.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(ChocolateJail);

void ChocolateJail::Describe(Fields<ChocolateJail>& f)
{
    f.Base<BlockInterface>();
}

void ChocolateJail::Initialize()
{
    if (slot) {
        gravity = slot->slotGravity;
        slot->gravity = false;
    }
    // The locked chip stays where it is until the bars go.
    if (gravity)
        gravity->SetEnabled(false);
    aniType = IdleAnimationType::ChocolateJail;
    RememberEvent();
}

void ChocolateJail::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> prop)
{
    if (prop && prop->numOfAniObj == -1 && animator) {
        animator->SetTrigger(AnimationController::IdleAnimationName);
        return;
    }
    StartRoutine(StaggeredIdle(std::move(prop)));
}

Routine ChocolateJail::StaggeredIdle(std::shared_ptr<AnimationProperty> prop)
{
    if (!prop || !animator)
        co_return;
    for (int i = 0; i < prop->numOfAni; ++i) {
        ++prop->aniCount;
        co_await Seconds(AnimationController::AnimationTerm * static_cast<float>(prop->aniCount));
        if (animator)
            animator->SetTrigger(AnimationController::IdleAnimationName);
    }
}

void ChocolateJail::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (destroying || !AcceptHit())
        return;
    destroying = true;
    GameMain* const level = GameMain::main.Get();
    if (level)
        level->PrevThrowCollectItem(CollectBlockType::ChocolateJail);
    SoundSFX::PlayCap(SFXIndex::ChocolateJailRemove);
    for (const Ref<SpriteRenderer>& sprite : GetComponentsInChildren<SpriteRenderer>(true))
        sprite->SetEnabled(false);

    // Without a crush effect the break still counts and the bars still go.
    const Ref<GameObject> effect = GetCrushPoolObject();
    if (effect)
        effect->GetTransform().SetPosition(GetTransform().Position() + Vector3{0.f, 0.f, -1.f});
    if (level)
        level->DecreaseCollect(CollectBlockType::ChocolateJail, false);
    if (effect)
        DespawnCrushPoolObject(effect, kCrushEffectSeconds);
    StartRoutine(delayCrush());
}

Routine ChocolateJail::delayCrush()
{
    co_await Seconds(kBreakSeconds);
    Crush();
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
        // A rail may have carried the jail away from the cell it was made on: the cell it stands on falls again.
        gravity = slot->slotGravity;
    }
    if (gravity)
        gravity->SetEnabled(true);
    SlotGravity::Reshading();
    if (slot && GameMain::main)
        GameMain::main->CheckRescueGingerMan(slot->x, slot->y);
    Destroy(Ref<GameObject>{GetObject()});
}

void ChocolateJail::OnDestroy()
{
    // The cell the jail stands on now, which a rail may have moved it to.
    if (slot)
        gravity = slot->slotGravity;
    if (gravity)
        gravity->SetEnabled(true);
}
