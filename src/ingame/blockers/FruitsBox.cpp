/*
 * Closes a cell under a crate and opens it again in RemoveBlock, and tells a drag chain where a
 * linked piece stands. FruitsBoxDragEnable finds out in OnStart which kind of piece it sits on,
 * and SetParentSlot relies on that to look up the cell, so OnStart has to run first.
 */
#include "ingame/blockers/FruitsBox.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "ingame/pools/GamePools.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(FruitsBox);
REGISTER_COMPONENT(FruitsBoxDragEnable);

void FruitsBox::Describe(Fields<FruitsBox>& f)
{
    f.Base<BlockInterface>();
}

void FruitsBox::Initialize()
{
    if (slot)
        slot->gravity = false;
    SlotGravity::Reshading();
}

void FruitsBox::RemoveBlock()
{
    SoundSFX::PlayCap(SFXIndex::CrackerRemoveLast);
    if (ContentAssistant::main && ContentAssistant::main->Has("BlockCrush"))
        ContentAssistant::main->GetItem("BlockCrush", GetTransform().Position());
    if (slot) {
        slot->gravity = true;
        // The cell lets go of the crate, so that nothing hits or waits on a crate that is back in its pool.
        if (slot->GetBlock() == Ref<BlockInterface>{this})
            slot->SetBlock({});
    }
    SlotGravity::Reshading();
    // Only a crate that the pool counts as spawned goes back to it; otherwise, or with no pool in
    // use, the crate is destroyed.
    if (const Ref<Pool> pool = GamePools::IsEnablePoolGameBlocks() ? GamePools::PoolGameBlocks() : Ref<Pool>{};
        pool && pool->IsSpawned(Ref<GameObject>{GetObject()}))
        pool->Despawn(Ref<GameObject>{GetObject()});
    else
        Destroy(Ref<GameObject>{GetObject()});
}

void FruitsBoxDragEnable::Describe(Fields<FruitsBoxDragEnable>& f)
{
    f.Field("parentSlot", &FruitsBoxDragEnable::parentSlot);
}

void FruitsBoxDragEnable::OnStart()
{
    // The crate is tested first, so an object with both components counts as a crate.
    if (GetComponent<FruitsBox>())
        putType = PutType::FruitsBox;
    else if (GetComponent<Chip>())
        putType = PutType::Chip;
}

void FruitsBoxDragEnable::SetParentSlot()
{
    switch (putType) {
    case PutType::Chip:
        // A chip on no cell leaves parentSlot at its last value.
        if (const Ref<Chip> chip = GetComponent<Chip>(); chip && chip->parentSlot)
            parentSlot = chip->parentSlot->slot;
        break;
    case PutType::FruitsBox:
        if (const Ref<FruitsBox> box = GetComponent<FruitsBox>())
            parentSlot = box->slot;
        break;
    case PutType::None: break;
    }
}
