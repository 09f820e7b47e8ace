/*
 * Moves a chip to its cell frame by frame and keeps the level's count of moving chips in step.
 * OnFrame runs RunDrop, which lets a pending push go first and otherwise lands the chip or carries
 * it on. The flag `move` says that this chip holds one unit of GameMain::gravity: the unit is
 * taken on leaving the pool and when a fall or push starts, and given back on landing, when a push
 * settles or on return to the pool. Flag and count must change together.
 */
#include "chips/Chip.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "ingame/pools/GamePools.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/Utils.h"

REGISTER_COMPONENT(Chip);

namespace {

// A chip this close to its cell glides back without being counted as falling.
constexpr float kGlideDistance = 0.1f;
constexpr float kFallStartSpeed = 2.f;
// A push has settled when it is this close to rest and this slow.
constexpr float kPushRestFactor = 2.f;
constexpr float kPushDamping = 6.f;

} // namespace

const std::array<Color, 6> Chip::colors{
    Color{0.75f, 0.3f, 0.3f, 1.f},  Color{0.3f, 0.75f, 0.3f, 1.f},  Color{0.3f, 0.5f, 0.75f, 1.f},
    Color{0.75f, 0.75f, 0.3f, 1.f}, Color{0.75f, 0.3f, 0.75f, 1.f}, Color{0.75f, 0.6f, 0.3f, 1.f},
};

void Chip::Describe(Fields<Chip>& fields)
{
    fields.Base<AnimationObject>();
    fields.Field("acceleration", &Chip::acceleration);
    fields.Field("baseBlockAnimatedObject", &Chip::baseBlockAnimatedObject);
    fields.Field("destroyable", &Chip::destroyable);
    fields.Field("id", &Chip::id);
    fields.Field("powerId", &Chip::powerId);
    fields.Operation("EndOfClickAnimation", &Chip::EndOfClickAnimation);
}

int Chip::GetPotential(int i)
{
    switch (i) {
    case 0: return 1;
    case 1: return 7;
    case 2: return 12;
    case 3: return 5;
    default: return 0;
    }
}

Slot* Chip::Cell() const
{
    const SlotForChip* holder = parentSlot.Get();
    return holder ? holder->slot.Get() : nullptr;
}

bool Chip::IsFromBlocksPool() const
{
    return GamePools::IsEnablePoolGameBlocks() && GamePools::PoolGameBlocks()->IsSpawned(&GetObject());
}

void Chip::ReturnToBlocksPool()
{
    if (IsFromBlocksPool())
        GamePools::PoolGameBlocks()->Despawn(&GetObject());
}

void Chip::OnCreate()
{
    AnimationObject::OnCreate();
    velocity = 1.f;
    // Only the flag is set here; OnTakenFromPool raises the count that goes with it.
    move = true;
    aniController = GetComponent<Animator>();
}

void Chip::OnTakenFromPool()
{
    // A chip that went back to the pool while its cell still pointed at it leaves that cell now, so that the old
    // cell cannot reach it in its new life.
    if (SlotForChip* stale = parentSlot.Get()) {
        // The old holder may have another chip by now, and that one must stay.
        if (stale->chip.Get() == this)
            stale->chip = {};
        parentSlot = {};
    }
    movementID = 0;
    isMatching = false;
    velocity = 1.f;
    move = true;
    canMove = true;
    GetTransform().SetLocalScale(Vector3::One());
    GetTransform().SetLocalScale(baseScale);
    destroing = false;
    isSpecialClipHide = false;
    isBouncePlaying = false;
    isCandyMix = false;
    isCombineBomb = false;
    isMuteki = false;
    // Counted as moving from the start, even if it is placed right on its cell; Land then gives
    // the unit back.
    if (GameMain::main)
        ++GameMain::main->gravity;
    isPlayingClickAnimation = false;
    isLockOnCrowMove = false;
    targetAttakMagicCrow = {};
    gravityCell = {};
    slidOutOf.clear();
    impulse = {};
    impulsParent = {0.f, 0.f, -1.f};
    if (baseBlockAnimatedObject)
        baseBlockAnimatedObject->GetTransform().SetLocalPosition({});
    Utils::EnableAllSpriteRenderer(&GetObject());
}

