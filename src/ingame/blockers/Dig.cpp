/*
 * Wears a block of earth down hit by hit and, at level zero, runs Remove once to pay out what the
 * kind holds. BlockCrush lowers level first, so the sound goes by the layers left. Remove picks
 * the payout from the range blockType falls in: goal pieces are waited for in FlyToGoal, while
 * blasts and moves act at once. Only after the payout does it free the cell, which stays blocked
 * until then.
 */
#include "ingame/blockers/Dig.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/specials/SpecialRules.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "ingame/pools/SpawnStringGamePlaying.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

#include <array>

REGISTER_COMPONENT(Dig);

namespace {

using T = IBlockType;

// Works by the numeric order of IBlockType, so the values of one kind must stay side by side; both
// bounds count.
bool Within(IBlockType type, IBlockType first, IBlockType last)
{
    return static_cast<int>(type) >= static_cast<int>(first) && static_cast<int>(type) <= static_cast<int>(last);
}

// The states whose next layer shows at once, with no break of its own.
constexpr std::array<std::string_view, 4> kSkipStates{"Obstacle_D_normal_lv3_Candy", "Obstacle_D_normal_lv2_Candy",
                                                      "Obstacle_D_normal_lv3", "Obstacle_D_normal_lv2"};

// Gives an effect back to its pool after its play time; one that came from no pool is left alone.
void ReturnLater(const Ref<GameObject>& effect, const Ref<Pool>& pool, float seconds)
{
    if (effect && pool)
        pool->Despawn(effect, seconds);
}

} // namespace

void Dig::Describe(Fields<Dig>& f)
{
    f.Base<BlockInterface>();
}

void Dig::Initialize()
{
    if (slot)
        slot->gravity = false;
    RememberEvent();
    changeAnimator = GetComponent<Animator>();
}

void Dig::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (!AcceptHit())
        return;
    // Held at 0, since hits can still arrive while Remove waits.
    level = std::max(level - 1, 0);
    PlayCrushSound(blockType);
    if (changeAnimator) {
        // Read before any trigger is set, as the choice depends on the state the hit found.
        const std::string_view state = changeAnimator->CurrentState();
        const bool skip = std::ranges::find(kSkipStates, state) != kSkipStates.end();
        changeAnimator->SetTrigger(skip ? "SetSkip" : "SetLevelDown");
        changeAnimator->SetTrigger("SetLevelDownComplete");
    }
    // Later hits at level 0 find destroying set, so the payout happens once.
    if (level == 0 && !destroying) {
        destroying = true;
        StartRoutine(Remove());
    }
}

void Dig::PlayCrushSound(IBlockType type) const
{
    // level is already lowered: a block that starts at 3 sounds case 2, then 1, then 0, while one
    // that starts at 2 begins with case 1.
    switch (level) {
    case 0: SoundSFX::PlayCap(SFXIndex::DigLastBlock); break;
    case 1: SoundSFX::PlayCap(SFXIndex::DigBlock); break;
    case 2: SoundSFX::PlayCap(type == T::Digging_HP3_Bomb2 ? SFXIndex::Dig5Move : SFXIndex::DigBlock); break;
    default: break;
    }
}

Side Dig::FindRollingDirection(int x, int y)
{
    return SpecialRules::FindRollingDirection(x, y);
}

void Dig::SlotClushDig(int x, int y, int id, bool isPaintJelly)
{
    BoardManager* const board = BoardManager::main.Get();
    // The limits are those of the largest map, so callers can pass cells beyond the edge; for a
    // bomb at (0, 0), the cell (-1, 0) stops here.
    if (!board || x < 0 || x >= MapData::MaxWidth || y < 0 || y >= MapData::MaxHeight)
        return;
    // The way from the bomb to the cell, so that a line bomb caught by the blast turns across it.
    const int fromX = slot ? slot->x : x;
    const int fromY = slot ? slot->y : y;
    board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id,
                     FindRollingDirection(x - fromX, y - fromY), isPaintJelly, -1, false, false);
}

Routine Dig::Remove()
{
    // Plain earth matches no range and goes straight to freeing the cell.
    if (Within(blockType, T::Digging_HP1_Collect, T::Digging_HP3_Collect)) {
        co_await FlyToGoal(SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType::EffectDiggingCollect),
                           CollectBlockType::DiggingCandy);
    } else if (Within(blockType, T::Digging_HP1_Treasure_G1, T::Digging_HP3_Treasure_G3)) {
        // Each grade spans three values, one per depth: offsets 0 to 2 give grade 0, 3 to 5 give
        // 1, 6 to 8 give 2, and grade indexes both tables.
        const int grade = (static_cast<int>(blockType) - static_cast<int>(T::Digging_HP1_Treasure_G1)) / 3;
        constexpr std::array<SpawnStringGamePlayingType, 3> kEffects{
            SpawnStringGamePlayingType::EffectDiggingCollectTreasureG1,
            SpawnStringGamePlayingType::EffectDiggingCollectTreasureG2,
            SpawnStringGamePlayingType::EffectDiggingCollectTreasureG3};
        constexpr std::array<CollectBlockType, 3> kGoals{CollectBlockType::DiggingTreasure_G1,
                                                         CollectBlockType::DiggingTreasure_G2,
                                                         CollectBlockType::DiggingTreasure_G3};
        co_await FlyToGoal(SpawnStringGamePlaying::GetSpawnObject(kEffects[grade]), kGoals[grade]);
    } else if (Within(blockType, T::Digging_HP1_Bomb1, T::Digging_HP3_Bomb1)) {
        BlastArea();
    } else if (Within(blockType, T::Digging_HP1_Bomb2, T::Digging_HP3_Bomb2)) {
        GiveMoves();
    } else if (Within(blockType, T::Digging_HP1_Bomb3, T::Digging_HP3_Bomb3)) {
        BlastColumn();
    }

    Crush();
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()}, kLingerSeconds);
}

