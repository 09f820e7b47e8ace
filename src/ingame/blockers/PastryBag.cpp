/*
 * Drives the bag's turn cycle with coroutines that share a few fields. BlockCrush starts a stun,
 * ShotChocolate spends it or counts the turn towards a shot, and DoShotChocolate jails a chip's
 * cell and times the pictures. shotCoroutine tells whether a shot is running, and
 * mObjCrushedEffect holds the stun loop while it is shown. A hit during a shot just leaves its
 * flag: a stun is spent at a later turn, and a crush is played when the shot ends.
 */
#include "ingame/blockers/PastryBag.h"

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "chips/SimpleChip.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/boosters/BoosterMagicHammer.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

#include <string>

REGISTER_COMPONENT(PastryBag);

namespace {

constexpr float kStunStartSeconds = 0.583f;
constexpr float kStunEndSeconds = 0.15f;
constexpr float kActionSeconds = 1.667f;
constexpr float kActionSoundDelay = 0.416f;
constexpr float kActionWait = 0.567f;
constexpr float kDropWait = 1.08f;
// The three waits add up to the length of the action effect: 0.567 + 1.08 + 0.02 = 1.667 seconds.
// The bag's own sprites come back 0.02 seconds before that effect goes, so the bag does not blink
// out between them.
constexpr float kShowWait = 0.02f;
constexpr float kJailMakeSeconds = 1.083f;
constexpr float kJailSoundDelay = 0.333f;
constexpr Vector3 kJailMakeOffset{0.f, -34.f, -1.f};
constexpr Vector3 kDropStartOffset{0.f, 30.f, -1.f};
constexpr float kDropArcHeight = 300.f;
constexpr float kDropFlightSeconds = 1.f;
constexpr float kDropReturnDelay = 0.5f;
constexpr float kDamagedSeconds = 0.833f;

// Judges a cell by its present state and by the level's layout. A layout code of chocolate jail or
// green slime rules the cell out even when that block is gone by now; a cell outside the blocks
// grid passes.
bool MayBeJailed(const Slot& cell, const MapBoardData& data)
{
    if (cell.block || cell.isRailRoad)
        return false;
    const BoardPosition at{cell.x, cell.y};
    if (data.dicGeneratorDropBlock.contains(at) || data.dicGeneratorSpecialDropBlock.contains(at))
        return false;
    if (data.tunnel.Contains(cell.x, cell.y) && data.tunnel(cell.x, cell.y) != 0)
        return false;
    if (data.rail.Contains(cell.x, cell.y) && data.rail(cell.x, cell.y))
        return false;
    if (!data.blocks.Contains(cell.x, cell.y))
        return true;
    const IBlockType code = data.blocks(cell.x, cell.y);
    return code != IBlockType::ChocolateJail && code != IBlockType::GreenSlime && code != IBlockType::GreenSlimeChild;
}

// Holds the level's input and drops while a shot is in the air, and lets go however the shot ends.
class ShotLock final {
public:
    ShotLock() : level(GameMain::main)
    {
        if (level) {
            level->isPlaying = false;
            level->isLockDrop = true;
        }
    }
    ~ShotLock()
    {
        if (level) {
            level->isPlaying = true;
            level->isLockDrop = false;
        }
    }
    ShotLock(const ShotLock&) = delete;
    ShotLock& operator=(const ShotLock&) = delete;

private:
    Ref<GameMain> level;
};

} // namespace

void PastryBag::Describe(Fields<PastryBag>& f)
{
    f.Base<BlockInterface>();
    f.Field("effectPosOffset", &PastryBag::effectPosOffset);
    f.Field("makeChocolateCount", &PastryBag::makeChocolateCount);
    f.Field("makeTurnCount", &PastryBag::makeTurnCount);
    f.Field("PosOffset", &PastryBag::PosOffset);
}

// Call it once for a bag, since another call would add PosOffset to the position again. Nothing in
// the bag's code turns the cell's gravity back on, not even a crush.
void PastryBag::Initialize()
{
    GetTransform().SetPosition(GetTransform().Position() + PosOffset);
    if (slot)
        slot->gravity = false;
    aniType = IdleAnimationType::PastryBag;
}

