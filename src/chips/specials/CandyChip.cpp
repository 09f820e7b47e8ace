/*
 * Handles a small candy's creation effect, idle animation and removal, releasing the make effect
 * whenever the chip is pooled.
 */
#include "chips/specials/CandyChip.h"

#include "board/BoardManager.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "match/GameMain.h"

REGISTER_COMPONENT(CandyChip);

void CandyChip::Describe(Fields<CandyChip>& fields)
{
    fields.Base<Chip>();
}

void CandyChip::OnCreate()
{
    Chip::OnCreate();
    chipType = ChipType::CandyChip;
    aniType = IdleAnimationType::SmallCandy;
}

void CandyChip::OnReturnedToPool()
{
    Chip::OnReturnedToPool();
    make.Release();
}

void CandyChip::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> prop)
{
    // Without a property the idle animation plays once, with a time of 0.
    SpecialRules::PlayIdleTrigger(*this, prop && prop->isLoop, prop ? prop->time : 0.f);
}

void CandyChip::ShowCreateEffect()
{
    if (BoardManager::main && BoardManager::main->IsPlayingBoardCreateAnimation)
        return;
    make.Show(*this, SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::SmallCandyMake),
              GameMain::BlockDropDelayTime, kCreateSeconds);
}

// Detaches the chip from its holder first, so the holder does not keep a pooled object.
void CandyChip::CrushCandyChip()
{
    ParentRemove();
    ReturnToBlocksPool();
}
