/*
 * Gives the rainbow bomb its kind, its idle animation and its make effect, which a SpecialMake
 * holds until it ends or the chip returns to its pool.
 */
#include "chips/specials/RainbowBomb.h"

#include "board/BoardManager.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

REGISTER_COMPONENT(RainbowBomb);
REGISTER_COMPONENT(RainbowBombTestEffect);

void RainbowBomb::Describe(Fields<RainbowBomb>& fields)
{
    fields.Base<Chip>();
}

void RainbowBombTestEffect::Describe(Fields<RainbowBombTestEffect>& fields)
{
    fields.Field("ThrowTime", &RainbowBombTestEffect::ThrowTime);
}

void RainbowBomb::OnCreate()
{
    Chip::OnCreate();
    chipType = ChipType::RainbowBomb;
    aniType = IdleAnimationType::Rainbow;
}

void RainbowBomb::OnReturnedToPool()
{
    Chip::OnReturnedToPool();
    make.Release();
}

void RainbowBomb::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> prop)
{
    // Without a property the animation does not loop, and its stop trigger is set after a wait of
    // zero seconds.
    const bool loop = prop && prop->isLoop;
    SpecialRules::PlayIdleTrigger(*this, loop, prop ? prop->time : 0.f);
    if (!loop)
        Utils::PlayChildrenParticleSystem(&GetObject());
}

void RainbowBomb::ShowCreateEffect()
{
    // This also skips the base ShowCreateEffect, which runs inside make.Show.
    if (BoardManager::main && BoardManager::main->IsPlayingBoardCreateAnimation)
        return;
    // The drop delay is part of kCreateSeconds, not added to it.
    make.Show(*this, SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowBombMake),
              GameMain::BlockDropDelayTime, kCreateSeconds);
}
