/*
 * Gives the blocker kinds their shared hit filter, delayed removal and pooled crush effect. A kind
 * calls RememberEvent while it is set up and then passes its hits through AcceptHit, directly or
 * by way of LoseLevel. Removal has two halves that wait the same GameMain::BlockDropDelayTime:
 * Crush clears the board data, and FreeCellAfterDrop releases the cell and destroys the object.
 */
#include "ingame/blockers/BlockInterface.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

#include <map>

void BlockInterface::Describe(Fields<BlockInterface>& f)
{
    f.Base<AnimationObject>();
    f.Field("blockType", &BlockInterface::blockType);
    f.Field("level", &BlockInterface::level);
    f.Field("PrefabCrushPoolObject", &BlockInterface::PrefabCrushPoolObject);
}

void BlockInterface::OnCreate()
{
    // Only the first board of a level pre-warms; the pool already holds what later boards would add.
    if (!PrefabCrushPoolObject || (BoardManager::main && BoardManager::main->CurrentMapIndex > 0))
        return;
    const Ref<Pool> pool = GamePools::PoolGamePlaying();
    if (!pool)
        return;
    // Each blocker adds one ready copy; the count starts afresh with each game scene's pool.
    static Ref<Pool> countedPool;
    static std::map<std::string, int, std::less<>> readyCopies;
    // The counts are static and outlive a scene, so a different pool clears them. Otherwise the
    // new pool would be asked for copies on top of the old total.
    if (countedPool != pool) {
        countedPool = pool;
        readyCopies.clear();
    }
    // The running total is passed, not 1: three blockers whose templates share a name ask for 1,
    // then 2, then 3.
    pool->AddTemplate(PrefabCrushPoolObject, ++readyCopies[PrefabCrushPoolObject->Name()]);
}

void BlockInterface::OnReturnedToPool()
{
    // A pooled object keeps its fields, so a reused blocker would otherwise still count as going
    // and LoseLevel would never report its removal.
    destroying = false;
    if (const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>())
        sprite->SetColor(Color::White());
}

void BlockInterface::Crush()
{
    StartRoutine(DelayedCrush());
}

Routine BlockInterface::DelayedCrush()
{
    co_await Seconds(GameMain::BlockDropDelayTime);
    destroying = true;
    // The slot is read after the wait, so the code is cleared at the cell the blocker holds by
    // then.
    if (slot && BoardManager::main && BoardManager::main->boardData)
        BoardManager::main->boardData->blocks(slot->x, slot->y) = IBlockType::None;
}

Ref<GameObject> BlockInterface::GetCrushPoolObject()
{
    if (!PrefabCrushPoolObject)
        return {};
    const Ref<Pool> pool = GamePools::PoolGamePlaying();
    return pool ? pool->Spawn(PrefabCrushPoolObject) : Ref<GameObject>{};
}

void BlockInterface::DespawnCrushPoolObject(Ref<GameObject> despawnObj, float despawnTime)
{
    const Ref<Pool> pool = GamePools::PoolGamePlaying();
    if (!despawnObj || !PrefabCrushPoolObject || !pool)
        return;
    if (despawnTime > 0.f)
        pool->Despawn(despawnObj, despawnTime);
    else
        pool->Despawn(despawnObj);
}

void BlockInterface::RememberEvent()
{
    eventCountBorn = GameMain::main ? GameMain::main->eventCount : 0;
}

bool BlockInterface::LoseLevel(Animator* changeAnimator)
{
    if (!AcceptHit())
        return false;
    // From level 2, the first accepted hit leaves 1 and answers false, and one in a later event
    // leaves 0 and answers true. A blocker that starts at 0 stays at 0 and goes at its first
    // accepted hit.
    level = std::max(level - 1, 0);
    if (changeAnimator)
        changeAnimator->SetTrigger("SetLevelDown");
    if (level > 0) {
        SoundSFX::PlayCap(SFXIndex::CrackerRemove);
        return false;
    }
    SoundSFX::PlayCap(SFXIndex::CrackerRemoveLast);
    // A hit from a later event can still arrive during the drop delay; answering false keeps the
    // goal and the removal from running twice.
    if (destroying)
        return false;
    destroying = true;
    return true;
}

Routine BlockInterface::FreeCellAfterDrop()
{
    co_await Seconds(GameMain::BlockDropDelayTime);
    if (slot) {
        // The cell is released before Reshading and Destroy, so it no longer holds the blocker
        // when either runs.
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}

bool BlockInterface::AcceptHit()
{
    const int now = GameMain::main ? GameMain::main->eventCount : 0;
    // A blocker made in event 7 refuses hits in 7. The first hit in 8 is accepted and stores 8, so
    // a second one in 8 is refused.
    if (eventCountBorn == now)
        return false;
    eventCountBorn = now;
    return true;
}
