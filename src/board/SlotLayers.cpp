/*
 * Runs two long layer effects of a cell: the flight that brings the first jelly, and the spread of
 * milk. PaintJellyFirst starts the flight, which ends by showing JellyLayer and setting
 * isFirstJellyComplete, a flag that all cells share. FillMilk picks the sides that milk comes in
 * from, plays the effects, then starts FillMilkSteps and MarkFillSweet. These set IsFilledSweet
 * and isFillSweet at different times, and the neighbours' own FillMilk reads both to find its
 * sources.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/tween/Tweens.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

namespace {

constexpr float kFirstJellyWait = 1.f;
constexpr float kJellyGrowSeconds = 0.74f;
constexpr float kJellyArcHeight = 300.f;
constexpr float kJamSpreadSeconds = 1.9f;
constexpr float kMilkStepSeconds = 0.12f;

// The turn of the milk-spread effect that comes in from a side, in degrees about the view axis.
float StraightAngle(Side side)
{
    switch (side) {
    case Side::Top: return 180.f;
    case Side::Bottom: return 0.f;
    case Side::Right: return 90.f;
    case Side::Left: return -90.f;
    default: return 0.f;
    }
}

// The diagonal effect has its own table because its unturned pose comes in from BottomRight, while
// the straight one's comes in from Bottom.
float DiagonalAngle(Side side)
{
    switch (side) {
    case Side::TopRight: return 90.f;
    case Side::TopLeft: return 180.f;
    case Side::BottomRight: return 0.f;
    case Side::BottomLeft: return -90.f;
    default: return 0.f;
    }
}

} // namespace

Routine Slot::FirstJellyFlight()
{
    co_await Seconds(kFirstJellyWait);
    SoundSFX::PlayCap(SFXIndex::JellyMake);
    if (Camera* camera = Camera::Main())
        camera->depth = 1.f;

    const Ref<GameObject> flying = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::JamShootPurple);
    const Vector3 target = BoardManager::main ? BoardManager::main->GetSlotPosition(x, y) : GetTransform().Position();
    if (flying) {
        flying->GetTransform().SetParent(GetTransform());
        if (CPanelGameUI* display = CPanelGameUI::Instance())
            flying->GetTransform().SetPosition(display->GetCollectObjectGameCameraPosition(CollectBlockType::Jelly));
        Tweens::ScaleTo(flying, 1.f, kJellyGrowSeconds).SetEase(Ease::OutBack);
        const Vector3 start = flying->GetTransform().Position();
        // At a jellyEffectSpeed of 1 the flight takes about one second, at 2 half of that. The
        // object is tested again on each frame because it can go away during a wait.
        for (float t = 0.f; t < 1.f && flying; t += Time::Delta() * jellyEffectSpeed) {
            const Vector3 cell = GetTransform().Position();
            // The control point lies midway between cell and target, kJellyArcHeight above the
            // higher of the two: with both at a height of 100 it is at 400, which bends the path
            // into an arc.
            const Vector3 control{(cell.x + target.x) / 2.f, std::max(target.y, cell.y) + kJellyArcHeight, 0.f};
            flying->GetTransform().SetPosition(Utils::Bezier(t, start, control, target));
            flying->GetTransform().SetLocalScale(Utils::Bezier(t, Vector3::One(), {3.f, 3.f, 3.f}, Vector3::One()));
            co_await NextFrame{};
        }
        if (flying && GamePools::IsEnablePoolGameEffect())
            GamePools::PoolGameEffect()->Despawn(flying);
    }
    if (const Ref<GameObject> spread =
            SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::JamSpreadPurple)) {
        spread->GetTransform().SetPosition(target);
        GamePools::PoolGameEffect()->Despawn(spread, kJamSpreadSeconds);
    }
    SoundSFX::PlayCap(SFXIndex::JamDrop);
    if (JellyLayer)
        JellyLayer->SetEnabled(true);
    if (Camera* camera = Camera::Main())
        camera->depth = 0.f;
    // Set even when no flying effect could be had, so code that waits for the first jelly is not
    // held up.
    isFirstJellyComplete = true;
}

void Slot::FillMilk()
{
    if (IsFilledSweet || !boardData)
        return;

    std::vector<float> straightAngles;
    std::vector<float> diagonalAngles;
    bool diagonal = false;
    const bool isEnter = x == boardData->gateEnterX && y == boardData->gateEnterY;
    if (isEnter) {
        // The entry cell has no filled neighbour to draw from, so its milk comes in from the
        // gate's side.
        const Side gate = BoardManager::main ? BoardManager::main->GetGateDirection(x, y) : Side::Bottom;
        if (std::ranges::find(fillingSide, gate) == fillingSide.end())
            fillingSide.push_back(gate);
        straightAngles.push_back(StraightAngle(gate));
    }

    for (const Side side : Utils::allSides) {
        const Slot* near = (*this)[side];
        // Skips sides already used and neighbours that are not full yet; fillingSide keeps the
        // used ones for later calls too.
        if (!near || std::ranges::find(fillingSide, side) != fillingSide.end() || !near->IsFilledSweet)
            continue;
        if (!Utils::IsDiagonalSide(side)) {
            fillingSide.push_back(side);
            straightAngles.push_back(StraightAngle(side));
        } else if (straightAngles.empty()) {
            // A diagonal counts only while no straight source has been found. Milk also has to
            // have a way round the corner: one of the two cells that touch both this cell and the
            // source must have begun to fill, which isFillSweet tells before IsFilledSweet does.
            const Slot* vertical = (*this)[Utils::SideVertical(side)];
            const Slot* horizontal = (*this)[Utils::SideHorizontal(side)];
            if ((vertical && vertical->isFillSweet) || (horizontal && horizontal->isFillSweet)) {
                fillingSide.push_back(side);
                diagonalAngles.push_back(DiagonalAngle(side));
                diagonal = true;
            }
        }
    }

    if (MilkLayer) {
        MilkLayer->SetEnabled(false);
        if (MilkLayer->GetTransform().ChildCount() > 0)
            MilkLayer->GetTransform().Child(0).GetObject().SetActive(false);
    }

    const SpawnStringEffectType kind =
        diagonal ? SpawnStringEffectType::FillingSweetMilkDiagonal : SpawnStringEffectType::FillingSweetMilk;
    // With no source the list is empty and no effect plays, but the cell still fills through the
    // routines started below.
    for (const float angle : diagonal ? diagonalAngles : straightAngles) {
        if (const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(kind)) {
            effect->GetTransform().SetPosition(GetTransform().Position());
            effect->GetTransform().SetRotation(angle);
            GamePools::PoolGameEffect()->Despawn(effect, fillingMilkEffectTime);
        }
        if (GameMain::main) {
            ++GameMain::main->fillingMilkEffectCount;
            // The delayed call keeps the level whose counter it raised, so it never lowers the
            // counter of a level that has since taken its place.
            const Ref<GameMain> level = GameMain::main;
            FreeRoutines::CallAfter(fillingMilkEffectTime, [level] {
                if (level)
                    level->fillingMilkEffectCount = std::max(0, level->fillingMilkEffectCount - 1);
            });
        }
    }

    StartRoutine(FillMilkSteps(boardData->IsExitPosition(x, y)));
    StartRoutine(MarkFillSweet());
}

// Neighbours can draw milk from this cell only after both steps, 2 x 0.12 = 0.24 seconds, which
// makes the milk advance cell by cell. IsEnableContinuousDiagonalFill already turns true after the
// first step, at 0.12 seconds.
Routine Slot::FillMilkSteps(bool isExit)
{
    fillMilkFrameCount = 0;
    IsFilledSweet = false;
    co_await Seconds(kMilkStepSeconds);
    ++fillMilkFrameCount;
    co_await Seconds(kMilkStepSeconds);
    if (MilkLayer) {
        if (GameMain::main && !GameMain::main->SpriteFilledMilk.empty())
            MilkLayer->SetSprite(Sprite::Named(GameMain::main->SpriteFilledMilk));
        MilkLayer->SetEnabled(true);
        if (MilkLayer->GetTransform().ChildCount() > 0)
            MilkLayer->GetTransform().Child(0).GetObject().SetActive(true);
    }
    IsFilledSweet = true;
    if (isExit && BoardManager::main)
        BoardManager::main->StartEffectToffeewayGateFillMilk(false);
}

Routine Slot::MarkFillSweet()
{
    // Waits for the frame's end so that cells filled later in the same frame do not yet see this
    // one as begun and take a diagonal past it.
    co_await EndOfFrame{};
    isFillSweet = true;
}