void PastryBag::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> /*prop*/)
{
    if (animator)
        animator->SetTrigger(AnimationController::IdleAnimationName);
}

// Crush runs for any hit, even one that changes nothing else. A hit made while the magic hammer is
// in use starts no stun.
void PastryBag::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    Crush();
    if (BoosterMagicHammer::isMagicHammerUsing || isStunned || isCrushed)
        return;
    StartRoutine(Stun());
}

// Returns an empty reference when pooling is off or no object comes, and the callers go on without
// a picture. A returnAfter of 0 schedules no return to the pool, so the caller has to keep the
// object, as Stun does with its loop.
Ref<GameObject> PastryBag::PlaceEffect(SpawnStringEffectType kind, float returnAfter, bool asChild)
{
    if (!GamePools::IsEnablePoolGameEffect())
        return {};
    const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(kind);
    if (!effect)
        return {};
    Transform& transform = effect->GetTransform();
    if (asChild) {
        transform.SetParent(GetTransform(), false);
        transform.SetLocalScale(Vector3::One());
        transform.SetLocalRotation(0.f);
    }
    transform.SetPosition(GetTransform().Position() + effectPosOffset);
    if (returnAfter > 0.f)
        GamePools::PoolGameEffect()->Despawn(effect, returnAfter);
    return effect;
}

Routine PastryBag::Stun()
{
    // Set before the early return, so that a hit during a shot, or while an earlier stun loop is
    // still shown, costs a turn without a second start effect.
    isStunned = true;
    if (shotCoroutine.IsRunning() || mObjCrushedEffect)
        co_return;
    Utils::DisableAllSpriteRenderer(&GetObject());
    PlaceEffect(SpawnStringEffectType::PastryBagStunStart, kStunStartSeconds, false);
    SoundSFX::Play(SFXIndex::PastryBagStun);
    co_await Seconds(kStunStartSeconds);
    mObjCrushedEffect = PlaceEffect(SpawnStringEffectType::PastryBagStunLoop, 0.f, false);
}

Routine PastryBag::EndStunLoop()
{
    if (!mObjCrushedEffect)
        co_return;
    if (GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(mObjCrushedEffect);
    mObjCrushedEffect = {};
    PlaceEffect(SpawnStringEffectType::PastryBagStunEnd, kStunEndSeconds, false);
    co_await Seconds(kStunEndSeconds);
}

// With makeTurnCount 1 the calls alternate: one raises the count from 0 to 1, the next finds 1 < 1
// false, resets it and shoots. A stunned turn returns before the count and so is not counted. The
// loop picture outlasts the flag: the following call ends it and shows the bag again.
Routine PastryBag::ShotChocolate()
{
    if (isCrushed)
        co_return;
    if (isStunned) {
        isStunned = false;
        co_return;
    }
    if (mObjCrushedEffect) {
        co_await EndStunLoop();
        Utils::EnableAllSpriteRenderer(&GetObject());
    }
    if (currentTurnCount < makeTurnCount) {
        ++currentTurnCount;
        co_return;
    }
    currentTurnCount = 0;
    const RoutineHandle shot = StartRoutine(DoShotChocolate());
    shotCoroutine = shot;
    co_await shot;
    shotCoroutine = {};
}

std::vector<Ref<Slot>> PastryBag::Targets() const
{
    std::vector<Ref<Slot>> targets;
    const BoardManager* board = BoardManager::main.Get();
    if (!board || !board->slotGroup || !board->boardData)
        return targets;
    // A chip qualifies when its cell names it as the chip it holds now, so one that merely points
    // at a cell is left out.
    for (const Ref<SimpleChip>& chip : board->slotGroup->GetComponentsInChildren<SimpleChip>())
        if (Slot* cell = chip->Cell(); cell && cell->GetChip() == chip && MayBeJailed(*cell, *board->boardData))
            targets.emplace_back(cell);
    return targets;
}

Routine PastryBag::DoShotChocolate()
{
    std::vector<Ref<Slot>> targets = Targets();
    if (targets.empty())
        co_return;
    Utils::Shuffle(targets);
    const Ref<Slot> target = targets.front();
    const Ref<Chip> chip = target->GetChip();

    const Ref<GameObject> object = ContentAssistant::main->GetItem("ChocolateJail");
    const Ref<BlockInterface> jail = object->GetComponent<BlockInterface>();
    object->GetTransform().SetPosition(target->GetTransform().Position());
    object->SetName("ChocolateJail_" + std::to_string(target->x) + "x" + std::to_string(target->y));
    object->GetTransform().SetParent(target->GetTransform());
    if (jail) {
        // The jail takes the cell before the throw, so the cell is claimed during the flight, and
        // it stays hidden until its making effect has played. Its slot is set before Initialize,
        // where blocks such as this bag use it.
        target->SetBlock(jail);
        jail->slot = target;
        jail->Initialize();
    }
    Utils::DisableAllSpriteRenderer(object);

    {
        const ShotLock lock;
        Utils::DisableAllSpriteRenderer(&GetObject());
        PlaceEffect(SpawnStringEffectType::PastryBagAction, kActionSeconds, false);
        SoundSFX::Play(SFXIndex::PastryBagAction, false, kActionSoundDelay);
        co_await Seconds(kActionWait);

        StartRoutine(ThrowChocolateDrop(target ? target->GetTransform().Position() : GetTransform().Position()));
        co_await Seconds(kDropWait);

        Utils::EnableAllSpriteRenderer(&GetObject());
        co_await Seconds(kShowWait);

        if (GamePools::IsEnablePoolGameEffect() && chip) {
            if (const Ref<GameObject> make =
                    SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ChocolateJailMake)) {
                make->GetTransform().SetPosition(chip->GetTransform().Position() + kJailMakeOffset);
                GamePools::PoolGameEffect()->Despawn(make, kJailMakeSeconds);
            }
        }
        SoundSFX::Play(SFXIndex::PastryBagChocolateJailCreate, false, kJailSoundDelay);
        co_await Seconds(kJailMakeSeconds);

        if (object)
            Utils::EnableAllSpriteRenderer(object);
    }
    SlotGravity::Reshading();

    if (isCrushed) {
        // The shot routine itself is still running here, so the handle is emptied first; otherwise
        // CrushByMagicHammer would see a running shot and return again.
        shotCoroutine = {};
        StartRoutine(CrushByMagicHammer());
    }
}

