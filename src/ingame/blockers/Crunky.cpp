/*
 * Lets LoseLevel take off one wafer per hit, and frees the cell in a delayed routine after the
 * last.
 */
#include "ingame/blockers/Crunky.h"

#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "match/GameMain.h"

REGISTER_COMPONENT(Crunky);

void Crunky::Describe(Fields<Crunky>& f)
{
    f.Base<BlockInterface>();
}

void Crunky::Initialize()
{
    if (slot)
        slot->gravity = false;
    RememberEvent();
    changeAnimator = GetComponent<Animator>();
}

void Crunky::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    // Any hit but the last ends here, so the goal is lowered once per stack.
    if (!LoseLevel(changeAnimator.Get()))
        return;
    if (GameMain::main)
        GameMain::main->DecreaseCollect(CollectBlockType::Crunky, true);
    Crush();
    StartRoutine(DelayUnAttach());
}

Routine Crunky::DelayUnAttach()
{
    co_await FreeCellAfterDrop();
}
