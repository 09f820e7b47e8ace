/*
 * Holds a cell's gravity off while a cracker stands on it and breaks one layer for each accepted
 * hit. Both kinds share TakeLayer and differ only in the goal they pass. Gravity has two switches:
 * the slot's own flag, given back by FreeCellAfterDrop, and the SlotGravity component, given back
 * by OnDestroy.
 */
#include "ingame/blockers/CandyCracker.h"

#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"

REGISTER_COMPONENT(CandyCracker);
REGISTER_COMPONENT(CandyCrackerEmpty);

void CandyCracker::Describe(Fields<CandyCracker>& f)
{
    f.Base<BlockInterface>();
}

void CandyCrackerEmpty::Describe(Fields<CandyCrackerEmpty>& f)
{
    f.Base<CandyCracker>();
}

void CandyCracker::Initialize()
{
    if (slot) {
        gravity = slot->slotGravity;
        slot->gravity = false;
    }
    if (gravity)
        gravity->SetEnabled(false);
    RememberEvent();
    changeAnimator = GetComponent<Animator>();
}

void CandyCracker::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    TakeLayer(CollectBlockType::CandyCracker);
}

void CandyCrackerEmpty::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    // Null tells TakeLayer to skip the goal count; the removal is the same.
    TakeLayer(CollectBlockType::Null);
}

void CandyCracker::TakeLayer(CollectBlockType goal)
{
    // True only at the hit that takes the last layer, so what follows runs once.
    if (!LoseLevel(changeAnimator.Get()))
        return;
    if (goal != CollectBlockType::Null && GameMain::main)
        GameMain::main->DecreaseCollect(goal, true);
    Crush();
    StartRoutine(DelayUnAttach());
}

Routine CandyCracker::DelayUnAttach()
{
    co_await FreeCellAfterDrop();
}

void CandyCracker::OnDestroy()
{
    // The cell the cracker stands on now, which a rail may have moved it to.
    if (slot)
        gravity = slot->slotGravity;
    // Done here rather than in the removal routine, so the component is enabled again however the
    // cracker is destroyed.
    if (gravity)
        gravity->SetEnabled(true);
}
