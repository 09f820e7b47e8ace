/*
 * Keeps one cell's links, contents and gravity state, and makes the layers drawn with it.
 * Initialize links the neighbours and clears the wall masks, so walls have to be set after it;
 * SetWall then empties links that the lookups along the drop direction read. SetChip and SetBlock
 * write the level's grids together with the live objects. The layers come from TakeLayer; milk,
 * jelly and the empty-tile marker start hidden, and later calls switch them on.
 */
#include "board/Slot.h"

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/RockCandy.h"
#include "chips/Chip.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenAnimation.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapData.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(Slot);

namespace {

constexpr float kSpecialEffectSeconds = 0.5f;

// Without map data the goal counts as Score, which keeps the milk and jelly branches below
// switched off.
GoalTarget LevelGoal()
{
    return MapData::main ? MapData::main->target : GoalTarget::Score;
}

// Where the down side of a cell that drops down lies for the other drop directions: Right is a quarter turn
// counter-clockwise, Left a quarter turn clockwise, Up a half turn.
Side TurnWithDrop(Side downSide, DropDirection dir)
{
    // Bottom is (0, -1). For a cell that drops Right it turns into (1, 0), the Right side;
    // BottomLeft, (-1, -1), turns into (1, -1), which is BottomRight.
    const int dx = Utils::SideOffsetX(downSide);
    const int dy = Utils::SideOffsetY(downSide);
    int tx = dx;
    int ty = dy;
    switch (dir) {
    case DropDirection::Down: break;
    case DropDirection::Right:
        tx = -dy;
        ty = dx;
        break;
    case DropDirection::Left:
        tx = dy;
        ty = -dx;
        break;
    case DropDirection::Up:
        tx = -dx;
        ty = -dy;
        break;
    default: return Side::Null;
    }
    for (const Side side : Utils::allSides)
        if (Utils::SideOffsetX(side) == tx && Utils::SideOffsetY(side) == ty)
            return side;
    return Side::Null;
}

// The layer's renderer off and its first child inactive: how the milk tile waits until milk reaches it.
void HideMilk(const Ref<SpriteRenderer>& layer)
{
    if (!layer)
        return;
    layer->SetEnabled(false);
    if (layer->GetTransform().ChildCount() > 0)
        layer->GetTransform().Child(0).GetObject().SetActive(false);
}

void ShowMilk(const Ref<SpriteRenderer>& layer)
{
    if (!layer)
        return;
    layer->SetEnabled(true);
    if (layer->GetTransform().ChildCount() > 0)
        layer->GetTransform().Child(0).GetObject().SetActive(true);
}

} // namespace

void Slot::Describe(Fields<Slot>& fields)
{
    fields.Field("objSpecialBlockEffect", &Slot::objSpecialBlockEffect);
    fields.Field("gravity", &Slot::gravity);
    fields.Field("canBeCrush", &Slot::canBeCrush);
    fields.Field("canBeControl", &Slot::canBeControl);
    fields.Field("fillingMilkEffectTime", &Slot::fillingMilkEffectTime);
    fields.Field("delayPaintJellyTime", &Slot::delayPaintJellyTime);
    fields.Field("jellyEffectSpeed", &Slot::jellyEffectSpeed);
    fields.Field("SlotSpriteRenderer", &Slot::SlotSpriteRenderer);
    fields.Operation("FillMilk", &Slot::FillMilk);
    fields.Operation("ActionSlotEffect", &Slot::ActionSlotEffect);
}

void Slot::OnCreate()
{
    slotForChip = GetComponent<SlotForChip>();
    slotGravity = GetComponent<SlotGravity>();
    if (!SlotSpriteRenderer)
        SlotSpriteRenderer = GetComponent<SpriteRenderer>();
}

void Slot::Initialize()
{
    // A second run would link neighbours again across walls and wipe both wall masks.
    if (initialized)
        return;
    const BoardManager* board = BoardManager::main.Get();
    for (const Side side : Utils::allSides)
        nearSlot[static_cast<int>(side)] = board ? board->GetNearSlot(x, y, side) : nullptr;
    wallMask.fill(false);
    dropWallMask.fill(false);
    if (const GoalTarget goal = LevelGoal(); goal == GoalTarget::Toffeeway || goal == GoalTarget::CollectCracker) {
        const Ref<GameObject> layer = TakeLayer("MilkLayer");
        MilkLayer = layer->GetComponent<SpriteRenderer>();
        HideMilk(MilkLayer);
    }
    isPausingGravity = false;
    initialized = true;
}

