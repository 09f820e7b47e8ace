#include "chips/collect/BringDownChip.h"

#include "board/Slot.h"
#include "chips/collect/CollectFlight.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

REGISTER_COMPONENT(BringDownChip);

namespace {

// Whether an item on `cell` may leave the board now: the level is in play, no swap is running, and the cell is an exit.
bool MayLeaveOn(const Slot* cell)
{
    const GameMain* level = GameMain::main.Get();
    if (!cell || !level || !level->isPlaying || !cell->bringDownEndSlot)
        return false;
    return !(AnimationAssistant::main && AnimationAssistant::main->Swaping());
}

} // namespace

void BringDownChip::Describe(Fields<BringDownChip>& fields)
{
    fields.Base<Chip>();
    fields.Field("spriteType", &BringDownChip::spriteType);
}

void BringDownChip::OnCreate()
{
    Chip::OnCreate();
    Utils::EnableAllSpriteRenderer(&GetObject());
    chipType = ChipType::BringDown;
    destroyable = false;
}

void BringDownChip::OnFrame()
{
    Chip::OnFrame();
    // It leaves only once it has come to rest on the exit, so that an item sliding through one stays on the board.
    if (destroing || move || !MayLeaveOn(Cell()))
        return;
    destroing = true;
    StartRoutine(Collect());
}

Routine BringDownChip::Collect()
{
    if (GameMain* level = GameMain::main.Get()) {
        --level->targetBringDownRemainCount;
        level->PrevThrowCollectItem(CollectBlockType::BringDown);
    }
    canMove = false;
    SetIsMatching(true);
    Utils::DisableAllSpriteRenderer(&GetObject());
    co_await SwallowAndThrow(this, {SpawnStringEffectType::BringDownEffectSwallowBag, CollectBlockType::BringDown});
}
