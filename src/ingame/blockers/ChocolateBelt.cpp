/*
 * Keeps the chip in a cell from falling while a belt holds it, and takes one turn off for each
 * accepted hit. The last hit counts the goal, then starts Crush for the board data and
 * DelayUnAttach for the cell.
 */
#include "ingame/blockers/ChocolateBelt.h"

#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"

REGISTER_COMPONENT(ChocolateBelt);

void ChocolateBelt::Describe(Fields<ChocolateBelt>& f)
{
    f.Base<BlockInterface>();
}

void ChocolateBelt::Initialize()
{
    if (slot) {
        gravity = slot->slotGravity;
        // This flag comes back in FreeCellAfterDrop, while the SlotGravity component is enabled
        // again only in OnDestroy; the chip needs both released.
        slot->gravity = false;
    }
    if (gravity)
        gravity->SetEnabled(false);
    RememberEvent();
    changeAnimator = GetComponent<Animator>();
}

void ChocolateBelt::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (!LoseLevel(changeAnimator.Get()))
        return;
    if (GameMain::main)
        GameMain::main->DecreaseCollect(CollectBlockType::ChocolateBelt, true);
    Crush();
    StartRoutine(DelayUnAttach());
}

Routine ChocolateBelt::DelayUnAttach()
{
    co_await FreeCellAfterDrop();
}

void ChocolateBelt::OnDestroy()
{
    // The cell the belt stands on now, which a rail may have moved it to.
    if (slot)
        gravity = slot->slotGravity;
    if (gravity)
        gravity->SetEnabled(true);
}