// Takes an object from the content by its key and puts it at the cell's centre as a child. The
// result is used at once, so ContentAssistant::main must exist and know the key.
Ref<GameObject> Slot::TakeLayer(std::string_view key)
{
    const Ref<GameObject> layer = ContentAssistant::main->GetItem(key);
    layer->GetTransform().SetParent(GetTransform(), false);
    layer->GetTransform().SetLocalPosition({});
    return layer;
}

// An index outside the board's list leaves the present picture as it is.
void Slot::SetSlotBackground(int index)
{
    const BoardManager* board = BoardManager::main.Get();
    if (!board || !SlotSpriteRenderer || index < 0 || index >= static_cast<int>(board->SpritesSlotBackground.size()))
        return;
    SlotSpriteRenderer->SetSprite(board->SpritesSlotBackground[index]);
}

void Slot::SetPositionByGrid()
{
    if (BoardManager* board = BoardManager::main.Get())
        GetTransform().SetPosition(board->GetSlotPosition(x, y));
}

void Slot::Dig()
{
    // The row has to change first, since SetPositionByGrid works from y. The neighbour links are
    // not rebuilt here.
    ++y;
    SetPositionByGrid();
}

void Slot::MoveGrid()
{
    ++y;
}

void Slot::SetChip(Ref<Chip> c)
{
    if (!slotForChip)
        return;
    if (c) {
        // For a bring-down item this value lasts only until the next call: the holder's SetChip
        // writes the same grid cell again, with 2 in place of the id.
        if (boardData && boardData->chips.Contains(x, y))
            boardData->chips(x, y) = c->id;
        slotForChip->SetChip(c);
    } else {
        if (boardData && boardData->chips.Contains(x, y))
            boardData->chips(x, y) = -1;
        slotForChip->chip = {};
    }
}

// An empty blocker writes None into the grid. The former blocker is only let go: its object is
// neither destroyed nor moved to another parent.
void Slot::SetBlock(Ref<BlockInterface> b)
{
    IBlockType kind = IBlockType::None;
    if (b) {
        b->GetTransform().SetParent(GetTransform());
        kind = b->blockType;
    }
    if (boardData && boardData->blocks.Contains(x, y))
        boardData->blocks(x, y) = kind;
    block = b;
}

bool Slot::GetShadow() const
{
    return slotGravity && slotGravity->shadow;
}

// Turns the wanted side first, then follows the link. GetNearSlotDropDown on a cell that drops
// Left asks for Bottom and gets the Left neighbour, or null at the board's edge or behind a wall.
Slot* Slot::NearAlongDrop(Side downSide) const
{
    const Side side = TurnWithDrop(downSide, dropDirection);
    return side == Side::Null ? nullptr : (*this)[side];
}

Side Slot::GetSideSlotHead() const
{
    switch (dropDirection) {
    case DropDirection::Down: return Side::Top;
    case DropDirection::Right: return Side::Left;
    case DropDirection::Left: return Side::Right;
    case DropDirection::Up: return Side::Bottom;
    }
    return Side::Null;
}

Slot* Slot::GetNearSlotDropHead() const
{
    // The neighbour on each straight side feeds this cell when its own drop points back here.
    static constexpr std::array<std::pair<Side, DropDirection>, 4> kFeeders{{{Side::Top, DropDirection::Down},
                                                                             {Side::Bottom, DropDirection::Up},
                                                                             {Side::Right, DropDirection::Left},
                                                                             {Side::Left, DropDirection::Right}}};
    // A wall has emptied the link, so a cell behind it is never a feeder. Drop walls are not
    // looked at here; callers ask IsExistDropWall for those.
    for (const auto& [side, drop] : kFeeders)
        if (Slot* near = (*this)[side]; near && near->dropDirection == drop)
            return near;
    return nullptr;
}

