/*
 * Grows slime over chips from a parent that stays on its cell, and takes the cover off again when
 * it is hit. Breeding starts a routine that either uses up a skipped turn or holds the board,
 * searches the connected slime for chips, plays the spread and puts one new child down. Parent and
 * children share CanBreeding: a stun or a child's removal clears it, and the next Breeding sets it
 * back instead of growing. The routines wait between steps, so isCrushed, isEffecting and
 * destroying are set before the first wait and turn away hits that come meanwhile.
 */
#include "ingame/blockers/GreenSlime.h"

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "ingame/boosters/BoosterMagicHammer.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

REGISTER_COMPONENT(GreenSlimeParent);
REGISTER_COMPONENT(GreenSlimeChild);

namespace {

using Kind = SpawnStringEffectType;

// An effect of the slime at `position`, back in its pool after `seconds`; nothing when the pool lacks it.
Ref<GameObject> SpawnAt(Kind kind, Vector3 position, float seconds)
{
    const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(kind);
    if (!effect)
        return effect;
    effect->GetTransform().SetPosition(position);
    if (seconds > 0.f)
        GamePools::PoolGameEffect()->Despawn(effect, seconds);
    return effect;
}

// An effect that sits on the slime itself, at its scale and unturned.
Ref<GameObject> SpawnOn(Kind kind, GameObject& owner, float seconds)
{
    const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(kind);
    if (!effect)
        return effect;
    // Pooled effects are used again, so place, scale and turn are all set anew under the new
    // parent.
    Transform& transform = effect->GetTransform();
    transform.SetParent(owner.GetTransform(), false);
    transform.SetLocalPosition({});
    transform.SetLocalScale(Vector3::One());
    transform.SetLocalRotation(0.f);
    if (seconds > 0.f)
        GamePools::PoolGameEffect()->Despawn(effect, seconds);
    return effect;
}

void ReturnEffect(Ref<GameObject>& effect)
{
    // The handle is cleared even when the pool is off, because IsStunned reads objCrushedEffect
    // and must turn false here.
    if (effect && GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(effect);
    effect = {};
}

bool IsSlime(const BlockInterface* blocker)
{
    // A null blocker fails both casts, so a cell with no blocker can be passed straight in.
    return dynamic_cast<const GreenSlimeParent*>(blocker) || dynamic_cast<const GreenSlimeChild*>(blocker);
}

Kind SpreadStartOf(Side side)
{
    switch (side) {
    case Side::Top: return Kind::GreenSlimeBreedingStartT;
    case Side::Bottom: return Kind::GreenSlimeBreedingStartB;
    case Side::Right: return Kind::GreenSlimeBreedingStartR;
    default: return Kind::GreenSlimeBreedingStartL;
    }
}

Kind SpreadEndOf(Side side)
{
    switch (side) {
    case Side::Top: return Kind::GreenSlimeBreedingEndT;
    case Side::Bottom: return Kind::GreenSlimeBreedingEndB;
    case Side::Right: return Kind::GreenSlimeBreedingEndR;
    default: return Kind::GreenSlimeBreedingEndL;
    }
}

} // namespace

void GreenSlimeParent::Describe(Fields<GreenSlimeParent>& f)
{
    f.Base<BlockInterface>();
}

void GreenSlimeParent::Initialize()
{
    if (slot)
        slot->gravity = false;
    listSimeChild.clear();
}

void GreenSlimeParent::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    // A stun that is already running its loop is not caught here; StunRoutine turns that hit away
    // itself, so further hits do not lengthen a stun.
    if (BoosterMagicHammer::isMagicHammerUsing || isCrushed || isEffecting)
        return;
    StartRoutine(StunRoutine());
}

void GreenSlimeParent::Breeding()
{
    StartRoutine(BreedingRoutine());
}

void GreenSlimeParent::CrushByBooster(Booster::BoosterType boosterType)
{
    if (boosterType == Booster::BoosterType::Hammer)
        StartRoutine(HammerRoutine());
}