void Chip::OnReturnedToPool()
{
    StopBounceEffect();
    // A chip returned in the middle of its destroy routine still holds a unit of
    // GameMain::matching.
    if (isMatching)
        SetIsMatching(false);
    if (move && GameMain::main)
        --GameMain::main->gravity;
    GetTransform().SetLocalScale(baseScale);
    if (const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>())
        sprite->SetColor(Color::White());
    if (baseBlockAnimatedObject)
        baseBlockAnimatedObject->GetTransform().SetLocalPosition({});
}

void Chip::ShowCreateEffect()
{
    GetTransform().SetLocalScale(baseScale);
    Utils::DisableAllSpriteRenderer(&GetObject());
}

bool Chip::IsMoving() const
{
    const Slot* cell = Cell();
    return cell && GetTransform().Position() != cell->GetTransform().Position();
}

// With nothing moving on the board, a live chip with an id of 0 or more matches at once. While
// others still move, it must itself be at rest, and so must its surroundings.
bool Chip::IsMatchable() const
{
    const GameMain* level = GameMain::main.Get();
    if (id < 0 || destroing || isCombineBomb || !canMove || !level)
        return false;
    if (level->gravity == 0)
        return true;
    const Slot* cell = Cell();
    if (!cell || move)
        return false;
    // Exact comparison works here because RunDrop snaps the position to the cell and Land sets the
    // velocity to 0.
    if (GetTransform().Position() != cell->GetTransform().Position() || velocity != 0.f)
        return false;
    for (const Side side : Utils::straightSides) {
        const Slot* near = (*cell)[side];
        // A free neighbour with gravity may still be filled, so the board around this chip is not
        // settled yet.
        if (near && near->gravity && !near->GetShadow() && !near->GetChip())
            return false;
    }
    return true;
}

void Chip::OnFrame()
{
    RunDrop();
    if (isMuteki) {
        const GameMain* level = GameMain::main.Get();
        // The time runs only while the level cannot match; once it can, the flag drops, however
        // much time is left.
        if (mutekiDurationTime < mutekiSetTime && level && !level->CanIMatch())
            mutekiDurationTime += Time::Delta();
        else
            isMuteki = false;
    }
}

void Chip::RunDrop()
{
    GameMain* level = GameMain::main.Get();
    if (destroing || isCombineBomb || !level || !(level->isPlaying || level->isGameResult) ||
        level->doingStartCameraTween || !level->IsDropAbled)
        return;
    if (AnimationAssistant::main && AnimationAssistant::main->Swaping())
        return;
    const float dt = Time::Delta();
    // Comes before the gravity checks, so a push runs to its end even while CanIGravity or canMove
    // is false.
    if (RunPush(dt))
        return;

    if (!level->CanIGravity() || !canMove)
        return;
    moveVector = {};
    Transform& transform = GetTransform();
    Slot* cell = Cell();
    // A chip without a cell has nowhere to fall, so it also ends its fall here and stops counting
    // as moving.
    if (!cell || transform.Position() == cell->GetTransform().Position()) {
        Land();
        return;
    }

    Vector3 position = transform.Position();
    const Vector3 target = cell->GetTransform().Position();
    // A chip 0.05 away glides in with `move` still false: no unit is taken, and Land has none to
    // give back. The test of `move` keeps a chip in flight from being counted twice.
    if (!move && Distance(position, target) > kGlideDistance) {
        move = true;
        velocity = kFallStartSpeed;
        transform.SetLocalScale(dropScale);
        ++level->gravity;
    }
    // From a start of 2 and at 2000 per second, the limit of 1000 is reached after about half a
    // second.
    velocity = std::min(velocity + acceleration * dt, velocityLimit);
    lastPosition = position;
    // Snaps an axis that this frame's step would reach. At velocity 600 and 0.016 s the step is
    // 9.6, so a gap of 9 closes exactly instead of being overshot.
    if (std::abs(position.x - target.x) < velocity * dt)
        position.x = target.x;
    if (std::abs(position.y - target.y) < velocity * dt)
        position.y = target.y;
    transform.SetPosition(position);

    Vector3 goal = target;
    if (position == target) {
        // Arrived: the cell may hand the chip on at once, and then it flies on from where it was this frame.
        if (cell->slotGravity)
            cell->slotGravity->GravityReaction();
        // The cell is asked for again because the reaction may have changed it. If it has not, the
        // chip stays put and lands on the next frame.
        if (const Slot* next = Cell()) {
            goal = next->GetTransform().Position();
            if (position != goal) {
                position = lastPosition;
                transform.SetPosition(position);
            }
        }
    }
    // Each axis gives only a direction, so a chip that is off on both moves at 45 degrees: at
    // velocity 100 about 70.7 along each.
    moveVector.x = position.x < goal.x ? 10.f : position.x > goal.x ? -10.f : 0.f;
    moveVector.y = position.y < goal.y ? 10.f : position.y > goal.y ? -10.f : 0.f;
    moveVector = moveVector.Normalized() * velocity;
    transform.SetPosition(position + moveVector * dt);
}

