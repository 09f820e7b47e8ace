/*
 * Plays the candy pack's use as one timed routine on the touched cell. The press goes through the
 * base's gate and target loop, which hand the cell to the routine here. The pack's picture drops
 * and the camera shakes, then a blast piece takes the cell's place until its effect is over. The
 * routine ends in a booked use, or in a cancel when the pack has no picture.
 */
#include "ingame/boosters/BoosterCandyPack.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "chips/combos/RainbowMixEffects.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/boosters/BoosterEffects.h"
#include "ingame/boosters/BoosterKeptChip.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(BoosterCandyPack);

namespace {

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 3.f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;

} // namespace

void BoosterCandyPack::Describe(Fields<BoosterCandyPack>& f)
{
    f.Base<Booster>();
    f.Field("packTemplate", &BoosterCandyPack::packTemplate);
}

void BoosterCandyPack::ForceStart()
{
    boosterType = BoosterType::CandyPack;
    if (!packTemplate)
        packTemplate = BoosterEffects::Template("Eff_item_candypack_bomb");
    Booster::ForceStart();
}

void BoosterCandyPack::UseBooster(bool isTutorial)
{
    PressBoardBooster(isTutorial, SFXIndex::GameItemButtonClickCandyBomb);
}

void BoosterCandyPack::CancelBooster()
{
    CancelBoardBooster();
}

Routine BoosterCandyPack::ActOn(Ref<Slot> cell)
{
    GameMain::main->isPlaying = false;
    const Ref<GameObject> pack = BoosterEffects::PlaceOnCell(packTemplate, *cell, kDropHeight);
    if (!pack) {
        // Without its picture the pack is not used; the level plays on as before the selection.
        GameMain::main->isPlaying = true;
        CancelBooster();
        co_return;
    }
    SetShown(selectEffect, false);
    SoundSFX::Play(SFXIndex::GameItemUseCandyBomb);
    co_await Seconds{kLandSeconds};
    if (Camera* const camera = Camera::Main())
        Tweens::ShakePosition(&camera->GetTransform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                              true);
    // The shake starts 0.16 s after the drop and the blast 2.14 s later, 2.3 s in all.
    co_await Seconds{kOpenSeconds};

    // The cell may be gone after the waits, so it is tested again before each use. Clearing comes
    // first because the blast piece needs the cell free.
    BoosterKeptChip kept;
    if (cell)
        kept.Clear(*cell);
    const Ref<GameObject> blast = SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixEffect);
    const Ref<RainbowRainbowMixEffect> king = blast ? blast->GetComponent<RainbowRainbowMixEffect>() : nullptr;
    if (cell && king) {
        cell->SetChip(king);
        king->GetTransform().SetLocalPosition({});
        // Waiting here keeps the held chip out of the cell until the rings are done.
        co_await king->BoosterKingCandyEffect();
    } else if (blast && GamePools::IsEnablePoolGameBlocks()) {
        // A piece that was spawned but cannot be used goes back to its pool instead of staying in
        // the scene.
        GamePools::PoolGameBlocks()->Despawn(blast);
    }
    if (cell)
        kept.PutBack(*cell);
    Destroy(Ref<Entity>{*pack}, kPackSeconds);
    FinishUse();
}