// Walks depth first through touching children, whichever parent they belong to, but not through
// another parent. The caller must clear both lists first.
void GreenSlimeParent::FindAvailableSlot(Slot* baseSlot)
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!baseSlot || !board)
        return;
    for (const Side side : Utils::straightSides) {
        Slot* const near = board->GetNearSlot(baseSlot->x, baseSlot->y, side);
        if (!near)
            continue;
        const Ref<BlockInterface> blocker = near->GetBlock();
        if (!blocker && near->GetChip()) {
            // Repeats are kept on purpose of the later draw: with entries A, A, B the shuffle puts
            // A first twice as often as B, so a chip touching two slime cells is covered more
            // readily.
            availableSlot.emplace_back(near);
        } else if (blocker.As<GreenSlimeChild>() &&
                   std::ranges::find(searchedSlot, Ref<Slot>{near}) == searchedSlot.end()) {
            // Marked before the call goes deeper. Two neighbouring children would otherwise send
            // the search back and forth without end.
            searchedSlot.emplace_back(near);
            FindAvailableSlot(near);
        }
    }
}

Routine GreenSlimeParent::EndStun()
{
    // Clears the stun before the wait, so IsStunned is already false while the closing effect
    // plays.
    ReturnEffect(objCrushedEffect);
    SpawnAt(Kind::GreenSlimeParentStunEnd, GetTransform().Position(), kStunEndSeconds);
    co_await Seconds(kStunEndSeconds);
    Utils::EnableAllSpriteRenderer(&GetObject());
}

Routine GreenSlimeParent::BreedingRoutine()
{
    if (isCrushed)
        co_return;
    // A stun in turn 5 clears the flag. The end of turn 5 only sets it back and leaves the slime
    // stunned; the end of turn 6 finds it set, ends the stun and grows.
    if (!CanBreeding) {
        CanBreeding = true;
        co_return;
    }
    if (IsStunned())
        co_await EndStun();
    GameMain* const level = GameMain::main.Get();
    if (!level || !slot)
        co_return;
    // From here play and drops are held, so every way out below has to pass through ResumeBoard.
    level->isPlaying = false;
    level->isLockDrop = true;

    availableSlot.clear();
    searchedSlot.clear();
    FindAvailableSlot(slot.Get());
    Utils::Shuffle(availableSlot);
    if (availableSlot.empty()) {
        ResumeBoard();
        co_return;
    }

    // Not awaited: the show of 1.217 s runs beside this routine, which goes on after 0.5 s and
    // starts the spread while the parent is still hidden.
    StartRoutine(BreedShow());
    co_await Seconds(kBreedLeadSeconds);

    const Ref<Slot> target = availableSlot.front();
    SoundSFX::PlayCapDelay(*this, kMakeSoundDelay, SFXIndex::GreenSlimeMake);
    const BoardManager* const board = BoardManager::main.Get();
    Slot* source = nullptr;
    Side spread = Side::Null;
    // Draws a direction and looks for slime on the opposite side of the target: for Right it
    // checks the left neighbour, which would then spread rightwards. With slime on just one side,
    // all 150 draws miss with a chance of about 2 in 10^19; even then the child is placed, without
    // the spread effects.
    for (int attempt = 0; board && target && attempt < kSourceTries && !source; ++attempt) {
        const Side side = Utils::straightSides[static_cast<std::size_t>(Random::Rules().Range(0, 4))];
        Slot* const near = board->GetNearSlot(target->x, target->y, Utils::MirrorSide(side));
        if (near && IsSlime(near->GetBlock().Get())) {
            source = near;
            spread = side;
        }
    }
    if (source) {
        // Empty when the source is a parent, whose sprites BreedShow has already hidden. A child
        // has to be hidden here and shown again after the wait.
        const Ref<GreenSlimeChild> child = source->GetBlock().As<GreenSlimeChild>();
        if (child) {
            Utils::DisableAllSpriteRenderer(&child->GetObject());
            SpawnAt(SpreadStartOf(spread), source->GetTransform().Position(), kSpreadStartSeconds);
        }
        SpawnAt(SpreadEndOf(spread), source->GetTransform().Position(), kSpreadEndSeconds);
        co_await Seconds(kSpreadStartSeconds);
        if (child)
            Utils::EnableAllSpriteRenderer(&child->GetObject());
    }

    // Asked again after the waits, since a blocker may have come onto the cell since the search.
    if (target && !target->GetBlock() && ContentAssistant::main) {
        const Ref<GameObject> object = ContentAssistant::main->GetItem("Obstacle_Slime_idle");
        object->GetTransform().SetPosition(target->GetTransform().Position());
        object->SetName("GreenSlimeChild_" + std::to_string(target->x) + "x" + std::to_string(target->y));
        object->GetTransform().SetParent(target->GetTransform());
        if (const Ref<GreenSlimeChild> child = object->GetComponent<GreenSlimeChild>()) {
            target->SetBlock(child);
            // The slot must be set before Initialize, which returns at once without one and would
            // leave the cell's gravity on.
            child->slot = target;
            child->Initialize(this);
            listSimeChild.push_back(child);
        }
    }
    ResumeBoard();
}

