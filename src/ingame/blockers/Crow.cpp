/*
 * Runs a crow's hops and its departure as routines spread over time. BlockCrush sets destroying
 * once and starts RemoveCrow, which hands its looks to Leave; MoveCrow starts DoMoveCrow, which
 * does the same with Hop. Both shared routines hide the body, show a pooled picture while the
 * movement lasts, and change the cells only after their wait, so the crow's old cell stays blocked
 * until then. Since the board can change while they wait, they test or fetch again what they use
 * afterwards.
 */
#include "ingame/blockers/Crow.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringGamePlaying.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

#include <cmath>

REGISTER_COMPONENT(Crow);

namespace {

constexpr float kBodyScale = 0.9f;
constexpr float kFlightDelay = 0.0833f;
constexpr float kHitSeconds = 0.583f;
constexpr float kFlyAwaySeconds = 0.583f;
constexpr Vector3 kFlyAwayStep{-68.f, 68.f, 0.f};
constexpr float kThrowDelay = 0.1f;

// A null piece or pool is ignored, so callers can pass on a failed spawn unchecked.
void ReturnPlaying(const Ref<GameObject>& piece, float seconds)
{
    if (const Ref<Pool> pool = GamePools::PoolGamePlaying(); piece && pool)
        pool->Despawn(piece, seconds);
}

Ref<GameObject> PlacePlaying(SpawnStringGamePlayingType kind, Vector3 position, Vector3 scale)
{
    const Ref<GameObject> piece = SpawnStringGamePlaying::GetSpawnObject(kind);
    if (piece) {
        piece->GetTransform().SetPosition(position);
        piece->GetTransform().SetLocalScale(scale);
    }
    return piece;
}

// Flies off the board without reaching a counter: it fades, rises up and to the left in whole-unit steps, and turns
// toward its path.
void FlyAway(const Ref<GameObject>& crow, const std::vector<Ref<SpriteRenderer>>& sprites)
{
    for (const Ref<SpriteRenderer>& sprite : sprites)
        Tweens::FadeTo(sprite, 0.f, kFlyAwaySeconds);
    const Vector3 start = crow->GetTransform().LocalPosition();
    const Ref<GameObject> target = crow;
    Tweens::Value(crow, 0.f, 1.f, kFlyAwaySeconds, [target, start](float t) {
        // The handle is tested on each tick, as the piece may be gone before the tween ends.
        if (!target)
            return;
        // Truncation drops the fraction toward zero on both axes: at t = 0.3 the step is (-20.4,
        // 20.4), and the crow sits 20 units left and 20 up from its start.
        const Vector3 step = kFlyAwayStep * t;
        target->GetTransform().SetLocalPosition({start.x + std::trunc(step.x), start.y + std::trunc(step.y), start.z});
    });
    // The level runs this routine, because Leave destroys the crow block in the same step that
    // calls FlyAway.
    if (GameMain::main)
        GameMain::main->StartRoutine(Utils::LookAtTarget(crow, kFlyAwaySeconds));
}

} // namespace

void Crow::Describe(Fields<Crow>& f)
{
    f.Base<BlockInterface>();
    f.Field("dir", &Crow::dir);
    f.Field("ObjHide", &Crow::ObjHide);
}

void Crow::Initialize()
{
    if (slot)
        slot->gravity = false;
    aniType = IdleAnimationType::Crow;
    RememberEvent();
}

void Crow::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    // destroying is tested first, so a crow already on its way out takes no further hit.
    if (destroying || !AcceptHit())
        return;
    destroying = true;
    StartRoutine(RemoveCrow());
}

void Crow::MoveCrow()
{
    StartRoutine(DoMoveCrow());
}

void Crow::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> prop)
{
    // A numOfAniObj of -1 plays the animation at once; other values go through the staggered
    // turns.
    if (prop && prop->numOfAniObj == -1 && animator) {
        animator->SetTrigger(AnimationController::IdleAnimationName);
        return;
    }
    if (prop)
        StartRoutine(IdleTurns(prop));
}

Routine Crow::IdleTurns(std::shared_ptr<AnimationProperty> prop)
{
    if (!animator)
        co_return;
    for (int i = 0; i < prop->numOfAni; ++i) {
        // aniCount lives in the shared prop, so a turn taken by one holder lengthens the next wait
        // of the others. From 0, two crows started together wait 1 and 2 terms; the first then
        // waits 3 more and plays again at term 4.
        ++prop->aniCount;
        co_await Seconds(AnimationController::AnimationTerm * static_cast<float>(prop->aniCount));
        if (animator)
            animator->SetTrigger(AnimationController::IdleAnimationName);
    }
}

bool Crow::IsFree(const Chip& chip)
{
    // Both marks, so that a crow and a magical crow never reach for one chip in the same turn.
    return !chip.isLockOnCrowMove && !chip.targetAttakMagicCrow;
}

void Crow::FaceBody(float scale)
{
    if (!ObjHide)
        return;
    // A negative x mirrors the body: facing Right at 0.9 gives (-0.9, 0.9, 0.9).
    const float x = dir == Side::Right ? -scale : scale;
    ObjHide->GetTransform().SetLocalScale({x, scale, scale});
}

