/*
 * Counts fills down to a spray, then throws jam drops that replace chips with ones of the bottle's
 * colour. Fills and boosters both end in SpreadJam, which waits for the bombing window, an idle
 * board and its turn among the bottles before it picks targets. Each drop flies in its own
 * ThrowJamDrop routine, and SpreadJam awaits them all before it gives up its turn.
 * completeBombCandyFactory is false while a spray is pending, and SpewingCandyFactoryCount on
 * GameMain marks one in progress.
 */
#include "ingame/blockers/CandyFactory.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/SimpleChip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

REGISTER_COMPONENT(CandyFactory);

namespace {

constexpr float kShortestPause = 0.01f;
constexpr float kLongestPause = 0.1f;

bool BoardIdle()
{
    return GameMain::main && GameMain::main->CanIWait();
}

bool NoOtherSpray()
{
    return GameMain::main && GameMain::main->CanISpewCandyFactory();
}

// Plain chips of another colour, on cells without a blocker that are not kept safe.
std::vector<Ref<Chip>> SprayTargets(int colour)
{
    std::vector<Ref<Chip>> targets;
    if (!BoardManager::main)
        return targets;
    for (const Ref<Slot>& cell : BoardManager::main->Cells()) {
        if (!cell || cell->GetBlock() || cell->isSafeObs)
            continue;
        const Ref<Chip> chip = cell->GetChip();
        if (chip && chip.As<SimpleChip>() && chip->id != colour && !chip->destroing)
            targets.push_back(chip);
    }
    return targets;
}

} // namespace

void CandyFactory::Describe(Fields<CandyFactory>& f)
{
    f.Base<BlockInterface>();
    f.Field("CreateCount", &CandyFactory::CreateCount);
    f.Field("SpewCandyCount", &CandyFactory::SpewCandyCount);
    f.Field("SpewCandyID", &CandyFactory::SpewCandyID);
}

void CandyFactory::Initialize()
{
    if (slot)
        slot->gravity = false;
    needCreateCandyCount = CreateCount;
    RememberEvent();
}

void CandyFactory::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (!AcceptHit())
        return;
    CrushedByNearSlot();
}

void CandyFactory::CrushedByNearSlot()
{
    if (GameMain::main && GameMain::main->isGameResult)
        return;
    --needCreateCandyCount;
    // With CreateCount 3 the fills leave 2, 1 and 0, and the third starts the spray. Later fills
    // go below zero and stop here, so a waiting spray is not started again; SpreadJam sets the
    // count back.
    if (needCreateCandyCount < 0)
        return;
    if (animator)
        animator->SetTrigger(kInputTrigger);
    SoundSFX::PlayCap(SFXIndex::JamDrop);
    if (needCreateCandyCount == 0)
        StartSpray(false, false);
}

void CandyFactory::SpewCandyByBooster(Booster::BoosterType boosterType)
{
    // Other booster types do nothing.
    if (boosterType == Booster::BoosterType::CandyPack)
        StartSpray(true, false);
    else if (boosterType == Booster::BoosterType::Hammer)
        StartSpray(true, true);
}

void CandyFactory::StartSpray(bool isExplode, bool beInterval)
{
    StartRoutine(SpreadJam(isExplode, beInterval));
}