bool Slot::GetChipShadow() const
{
    // The walk starts at the feeder, not at this cell. A cell whose gravity is off or paused ends
    // it before its own chip is looked at, since that chip is not on its way down.
    const Slot* first = GetNearSlotDropHead();
    const Slot* at = first;
    // Each cell drops into one cell only, so a chain that closes on itself closes at `first`.
    while (at && at->gravity && !at->isPausingGravity) {
        if (at->GetChip())
            return true;
        const Slot* next = at->GetNearSlotDropHead();
        if (next == first)
            return true;
        at = next;
    }
    return false;
}

// Looks only at the side that this cell's chips leave through; a drop wall on another side does
// not count.
bool Slot::IsExistDropWall() const
{
    switch (dropDirection) {
    case DropDirection::Down: return HasDropWall(Side::Bottom);
    case DropDirection::Right: return HasDropWall(Side::Right);
    case DropDirection::Left: return HasDropWall(Side::Left);
    case DropDirection::Up: return HasDropWall(Side::Top);
    }
    return false;
}

void Slot::SetWall(Side side)
{
    const int index = static_cast<int>(side);
    if (index < 0 || index >= kSideCount)
        return;
    // Only this cell's mask is set, while the link is cut on both sides. SetWall(Right) on (2, 3)
    // also empties the Left link of (3, 3), yet HasWall(Left) there stays as it was. The neighbour
    // is reached through this cell's own link, so that one is emptied last.
    wallMask[index] = true;
    if (Slot* near = nearSlot[index].Get())
        near->nearSlot[static_cast<int>(Utils::MirrorSide(side))] = {};
    nearSlot[index] = {};
}

void Slot::PauseGravity(float time)
{
    // An old timer left running would end the new pause early: after a pause of 1 second, a pause
    // of 3 seconds begun half a second later would lift after only half a second.
    pauseTimer.Stop();
    isPausingGravity = true;
    if (time > 0.f) {
        isInfinityPauseGravity = false;
        pauseTimer = StartRoutine(WaitPauseGravity(time));
    } else {
        isInfinityPauseGravity = true;
    }
}

void Slot::ResumeGravity()
{
    pauseTimer.Stop();
    isPausingGravity = false;
    isInfinityPauseGravity = false;
}

Routine Slot::WaitPauseGravity(float time)
{
    if (time > 0.f)
        co_await Seconds(time);
    // A wait started directly, and not through PauseGravity, is not held in pauseTimer; this test
    // keeps it from lifting a pause that has no end.
    if (!isInfinityPauseGravity)
        isPausingGravity = false;
}

void Slot::GenerateJellyLayer()
{
    // Only prepares the layer. PaintJelly or FirstJellyFlight shows it later, and both do nothing
    // to the picture if it was never made.
    JellyLayer = TakeLayer("JellyLayer")->GetComponent<SpriteRenderer>();
    if (JellyLayer)
        JellyLayer->SetEnabled(false);
}

void Slot::PaintJelly(bool decreaseCollect)
{
    if (isRailRoad || IsPaintedJelly || LevelGoal() != GoalTarget::Jelly)
        return;
    // Set before the delayed part, so a second call while the effect still plays neither counts
    // the goal twice nor spawns another effect.
    IsPaintedJelly = true;
    if (decreaseCollect && GameMain::main)
        GameMain::main->DecreaseCollect(CollectBlockType::Jelly, false);
    if (const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::JellyLayerMake)) {
        for (const Ref<SpriteRenderer>& sprite : effect->GetComponentsInChildren<SpriteRenderer>(true))
            sprite->sortingLayer = SortingLayer::Default;
        effect->GetTransform().SetParent(GetTransform(), false);
        effect->GetTransform().SetLocalPosition({});
        effect->GetTransform().SetLocalScale(Vector3::One());
        // The effect leaves after the same delay that brings in the layer below, so the one
        // replaces the other.
        GamePools::PoolGameEffect()->Despawn(effect, delayPaintJellyTime);
    }
    SoundSFX::PlayCap(SFXIndex::JellyMake);
    // The delayed call holds the layer and not the cell, and tests it again, because the board may
    // be gone when the delay ends.
    const Ref<SpriteRenderer> layer = JellyLayer;
    FreeRoutines::CallAfter(delayPaintJellyTime, [layer] {
        if (layer)
            layer->SetEnabled(true);
    });
}

void Slot::PaintJellyFirst()
{
    if (isRailRoad || IsPaintedJelly || LevelGoal() != GoalTarget::Jelly)
        return;
    // Marks the cell as painted before the flight starts, so PaintJelly skips it from now on. No
    // goal is counted on this path.
    IsPaintedJelly = true;
    StartRoutine(FirstJellyFlight());
}

