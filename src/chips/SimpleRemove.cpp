/*
 * Plays removal clips on one Animator: leaving the pool starts the plain clip, and a later
 * SetCollect replaces it with the clip for the chosen case.
 */
#include "chips/SimpleRemove.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(SimpleRemove);

void SimpleRemove::Describe(Fields<SimpleRemove>& fields)
{
    fields.Field("aniController", &SimpleRemove::aniController);
    fields.Operation("SetCollect", &SimpleRemove::SetCollect);
}

void SimpleRemove::OnTakenFromPool()
{
    if (aniController)
        aniController->Play("Eff_Remove");
}

void SimpleRemove::SetCollect(bool isCollect)
{
    if (aniController)
        aniController->Play(isCollect ? "Eff_SimpleRemove_Collect" : "Eff_Remove");
}