Routine PastryBag::ThrowChocolateDrop(Vector3 targetPos)
{
    if (!GamePools::IsEnablePoolGameEffect())
        co_return;
    const Ref<GameObject> drop = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::ThrowingChocolateDrop);
    if (!drop)
        co_return;
    const Vector3 bag = GetTransform().Position();
    const Vector3 start = bag + kDropStartOffset;
    // The curve is pulled to a point midway in x and 300 above the higher end: from (0, 0) to
    // (200, -100) that is (100, 300).
    const Vector3 control{(bag.x + targetPos.x) / 2.f, std::max(bag.y, targetPos.y) + kDropArcHeight, 0.f};
    // t is both the seconds flown and the curve's 0 to 1 parameter, which works because the flight
    // lasts exactly 1 second. Another length would need t divided by it.
    for (float t = 0.f; t < kDropFlightSeconds; t += Time::Delta()) {
        if (!drop)
            co_return;
        drop->GetTransform().SetPosition(Utils::Bezier(t, start, control, targetPos));
        co_await NextFrame{};
    }
    if (drop && GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(drop, kDropReturnDelay);
}

void PastryBag::CrushByBooster(Booster::BoosterType boosterType)
{
    if (boosterType == Booster::BoosterType::Hammer)
        StartRoutine(CrushByMagicHammer());
}

// During a shot it just sets isCrushed, and DoShotChocolate starts it again at the end. The
// sprites stay off afterwards; the crushed effect has no return time and becomes the bag's lasting
// picture.
Routine PastryBag::CrushByMagicHammer()
{
    isCrushed = true;
    if (shotCoroutine.IsRunning())
        co_return;
    co_await EndStunLoop();
    Utils::DisableAllSpriteRenderer(&GetObject());
    PlaceEffect(SpawnStringEffectType::PastryBagDamaged, kDamagedSeconds, true);
    co_await Seconds(kDamagedSeconds);
    objCrushedEffect = PlaceEffect(SpawnStringEffectType::PastryBagCrushed, 0.f, true);
}
