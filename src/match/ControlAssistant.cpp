/*
 * Keeps one pending press, a chip in pressedChip or an empty cell in pressSlot, until it turns
 * into an action or is dropped. OnFrame runs the handler held in inputEvent, and both handlers end
 * in PointerUpdate, which resolves the point through PickAt and hands the movement since
 * pressPoint to CheckSwap. While a press is pending, a new one is offered to SecondTap first.
 * Clicks, swaps and explosions start only when ActionGateOpen agrees, whereas the shake of a chip
 * doesn't ask it.
 */
#include "match/ControlAssistant.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "engine/core/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapData.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/Utils.h"

REGISTER_COMPONENT(ControlAssistant);

namespace {

constexpr float kSideAngle = 45.f;

bool EmptySpaceSwap()
{
    return ServerDataTable::Instance()->IsEmptySpaceSwapAbled;
}

// True only for a distance of exactly one step along one axis: (3, 4) and (3, 5) pass, while the
// diagonal (4, 5) sums to 2 and the same cell to 0.
bool IsStraightNeighbour(const Slot& a, const Slot& b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

Vector2 SideDirection(Side side)
{
    return {static_cast<float>(Utils::SideOffsetX(side)), static_cast<float>(Utils::SideOffsetY(side))};
}

// Picks the chips for which CheckExploded also crushes the cell after SelfExploded.
bool IsCrushedByTap(const Chip& chip)
{
    switch (chip.chipType) {
    case ChipType::SimpleBomb:
    case ChipType::HBomb:
    case ChipType::VBomb:
    case ChipType::CandyChip: return true;
    default: return false;
    }
}

} // namespace

void ControlAssistant::Describe(Fields<ControlAssistant>& fields)
{
    fields.Field("controlCamera", &ControlAssistant::controlCamera);
    fields.Field("waitingLimitTime", &ControlAssistant::waitingLimitTime);
}

void ControlAssistant::OnCreate()
{
    main = this;
    isMobilePlatform = false;
    inputEvent = isMobilePlatform ? &ControlAssistant::MobileUpdate2 : &ControlAssistant::DecktopUpdate2;
}

// The test keeps a component that goes away late from clearing a main that already points to
// another one.
void ControlAssistant::OnDestroy()
{
    if (main.Get() == this)
        main = nullptr;
}

void ControlAssistant::OnFrame()
{
    // A zero time scale stops both the input and the timeout below, so a pending press survives a
    // pause.
    if (Time::Scale() == 0.f)
        return;
    const GameMain* const game = GameMain::main.Get();
    if (game && !game->isGameResult && inputEvent)
        (this->*inputEvent)();
    // The timeout starts at the press, not at the release. A chip held still for longer than
    // waitingLimitTime is forgotten too, and dragging it afterwards does nothing until a new
    // press.
    if (firstTap && GameMain::main && GameMain::main->isPlaying) {
        waitingTimeAfterFirstTap += Time::Delta();
        if (waitingTimeAfterFirstTap > waitingLimitTime) {
            waitingTimeAfterFirstTap = 0.f;
            firstTap = false;
            Forget();
        }
    }
}

void ControlAssistant::Forget()
{
    pressedChip = nullptr;
    pressSlot = nullptr;
}

void ControlAssistant::ReleasePressedChip()
{
    Forget();
}

// A chip's collider wins over the cell's, and its cell comes from Cell(), so slot can be null
// while chip is set. A hit on a cell gives the chip it holds, if there is one. Both stay empty
// when there is no camera or nothing is hit.
ControlAssistant::Pick ControlAssistant::PickAt(Vector2 screenPoint) const
{
    Pick pick;
    const Camera* const camera = controlCamera ? controlCamera.Get() : Camera::Main();
    if (!camera)
        return pick;
    const Ref<Collider2D> hit = Collider2D::PickScreenPoint(*camera, screenPoint);
    if (!hit)
        return pick;
    if (const Ref<Chip> chip = hit->GetComponentInParent<Chip>()) {
        pick.chip = chip;
        pick.slot = chip->Cell();
        return pick;
    }
    pick.slot = hit->GetComponentInParent<Slot>();
    if (pick.slot)
        pick.chip = pick.slot->GetChip();
    return pick;
}

Ref<Slot> ControlAssistant::GetSlotFromTouch()
{
    std::optional<Vector2> point;
    if (isMobilePlatform) {
        if (Input::TouchCount() > 0)
            point = Input::GetTouch(0).position;
    } else {
        point = Input::MousePosition();
    }
    return point ? PickAt(*point).slot : Ref<Slot>{};
}

// CanIWait covers the busy counters, but the end of the turn's results isn't among them, so
// isTurnResultEnd is tested separately. With no moves left the gate stays shut even on a board at
// rest.
bool ControlAssistant::ActionGateOpen() const
{
    const GameMain* const game = GameMain::main.Get();
    if (!game || !game->isPlaying || !game->CanIWait() || game->isGameResult || !game->isTurnResultEnd ||
        game->moveCount == 0 || game->canBombCandyFactory || !Slot::isFirstJellyComplete)
        return false;
    if (MatchSeams::isPopupOpen && MatchSeams::isPopupOpen())
        return false;
    return !GameMain::main->IsGameSuccess(true);
}

void ControlAssistant::MobileUpdate2()
{
    if (Input::TouchCount() == 0)
        return;
    const Touch& touch = Input::GetTouch(0);
    // Held is passed as true for whatever phase the touch is in, so the frame that reports its end
    // is still handled as part of the drag.
    PointerUpdate(touch.phase == TouchPhase::Began, true, touch.position, true);
}

void ControlAssistant::DecktopUpdate2()
{
    PointerUpdate(Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::MousePosition(), false);
}

void ControlAssistant::PointerUpdate(bool began, bool held, Vector2 point, bool mobile)
{
    lastPoint = point;
    if (began) {
        const Pick picked = PickAt(point);
        if (!picked)
            return;
        // Must run before pressedChip and pressPoint are overwritten, since the second tap is
        // measured against the first. A press that hits nothing returned above and leaves the
        // pending one as it was.
        if ((pressedChip || pressSlot) && SecondTap(picked, point))
            return;
        pressedChip = picked.chip;
        pressSlot = nullptr;
        // An empty cell becomes a pending press only if it has gravity and the server data allows
        // swaps with empty space.
        if (picked.slot && !picked.slot->GetChip() && picked.slot->gravity && EmptySpaceSwap())
            pressSlot = picked.slot;
        pressPoint = point;
        OnTimerAfterFirstTap();
    }
    if (!(began || held) || !(pressedChip || pressSlot))
        return;
    // Comes before the branch that clears pressedChip, because a chip dragged off the board must
    // still be known in order to shake.
    if (mobile)
        CheckCantSwapOfMobile();
    else
        CheckCantSwapOfDesktop();
    if (PickAt(point)) {
        // On the frame of the press the movement is zero, so CheckSwap treats it as a tap. Once
        // the movement reaches kDragPixels the press is forgotten, and the rest of the same drag
        // is ignored.
        CheckSwap(point - pressPoint);
    } else {
        pressedChip = nullptr;
        if (mobile)
            pressSlot = nullptr;
    }
}

// Returns true when the tap is used up and false when PointerUpdate should start a new press with
// it. For a neighbour, the vector between the two taps stands in for a drag: taps at (100, 100)
// and (180, 110) give (80, 10), which points along (1, 0).
bool ControlAssistant::SecondTap(const Pick& picked, Vector2 point)
{
    if (pressSlot && !pressedChip && EmptySpaceSwap()) {
        if (!picked.chip)
            return true;
        const Slot* const cell = picked.chip->Cell();
        if (cell && IsStraightNeighbour(*cell, *pressSlot)) {
            CheckSwap(point - pressPoint);
            return true;
        }
        return false;
    }
    if (!pressedChip)
        return false;
    const Slot* const own = pressedChip->Cell();
    const bool emptyTarget = !picked.chip && picked.slot && picked.slot->gravity;
    // A hit on an empty cell without gravity is swallowed, and the first press stays pending.
    if (!picked.chip && !emptyTarget)
        return true;
    if (emptyTarget) {
        if (own && IsStraightNeighbour(*picked.slot, *own)) {
            CheckSwap(point - pressPoint);
            return true;
        }
        return false;
    }
    if (picked.chip != pressedChip) {
        const Slot* const cell = picked.chip->Cell();
        if (own && cell && IsStraightNeighbour(*cell, *own)) {
            CheckSwap(point - pressPoint);
            return true;
        }
        return false;
    }
    if (ServerDataTable::Instance()->IsSpecialIlexColorAbled || pressedChip->chipType == ChipType::CandyChip) {
        CheckExploded();
        return true;
    }
    return false;
}

void ControlAssistant::OnTimerAfterFirstTap()
{
    if (!pressedChip && !pressSlot)
        return;
    firstTap = true;
    waitingTimeAfterFirstTap = 0.f;
}

void ControlAssistant::CheckSwap(Vector2 move)
{
    if (!ActionGateOpen()) {
        Forget();
        return;
    }
    // A length of exactly 30 is already a drag: (18, 24) passes on to the sides below. A tap
    // returns without Forget, which leaves the press pending for a second tap.
    if (move.Length() < kDragPixels) {
        if (pressedChip) {
            const Slot* const cell = pressedChip->Cell();
            if (cell && !cell->canBeControl)
                pressedChip = nullptr;
            else
                pressedChip->OnClick();
        } else if (pressSlot) {
            // The cell was empty when pressed, but a chip may have arrived since, and then that
            // chip gets the click.
            if (!pressSlot->canBeControl)
                pressSlot = nullptr;
            else if (const Ref<Chip> chip = pressSlot->GetChip())
                chip->OnClick();
        }
        return;
    }

    for (const Side side : Utils::straightSides) {
        // A side matches within 45 degrees of the movement. For (40, 10) the angle to (1, 0) is
        // about 14 degrees and to (0, 1) about 76, so only the first is taken.
        if (Angle(SideDirection(side), move) > kSideAngle)
            continue;
        if (pressedChip && pressedChip->parentSlot) {
            Slot* const own = pressedChip->Cell();
            Slot* const next = own ? (*own)[side] : nullptr;
            if (!next || !next->canBeControl)
                continue;
            if (next->GetChip()) {
                // An occupied neighbour is swapped through the chip, an empty one through the
                // cell's ExchangeClip. An empty neighbour with a block gets neither.
                pressedChip->Swap(side);
            } else if (!next->block) {
                if (!own->block)
                    own->ExchangeClip(side);
                else
                    pressedChip->OnClick();
            }
        } else if (pressSlot && EmptySpaceSwap()) {
            const Slot* const next = (*pressSlot)[side];
            if (next && next->canBeControl && !next->block)
                pressSlot->ExchangeClip(side);
        }
    }
    Forget();
}

void ControlAssistant::CheckExploded()
{
    const Ref<Chip> chip = pressedChip;
    Slot* const cell = chip ? chip->Cell() : nullptr;
    if (ActionGateOpen() && cell && !cell->block) {
        // Position, jelly state and chip type are read before SelfExploded, which may change the
        // cell or the chip, so SlotCrush works with the values from before the explosion.
        const int x = cell->x;
        const int y = cell->y;
        const bool jelly = MapData::main && MapData::main->target == GoalTarget::Jelly && cell->IsPaintedJelly;
        const bool crushed = IsCrushedByTap(*chip);
        chip->SelfExploded();
        if (crushed && BoardManager::main)
            BoardManager::main->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Null, jelly,
                                          -1, false, false);
    }
    Forget();
}

// Shakes the pending chip when the pointer is over no cell or over one with a block; over an
// unblocked cell it does nothing.
void ControlAssistant::CheckCantSwapAt(Vector2 point)
{
    const Pick picked = PickAt(point);
    if (picked.slot && !picked.slot->block)
        return;
    if (!AnimationAssistant::main)
        return;
    if (pressedChip)
        AnimationAssistant::main->ShakeChip(pressedChip);
    else if (pressSlot && pressSlot->GetChip())
        AnimationAssistant::main->ShakeChip(pressSlot->GetChip());
}

void ControlAssistant::CheckCantSwapOfMobile()
{
    if (Input::TouchCount() > 0)
        CheckCantSwapAt(Input::GetTouch(0).position);
}

void ControlAssistant::CheckCantSwapOfDesktop()
{
    CheckCantSwapAt(Input::MousePosition());
}