Routine CandyFactory::SpreadJam(bool isExplode, bool beInterval)
{
    int multiplier = 1;
    if (isExplode) {
        // Emptied by hand, so that fills arriving while this spray waits go negative and do not
        // start a second one.
        needCreateCandyCount = 0;
        multiplier = 2;
    }
    completeBombCandyFactory = false;
    if (animator) {
        // The last fill has just set this trigger; left pending, it could still play the fill
        // animation after the explosion.
        animator->ResetTrigger(kInputTrigger);
        animator->SetTrigger(kExplodeTrigger);
    }
    if (!GameMain::main || !BoardManager::main || !BoardManager::main->slotGroup)
        co_return;
    for (;;) {
        // Until the window opens the bottle stays pending, also when an earlier spray of its own ends meanwhile, so
        // that the window waits for this one.
        while (GameMain::main && !GameMain::main->canBombCandyFactory) {
            completeBombCandyFactory = false;
            co_await NextFrame{};
        }
        // Another bottle may have started in the same frame as the wait ended; the sprays take turns.
        do {
            co_await Utils::WaitFor(BoardIdle, kIdleSeconds);
            co_await Utils::WaitFor(NoOtherSpray, kIdleSeconds);
        } while (!NoOtherSpray());
        if (!GameMain::main)
            co_return;
        // The window may have closed while this spray waited its turn: it then waits for the next one.
        if (GameMain::main->canBombCandyFactory)
            break;
    }
    if (animator)
        animator->SetTrigger(kEndWaitingTrigger);
    // No wait lies between the last NoOtherSpray check and this line, so another bottle's routine
    // cannot slip in between. The matching decrease comes after the last drop has landed.
    ++GameMain::main->SpewingCandyFactoryCount;

    std::vector<Ref<Chip>> targets = SprayTargets(SpewCandyID);
    co_await Seconds(Random::Rules().Range(kShortestPause, kLongestPause));
    // Shuffling and then taking from the front gives a random choice without hitting a chip twice.
    Utils::Shuffle(targets);
    // Every drop is awaited: one whose chip is gone ends at once, while the ones before it still fly.
    std::vector<RoutineHandle> flying;
    // With SpewCandyCount 3, a normal spray throws 3 drops and a booster spray 6, or 4 if only 4
    // targets exist. The clamp to 0 comes before the cast, since a negative number would become a
    // huge size_t.
    const std::size_t drops =
        std::min(targets.size(), static_cast<std::size_t>(std::max(multiplier * SpewCandyCount, 0)));
    for (std::size_t i = 0; i < drops; ++i) {
        const Ref<Chip>& target = targets[i];
        // Targets were gathered before the pauses, so a chip may have gone since. Its drop is
        // skipped and no other target takes its place.
        Slot* const cell = target ? target->Cell() : nullptr;
        if (!cell)
            continue;
        flying.push_back(StartRoutine(ThrowJamDrop(cell)));
        if (beInterval)
            co_await Seconds(kDropSpacingSeconds);
    }
    for (const RoutineHandle& drop : flying)
        co_await drop;

    if (GameMain::main)
        GameMain::main->SpewingCandyFactoryCount = std::max(GameMain::main->SpewingCandyFactoryCount - 1, 0);
    // Refilled before the wait below, so hits that land during that wait already count towards the
    // next spray.
    needCreateCandyCount = CreateCount;
    co_await Utils::WaitFor(BoardIdle, kIdleSeconds);
    // Zero here means that another spray of this bottle was started during the wait; the bottle
    // must then stay pending.
    if (needCreateCandyCount != 0) {
        completeBombCandyFactory = true;
        if (GameMain::main)
            GameMain::main->SetBestMovesNull();
    }
}

Routine CandyFactory::ThrowJamDrop(Ref<Slot> targetSlot)
{
    if (!targetSlot || !targetSlot->GetChip())
        co_return;
    const Vector3 from = GetTransform().Position();
    const Vector3 start = from + kDropStartOffset;
    const Ref<GameObject> drop = SpawnStringEffect::GetSpawnEffectObjectJamShoot(SpewCandyID);
    if (drop) {
        listObjDropEffect.push_back(drop);
        drop->GetTransform().SetPosition(start);
    }
    // Adding frame time up to 1 makes the flight last about one second, whatever the distance.
    for (float t = 0.f; t < 1.f; t += Time::Delta()) {
        if (!targetSlot)
            break;
        // Read again each frame, so the drop follows a cell that moves.
        const Vector3 to = targetSlot->GetTransform().Position();
        // The control point lies halfway across and 300 above the higher end: from (0, 0) to (200,
        // 100) it is (100, 400).
        const Vector3 control{(from.x + to.x) / 2.f, std::max(from.y, to.y) + kDropArcHeight, 0.f};
        if (drop)
            drop->GetTransform().SetPosition(Utils::Bezier(t, start, control, to));
        co_await NextFrame{};
    }
    if (drop && GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(drop, kDropReturnSeconds);
    if (!targetSlot || !BoardManager::main)
        co_return;
    const Vector3 at = targetSlot->GetTransform().Position();
    if (const Ref<GameObject> spread = SpawnStringEffect::GetSpawnEffectObjectJamSpread(SpewCandyID)) {
        spread->GetTransform().SetPosition(at);
        GamePools::PoolGameEffect()->Despawn(spread, kSpreadSeconds);
    }
    SoundSFX::PlayCap(SFXIndex::JamDrop);
    // Taken before the new chip is made, because afterwards the cell may answer with the new one
    // and the old could not be returned.
    const Ref<Chip> before = targetSlot->GetChip();
    if (const Ref<Chip> made = BoardManager::main->GetNewSimpleChip(targetSlot->x, targetSlot->y, from, SpewCandyID))
        made->GetTransform().SetPosition(at);
    // The old chip may have been crushed during the flight; only one still active and spawned goes
    // back to the pool.
    if (before && before->GetObject().IsActiveInHierarchy() && GamePools::IsEnablePoolGameBlocks() &&
        GamePools::PoolGameBlocks()->IsSpawned(&before->GetObject()))
        GamePools::PoolGameBlocks()->Despawn(&before->GetObject());
}

void CandyFactory::OnDestroy()
{
    if (GamePools::IsEnablePoolGameEffect()) {
        const Ref<Pool> effects = GamePools::PoolGameEffect();
        // The list also keeps drops that have already landed, so IsSpawned picks out those that
        // still have to be returned.
        for (const Ref<GameObject>& drop : listObjDropEffect)
            if (drop && effects->IsSpawned(drop))
                effects->Despawn(drop);
    }
    listObjDropEffect.clear();
    BlockInterface::OnDestroy();
}
