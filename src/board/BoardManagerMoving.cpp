/*
 * Moves cells across the board and holds helpers for pulsing objects, placing horse chips and
 * walking ribbon chains. MoveSlot updates the cell table, the level data and the cell's own
 * coordinates at once, while the visible move runs on as a tween. CreateHorseChip draws its cells
 * from GetHorseSwitchSlot, column by column. The two ribbon methods follow the links outward from
 * a starting ribbon and limit their steps to the number of cells on the largest board.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/Wall.h"
#include "chips/Chip.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/blockers/Ribbon.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"

#include <cmath>

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.24f;
constexpr float kPulseHold = 0.5f;

} // namespace

// Returns the time the tween will take, or movingTime unchanged when there is no cell to move or
// the target is off the board.
float BoardManager::MoveSlot(int fromX, int fromY, int targetX, int targetY, float movingTime, Ease easeType)
{
    Slot* cell = GetSlot(fromX, fromY);
    const int fromKey = KeyOf(fromX, fromY);
    const int targetKey = KeyOf(targetX, targetY);
    MapBoardData& board = *boardData;
    if (!cell || targetKey < 0 || !board.slots.Contains(targetX, targetY))
        return movingTime;

    // Whatever was registered at the target is overwritten. When a row of cells shifts by one, the
    // leading cell has to go first: (0,1) to (0,2), then (0,0) to (0,1).
    cellArray[targetKey] = cell;
    cellArray[fromKey] = {};

    board.slots(targetX, targetY) = true;
    board.slots(fromX, fromY) = false;
    board.chips(targetX, targetY) = board.chips(fromX, fromY);
    board.chips(fromX, fromY) = 0;
    board.blocks(targetX, targetY) = board.blocks(fromX, fromY);
    board.blocks(fromX, fromY) = IBlockType::None;
    board.tunnel(targetX, targetY) = board.tunnel(fromX, fromY);
    board.tunnel(fromX, fromY) = 0;
    board.safeObsSlot(targetX, targetY) = board.safeObsSlot(fromX, fromY);

    cell->x = targetX;
    cell->y = targetY;
    // A wall stands on the cell below or left of it, and goes where that cell goes.
    for (const Ref<Wall>& wall : cell->GetComponentsInChildren<Wall>(true)) {
        wall->x += targetX - fromX;
        wall->y += targetY - fromY;
    }

    const Vector3 to = GetSlotPosition(targetX, targetY);
    const float distance = (to - cell->GetTransform().Position()).Length();
    // The cube root keeps long moves short: a distance of 8 slot offsets takes twice movingTime,
    // not eight times. The distance is measured from where the cell is drawn now, which may be
    // partway through an earlier move.
    const float time = std::pow(distance / slotoffset, 1.f / 3.f) * movingTime;
    Tweens::MoveTo(cell, to, time).SetEase(easeType);
    return time;
}

Routine BoardManager::TweenScaleSlot(Ref<GameObject> obj, Ease easeType)
{
    if (!obj)
        co_return;
    co_await Tweens::ScaleTo(obj, kPulseScale, kPulseSeconds).SetEase(easeType);
    co_await Seconds{kPulseHold};
    // The object may have been destroyed during the pulse or the hold, so it is tested again
    // before shrinking back.
    if (!obj)
        co_return;
    co_await Tweens::ScaleTo(obj, 1.f, kPulseSeconds).SetEase(easeType);
}

// Lists the cells of column idx, bottom up, whose chip may become a horse. Blocked, locked and
// empty cells are left out, as are those that hold a horse already.
std::vector<Slot*> BoardManager::GetHorseSwitchSlot(int idx) const
{
    std::vector<Slot*> cells;
    const int rows = boardData ? boardData->height : 0;
    for (int y = 0; y < rows; ++y) {
        Slot* cell = GetSlot(idx, y);
        if (!cell || cell->block || cell->IsControlLock)
            continue;
        const Chip* chip = cell->GetChip().Get();
        if (chip && chip->chipType != ChipType::HorseChip)
            cells.push_back(cell);
    }
    return cells;
}

void BoardManager::CreateHorseChip(int cnt)
{
    std::vector<Slot*> candidates;
    const int columns = boardData ? boardData->width : 0;
    for (int idx = 0; idx < columns; ++idx) {
        const std::vector<Slot*> column = GetHorseSwitchSlot(idx);
        candidates.insert(candidates.end(), column.begin(), column.end());
        // Stops at the first column that brings the total above cnt, so horses gather in the
        // columns of lowest index. With cnt = 3 and columns offering 2 and 4 cells, the draw is
        // among 6 and later columns are not looked at.
        if (static_cast<int>(candidates.size()) > cnt)
            break;
    }
    // One horse per candidate at most: the count stops when the cells run out.
    for (int made = 0; made < cnt && !candidates.empty(); ++made) {
        const int pick = Random::Rules().Range(0, static_cast<int>(candidates.size()));
        Slot* cell = candidates[static_cast<std::size_t>(pick)];
        // Removing the pick keeps one cell from being drawn twice.
        candidates.erase(candidates.begin() + pick);
        AddPowerup(cell->x, cell->y, Powerup::HorseObject, -1);
    }
}

// True only if no ribbon reached in either direction still has a knot level above zero. The
// starting ribbon's own knot is not looked at, and a null start gives false.
bool BoardManager::CheckCanRemoveRibbonBlock(int /*sx*/, int /*sy*/, Ribbon* startRibbonData)
{
    if (!startRibbonData)
        return false;
    // A chain is never longer than the board, whatever its links say.
    const int longest = MapData::MaxWidth * MapData::MaxHeight;
    const auto knotAlong = [startRibbonData, longest](Ribbon* first) {
        const Ribbon* from = startRibbonData;
        Ribbon* at = first;
        // The walk ends at an open end, back at the start on a closed chain, or at the step limit.
        for (int steps = 0; at && at != startRibbonData && steps < longest; ++steps) {
            if (at->knotLevel > 0)
                return true;
            Ribbon* next = at->GetOtherRibbon(from);
            from = at;
            at = next;
        }
        return false;
    };
    const bool knotBefore = knotAlong(startRibbonData->prevRibbon.Get());
    if (knotAlong(startRibbonData->nextRibbon.Get()))
        return false;
    return !knotBefore;
}

