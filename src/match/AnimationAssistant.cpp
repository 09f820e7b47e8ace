/*
 * Runs the moves of chips on the board: swaps, switches, teleports and shakes. The two swap
 * routines share one course: check the state, start a turn, fly the chips along an arc, exchange
 * them and look for matches, then end the turn if the swap scores or fly them back if it does not.
 * swaping keeps a second swap from starting, and GameMain::animate is held busy meanwhile. Because
 * the routines wait for frames, chips and cells can vanish in between, so Refs are tested again
 * after the waits.
 */
#include "match/AnimationAssistant.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "engine/core/Time.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "ingame/effects/Lightning.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/MatchAnalytics.h"
#include "match/MixPairs.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/sound/SoundSFX.h"

#include <cmath>

REGISTER_COMPONENT(AnimationAssistant);

namespace {

// The arc of a swap rises this far from the straight line at its middle, in cells.
constexpr float kArcHeight = 0.2f;
// Half a sine wave makes the arc. sin(3.14) is about 0.0016, not 0, which is one reason the
// routines place the chips exactly once a flight is over.
constexpr float kArcPi = 3.14f;
// Scale lost or gained per unit of Time::Delta(): a chip at scale 1 is gone after 0.1.
constexpr float kShrinkSpeed = 10.f;
constexpr int kTeleportBends = 5;

// Unlike IsSpecialKind, this leaves out RainbowBomb, so the swap routines never pass that kind to
// Detonate.
bool IsDetonatedBySwap(const Chip* chip)
{
    if (!chip)
        return false;
    switch (chip->chipType) {
    case ChipType::SimpleBomb:
    case ChipType::HBomb:
    case ChipType::VBomb:
    case ChipType::CandyChip: return true;
    default: return false;
    }
}

bool IsSpecialKind(ChipType type)
{
    switch (type) {
    case ChipType::SimpleBomb:
    case ChipType::RainbowBomb:
    case ChipType::HBomb:
    case ChipType::VBomb:
    case ChipType::CandyChip: return true;
    default: return false;
    }
}

bool OneColorMode()
{
    return ServerDataTable::Instance()->IsSpecialIlexColorAbled;
}

bool JellyPaintAt(const Slot& cell)
{
    return MapData::main && MapData::main->target == GoalTarget::Jelly && cell.IsPaintedJelly;
}

// Accepts null because a swap of cells may have a chip on one side only.
void Place(Chip* chip, Vector3 position)
{
    if (chip)
        chip->GetTransform().SetPosition(position);
}

// Sets off a swapped special where it stands now; a swap that does so stands.
int Detonate(Chip* chip)
{
    Slot* const cell = chip ? chip->Cell() : nullptr;
    if (!cell || !BoardManager::main)
        return 0;
    BoardManager::main->SlotCrush(cell->x, cell->y, false, ScoreType::None, true, 0, -1, Side::Null,
                                  JellyPaintAt(*cell), -1, false, false);
    // The 1 is added to the swap's score, so a swap that matched nothing still ends above 0 and is
    // not flown back.
    return 1;
}

} // namespace

void AnimationAssistant::Describe(Fields<AnimationAssistant>& fields)
{
    fields.Field("forceSwap", &AnimationAssistant::forceSwap);
    // The time of one flight; a swap that fails takes it twice, there and back. At 0 the flight
    // loops do not run at all, so nothing is divided by it.
    fields.Field("swapDuration", &AnimationAssistant::swapDuration);
}

void AnimationAssistant::OnCreate()
{
    main = this;
}

void AnimationAssistant::OnStart() {}

void AnimationAssistant::OnDestroy()
{
    // Another instance may have taken over main since, and its registration must survive this
    // one's end.
    if (main.Get() == this)
        main = nullptr;
}

bool AnimationAssistant::IsSlotToChipType(const Slot* a, ChipType type)
{
    return a && a->GetChip() && a->GetChip()->chipType == type;
}