Routine Dig::FlyToGoal(Ref<GameObject> collect, CollectBlockType goal)
{
    const Ref<Pool> playing = GamePools::PoolGamePlaying();
    if (collect) {
        // The piece waits over the block on the block's own layer, with scale and colour set
        // afresh because a pooled piece may keep those of its last use.
        collect->GetTransform().SetPosition(GetTransform().Position());
        collect->GetTransform().SetLocalScale(Vector3{1.f, 1.f, 1.f});
        const Ref<SpriteRenderer> own = GetComponentInChildren<SpriteRenderer>(true);
        for (const Ref<SpriteRenderer>& sprite : collect->GetComponentsInChildren<SpriteRenderer>(true)) {
            if (own)
                sprite->sortingLayer = own->sortingLayer;
            sprite->SetColor(Color::White());
        }
    }
    // The cell stays closed through this half second, as Remove waits for the routine to end.
    co_await Seconds(kCollectShowSeconds);

    GameMain* const level = GameMain::main.Get();
    // This ends only the flight; Remove goes on and frees the cell.
    if (!level)
        co_return;
    if (collect) {
        if (const Ref<GameObject> trail =
                SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BringDownEffectTrail)) {
            CPanelGameUI* const display = CPanelGameUI::Instance();
            const Vector3 from = collect->GetTransform().Position();
            // The trail's time is always taken towards the candy's icon, also for a treasure.
            const Vector3 to =
                display ? display->GetCollectObjectGameCameraPosition(CollectBlockType::DiggingCandy) : from;
            // As a child at zero offset, the trail follows the piece, and it goes back to its pool
            // when the computed flight time is over.
            trail->GetTransform().SetParent(collect->GetTransform());
            trail->GetTransform().SetLocalPosition(Vector3{});
            ReturnLater(trail, GamePools::PoolGameEffect(), GameMain::CalculateThrowingTime(from, to));
        }
    }
    level->PrevThrowCollectItem(goal);
    level->ThrowCollectItem(collect, goal, 0.f, playing, false);
}

void Dig::BlastArea()
{
    if (!slot)
        return;
    const Vector3 at = GetTransform().Position();
    if (GamePools::IsEnablePoolGameEffect()) {
        for (const Ref<GameObject>& effect : {SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(0),
                                              SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove(0)})
            if (effect) {
                effect->GetTransform().SetPosition(at);
                ReturnLater(effect, GamePools::PoolGameEffect(), kAreaEffectSeconds);
            }
    }
    SoundSFX::PlayCap(SFXIndex::SimpleBombRemove);
    // Kept in locals, since the crushes below may change the cell while the loops run.
    const int x = slot->x;
    const int y = slot->y;
    const bool paint = slot->IsPaintedJelly;
    // The square of nine and the four tips beyond it make a diamond of 13 cells. In the corner (0,
    // 0) six remain: four of the square and two tips. The centre is crushed as well, but a hit
    // that returns to this block finds destroying set.
    for (int row = y - 1; row <= y + 1; ++row)
        for (int column = x - 1; column <= x + 1; ++column)
            SlotClushDig(column, row, 0, paint);
    SlotClushDig(x + 2, y, 0, paint);
    SlotClushDig(x - 2, y, 0, paint);
    SlotClushDig(x, y + 2, 0, paint);
    SlotClushDig(x, y - 2, 0, paint);
    // The centre is crushed once more under CrushItem3x3, apart from the ChipCrushByItemBlock of
    // the single cells.
    if (BoardManager::main)
        BoardManager::main->SlotCrush(x, y, false, ScoreType::CrushItem3x3, false, 0, -1, Side::Null, false, -1, false,
                                      false);
}

void Dig::BlastColumn()
{
    BoardManager* const board = BoardManager::main.Get();
    if (!slot || !board)
        return;
    if (GamePools::IsEnablePoolGameEffect())
        if (const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObjectVBombCrush(0)) {
            effect->GetTransform().SetPosition(GetTransform().Position());
            ReturnLater(effect, GamePools::PoolGameEffect(), kColumnEffectSeconds);
        }
    SoundSFX::PlayCap(SFXIndex::DigLine);
    const int x = slot->x;
    const int y = slot->y;
    const bool paint = slot->IsPaintedJelly;
    const int height = board->boardData ? board->boardData->height : BoardManager::height();
    // Runs outward from the bomb, one cell up and one down per step. With height 9 and y = 2,
    // steps 1 and 2 hit both ways, and 3 to 6 only upward, to row 8.
    for (int k = 1; k < height; ++k) {
        if (y + k < height)
            board->SlotCrush(x, y + k, false, ScoreType::ChipCrushByItemBlock, true, 0, 0, Side::Top, paint, -1, false,
                             false);
        if (y - k >= 0)
            board->SlotCrush(x, y - k, false, ScoreType::ChipCrushByItemBlock, true, 0, 0, Side::Bottom, paint, -1,
                             false, false);
    }
    // The bomb's own cell comes last, as the loop starts at 1.
    board->SlotCrush(x, y, false, ScoreType::CrushItem4x1, false, 0, -1, Side::Null, false, -1, false, false);
}

void Dig::GiveMoves()
{
    // The count is handed to the panel; this class adds no moves itself.
    if (CPanelGameUI* const display = CPanelGameUI::Instance())
        display->ThrowPurchasedItemEffectForDigging(SpawnStringEffectType::SuccessBuyMove, kBonusMoves,
                                                    GetTransform().Position(), false);
    if (GameMain::main)
        GameMain::main->IsGettingItem = true;
}
