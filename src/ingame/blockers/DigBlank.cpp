/*
 * Shuts its cell by turning gravity off in Initialize, and nothing here turns it on again.
 */
#include "ingame/blockers/DigBlank.h"

#include "board/Slot.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(DigBlank);

void DigBlank::Describe(Fields<DigBlank>& f)
{
    f.Base<BlockInterface>();
}

void DigBlank::Initialize()
{
    if (slot)
        slot->gravity = false;
    RememberEvent();
    changeAnimator = GetComponent<Animator>();
}
