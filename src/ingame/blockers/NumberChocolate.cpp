/*
 * Turns greyed, numbered bars into chips that can be matched, one number after another. A bar
 * waits as a blocker until ActiveNumberChocolate names its number, then puts a chip with the same
 * colour and number in its cell and removes itself. When that chip is destroyed it asks the level
 * for the next number, which carries the sequence on.
 */
#include "ingame/blockers/NumberChocolate.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"

REGISTER_COMPONENT(NumberChocolateBlock);
REGISTER_COMPONENT(NumberChocolateChip);

namespace {

constexpr float kCrushEffectSeconds = 1.f;

// An index out of range gives an empty sprite, and callers then leave the renderer's picture as it
// is.
Sprite SpriteAt(const std::vector<Sprite>& sprites, int index)
{
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : Sprite{};
}

// The number chip of the pool "Blocks"; a pool that has not met its template yet learns it from the registry.
Ref<GameObject> SpawnNumberChip()
{
    if (!GamePools::IsEnablePoolGameBlocks())
        return {};
    const Ref<Pool> pool = GamePools::PoolGameBlocks();
    const std::string& name = SpawnStringBlock::Get(SpawnStringBlockType::NumberChocolate);
    if (!pool->HasTemplate(name) && Templates::Has(name))
        pool->AddTemplate(Templates::Get(name));
    return pool->Spawn(name);
}

} // namespace

void NumberChocolateBlock::Describe(Fields<NumberChocolateBlock>& f)
{
    f.Base<BlockInterface>();
    f.Field("colorID", &NumberChocolateBlock::colorID);
    f.Field("inOrder", &NumberChocolateBlock::inOrder);
    f.Field("spriteRenderer", &NumberChocolateBlock::spriteRenderer);
    f.Field("deactiveBlockSprites", &NumberChocolateBlock::deactiveBlockSprites);
}

void NumberChocolateBlock::Start()
{
    BlockInterface::Start();
    // The number must be known by now, from its field or from Initialize(id, order). Numbers count
    // from 1 and sprites from 0, so number 3 shows sprite 2; a number of 0 gives -1 and changes
    // nothing.
    if (spriteRenderer)
        if (const Sprite greyed = SpriteAt(deactiveBlockSprites, inOrder - 1))
            spriteRenderer->SetSprite(greyed);
}

void NumberChocolateBlock::Initialize()
{
    if (slot)
        slot->gravity = false;
}

void NumberChocolateBlock::Initialize(int id, int order)
{
    Initialize();
    colorID = id;
    inOrder = order;
    // Relies on the NumberChocolate values of IBlockType standing in a row by colour: id 0 gives
    // NumberChocolate_1, id 2 the value two further on.
    blockType = static_cast<IBlockType>(static_cast<int>(IBlockType::NumberChocolate_1) + id);
}

// Does nothing unless `order` is this bar's number, so it can be offered to every bar. It erases
// the bar from listNumberChocolate, so a caller must not be walking that same list with live
// iterators.
void NumberChocolateBlock::ActiveNumberChocolate(int order)
{
    // A bar that has turned is on its way out until the end of the frame.
    if (order != inOrder || destroying || !slot)
        return;
    if (const Ref<GameObject> object = SpawnNumberChip()) {
        object->GetTransform().SetPosition(GetTransform().Position());
        object->SetName("NumberChocolate_" + std::to_string(slot->x) + "x" + std::to_string(slot->y));
        if (const Ref<NumberChocolateChip> chip = object->GetComponent<NumberChocolateChip>()) {
            chip->Initialize(colorID, inOrder);
            // The chip enters the cell while the bar still blocks it, and the cell is opened only
            // afterwards, so it does not stand open and empty in between.
            slot->SetChip(chip);
        }
    }
    destroying = true;
    // A turned bar leaves the board's list, so that no later number reaches it once it is gone.
    if (BoardManager* board = BoardManager::main.Get())
        std::erase_if(board->listNumberChocolate, [this](const Ref<BlockInterface>& bar) { return bar.Get() == this; });
    Crush();
    // Gravity and block are both changed before the reshading, which reads the cell as it then
    // stands.
    slot->gravity = true;
    slot->SetBlock({});
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}

void NumberChocolateChip::Describe(Fields<NumberChocolateChip>& f)
{
    f.Base<Chip>();
    f.Field("colorID", &NumberChocolateChip::colorID);
    f.Field("inOrder", &NumberChocolateChip::inOrder);
    f.Field("spriteRenderer", &NumberChocolateChip::spriteRenderer);
    f.Field("activeBlockSprites", &NumberChocolateChip::activeBlockSprites);
}

void NumberChocolateChip::OnCreate()
{
    Chip::OnCreate();
    for (const Ref<SpriteRenderer>& sprite : GetObject().GetComponentsInChildren<SpriteRenderer>(true))
        sprite->SetEnabled(true);
    chipType = ChipType::NumberChocolate;
}

void NumberChocolateChip::Initialize(int colour, int order)
{
    // The chip's own id takes the colour, so it compares as a chip of that colour.
    id = colour;
    colorID = colour;
    inOrder = order;
    // Sprites lie colour by colour, kNumbers to each: number 2 of colour 0 is index 1, and number
    // 1 of colour 1 is index kNumbers.
    if (spriteRenderer)
        if (const Sprite live = SpriteAt(activeBlockSprites, inOrder + colour * NumberChocolateBlock::kNumbers - 1))
            spriteRenderer->SetSprite(live);
}

Routine NumberChocolateChip::DestroyChipFunction()
{
    // Held still and marked as matching through the wait, so it is not moved or matched again
    // before it goes.
    canMove = false;
    SetIsMatching(true);
    if (const Ref<GameObject> burst = SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(colorID)) {
        burst->GetTransform().SetPosition(GetTransform().Position());
        GamePools::PoolGameEffect()->Despawn(burst, kCrushEffectSeconds);
    }
    co_await Seconds(kDestroyDelay);
    if (GameMain* level = GameMain::main.Get()) {
        // Destroying number 2 asks for number 3. This comes after the delay, so the next bar turns
        // when this chip is about to leave.
        level->ActiveNumberChocolate(inOrder + 1);
        level->DecreaseCollect(CollectBlockType::NumberChocolate, true);
    }
    // The mark comes off before the chip goes back: the pool's return would lower the busy counter a second time.
    SetIsMatching(false);
    // Restored because the object goes back to the pool and would otherwise come out unable to
    // move.
    canMove = true;
    // Leaves its cell before going to the pool, so that the slot does not keep a chip that may be
    // handed out again.
    ParentRemove();
    ReturnToBlocksPool();
}