// After a false result the caller may use both chips, their holders, GameMain, MapData and the
// board with its data without further tests, but only until its next wait. testSwaping is false
// for SwitchTwoChipRoutine, which may therefore run while a swap is in flight.
bool AnimationAssistant::Refuses(const Chip* a, const Chip* b, bool testSwaping) const
{
    if (testSwaping && swaping)
        return true;
    if (!a || !b)
        return true;
    const Slot* const cellA = a->Cell();
    const Slot* const cellB = b->Cell();
    if (!cellA || !cellB || !a->parentSlot || !b->parentSlot || cellA->block || cellB->block)
        return true;
    if (a->chipType == ChipType::MouseChip || b->chipType == ChipType::MouseChip)
        return true;
    if (cellA->IsControlLock || cellB->IsControlLock)
        return true;
    const GameMain* const game = GameMain::main.Get();
    if (!BoardManager::main || !BoardManager::main->boardData || !game || !MapData::main)
        return true;
    return !game->CanIAnimate() || game->moveCount < 1;
}

// Reports only a move made while the level still has its full move count. It sends 0 if the board
// names no tutorial pair, 1 if the swap is that pair and -1 if it is another. The caller must have
// checked GameMain, BoardManager and boardData.
void AnimationAssistant::RecordTutorialMove(const Slot& a, const Slot& b) const
{
    const GameMain& game = *GameMain::main;
    if (!MapData::main || game.moveCount != MapData::main->moveCount)
        return;
    const MapBoardData& data = *BoardManager::main->boardData;
    if (data.tutorial1X == -1 || data.tutorial1Y == -1 || data.tutorial2X == -1 || data.tutorial2Y == -1) {
        MatchAnalytics::RecordTutorialPlay(0);
        return;
    }
    // The pair counts in either order: with tutorial cells (2,3) and (3,3), dragging from (3,3) to
    // (2,3) is also a hit.
    const auto is = [](const Slot& cell, int x, int y) { return cell.x == x && cell.y == y; };
    const bool onTutorial = (is(a, data.tutorial1X, data.tutorial1Y) && is(b, data.tutorial2X, data.tutorial2Y)) ||
                            (is(a, data.tutorial2X, data.tutorial2Y) && is(b, data.tutorial1X, data.tutorial1Y));
    MatchAnalytics::RecordTutorialPlay(onTutorial ? 1 : -1);
}

void AnimationAssistant::SwapTwoItem(Ref<Chip> a, Ref<Chip> b, Side swapDirection)
{
    if (GameMain::main && GameMain::main->isPlaying)
        StartRoutine(SwapTwoItemRoutine(a, b, swapDirection));
}

void AnimationAssistant::SwapTwoSlotItem(Ref<Slot> a, Ref<Slot> b, Side swapDirection)
{
    if (GameMain::main && GameMain::main->isPlaying)
        StartRoutine(SwapTwoSlotItemRoutine(a, b, swapDirection));
}

// Has no isPlaying test, unlike the two swaps above.
void AnimationAssistant::SwitchTwoChip(Ref<Chip> a, Ref<Chip> b, Side swapDirection)
{
    StartRoutine(SwitchTwoChipRoutine(a, b, swapDirection));
}

void AnimationAssistant::TeleportChip(Ref<Chip> chip, Ref<Slot> target)
{
    StartRoutine(TeleportChipRoutine(chip, target));
}