// Returns true while a push controls the chip, which keeps RunDrop from adding a fall to it. The
// first call stores the cell's position as the anchor in impulsParent; a z of -1 there means that
// no push runs, so a cell must not lie at that z.
bool Chip::RunPush(float dt)
{
    const bool pushing = impulsParent.z != -1.f;
    if (impulse == Vector3{} || (!pushing && !Cell()))
        return false;
    GameMain* level = GameMain::main.Get();
    Transform& transform = GetTransform();
    if (!pushing) {
        // A chip that is already falling has its unit and must not add a second.
        if (!move && level)
            ++level->gravity;
        move = true;
        StopBounceEffect();
        impulsParent = Cell()->GetTransform().Position();
    }
    // A damped spring around the anchor. On one axis, from the anchor with impulse 100 and 0.01 s:
    // the offset becomes 1, then 0.99; the impulse falls to 99, loses the offset to give 98.01,
    // and is damped to about 92.1.
    Vector3 position = transform.Position() + impulse * dt;
    position += (impulsParent - position) * dt;
    impulse = impulse - impulse * dt;
    impulse = impulse - (position - impulsParent);
    impulse = impulse * (1.f - kPushDamping * dt);
    transform.SetPosition(position);
    // Both tests are needed, as a chip swinging through the anchor is near it but still fast. At
    // 0.016 s near means within 0.032.
    if (Distance(position, impulsParent) < kPushRestFactor * dt && impulse.Length() < kPushRestFactor) {
        impulse = {};
        transform.SetPosition(impulsParent);
        impulsParent.z = -1.f;
        if (move && level)
            --level->gravity;
        move = false;
        transform.SetLocalScale(baseScale);
    }
    return true;
}

void Chip::Land()
{
    // RunDrop calls this on every frame of rest; the check lets each fall give back its unit and
    // bounce just once.
    if (!move)
        return;
    move = false;
    GetTransform().SetLocalScale(baseScale);
    velocity = 0.f;
    if (GameMain::main)
        --GameMain::main->gravity;
    SetBoundEffect();
}

void Chip::SetIsMatching(bool v)
{
    // The old value of isMatching is not looked at: two calls with true raise the count twice and
    // need two with false.
    if (GameMain* level = GameMain::main.Get())
        level->matching = v ? level->matching + 1 : std::max(0, level->matching - 1);
    isMatching = v;
}

void Chip::SetMutekiTime(float sec)
{
    mutekiDurationTime = 0.f;
    isMuteki = true;
    mutekiSetTime = sec;
}

bool Chip::StopBounceEffect()
{
    if (!aniController || !isBouncePlaying)
        return false;
    FreeRoutines::Start(BounceEnd());
    isBouncePlaying = false;
    return true;
}

void Chip::SetBoundEffect()
{
    if (aniController && !isBouncePlaying && GetObject().IsActiveInHierarchy()) {
        aniController->SetTrigger("setBounce");
        FreeRoutines::Start(BounceEnd());
        isBouncePlaying = true;
    }
    // The drop sound does not depend on the bounce, so a chip without an animator is heard too.
    if (GameMain::main)
        GameMain::main->PlaySoundBlockDrop();
}

Routine Chip::BounceEnd()
{
    const Ref<Chip> self = this;
    co_await Seconds(GameMain::BounceTweenTime);
    // The chip may be gone after the wait.
    if (self)
        self->isBouncePlaying = false;
}

Routine Chip::DestroyFakeChipFunction()
{
    co_return;
}

// Ends at once and leaves the chip in its cell, marked as destroyed by DestroyChip. A kind that is
// to vanish overrides this and frees the cell itself, as SimpleChip does.
Routine Chip::DestroyChipFunction()
{
    co_return;
}
