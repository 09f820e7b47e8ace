/*
 * Resolves matches: it turns lines and 2x2 boxes of chips with equal ids into crushed cells, score
 * and new special chips. A per-frame routine asks FindSolutions for up to one solution per cell
 * and gives the one with the highest potential to MatchSolution, which walks the board again from
 * that solution's centre instead of relying on stored cells. The special chip is made first and
 * its cell leaves the crush list, so that the closing loop does not crush the chip just made.
 * eventCount and ComboCount are GameMain state that outlives a match; the hint routine compares
 * eventCount to learn whether anything has happened since its last hint.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "engine/routine/Routine.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/MatchAnalytics.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

namespace {

struct Cell {
    // The default of -1, -1 stands for no cell; the box stage relies on it to tell quadrants
    // without a target from those with one.
    int x = -1;
    int y = -1;
    bool operator==(const Cell&) const = default;
};

// A chip that a resolved match may take in: the walk stops at the first cell that fails.
Chip* ResolvableChipAt(const Slot* cell, int id)
{
    if (!cell || !cell->canBeCrush)
        return nullptr;
    // A moving chip fails just like one with a different id, so chips beyond a falling one stay
    // out of the match.
    Chip* const chip = cell->GetChip().Get();
    if (!chip || chip->id == -1 || chip->id != id || !chip->IsMatchable() || chip->IsMoving())
        return nullptr;
    return chip;
}

bool Contains(const std::vector<Cell>& cells, Cell cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// Erases the first equal entry and does nothing when there is none. One erase is enough for
// lineCells, which holds each cell once.
void RemoveOnce(std::vector<Cell>& cells, Cell cell)
{
    if (const auto at = std::find(cells.begin(), cells.end(), cell); at != cells.end())
        cells.erase(at);
}

// Missing slots count as unpainted, and an empty list gives false.
bool AnyPaintedJelly(const BoardManager& board, const std::vector<Cell>& cells)
{
    return std::any_of(cells.begin(), cells.end(), [&](Cell cell) {
        const Slot* const slot = board.GetSlot(cell.x, cell.y);
        return slot && slot->IsPaintedJelly;
    });
}

// What a line shape of five or more, or of four, makes.
enum class LineSpecial { None, HBomb, VBomb, AreaBomb, Rainbow };

// Four in a column give an HBomb and four in a row a VBomb, so the bomb is named for the direction
// across the line. From five up, the neg and pos arms count cells beyond the centre. An L with
// negH 2 and posV 2 has sums of 2 and 2 and makes an area bomb. A straight five has no second
// direction, and a cross with a row of five has a sum of 4, so both make a rainbow.
LineSpecial LineSpecialOf(const GameMain::Solution& s)
{
    if (s.count == 4)
        return s.v ? LineSpecial::HBomb : LineSpecial::VBomb;
    if (s.count < 5)
        return LineSpecial::None;
    if (s.h && s.v && s.negH + s.posH <= 3 && s.negV + s.posV <= 3)
        return LineSpecial::AreaBomb;
    return LineSpecial::Rainbow;
}

} // namespace

// Scans the full MaxWidth by MaxHeight grid and skips positions without a slot in the board data.
// One line can be reported from several of its cells; the caller picks one solution and searches
// again on the next frame, so repeats do no harm there.
std::vector<GameMain::Solution> GameMain::FindSolutions(bool fakePosition) const
{
    std::vector<Solution> solutions;
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->boardData)
        return solutions;
    const MapBoardData& data = *board->boardData;
    for (int x = 0; x < MapData::MaxWidth; ++x)
        for (int y = 0; y < MapData::MaxHeight; ++y) {
            if (!data.GetSlot(x, y))
                continue;
            const Slot* const cell = board->GetSlot(x, y);
            if (!cell || !cell->slotForChip)
                continue;
            // With fakePosition the moving test is waived, because a shuffle judges chips by their
            // cells while they are drawn elsewhere.
            const Chip* const chip = cell->GetChip().Get();
            if (!chip || (!fakePosition && chip->IsMoving()))
                continue;
            if (std::optional<Solution> found = cell->slotForChip->MatchAnaliz(false, fakePosition))
                solutions.push_back(*found);
        }
    return solutions;
}

Routine GameMain::FindingSolutionsRoutine()
{
    const Ref<GameMain> self = this;
    // The reference is tested after each resume, so the loop ends once the object is gone.
    while (self) {
        const BoardManager* const board = BoardManager::main.Get();
        if (isPlaying && board && board->slotGroup) {
            const std::vector<Solution> solutions = FindSolutions(false);
            if (!solutions.empty()) {
                // Resolves one solution per frame, since crushing it can make the others in the
                // list stale. The comparison is strict, so with potentials 3, 6, 6 the first 6 is
                // taken.
                const Solution* pick = &solutions.front();
                for (const Solution& candidate : solutions)
                    if (candidate.potential > pick->potential)
                        pick = &candidate;
                MatchSolution(*pick);
            }
        }
        co_await NextFrame{};
    }
}

void GameMain::IncCombo()
{
    // The step is read before the count goes up: a count of 0 plays Combo_1 itself, and counts of
    // 9 and more play the sound nine places after it. Those ten SFXIndex entries must therefore
    // stay consecutive.
    const int step = std::min(9, ComboCount);
    ++ComboCount;
    SoundSFX::Play(static_cast<SFXIndex>(static_cast<int>(SFXIndex::Combo_1) + step));
}

void GameMain::MatchSolution(const Solution& s)
{
    // Counted ahead of the checks, so a solution that is dropped below is still an event to the
    // hint routine.
    ++eventCount;
    BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->boardData)
        return;
    const int width = board->boardData->width;
    const int height = board->boardData->height;
    const auto inside = [&](int x, int y) { return x >= 0 && x < width && y >= 0 && y < height; };

    Slot* const centreCell = board->GetSlot(s.x, s.y);
    if (!centreCell)
        return;
    Chip* const centre = centreCell->GetChip().Get();
    if (!centre || !centreCell->canBeCrush || !centre->IsMatchable() || centre->id == -1)
        return;
    const int id = centre->id;

    std::vector<Cell> boxCells;
    // One target per quadrant around the centre, in the order of the offset tables. An entry stays
    // at -1, -1 when its quadrant is not flagged, leaves the board or has a corner that cannot be
    // resolved.
    std::array<Cell, 4> boxTarget{};
    int bestBoxId = -1;
    if (s.boxCombinationCount >= 1) {
        Cell best;
        for (int i = 0; i < 4; ++i) {
            const int dx = findBoxCombinationOffsetX[i];
            const int dy = findBoxCombinationOffsetY[i];
            if (!s.boxCombinationPos[i] || !inside(s.x + dx, s.y + dy))
                continue;
            const std::array<Cell, 4> corners{Cell{s.x + dx, s.y + dy}, Cell{s.x, s.y + dy}, Cell{s.x + dx, s.y},
                                              Cell{s.x, s.y}};
            bool complete = true;
            for (const Cell corner : corners) {
                const Chip* const chip = ResolvableChipAt(board->GetSlot(corner.x, corner.y), id);
                if (!chip) {
                    complete = false;
                    break;
                }
                if (chip->movementID > bestBoxId) {
                    bestBoxId = chip->movementID;
                    best = corner;
                }
            }
            if (!complete)
                continue;
            boxCells.insert(boxCells.end(), corners.begin(), corners.end());
            boxTarget[i] = best;
        }
    }

    std::vector<Cell> lineCells;
    int m = -1;
    Cell special;
    int fromCrushId = -1;
    // Collects cells outward from the centre until the board edge or the first unfit chip. It also
    // tracks the highest movementID, whose cell will take the special chip. With ids 4, 9 and 9
    // along the walk, the first 9 keeps the place because the test is strict.
    const auto walk = [&](int dx, int dy) {
        for (int x = s.x + dx, y = s.y + dy; inside(x, y); x += dx, y += dy) {
            const Chip* const chip = ResolvableChipAt(board->GetSlot(x, y), id);
            if (!chip)
                break;
            lineCells.push_back({x, y});
            if (chip->movementID > m) {
                special = {x, y};
                m = chip->movementID;
                fromCrushId = chip->id;
            }
        }
    };
    if (s.h) {
        walk(1, 0);
        walk(-1, 0);
    }
    if (s.v) {
        walk(0, 1);
        walk(0, -1);
    }
    // The centre is compared last and must be strictly higher to win, so on a tie the special
    // stays on the arm.
    if (centre->movementID > m) {
        special = {s.x, s.y};
        m = centre->movementID;
        fromCrushId = centre->id;
    }
    lineCells.push_back({s.x, s.y});

    const bool jellyLevel = MapData::main && MapData::main->target == GoalTarget::Jelly;
    // One painted cell is enough to pass the paint flag to every crush of this match. At this
    // point only the line is judged; the box cells are added further down and can still raise the
    // flag.
    bool doPaintJelly = jellyLevel && AnyPaintedJelly(*board, lineCells);

    bool madeSpecial = false;
    // The steps depend on their order: the old chip is crushed with the score, a chip still left
    // in the cell is hidden, and only then does create put the new one there. The flag and
    // fromCrushId are captured by reference, so a box special sees the flag as raised by its own
    // cells.
    const auto makeSpecial = [&](Cell at, ScoreType scoreType, CollectBlockType goal, int goalColor,
                                 int addScoreBlockCount, bool lastMove, MatchAnalytics::MadeSpecial kind, auto create) {
        IncCombo();
        board->SlotCrush(at.x, at.y, true, scoreType, true, addScoreBlockCount, fromCrushId, Side::Null, doPaintJelly,
                         -1, false, false);
        Slot* const cell = board->GetSlot(at.x, at.y);
        if (!cell)
            return;
        if (Chip* const left = cell->GetChip().Get())
            left->HideChip(true);
        const Vector3 position = cell->GetTransform().Position();
        const Ref<Chip> made = create(position);
        DecreaseCollectMakeSpecialBlock(goal, position, goalColor);
        // Takes the new chip's cell off the crush list that the closing loop runs through.
        RemoveOnce(lineCells, at);
        SoundSFX::PlayCap(SFXIndex::Fusion);
        if (lastMove)
            MatchAnalytics::CountMadeSpecial(kind);
        if (board->CheckNotExploded(at.x, at.y))
            board->AddCurrentStepNotDestroyChip(cell->GetChip());
        madeSpecial = true;
    };

    const int addCount = s.count - 1;
    // Analytics count a special only if the chip that decided its place carries the last movement
    // id.
    const bool lastMove = m == lastMovementId;
    switch (LineSpecialOf(s)) {
    case LineSpecial::HBomb:
        RemoveOnce(boxCells, special);
        makeSpecial(special, ScoreType::MakeItem4x1, CollectBlockType::MakeHBomb, s.color, addCount, lastMove,
                    MatchAnalytics::MadeSpecial::Line, [&](Vector3 position) {
                        return board->GetNewColorHBomb(special.x, special.y, position, s.color, true);
                    });
        break;
    case LineSpecial::VBomb:
        RemoveOnce(boxCells, special);
        makeSpecial(special, ScoreType::MakeItem4x1, CollectBlockType::MakeVBomb, s.color, addCount, lastMove,
                    MatchAnalytics::MadeSpecial::Line, [&](Vector3 position) {
                        return board->GetNewColorVBomb(special.x, special.y, position, s.color, true);
                    });
        break;
    case LineSpecial::AreaBomb:
        RemoveOnce(boxCells, special);
        makeSpecial(special, ScoreType::MakeItem3x3, CollectBlockType::MakeSimpleBomb, s.color, addCount, lastMove,
                    MatchAnalytics::MadeSpecial::Area,
                    [&](Vector3 position) { return board->GetNewBomb(special.x, special.y, position, s.color, true); });
        break;
    case LineSpecial::Rainbow:
        RemoveOnce(boxCells, special);
        makeSpecial(special, ScoreType::MakeItem5x1, CollectBlockType::MakeRainbowChip, 0, addCount, lastMove,
                    MatchAnalytics::MadeSpecial::Rainbow,
                    [&](Vector3 position) { return board->GetNewRainbowBomb(special.x, special.y, position, true); });
        break;
    case LineSpecial::None: break;
    }

    if (s.boxCombinationCount > 0) {
        // Neighbouring quadrants share cells, and each contains the centre. Testing against the
        // growing list keeps every cell in it once.
        for (const Cell cell : boxCells)
            if (!Contains(lineCells, cell))
                lineCells.push_back(cell);
        if (jellyLevel && AnyPaintedJelly(*board, lineCells))
            doPaintJelly = true;
        // A box special is made only when the line made none, and the break below limits it to the
        // first quadrant with a target.
        if (ServerDataTable::Instance()->Is2x2UsedAbled && !madeSpecial)
            for (int i = 0; i < 4; ++i) {
                const Cell target = boxTarget[i];
                if (target.x == -1 || target.y == -1)
                    continue;
                makeSpecial(target, ScoreType::MakeItem2x2, CollectBlockType::MakeCandyChip, 0, addCount,
                            bestBoxId == lastMovementId, MatchAnalytics::MadeSpecial::Box, [&](Vector3 position) {
                                return board->GetNewCandyChip(target.x, target.y, position, true);
                            });
                // The closing loop sends plain chips towards special, so it must now point at the
                // box's cell.
                special = target;
                break;
            }
    }

    for (const Cell cell : lineCells) {
        Slot* const slot = board->GetSlot(cell.x, cell.y);
        if (!slot)
            continue;
        if (!madeSpecial) {
            board->SlotCrush(cell.x, cell.y, true, ScoreType::None, true, 0, fromCrushId, Side::Null, doPaintJelly, -1,
                             false, false);
            continue;
        }
        Chip* const chip = slot->GetChip().Get();
        if (!chip)
            continue;
        const bool plain = chip->chipType == ChipType::SimpleChip;
        // A plain chip flies to the new special only if SlotCrush returned false and the reference
        // still holds after that call.
        const Ref<Chip> held = chip;
        if (!board->SlotCrush(cell.x, cell.y, true, ScoreType::None, !plain, 0, fromCrushId, Side::Null, doPaintJelly,
                              -1, false, false) &&
            plain && held)
            held->CombineBomb(special.x, special.y);
    }

    // makeSpecial has already raised the combo and passed on a score type, so this runs only for a
    // match without a special.
    if (!madeSpecial) {
        IncCombo();
        board->SetScore(special.x, special.y, ScoreType::Match3, fromCrushId, 0);
    }
}
