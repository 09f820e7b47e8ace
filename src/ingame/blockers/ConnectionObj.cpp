/*
 * Holds its cell shut from Initialize, which turns the cell's gravity off, until Rescue sends the
 * piece to its goal counter and turns gravity on again.
 */
#include "ingame/blockers/ConnectionObj.h"

#include "board/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"

REGISTER_COMPONENT(ConnectionObj);

void ConnectionObj::Describe(Fields<ConnectionObj>& f)
{
    f.Base<BlockInterface>();
}

void ConnectionObj::Initialize()
{
    if (!slot)
        return;
    slot->gravity = false;
    slot->RockCandyRemove();
}

void ConnectionObj::Rescue()
{
    if (destroying)
        return;
    destroying = true;
    // The object itself is thrown, so its sprites are lifted to the effect layer before it leaves
    // the cell.
    for (const Ref<SpriteRenderer>& sprite : GetObject().GetComponentsInChildren<SpriteRenderer>(true))
        sprite->sortingLayer = SortingLayer::GameEffect;
    if (GameMain::main)
        GameMain::main->ThrowCollectItem(&GetObject(), CollectBlockType::ToffeewayConnect, kThrowStartDelay, {}, false);
    Crush();
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
}