void Slot::GenerateEmptyLayer()
{
    Ref<GameObject> layer;
    switch (jellyModeTileTestLogicIndex) {
    case 1:
        layer = TakeLayer("JellyLayer");
        EmptyLayer = layer->GetComponent<SpriteRenderer>();
        break;
    case 2:
        layer = TakeLayer("Obstacle_D_Blank");
        // In cases 2 and 3 the renderer is looked for below the template's root, while case 1
        // takes it from the root itself.
        EmptyLayer = layer->GetComponentInChildren<SpriteRenderer>(true);
        break;
    case 3:
        layer = TakeLayer("Obstacle_pastrybag_tray");
        layer->GetTransform().SetLocalScale({1.1f, 1.1f, 1.1f});
        EmptyLayer = layer->GetComponentInChildren<SpriteRenderer>(true);
        if (EmptyLayer)
            EmptyLayer->sortingOrder = -150;
        break;
    default: return;
    }
    if (EmptyLayer)
        EmptyLayer->SetEnabled(false);
}

void Slot::EnableEmptyLayer()
{
    if (EmptyLayer)
        EmptyLayer->SetEnabled(true);
}

void Slot::DisableEmptyLayer()
{
    if (EmptyLayer)
        EmptyLayer->SetEnabled(false);
}

void Slot::FillMilkTile()
{
    // Shows the tile at once, with no spread effect. IsFilledSweet stays unset, so neighbours do
    // not take this cell as a source of milk.
    ShowMilk(MilkLayer);
}

void Slot::GenerateRockCandy(int level)
{
    const Ref<GameObject> layer = TakeLayer("RockCandy");
    rockCandy = layer->GetComponent<RockCandy>();
    if (!rockCandy)
        throw ContentError("The template \"RockCandy\" lacks its RockCandy component");
    // A new layer stands at level 0, so a higher level plays the growth, while level 0 just hides
    // the picture.
    rockCandy->SetLevel(level);
}

void Slot::RockCandyCrush()
{
    // Crush returns true only for the crush that takes the last level, so the ginger man check
    // runs once the cell is bare and not at each step down.
    if (rockCandy && rockCandy->Crush() && GameMain::main)
        GameMain::main->CheckRescueGingerMan(x, y);
}

void Slot::RockCandyRemove()
{
    if (rockCandy)
        rockCandy->Remove();
}

bool Slot::IsExistRockCandy() const
{
    return rockCandy && rockCandy->Level() > 0;
}

void Slot::DeactiveParticlesInSlot()
{
    // Starts a new list on each call. It keeps no note of which systems were on before, so
    // ActiveParticlesInSlot switches on whatever is listed and still exists.
    listCachedParticleSystem.clear();
    const auto cache = [this](const Ref<GameObject>& owner) {
        if (!owner)
            return;
        for (const Ref<ParticleSystem>& particles : owner->GetComponentsInChildren<ParticleSystem>(true)) {
            listCachedParticleSystem.push_back(particles);
            particles->GetObject().SetActive(false);
        }
    };
    if (const Ref<Chip> chip = GetChip())
        cache(&chip->GetObject());
    if (block)
        cache(&block->GetObject());
}

void Slot::ActiveParticlesInSlot()
{
    for (const Ref<ParticleSystem>& particles : listCachedParticleSystem)
        if (particles)
            particles->GetObject().SetActive(true);
}

void Slot::ActionSlotEffect()
{
    if (!objSpecialBlockEffect)
        return;
    objSpecialBlockEffect->SetActive(true);
    // The same object serves each run, so its tween has to go back to the beginning.
    if (const Ref<TweenAnimation> tween = objSpecialBlockEffect->GetComponent<TweenAnimation>())
        tween->Restart();
    const Ref<GameObject> effect = objSpecialBlockEffect;
    FreeRoutines::CallAfter(kSpecialEffectSeconds, [effect] {
        if (effect)
            effect->SetActive(false);
    });
}

void Slot::ExchangeClip(Side side)
{
    // The second cell is null at the board's edge or where a wall cuts the link.
    if (AnimationAssistant::main)
        AnimationAssistant::main->SwapTwoSlotItem(this, (*this)[side], side);
}
