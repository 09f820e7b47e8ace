/*
 * Watches each frame for its cell to be an exit and then takes the cracker off the board in one
 * short routine. OnFrame raises destroing before it starts Collect, so later frames do not start a
 * second collection or lower the remaining count twice.
 */
#include "chips/collect/OreoCracker.h"

#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"

REGISTER_COMPONENT(OreoCracker);

void OreoCracker::Describe(Fields<OreoCracker>& fields)
{
    fields.Base<Chip>();
}

void OreoCracker::OnCreate()
{
    Chip::OnCreate();
    chipType = ChipType::OreoCracker;
    destroyable = false;
}

void OreoCracker::OnFrame()
{
    Chip::OnFrame();
    const Slot* cell = Cell();
    const GameMain* level = GameMain::main.Get();
    if (destroing || !cell || !level || !level->isPlaying || !cell->bringDownEndSlot)
        return;
    // A running swap only postpones the collection: destroing is still unset, so the next frame
    // tries again.
    if (AnimationAssistant::main && AnimationAssistant::main->Swaping())
        return;
    // Unlike a bring-down item, it is taken the first frame it belongs to the exit, moving or not.
    destroing = true;
    StartRoutine(Collect());
}

Routine OreoCracker::Collect()
{
    if (GameMain* level = GameMain::main.Get())
        --level->targetBringDownRemainCount;
    ParentRemove();
    co_await NextFrame{};
    if (GameMain* level = GameMain::main.Get())
        level->DecreaseCollect(CollectBlockType::OreoCracker, true);
    ReturnToBlocksPool();
}