// Ends in one of three ways: the pair combines through MixPairs, the exchange scores and stands,
// or the chips fly back and return to their holders. If a chip is taken away in flight, the
// routine stops without touching the cells again.
Routine AnimationAssistant::SwapTwoItemRoutine(Ref<Chip> a, Ref<Chip> b, Side swapDirection)
{
    if (Refuses(a.Get(), b.Get(), true))
        co_return;
    GameMain& game = *GameMain::main;
    BoardManager& board = *BoardManager::main;
    board.ClearCurrentStepNotDestroy();
    Ref<SlotForChip> holderA = a->parentSlot;
    Ref<SlotForChip> holderB = b->parentSlot;
    const Ref<Slot> cellA = holderA->slot;
    const Ref<Slot> cellB = holderB->slot;
    RecordTutorialMove(*cellA, *cellB);
    game.EventCounter();
    game.TurnStart();

    const bool combines = MixPairs::Contains(a->chipType, b->chipType);
    // A local of the routine, so the busy state ends on whichever co_return is taken. swaping has
    // no such guard: each exit after this point has to clear it by hand, or later swaps would be
    // refused.
    const GameMain::BusyScope busy{&GameMain::animate};
    swaping = true;
    const Vector3 posA = holderA->GetTransform().Position();
    const Vector3 posB = holderB->GetTransform().Position();
    // The arc stands at right angles to the swap: sideways for two cells in one column, upwards
    // otherwise. One chip adds it and the other subtracts it, so they pass on opposite sides.
    const Vector3 direction = (cellA->x == cellB->x ? Vector3{1.f, 0.f, 0.f} : Vector3{0.f, 1.f, 0.f}) *
                              (kArcHeight * BoardManager::slotoffset);
    // In a combination b waits in its cell while a flies onto it, except in one-color mode.
    const bool bothFly = !combines || OneColorMode();
    SoundSFX::Play(SFXIndex::BlockSwap);

    // At half of swapDuration this is sin(1.57), about 1, so the chip is at the full arc height.
    const auto bulge = [&](float progress) { return direction * std::sin(progress * kArcPi / swapDuration); };
    // A chip that something else took out of its cell while it flew (a jam drop, a crow) is no longer this swap's:
    // the swap stops, and whatever stands in the cells stays there.
    const auto held = [&](const Ref<SlotForChip>& forA, const Ref<SlotForChip>& forB) {
        return a && b && forA && forB && a->parentSlot.Get() == forA.Get() && b->parentSlot.Get() == forB.Get();
    };
    float progress = 0.f;
    while (progress < swapDuration) {
        if (!held(holderA, holderB)) {
            swaping = false;
            co_return;
        }
        const float t = progress / swapDuration;
        Place(a.Get(), Lerp(posA, posB, t) + bulge(progress));
        if (bothFly)
            Place(b.Get(), Lerp(posB, posA, t) - bulge(progress));
        progress += Time::Delta();
        co_await NextFrame{};
    }
    // The loop's last wait is not followed by its own test, so the chips are checked once more
    // before they are used.
    if (!held(holderA, holderB)) {
        swaping = false;
        co_return;
    }
    Place(a.Get(), posB);
    if (!combines)
        Place(b.Get(), posA);
    // One call serves both chips, so they carry the same movement ID.
    const int movement = game.GetMovementID();
    a->movementID = movement;
    b->movementID = movement;

    if (combines) {
        // By default a is the target and b the sub. With one RainbowBomb, the other chip's id is
        // the target, whichever was dragged. Otherwise a CandyChip makes the larger id the target:
        // ids 2 and 4 give target 4 and sub 2 in either order. Two RainbowBombs keep the default.
        int targetId = a->id;
        int subId = b->id;
        if (a->chipType == ChipType::RainbowBomb && b->chipType != ChipType::RainbowBomb) {
            targetId = b->id;
            subId = a->id;
        } else if (b->chipType == ChipType::RainbowBomb && a->chipType != ChipType::RainbowBomb) {
            targetId = a->id;
            subId = b->id;
        } else if (a->chipType == ChipType::CandyChip || b->chipType == ChipType::CandyChip) {
            targetId = std::max(a->id, b->id);
            subId = std::min(a->id, b->id);
        }
        // Copied now because Mix needs the kinds after the chips have been hidden and queued for
        // destruction.
        const ChipType kindA = a->chipType;
        const ChipType kindB = b->chipType;
        const bool specialA = IsSpecialKind(kindA);
        const bool specialB = IsSpecialKind(kindB);
        Ref<Slot> at = cellB;
        Ref<Slot> from = cellA;
        // With a single special chip, the plain one moves into the special one's cell, and the mix
        // is centred on the cell the plain one left. If a is special, b goes to holderA and the
        // centre stays cellB; if b is special, a goes to holderB and the centre becomes cellA.
        // With two specials neither changes holder.
        if (specialA && !specialB) {
            holderA->SetChip(b);
            b->GetTransform().SetPosition(posA);
        } else if (specialB && !specialA) {
            holderB->SetChip(a);
            at = cellA;
            from = cellB;
        }
        // Only special chips are used up; a plain partner stays on the board in its new cell.
        for (const Ref<Chip>& chip : {a, b})
            if (IsSpecialKind(chip->chipType)) {
                chip->HideChipNotRemove(true);
                board.AddDelayDestroyChip(chip);
            }
        // Cleared before the mix, while busy still holds until the routine returns.
        swaping = false;
        MixPairs::Mix(kindA, kindB, *at, *from, targetId, subId, swapDirection);
        game.TurnEnd(true);
        co_return;
    }

    a->swapDirection = SwapDiagonalType::None;
    b->swapDirection = SwapDiagonalType::None;
    // The exchange has to come before MatchAnaliz, which is asked about the holders with their new
    // chips.
    holderB->SetChip(a);
    holderA->SetChip(b);
    int score = 0;
    std::vector<GameMain::Solution> records;
    for (const Ref<SlotForChip>& holder : {holderA, holderB})
        if (std::optional<GameMain::Solution> found = holder->MatchAnaliz(false, false)) {
            // Either cell can make the swap stand: a solution with count 3 and no box combinations
            // in one cell and none in the other gives 3.
            score += found->count + found->boxCombinationCount;
            records.push_back(*found);
        }

    const bool oneColor = OneColorMode();
    // In one-color mode with a special chip in the swap, a solution that has one of these item
    // block counts gets its cell registered as "x_y", such as "3_5". This comes before the
    // detonation below; the list was emptied at the start of the swap.
    if (oneColor && (IsSpecialKind(a->chipType) || IsSpecialKind(b->chipType)))
        for (const GameMain::Solution& record : records) {
            const bool makes = record.itemBlock22Count > 0 || record.itemBlock33Count > 0 ||
                               record.itemBlock41Count > 0 || record.itemBlock51Count > 0;
            const Slot* const centre = board.GetSlot(record.x, record.y);
            if (makes && centre && centre->GetChip())
                board.AddCurrentStepNotDestroyPostion(std::to_string(record.x) + "_" + std::to_string(record.y));
        }
    // At most one chip goes off, and b is asked first. A CandyChip a swapped with a plain b thus
    // detonates a, and the score rises by 1 even without a match.
    if (oneColor || a->chipType == ChipType::CandyChip || b->chipType == ChipType::CandyChip) {
        if (IsDetonatedBySwap(b.Get()))
            score += Detonate(b.Get());
        else if (IsDetonatedBySwap(a.Get()))
            score += Detonate(a.Get());
    }

    // forceSwap lets a swap stand with a score of 0.
    if (score > 0 || forceSwap) {
        ++game.swapEvent;
        game.TurnEnd(false);
        swaping = false;
        co_return;
    }

    SoundSFX::Play(SFXIndex::BlockMismatch);
    MatchAnalytics::CountUnmatchedMove();
    // progress still has its value from the flight out, at or just above swapDuration, and is now
    // counted down to run the same path backwards.
    while (progress > 0.f) {
        // The holders are passed the other way round because a now belongs to holderB and b to
        // holderA.
        if (!held(holderB, holderA)) {
            swaping = false;
            co_return;
        }
        const float t = progress / swapDuration;
        // The arc's sign is reversed, so each chip returns on the other side of the line.
        Place(a.Get(), Lerp(posA, posB, t) - bulge(progress));
        Place(b.Get(), Lerp(posB, posA, t) + bulge(progress));
        progress -= Time::Delta();
        co_await NextFrame{};
    }
    // Until here the holders still have the chips exchanged, although they are flying home. They
    // are put back only if neither was taken away, and with a new movement ID.
    if (held(holderB, holderA)) {
        Place(a.Get(), posA);
        Place(b.Get(), posB);
        const int back = game.GetMovementID();
        a->movementID = back;
        b->movementID = back;
        holderB->SetChip(b);
        holderA->SetChip(a);
    }
    swaping = false;
}