Routine GreenSlimeParent::BreedShow()
{
    Utils::DisableAllSpriteRenderer(&GetObject());
    SoundSFX::Play(SFXIndex::GreenSlimeParentBreed);
    SpawnAt(Kind::GreenSlimeParentBreed, GetTransform().Position(), kBreedShowSeconds);
    co_await Seconds(kBreedShowSeconds);
    Utils::EnableAllSpriteRenderer(&GetObject());
}

void GreenSlimeParent::ResumeBoard()
{
    if (GameMain* const level = GameMain::main.Get()) {
        level->isPlaying = true;
        level->isLockDrop = false;
    }
    SlotGravity::Reshading();
}

Routine GreenSlimeParent::StunRoutine()
{
    if (IsStunned())
        co_return;
    // Cleared before the wait, so a turn that ends while the opening effect plays is skipped too.
    CanBreeding = false;
    isEffecting = true;
    Utils::DisableAllSpriteRenderer(&GetObject());
    SoundSFX::Play(SFXIndex::GreenSlimeParentHit);
    SpawnAt(Kind::GreenSlimeParentStunStart, GetTransform().Position(), kStunStartSeconds);
    co_await Seconds(kStunStartSeconds);
    SoundSFX::Play(SFXIndex::GreenSlimeParentStun);
    // The loop effect doubles as the stun flag. It is stored before isEffecting is cleared, so no
    // hit finds both guards down in between.
    objCrushedEffect = SpawnOn(Kind::GreenSlimeParentStunLoop, GetObject(), 0.f);
    isEffecting = false;
}

Routine GreenSlimeParent::HammerRoutine()
{
    // Set first, so that hits, growth and a second hammer are refused while the stun is still
    // ending. The slot is left alone, and the dead slime keeps blocking its cell.
    isCrushed = true;
    if (IsStunned())
        co_await EndStun();
    Utils::DisableAllSpriteRenderer(&GetObject());
    SoundSFX::Play(SFXIndex::GreenSlimeParentHit);
    SpawnOn(Kind::GreenSlimeParentDeathStart, GetObject(), kDeathStartSeconds);
    co_await Seconds(kDeathStartSeconds);
    objDeathLoopEffect = SpawnOn(Kind::GreenSlimeParentDeathLoop, GetObject(), 0.f);
}

void GreenSlimeChild::Describe(Fields<GreenSlimeChild>& f)
{
    f.Base<BlockInterface>();
}

void GreenSlimeChild::Initialize(GreenSlimeParent* parent)
{
    if (!slot)
        return;
    parentSlime = parent;
    slot->gravity = false;
    gravity = slot->slotGravity;
    if (gravity)
        gravity->SetEnabled(false);
    RememberEvent();
}

void GreenSlimeChild::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (destroying || !AcceptHit())
        return;
    destroying = true;
    StartRoutine(RemoveRoutine());
    // A flag and not a count: two children removed in one turn still cost the parent one growth.
    if (parentSlime)
        parentSlime->CanBreeding = false;
}

Routine GreenSlimeChild::RemoveRoutine()
{
    SoundSFX::PlayCap(SFXIndex::GreenSlimeRemove);
    SpawnAt(Kind::GreenSlimePop, GetTransform().Position(), kPopSeconds);
    // The block stays on the cell during this wait, so the chip under it is held until the pop has
    // played for 0.333 s.
    co_await Seconds(kRemoveSeconds);
    Crush();
    // A copy of the cell outlives the member, as it is still needed after the object is handed to
    // Destroy.
    const Ref<Slot> cell = slot;
    if (cell) {
        cell->gravity = true;
        cell->SetBlock({});
        // The cell it stands on now: a rail may have carried it away from the one it was made on.
        gravity = cell->slotGravity;
        if (gravity)
            gravity->SetEnabled(true);
    }
    // Comes after the cell is freed and its gravity is back on, so the new shading counts the cell
    // as open.
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{&GetObject()});
    if (cell && GameMain::main)
        GameMain::main->CheckRescueGingerMan(cell->x, cell->y);
}
