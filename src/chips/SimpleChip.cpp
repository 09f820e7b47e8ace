/*
 * Adds a colour-changing chameleon form to the shared chip, and the routine that removes a plain
 * chip. SetPowerupChameleon hangs an idle effect under the chip, DoDynamic starts the colour
 * change, and OnReturnedToPool detaches the effect again. Destruction keeps the level's matching
 * count raised until the cell is free.
 */
#include "chips/SimpleChip.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(SimpleChip);

namespace {

constexpr int kBonusMoves = 5;
constexpr float kCrushEffectSeconds = 1.f;
constexpr float kChangeLead = 0.4f;
constexpr Vector3 kChameleonActionOffset{0.f, -22.f, 0.f};
constexpr float kChameleonIdleScale = 35.f;

} // namespace

void SimpleChip::Describe(Fields<SimpleChip>& fields)
{
    fields.Base<Chip>();
    fields.Field("chameleonChangeDelay", &SimpleChip::chameleonChangeDelay);
    fields.Field("increaseMoveCount", &SimpleChip::increaseMoveCount);
    fields.Field("OCCToken", &SimpleChip::OCCToken);
}

void SimpleChip::OnCreate()
{
    Chip::OnCreate();
    subType = SimpleChipSubType::None;
    chipType = ChipType::SimpleChip;
    haveOCCToken = false;
}

void SimpleChip::OnReturnedToPool()
{
    Chip::OnReturnedToPool();
    subType = SimpleChipSubType::None;
    if (!ObjChameleonIdle)
        return;
    if (GamePools::IsEnablePoolGameEffect()) {
        const Ref<Pool> effects = GamePools::PoolGameEffect();
        // The effect is a child of the chip and would otherwise go into the block pool with it.
        ObjChameleonIdle->GetTransform().SetParent(effects->GetTransform());
        if (effects->IsSpawned(ObjChameleonIdle))
            effects->Despawn(ObjChameleonIdle);
    }
    ObjChameleonIdle = {};
}

void SimpleChip::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> /*prop*/)
{
    if (!ObjChameleonIdle)
        return;
    if (const Ref<ClipPlayer> clips = ObjChameleonIdle->GetComponent<ClipPlayer>())
        clips->Play();
}

void SimpleChip::SetPowerupChameleon()
{
    subType = SimpleChipSubType::Chameleon;
    aniType = IdleAnimationType::Chameleon;
    ObjChameleonIdle = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChameleonChipIdle);
    if (!ObjChameleonIdle)
        return;
    Transform& idle = ObjChameleonIdle->GetTransform();
    idle.SetParent(GetTransform(), false);
    idle.SetLocalPosition({});
    idle.SetLocalRotation(0.f);
    idle.SetLocalScale({kChameleonIdleScale, kChameleonIdleScale, kChameleonIdleScale});
    // Without a registered loop the clip stands still until PlayIdleAnimation starts it.
    if (!AnimationController::Instance()->IsRegistedLoopAnimation(IdleAnimationType::Chameleon))
        if (const Ref<ClipPlayer> clips = ObjChameleonIdle->GetComponent<ClipPlayer>())
            clips->Stop();
}

void SimpleChip::DoDynamic()
{
    if (subType == SimpleChipSubType::Chameleon)
        StartRoutine(ChangeColor());
}

Routine SimpleChip::ChangeColor()
{
    if (GameMain::main)
        ++GameMain::main->chameleonColorChanged;
    if (const Ref<GameObject> action =
            SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChameleonChipAction)) {
        action->GetTransform().SetPosition(GetTransform().Position() + kChameleonActionOffset);
        GamePools::PoolGameEffect()->Despawn(action, chameleonChangeDelay);
    }
    SoundSFX::PlayCap(SFXIndex::ChameleonChangeColor);
    // The change comes 0.4 s before the action effect goes: with a delay of 1.5 s the wait is 1.1
    // s, and the effect is still there when the colour turns.
    co_await Seconds(chameleonChangeDelay - kChangeLead);

    // Board and cell are looked up only after the wait, as either may have changed during it.
    BoardManager* board = BoardManager::main.Get();
    if (!board || !board->boardData)
        co_return;
    const int color = board->boardData->GetRandomChipExceptOneColor(id);
    if (const Slot* cell = Cell())
        board->AddPowerup(cell->x, cell->y, Powerup::Chameleon, color);
}

Routine SimpleChip::DestroyChipFunction()
{
    // Stops the fall and makes IsMatchable false, so no new match can use the chip.
    canMove = false;
    // Raised for the whole wait and lowered below; if the chip goes back to the pool earlier,
    // OnReturnedToPool lowers it instead.
    SetIsMatching(true);
    if (increaseMoveCount && GameMain::main)
        GameMain::main->IncreaseMoveCount(kBonusMoves);
    if (isBouncePlaying)
        StopBounceEffect();
    // The chip turns invisible at once but keeps its cell until the wait is over, so the cell is
    // not yet empty for others to fall into.
    Utils::DisableAllSpriteRenderer(&GetObject());
    if (const Ref<GameObject> burst = SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(id)) {
        burst->GetTransform().SetPosition(GetTransform().Position());
        // The burst has its own second to play and does not depend on the chip, which may be back
        // in its pool by then.
        GamePools::PoolGameEffect()->Despawn(burst, kCrushEffectSeconds);
    }
    co_await Seconds(GameMain::BlockDropDelayTime);
    // The cell is freed before the count drops, so a level that reads as calm no longer finds this
    // chip in it. Returning to the pool comes last, when isMatching is already false and the count
    // is not lowered twice.
    ParentRemove();
    canMove = false;
    SetIsMatching(false);
    ReturnToBlocksPool();
}