// The same course for two cells, of which one may be empty. Refuses cannot serve here because it
// demands two chips, so the tests are written out. There is no combining through MixPairs, and a
// chip that disappears does not stop the flight.
Routine AnimationAssistant::SwapTwoSlotItemRoutine(Ref<Slot> a, Ref<Slot> b, Side /*swapDirection*/)
{
    GameMain* const level = GameMain::main.Get();
    if (swaping || !a || !b || !a->slotForChip || !b->slotForChip || !level)
        co_return;
    Ref<Chip> chipA = a->GetChip();
    Ref<Chip> chipB = b->GetChip();
    if ((!chipA && !chipB) || (chipA && chipA->chipType == ChipType::MouseChip) ||
        (chipB && chipB->chipType == ChipType::MouseChip) || a->IsControlLock || b->IsControlLock)
        co_return;
    if (!BoardManager::main || !BoardManager::main->boardData || !MapData::main || !level->CanIAnimate() ||
        level->moveCount < 1)
        co_return;
    GameMain& game = *level;
    BoardManager& board = *BoardManager::main;
    board.ClearCurrentStepNotDestroy();
    RecordTutorialMove(*a, *b);
    game.EventCounter();
    game.TurnStart();

    const GameMain::BusyScope busy{&GameMain::animate};
    swaping = true;
    const Vector3 posA = a->GetTransform().Position();
    const Vector3 posB = b->GetTransform().Position();
    const Vector3 direction =
        (a->x == b->x ? Vector3{1.f, 0.f, 0.f} : Vector3{0.f, 1.f, 0.f}) * (kArcHeight * BoardManager::slotoffset);
    SoundSFX::Play(SFXIndex::BlockSwap);
    const auto bulge = [&](float progress) { return direction * std::sin(progress * kArcPi / swapDuration); };

    float progress = 0.f;
    while (progress < swapDuration) {
        const float t = progress / swapDuration;
        Place(chipA.Get(), Lerp(posA, posB, t) + bulge(progress));
        Place(chipB.Get(), Lerp(posB, posA, t) - bulge(progress));
        progress += Time::Delta();
        co_await NextFrame{};
    }
    // Only the cells are essential; Place and the code below cope with a missing chip.
    if (!a || !b) {
        swaping = false;
        co_return;
    }
    Place(chipA.Get(), posB);
    Place(chipB.Get(), posA);
    for (const Ref<Chip>& chip : {chipA, chipB})
        if (chip)
            chip->movementID = game.GetMovementID();

    // Puts one chip into each cell. Where there is none to put in, the cell is emptied, but only
    // if it still holds the chip that is leaving. With X in a and b empty, exchange(null, X)
    // clears a and sets X into b.
    const auto exchange = [&](const Ref<Chip>& intoA, const Ref<Chip>& intoB) {
        if (intoA)
            a->slotForChip->SetChip(intoA);
        else if (a->slotForChip->chip == intoB)
            a->slotForChip->chip = nullptr;
        if (intoB)
            b->slotForChip->SetChip(intoB);
        else if (b->slotForChip->chip == intoA)
            b->slotForChip->chip = nullptr;
    };
    for (const Ref<Chip>& chip : {chipA, chipB})
        if (chip)
            chip->swapDirection = SwapDiagonalType::None;
    // The arguments are crossed to carry out the swap; the way back passes them straight to undo
    // it.
    exchange(chipB, chipA);

    int score = 0;
    for (const Ref<Slot>& cell : {a, b})
        if (std::optional<GameMain::Solution> found = cell->slotForChip->MatchAnaliz(false, false))
            score += found->count + found->boxCombinationCount;
    const bool candySwapped =
        (chipA && chipA->chipType == ChipType::CandyChip) || (chipB && chipB->chipType == ChipType::CandyChip);
    if (OneColorMode() || candySwapped) {
        if (Chip* const inA = a->GetChip().Get())
            score += IsDetonatedBySwap(inA) ? Detonate(inA) : 0;
        else if (Chip* const inB = b->GetChip().Get())
            score += IsDetonatedBySwap(inB) ? Detonate(inB) : 0;
    }

    if (score > 0 || forceSwap) {
        ++game.swapEvent;
        game.TurnEnd(false);
        swaping = false;
        co_return;
    }

    SoundSFX::Play(SFXIndex::BlockMismatch);
    MatchAnalytics::CountUnmatchedMove();
    while (progress > 0.f) {
        const float t = progress / swapDuration;
        Place(chipA.Get(), Lerp(posA, posB, t) - bulge(progress));
        Place(chipB.Get(), Lerp(posB, posA, t) + bulge(progress));
        progress -= Time::Delta();
        co_await NextFrame{};
    }
    // The cells may have gone during the flight back, and exchange uses both without testing them.
    if (a && b) {
        Place(chipA.Get(), posA);
        Place(chipB.Get(), posB);
        exchange(chipA, chipB);
    }
    swaping = false;
}