Routine Crow::DoMoveCrow()
{
    co_await Hop({kBodyScale, SpawnStringGamePlayingType::CrowMove, kFlightDelay});
}

Routine Crow::Hop(HopLook look)
{
    const Ref<Slot> from = slot;
    if (!from)
        co_return;
    std::vector<std::pair<Ref<Slot>, Side>> candidates;
    for (const Side side : Utils::straightSides) {
        Slot* near = (*from)[side];
        if (!near || near->block)
            continue;
        if (const Chip* chip = near->GetChip().Get(); chip && IsFree(*chip))
            candidates.emplace_back(near, side);
    }
    if (candidates.empty())
        co_return;

    const auto [to, side] =
        candidates[static_cast<std::size_t>(Random::Rules().Range(0, static_cast<int>(candidates.size())))];
    if (side == Side::Right || side == Side::Left)
        dir = side;
    FaceBody(look.bodyScale);
    const Ref<Chip> carried = to->GetChip();
    // Marked before the wait, so that another crow hopping in the same turn fails IsFree on this
    // chip and picks another.
    carried->isLockOnCrowMove = true;
    if (ObjHide)
        ObjHide->SetActive(false);

    SoundSFX::PlayCap(SFXIndex::CrowMove);
    const Vector3 here = from->GetTransform().Position();
    const Vector3 there = to->GetTransform().Position();
    const float facing = dir == Side::Right ? -1.f : 1.f;
    if (const Ref<GameObject> flight = PlacePlaying(look.flight, GetTransform().Position(), {facing, 1.f, 1.f})) {
        // The delay is taken out of the travel time, so the flight still lands at CrowMovingTime,
        // together with the chip and the wait below.
        Tweens::MoveTo(flight, there, GameMain::CrowMovingTime - look.flightDelay)
            .SetEase(Ease::Linear)
            .SetDelay(look.flightDelay);
        ReturnPlaying(flight, GameMain::CrowMovingTime);
    }
    Tweens::MoveTo(carried, here, GameMain::CrowMovingTime).SetEase(Ease::Linear);
    co_await Seconds(GameMain::CrowMovingTime);

    if (!from || !to)
        co_return;
    Slot* target = to.Get();
    // A chip that left its cell during the flight, such as one flying into a special formed just before the turn's
    // end, is already back in its pool: its handle still answers, but it is no longer the crow's to place.
    const Ref<Chip> landing = carried && carried->Cell() == target ? carried : Ref<Chip>{};
    // Both values are read before the target is overwritten. A blocker that settled there during
    // the flight moves to the old cell with its gravity; with none, SetBlock gets null and simply
    // clears the crow from it.
    const Ref<BlockInterface> other = target->block;
    const bool otherGravity = target->gravity;
    from->SetBlock(other);
    if (landing)
        from->SetChip(landing);
    from->gravity = otherGravity;
    if (other)
        other->GetTransform().SetPosition(here);
    if (landing)
        landing->GetTransform().SetPosition(here);
    target->SetBlock(this);
    slot = target;
    target->gravity = false;
    GetTransform().SetPosition(there);
    if (ObjHide)
        ObjHide->SetActive(true);
    if (landing)
        landing->isLockOnCrowMove = false;
}

Routine Crow::RemoveCrow()
{
    co_await Leave({true, CollectBlockType::Crow, SpawnStringGamePlayingType::CrowBeAttacked,
                    SpawnStringGamePlayingType::CrowRemove});
}

Routine Crow::Leave(LeaveLook look)
{
    // Off the list before the first wait, so that whatever walks it during the hit meets no
    // leaving crow.
    if (BoardManager* board = BoardManager::main.Get())
        std::erase(board->listCrowBlock, Ref<BlockInterface>{this});
    GameMain* level = GameMain::main.Get();
    if (look.hitSound)
        SoundSFX::Play(SFXIndex::CrowHit);
    if (level)
        level->PrevThrowCollectItem(look.goal);
    if (ObjHide)
        ObjHide->SetActive(false);
    ReturnPlaying(PlacePlaying(look.hit, GetTransform().Position(), Vector3::One()), kHitSeconds);
    co_await Seconds(kHitSeconds);

    const Ref<GameObject> flying = PlacePlaying(look.flyAway, GetTransform().Position(), Vector3::One());
    std::vector<Ref<SpriteRenderer>> sprites;
    if (flying)
        sprites = flying->GetComponentsInChildren<SpriteRenderer>(true);
    for (const Ref<SpriteRenderer>& sprite : sprites)
        sprite->sortingLayer = SortingLayer::GameEffect;
    // Fetched again, because the level may have gone during the wait.
    level = GameMain::main.Get();
    // With no goal of its kind left, it only flies off the board.
    const bool counted = level && level->countOfEachTargetCount[static_cast<std::size_t>(look.goal)] != 0;
    if (!counted && flying)
        FlyAway(flying, sprites);
    SoundSFX::Play(counted ? SFXIndex::CrowFly : SFXIndex::CrowFlyShort);
    if (level)
        level->ThrowCollectItem(flying, look.goal, kThrowDelay, GamePools::PoolGamePlaying(), false);

    // The cell opens only now, 0.583 seconds after the hit, and Reshading follows once its gravity
    // and block are final.
    Crush();
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}
