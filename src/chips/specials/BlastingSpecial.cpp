/*
 * Gives the blasting specials their shared creation effect, idle particles and match rule, and
 * releases the make effect when the chip is pooled.
 */
#include "chips/specials/BlastingSpecial.h"

#include "board/BoardManager.h"
#include "engine/scene/Fields.h"
#include "shell/Utils.h"

void BlastingSpecial::Describe(Fields<BlastingSpecial>& fields)
{
    fields.Base<Chip>();
    fields.Field("isNonColor", &BlastingSpecial::isNonColor);
}

void BlastingSpecial::OnReturnedToPool()
{
    Chip::OnReturnedToPool();
    make.Release();
}

void BlastingSpecial::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> /*prop*/)
{
    Utils::PlayChildrenParticleSystem(&GetObject());
}

bool BlastingSpecial::IsMatchable() const
{
    return SpecialRules::IsMatchable(*this, isNonColor);
}

void BlastingSpecial::ShowCreateEffect()
{
    if (BoardManager::main && BoardManager::main->IsPlayingBoardCreateAnimation)
        return;
    // The colour is cleared before MakeEffect is called, since an implementation may pick its
    // effect by id.
    if (isNonColor)
        id = -1;
    make.Show(*this, MakeEffect(), makeHoldSeconds, makeSeconds);
}