// Exchanges two chips for good: it looks for no match, starts no turn and never flies back. It
// sets neither swaping nor the busy state.
Routine AnimationAssistant::SwitchTwoChipRoutine(Ref<Chip> a, Ref<Chip> b, Side /*swapDirection*/)
{
    if (Refuses(a.Get(), b.Get(), false))
        co_return;
    Ref<SlotForChip> holderA = a->parentSlot;
    Ref<SlotForChip> holderB = b->parentSlot;
    RecordTutorialMove(*holderA->slot, *holderB->slot);
    const Vector3 posA = holderA->GetTransform().Position();
    const Vector3 posB = holderB->GetTransform().Position();
    const Vector3 direction = (holderA->slot->x == holderB->slot->x ? Vector3{1.f, 0.f, 0.f} : Vector3{0.f, 1.f, 0.f}) *
                              (kArcHeight * BoardManager::slotoffset);
    for (float progress = 0.f; progress < swapDuration; progress += Time::Delta()) {
        if (!a || !b)
            co_return;
        const float t = progress / swapDuration;
        const Vector3 lift = direction * std::sin(progress * kArcPi / swapDuration);
        Place(a.Get(), Lerp(posA, posB, t) + lift);
        Place(b.Get(), Lerp(posB, posA, t) - lift);
        co_await NextFrame{};
    }
    // The holders and GameMain are tested as well, since they too may have gone during the waits.
    if (!a || !b || !holderA || !holderB || !GameMain::main)
        co_return;
    Place(a.Get(), posB);
    Place(b.Get(), posA);
    const int movement = GameMain::main->GetMovementID();
    a->movementID = movement;
    b->movementID = movement;
    a->swapDirection = SwapDiagonalType::None;
    b->swapDirection = SwapDiagonalType::None;
    holderB->SetChip(a);
    holderA->SetChip(b);
}

