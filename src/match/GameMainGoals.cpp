/*
 * Keeps the counts of the level's goals and flies each collected piece to its place on the panel.
 * Every goal has two counters: the "pre" one drops as soon as a piece is collected, the real one
 * only when the piece arrives, so pieces in the air are not collected twice. The collecting
 * methods lower the first counter, fetch a piece and pass it to ThrowCollectItem, which animates
 * it and starts WaitCompleteThrowCollectItem. That routine removes the piece and calls
 * DecreaseCollect for the second counter.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/SimpleRemove.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "ingame/score/ScoreManager.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

#include <cmath>

namespace {

constexpr float kCollectTailDelay = 0.7f;
constexpr float kForcedIntervalStep = 0.1f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kPortraitFadeLead = 0.3f;
constexpr float kLandscapeFadeLead = 0.2f;
constexpr float kSwellScale = 1.18f;
constexpr float kCrowEndScale = 0.5f;
constexpr float kFigureEndScale = 0.1f;
constexpr float kFigureRescueWait = 0.7f;
constexpr float kFigureThrowDelay = 0.1f;
constexpr Vector3 kForcedTargetShift{-40.f, -20.f, 0.f};
constexpr Vector3 kDiggingCurveShift{-300.f, 160.f, 0.f};

// A negative value would turn into a huge index, which the size checks of the callers reject.
std::size_t Index(CollectBlockType type)
{
    return static_cast<std::size_t>(type);
}

// Both ends are included. The test needs the colour goals to stay next to each other in the enum,
// from red to purple.
bool IsColourGoal(CollectBlockType type)
{
    return static_cast<int>(type) >= static_cast<int>(CollectBlockType::NormalRed) &&
           static_cast<int>(type) <= static_cast<int>(CollectBlockType::NormalPurple);
}

void ForEachSprite(const Ref<GameObject>& object, auto&& visit)
{
    if (!object)
        return;
    object->VisitInChildren<SpriteRenderer>(
        [&](SpriteRenderer& sprite) {
            visit(sprite);
            return true;
        },
        true);
}

// Whether the cell still hides a rescue figure lying under it. Blockers not named here do not hold
// the figure back.
bool CoversFigure(const Slot& cell)
{
    if (cell.IsExistRockCandy())
        return true;
    const BlockInterface* const block = cell.block.Get();
    if (!block)
        return false;
    switch (block->blockType) {
    case IBlockType::ChocolateJail:
    case IBlockType::ChocolateJail_HP1:
    case IBlockType::ChocolateJail_HP2:
    case IBlockType::ChocolateJail_HP3:
    case IBlockType::GreenSlimeChild: return true;
    default:
        // A range test over the enum: a type inserted between these two would count as a cover
        // too.
        return block->blockType >= IBlockType::SpriteDrink_1_HP1 && block->blockType <= IBlockType::SpriteDrink_6_HP3;
    }
}

} // namespace

// Books a collected piece before it flies. The counter stops at zero, so surplus pieces change
// nothing.
void GameMain::PrevThrowCollectItem(CollectBlockType type)
{
    const std::size_t index = Index(type);
    if (index >= countOfEachTargetCountPreValue.size())
        return;
    if (countOfEachTargetCountPreValue[index] > 0)
        --countOfEachTargetCountPreValue[index];
    // This happens even when the counter was already at zero. DoShotPastryBag then fires no bag in
    // its next pass and sets the flag back to true at its end.
    if (type == CollectBlockType::ChocolateJail)
        canMakeChocolateJail = false;
}

bool GameMain::IsCompletePrevThrowCollectItem(CollectBlockType type) const
{
    const std::size_t index = Index(type);
    // A type outside the table counts as complete.
    return index >= countOfEachTargetCountPreValue.size() || countOfEachTargetCountPreValue[index] < 1;
}

bool GameMain::IsCollectItem(CollectBlockType type) const
{
    const std::size_t index = Index(type);
    return type == CollectBlockType::ToffeewayConnect ||
           (index < countOfEachTargetCount.size() && countOfEachTargetCount[index] != 0);
}

// Pass true for countPrevValue only when the piece was not booked through PrevThrowCollectItem
// before, or the pre counter drops twice for one piece.
void GameMain::DecreaseCollect(CollectBlockType type, bool countPrevValue)
{
    if (countPrevValue)
        PrevThrowCollectItem(type);
    BoardManager* const board = BoardManager::main.Get();
    // The number of friends on the board falls whether or not the goal still needs any.
    if (type == CollectBlockType::RescueFriend && board)
        --board->remainRescueFriendInBoard;
    const std::size_t index = Index(type);
    if (index >= countOfEachTargetCount.size())
        return;
    CPanelGameUI* const display = CPanelGameUI::Instance();
    // Pieces beyond the goal bring no score and leave the counter at zero.
    if (countOfEachTargetCount[index] > 0) {
        --countOfEachTargetCount[index];
        SetScore(score + ScoreManager::ScoreUnitOf(ScoreType::CollectItem));
        if (display) {
            // For friends the panel shows how many remain on the board instead of the goal's own
            // counter, except in a level entered from the editor.
            const bool friendsOnBoard = type == CollectBlockType::RescueFriend && board && !EnteredFromEditor();
            display->UpdateCollect(type,
                                   friendsOnBoard ? board->remainRescueFriendInBoard : countOfEachTargetCount[index]);
        }
    } else if (type == CollectBlockType::ToffeewayConnect && display) {
        display->UpdateCollect(type, -1);
    }
}

void GameMain::DecreaseCollectCandy(Vector3 startPos, int id)
{
    const auto type = static_cast<CollectBlockType>(id);
    // The colour test must come first, as it guards the index into the counters. The second test
    // limits the flights: with 3 still needed and 5 chips removed, three fly and two end here.
    if (!IsColourGoal(type) || countOfEachTargetCountPreValue[Index(type)] <= 0)
        return;
    PrevThrowCollectItem(type);
    // The id serves both as goal type and as offset from the red effect, so both enums must list
    // the colours in the same order.
    const auto tail =
        static_cast<SpawnStringEffectType>(static_cast<int>(SpawnStringEffectType::CandyCollectTailBlockRed) + id);
    const Ref<GameObject> item = SpawnStringEffect::GetSpawnEffectObject(tail);
    if (!item) {
        // Without a flying piece the goal still counts.
        DecreaseCollect(type, false);
        return;
    }
    item->GetTransform().SetPosition(startPos);
    if (item->GetComponent<SimpleRemove>())
        ThrowCollectItem(item, type, kCollectTailDelay, GamePools::PoolGameEffect(), true);
    else
        ThrowCollectItem(item, type, 0.f, GamePools::PoolGameEffect(), false);
}

void GameMain::DecreaseCollectMakeSpecialBlock(CollectBlockType type, Vector3 startPos, int id)
{
    const std::size_t index = Index(type);
    if (index >= countOfEachTargetCountPreValue.size() || countOfEachTargetCountPreValue[index] == 0)
        return;
    std::optional<SpawnStringEffectType> kind;
    switch (type) {
    case CollectBlockType::MakeSimpleBomb:
    case CollectBlockType::MakeHBomb:
    case CollectBlockType::MakeVBomb:
        // The clamp keeps the offset within six colours: an id of 7 uses offset 5.
        kind = static_cast<SpawnStringEffectType>(static_cast<int>(SpawnStringEffectType::CandyCollectTailRed) +
                                                  std::clamp(id, 0, 5));
        break;
    case CollectBlockType::MakeCandyChip: kind = SpawnStringEffectType::CollectMakeCandyBlock; break;
    case CollectBlockType::MakeRainbowChip: kind = SpawnStringEffectType::CollectMakeRainbowBlock; break;
    default: break;
    }
    // A type without a picture above leaves kind empty. It is still booked here and then counted
    // at once, without a flight.
    PrevThrowCollectItem(type);
    const Ref<GameObject> item = kind ? SpawnStringEffect::GetSpawnEffectObject(*kind) : Ref<GameObject>{};
    if (!item) {
        // Without a flying piece the goal still counts.
        DecreaseCollect(type, false);
        return;
    }
    // ThrowCollectItem takes the current scale as the base of its swell, so the scale must be set
    // before the throw.
    item->GetTransform().SetLocalScale(Vector3::One());
    item->GetTransform().SetPosition(startPos);
    ThrowCollectItem(item, type, 0.f, GamePools::PoolGameEffect(), false);
}

// The time grows with the cube root of the distance in slots, so long flights are only moderately
// slower: 1 slot takes throwFlyingTime, 8 slots twice that, 27 slots three times. A distance of
// zero gives zero.
float GameMain::CalculateThrowingTime(Vector3 startPos, Vector3 targetPos)
{
    return throwFlyingTime * std::cbrt(Distance(startPos, targetPos) / BoardManager::slotoffset);
}

void GameMain::ThrowCollectItem(Ref<GameObject> item, CollectBlockType type, float startDelay, Ref<Pool> pool,
                                bool forceDelay)
{
    // Every path below starts one WaitCompleteThrowCollectItem, which takes this back. A new early
    // return must do the same, or the count of flying pieces never returns to zero.
    ++throwingCollectItemCount;
    if (!item) {
        StartRoutine(WaitCompleteThrowCollectItem(0.f, item, type, pool, IsCollectItem(type)));
        return;
    }
    const Vector3 start = item->GetTransform().Position();
    CPanelGameUI* const display = CPanelGameUI::Instance();
    // Without a panel the target is the start itself, so t becomes zero.
    const Vector3 target = display ? display->GetCollectObjectGameCameraPosition(type) : start;
    const float t = CalculateThrowingTime(start, target);
    const std::size_t index = Index(type);
    // The goal is already met: the piece gets no flight and is removed after t without being
    // counted.
    if (type != CollectBlockType::ToffeewayConnect &&
        (index >= countOfEachTargetCount.size() || countOfEachTargetCount[index] == 0)) {
        StartRoutine(WaitCompleteThrowCollectItem(t, item, type, pool, false));
        return;
    }

    // The number of throws made earlier in this frame. Three throws in one frame get 0, 1 and 2,
    // and so start 0, 1 and 2 intervals late.
    const int n = throwingIntervalCount++;
    StartRoutine(ResetThrowingTerm());
    float stagger = throwingIntervalTime * static_cast<float>(n);
    // Read before any tween starts, as the swell is relative to this size.
    const Vector3 noted = item->GetTransform().LocalScale();
    ForEachSprite(item, [](SpriteRenderer& sprite) { sprite.SetColor(Color::White()); });
    if (type != CollectBlockType::PocketCandy)
        SoundSFX::PlayCapDelay(*this, t, SFXIndex::CollectGet);

    float f = startDelay;
    if (type == CollectBlockType::DiggingCandy) {
        StartRoutine(ThrowDiggingCandy(item, start, target, t));
    } else if (forceDelay) {
        Tweens::MoveTo(item, target + kForcedTargetShift, t).SetEase(Ease::InOutCubic).SetDelay(startDelay);
        // The counter has already been raised, so the first throw has a stagger of 0.1, which
        // makes up for the 0.1 taken off here. With a start delay of 0.7, f is 0.6 and the sum is
        // 0.7 again, the delay of the move.
        f = startDelay > 0.f ? startDelay - 0.1f : startDelay;
        stagger = static_cast<float>(throwingIntervalCount) * kForcedIntervalStep;
    } else {
        // Only the stagger holds back this move; startDelay acts on the swell and the fade through
        // f.
        Tweens::MoveTo(item, target, t).SetEase(Ease::InOutCubic).SetDelay(stagger);
    }

    const bool portrait = display && display->IsOrientationPortrait;
    // The fade is set to begin just before the piece arrives. With f and stagger at 0 and t at 1,
    // that is 0.7 in portrait and 0.8 in landscape. Short flights can give a negative time, hence
    // the clamps where it is used.
    const float fadeAt = f + t + stagger - (portrait ? kPortraitFadeLead : kLandscapeFadeLead);
    ForEachSprite(item, [&](SpriteRenderer& sprite) {
        Tweens::FadeTo(&sprite, 0.f, kFadeSeconds).SetDelay(std::max(0.f, fadeAt));
    });

    // After waiting f, the piece grows to 118% of its size in the first half of the flight and
    // shrinks to endScale in the second.
    const auto swell = [&](float endScale) {
        Tweens::NewSequence()
            .AppendInterval(std::max(0.f, f))
            .Append(Tweens::ScaleTo(item, noted * kSwellScale, t / 2.f))
            .Append(Tweens::ScaleTo(item, endScale, t / 2.f));
    };
    switch (type) {
    case CollectBlockType::RescueGingerMan: swell(kFigureEndScale); break;
    case CollectBlockType::Crow:
    case CollectBlockType::MagicalCrow:
        StartRoutine(Utils::LookAtTarget(item, t));
        swell(kCrowEndScale);
        break;
    default:
        // Colour pieces keep their size; every other goal handled here shrinks to half scale.
        if (!IsColourGoal(type))
            swell(kCrowEndScale);
        break;
    }
    // The goal counts at the start of the fade rather than at the end of the full flight.
    StartRoutine(WaitCompleteThrowCollectItem(std::max(0.f, fadeAt), item, type, pool, true));
}

// Ends every throw. isCollectItem was settled when the throw began, and false goes to
// DecreaseCollect because the pre counter is lowered when a piece is collected, not when it lands.
Routine GameMain::WaitCompleteThrowCollectItem(float duration, Ref<GameObject> destroyItem, CollectBlockType type,
                                               Ref<Pool> pool, bool isCollectItem)
{
    co_await Seconds{duration};
    --throwingCollectItemCount;
    RemoveThrowCollectItem(destroyItem, pool);
    if (isCollectItem)
        DecreaseCollect(type, false);
}

// Each throw starts one of these. Several resets in the next frame do no harm, as they all write
// zero.
Routine GameMain::ResetThrowingTerm()
{
    co_await NextFrame{};
    throwingIntervalCount = 0;
}

void GameMain::RemoveThrowCollectItem(Ref<GameObject> destroyItem, Ref<Pool> pool)
{
    if (!destroyItem)
        return;
    // A piece without a pool, such as a rescued figure, is destroyed instead of being kept for
    // reuse.
    if (!pool) {
        Destroy(destroyItem);
        return;
    }
    // Tweens must stop before the values are reset, or one still running would go on changing
    // scale or colour on a piece handed back for reuse.
    Tweens::Kill(destroyItem);
    destroyItem->GetTransform().SetLocalScale(Vector3::One());
    ForEachSprite(destroyItem, [](SpriteRenderer& sprite) {
        Tweens::Kill(&sprite);
        sprite.SetColor(Color::White());
    });
    pool->Despawn(destroyItem);
}

Routine GameMain::ThrowDiggingCandy(Ref<GameObject> item, Vector3 startPos, Vector3 targetPos, float throwTime)
{
    const Vector3 control{startPos.x + kDiggingCurveShift.x, startPos.y + kDiggingCurveShift.y, 0.f};
    for (float elapsed = 0.f; elapsed < throwTime; elapsed += Time::Delta()) {
        // Tested in every frame, since the piece can be removed while this routine waits for the
        // next one.
        if (!item)
            co_return;
        item->GetTransform().SetPosition(Utils::Bezier(elapsed, startPos, control, targetPos));
        co_await NextFrame{};
    }
}

// Frees a figure once none of its cells is covered. It may be called with any cell of the figure.
void GameMain::CheckRescueGingerMan(int x, int y)
{
    BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->boardData)
        return;
    const MapBoardData& data = *board->boardData;
    if (!data.rescueGinerManSize.Contains(x, y))
        return;
    const RescueGingerManSize size = data.rescueGinerManSize(x, y);
    if (size == RescueGingerManSize::Null)
        return;
    // Each cell stores its offset from the figure's anchor. Cell (3, 4) with offsets 1 and 1 leads
    // to anchor (2, 5); a figure 2 wide and 3 high then covers x 2 to 3 and y 5 down to 3.
    const int anchorX = x - data.rescueGingerManSubPosX(x, y);
    const int anchorY = y + data.rescueGingerManSubPosY(x, y);
    const int width = Utils::GetRescueGingerManSizeWidth(size);
    const int height = Utils::GetRescueGingerManSizeHeight(size);
    // One covered cell is enough to keep the figure. Positions without a slot do not hold it.
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            if (const Slot* const cell = board->GetSlot(anchorX + j, anchorY - i); cell && CoversFigure(*cell))
                return;
    if (!board->GetSlot(anchorX, anchorY))
        return;
    // Anchor (2, 5) gives the key "2x5", which must match the form used when the figure was
    // stored.
    const std::string key = std::to_string(anchorX) + "x" + std::to_string(anchorY);
    const auto figure = board->ObjRescueGingerMan.find(key);
    if (figure == board->ObjRescueGingerMan.end())
        return;
    // The reference is copied before the erase, which makes the iterator invalid. Erasing at once
    // means a later call for another cell of this figure finds nothing and cannot free it twice.
    const Ref<GameObject> freed = figure->second;
    board->ObjRescueGingerMan.erase(figure);
    StartRoutine(AnimateRescueGingerManObject(freed, size));
}

Routine GameMain::AnimateRescueGingerManObject(Ref<GameObject> objBear, RescueGingerManSize size)
{
    if (!objBear)
        co_return;
    // Booked before the animation, so the pre counter is right while the figure is still on its
    // way.
    PrevThrowCollectItem(CollectBlockType::RescueGingerMan);
    if (const Ref<Animator> animator = objBear->GetComponentInChildren<Animator>(true)) {
        // Only a figure wider than it is high gets the rotation; a square one does not.
        const bool wide = Utils::GetRescueGingerManSizeWidth(size) > Utils::GetRescueGingerManSizeHeight(size);
        animator->SetTrigger(wide ? "Rotation" : "NoRotation");
    }
    ForEachSprite(objBear, [](SpriteRenderer& sprite) { sprite.sortingLayer = SortingLayer::GameEffect; });
    SoundSFX::Play(SFXIndex::GingerManRemove);
    co_await Seconds{kFigureRescueWait};
    // If the figure vanished during the wait, ThrowCollectItem gets an empty reference and still
    // counts an open goal. The empty pool makes the figure be destroyed at the end.
    ThrowCollectItem(objBear, CollectBlockType::RescueGingerMan, kFigureThrowDelay, {}, false);
}