// Rewrites the links on both sides so that they run one way through the start: on the previous
// side nextRibbon leads back to it, on the next side prevRibbon does. For a chain A, B, start, C,
// the first round sets B and C, the second sets A. A knot met on either side ends both walks.
void BoardManager::ReplaceRibbonLink(int /*sx*/, int /*sy*/, Ribbon* startRibbonData)
{
    if (!startRibbonData)
        return;
    Ribbon* p = startRibbonData->prevRibbon.Get();
    Ribbon* n = startRibbonData->nextRibbon.Get();
    Ribbon* fromP = startRibbonData;
    Ribbon* fromN = startRibbonData;
    const int longest = MapData::MaxWidth * MapData::MaxHeight;
    for (int steps = 0; steps < longest; ++steps) {
        if ((!p && !n) || (p && p->knotLevel > 0) || (n && n->knotLevel > 0))
            return;
        // Both being null was ruled out above, so equality here means one real ribbon.
        if (p == n) {
            // The two walks met on a closed chain.
            p->prevRibbon = {};
            p->nextRibbon = {};
            return;
        }
        if (p) {
            // The onward ribbon is fetched before the links it may depend on are overwritten.
            Ribbon* other = p->GetOtherRibbon(fromP);
            p->nextRibbon = fromP;
            p->prevRibbon = other;
            fromP = p;
            p = other;
            if (!n)
                continue;
        }
        if (n) {
            Ribbon* other = n->GetOtherRibbon(fromN);
            n->prevRibbon = fromN;
            n->nextRibbon = other;
            fromN = n;
            n = other;
        }
    }
}