// Exchanges the holders at once, with no flight, turn or match search, and does not set the chips'
// positions itself. Nothing happens for the same chip twice, a chip without a holder or a blocked
// cell.
void AnimationAssistant::SwapTwoItemNow(Chip* a, Chip* b)
{
    if (!a || !b || a == b)
        return;
    SlotForChip* const holderA = a->parentSlot.Get();
    SlotForChip* const holderB = b->parentSlot.Get();
    const Slot* const cellA = a->Cell();
    const Slot* const cellB = b->Cell();
    if (!holderA || !holderB || (cellA && cellA->block) || (cellB && cellB->block) || !GameMain::main)
        return;
    const int movement = GameMain::main->GetMovementID();
    a->movementID = movement;
    b->movementID = movement;
    holderA->SetChip(b);
    holderB->SetChip(a);
}

// Counts a click on a chip as a turn of its own, under much the same conditions as a swap but
// without asking for moves left. The chip is neither moved nor crushed here.
void AnimationAssistant::ClickSpecialItem(Ref<Chip> a)
{
    GameMain* const game = GameMain::main.Get();
    if (!game || !game->isPlaying || swaping || !a || !a->parentSlot)
        return;
    const Slot* const cell = a->Cell();
    if (!cell || cell->block || a->chipType == ChipType::MouseChip || cell->IsControlLock)
        return;
    if (!BoardManager::main || !BoardManager::main->boardData || !MapData::main || !game->CanIAnimate())
        return;
    game->EventCounter();
    game->TurnStart();
    {
        // The braces end the busy state before TurnEnd is called; in the swap routines it still
        // holds at that point.
        const GameMain::BusyScope busy{&GameMain::animate};
        ++game->swapEvent;
    }
    swaping = false;
    game->TurnEnd(false);
}

