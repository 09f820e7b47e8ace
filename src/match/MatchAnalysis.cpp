/*
 * Works out what the chip in a cell would match where it stands. Four walks along the axes count
 * neighbours with the same id, and, when the server table allows it, four corner tests look for
 * 2x2 boxes. Both feed one record of run lengths, potential and earned specials, which stays empty
 * when neither shape is found. The board is only read, through BoardManager::main, and
 * GameMain::main supplies the box offsets.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "playerdata/tables/ServerDataTable.h"

namespace {

// The chip of a cell that may join the centre's match, or null. A moving chip spoils it unless positions are faked.
Chip* MatchingChipAt(const Slot* cell, int id, bool fakePosition)
{
    if (!cell || !cell->canBeCrush)
        return nullptr;
    Chip* const chip = cell->GetChip().Get();
    if (!chip || chip->id != id || !chip->IsMatchable() || (!fakePosition && chip->IsMoving()))
        return nullptr;
    return chip;
}

// What lies beyond the centre in one direction; the centre itself is in neither figure.
struct Run {
    int count = 0;
    int potential = 0;
};

// Walks from the centre one cell at a time while the cells hold chips of its colour.
Run Walk(const BoardManager& board, int x, int y, int dx, int dy, int width, int height, int id, bool fakePosition)
{
    Run run;
    // Starting one step out keeps the centre out of both opposite runs, so their counts can be
    // added. The bounds are tested before each cell is asked for.
    for (int cx = x + dx, cy = y + dy; cx >= 0 && cx < width && cy >= 0 && cy < height; cx += dx, cy += dy) {
        const Chip* const chip = MatchingChipAt(board.GetSlot(cx, cy), id, fakePosition);
        if (!chip)
            break;
        ++run.count;
        run.potential += chip->GetPotential();
    }
    return run;
}

// Counts a cell as having rock candy or not; a missing cell counts as not. The caller must have
// checked boardData, which is used here without a test.
void CountStones(const BoardManager& board, int x, int y, GameMain::Solution& record)
{
    const Slot* const cell = board.GetSlot(x, y);
    if (cell && cell->IsExistRockCandy()) {
        ++record.aiBackStoneCount;
        return;
    }
    ++record.aiBackStoneNullCount;
    if (board.boardData->rescueGinerManSize(x, y) != RescueGingerManSize::Null)
        ++record.aiBackStoneIncludeRescueGingerManCount;
}

} // namespace

std::optional<GameMain::Solution> SlotForChip::MatchAnaliz(bool cpuAI, bool fakePosition) const
{
    const Chip* const centre = chip.Get();
    const Slot* const cell = slot.Get();
    const BoardManager* const board = BoardManager::main.Get();
    if (!centre || !cell || !board || !board->boardData || !GameMain::main || !centre->IsMatchable() ||
        centre->isMuteki)
        return std::nullopt;

    const GameMain& game = *GameMain::main;
    const int width = board->boardData->width;
    const int height = board->boardData->height;
    const int x = cell->x;
    const int y = cell->y;
    const int id = centre->id;

    std::optional<GameMain::Solution> record;
    if (ServerDataTable::Instance()->Is2x2UsedAbled) {
        if (!cell->canBeCrush)
            return std::nullopt;
        if (fakePosition || !centre->IsMoving()) {
            int boxSum = 0;
            // Each offset names a diagonal corner, and the other two cells follow from it: an
            // offset of (1, 1) needs (x+1, y+1), (x, y+1) and (x+1, y).
            for (int i = 0; i < 4; ++i) {
                const int dx = game.findBoxCombinationOffsetX[i];
                const int dy = game.findBoxCombinationOffsetY[i];
                if (x + dx < 0 || x + dx >= width || y + dy < 0 || y + dy >= height)
                    continue;
                const Chip* const corner = MatchingChipAt(board->GetSlot(x + dx, y + dy), id, fakePosition);
                const Chip* const column =
                    corner ? MatchingChipAt(board->GetSlot(x, y + dy), id, fakePosition) : nullptr;
                const Chip* const row = column ? MatchingChipAt(board->GetSlot(x + dx, y), id, fakePosition) : nullptr;
                // Each lookup runs only if the one before it succeeded, so a set row proves that
                // all three cells match.
                if (!row)
                    continue;
                boxSum += corner->GetPotential() + column->GetPotential() + row->GetPotential();
                if (!record) {
                    record.emplace();
                    record->x = x;
                    record->y = y;
                }
                ++record->boxCombinationCount;
                ++record->itemBlock22Count;
                record->boxCombinationPos[i] = true;
                record->potential += boxSum;
            }
        }
    }

    const Run right = Walk(*board, x, y, 1, 0, width, height, id, fakePosition);
    const Run left = Walk(*board, x, y, -1, 0, width, height, id, fakePosition);
    const Run up = Walk(*board, x, y, 0, 1, width, height, id, fakePosition);
    const Run down = Walk(*board, x, y, 0, -1, width, height, id, fakePosition);
    const int h = right.count + left.count;
    const int v = up.count + down.count;
    // Neighbours are counted without the centre, so 2 on an axis means three in a line. With no
    // line, a box found above is still returned, its line fields left as they were created.
    if (h < 2 && v < 2)
        return record;

    if (!record)
        record.emplace();
    record->h = h >= 2;
    record->v = v >= 2;
    record->x = x;
    record->y = y;
    // The centre is counted once, and an axis too short for a line adds nothing: h = 2 and v = 2
    // give 2 + 3 = 5, while h = 3 and v = 1 give 3 + 1 = 4.
    record->count = (h >= 2 ? h : 0) + (v >= 2 ? v + 1 : 1);
    record->negH = left.count;
    record->posH = right.count;
    record->negV = down.count;
    record->posV = up.count;
    record->color = id;
    if (record->v)
        record->potential += up.potential + down.potential;
    if (record->h)
        record->potential += right.potential + left.potential;
    record->potential += centre->GetPotential();

    // Each axis earns its own special: 3 neighbours make a line of four, 4 or more a line of five
    // or longer.
    for (const int axis : {h, v}) {
        if (axis >= 4)
            ++record->itemBlock51Count;
        else if (axis == 3)
            ++record->itemBlock41Count;
    }
    if (record->h && record->v)
        ++record->itemBlock33Count;

    if (cpuAI) {
        if (record->h)
            for (int cx = x - record->negH; cx <= x + record->posH; ++cx)
                CountStones(*board, cx, y, *record);
        if (record->v)
            for (int cy = y - record->negV; cy <= y + record->posV; ++cy)
                CountStones(*board, x, cy, *record);
    }
    return record;
}