void AnimationAssistant::ShakeChip(Ref<Chip> chip)
{
    if (!chip)
        return;
    // Tilts to -10, swings between there and 10, then straightens. Seven is odd, so the yoyo stops
    // at 10 and the last step starts from that side. In all this takes 0.05 + 7 * 0.06 + 0.05 =
    // 0.52.
    Tweens::NewSequence()
        .Append(Tweens::LocalRotateTo(chip, -10.f, 0.05f))
        .Append(Tweens::LocalRotateTo(chip, 10.f, 0.06f).SetLoops(7, LoopType::Yoyo))
        .Append(Tweens::LocalRotateTo(chip, 0.f, 0.05f));
}

Routine AnimationAssistant::TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target)
{
    if (!chip || !chip->parentSlot)
        co_return;
    const Ref<TrailRenderer> trail = chip->GetComponentInChildren<TrailRenderer>();
    const float trailTime = trail ? trail->GetTime() : 0.f;
    // With no trail time the jump leaves no streak across the board. The old time is put back only
    // after the chip has moved.
    if (trail)
        trail->SetTime(0.f);

    const Vector3 fullScale = chip->GetTransform().LocalScale();
    float scale = fullScale.x;
    while (scale > 0.f) {
        scale -= kShrinkSpeed * Time::Delta();
        if (!chip)
            co_return;
        // The last step usually overshoots: from 0.05 with a delta of 0.016 the scale becomes
        // -0.11, and a negative scale would mirror the chip.
        chip->GetTransform().SetLocalScale(Vector3::One() * std::max(0.f, scale));
        co_await NextFrame{};
    }

    // The target may have been filled or destroyed during the shrinking. The chip then grows back
    // where it is.
    if (chip && target && !target->GetChip() && chip->parentSlot) {
        const Ref<Slot> from = chip->parentSlot->slot;
        // Only ids 0 to 5 index the color table; others get white.
        const Color color =
            chip->id >= 0 && chip->id < 6 ? Chip::colors[static_cast<std::size_t>(chip->id)] : Color::White();
        const Ref<Lightning> bolt =
            from ? Lightning::CreateLightning(kTeleportBends, &from->GetTransform(), &target->GetTransform(), color)
                 : Ref<Lightning>{};
        target->SetChip(chip);
        chip->GetTransform().SetPosition(target->GetTransform().Position());
        co_await NextFrame{};
        if (bolt)
            bolt->end = nullptr;
        co_await NextFrame{};
    }
    // Reached with or without a jump, and after waits in which the chip may have been destroyed.
    if (!chip)
        co_return;
    if (trail)
        trail->SetTime(trailTime);
    // Growth starts at 0.2, so a chip of scale 1 needs 0.08 to get back.
    scale = 0.2f;
    while (scale < fullScale.x) {
        chip->GetTransform().SetLocalScale(Vector3::One() * scale);
        co_await NextFrame{};
        if (!chip)
            co_return;
        scale += kShrinkSpeed * Time::Delta();
    }
    // The steps rarely land on the full scale, and they use x for all axes, so the exact vector is
    // restored.
    chip->GetTransform().SetLocalScale(fullScale);
}
