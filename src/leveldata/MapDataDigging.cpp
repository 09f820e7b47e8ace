/*
 * Joins the sub-maps after the first into one long set of grids and finds the cells that enter as
 * the level scrolls. InitForDiggingMode must run before the grids are read. From then on
 * currentLineDataIndex says which line is entering, counted from 1. The layout, the entry line and
 * the line lookup each depend on the scroll direction and have to agree.
 */
#include "leveldata/MapData.h"

#include <algorithm>

namespace {

// The values of diggingScrollDirection, named for the way the board's content moves.
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kRight = 3;
constexpr int kLeft = 4;

} // namespace

void MapData::InitForDiggingMode()
{
    // The sizes come first because each grid below is built from them.
    SetWidthDigAndHeightDig();
    blocksDig = {widthDig, heightDig};
    chipsDig = {widthDig, heightDig};
    tunnelDig = {widthDig, heightDig};
    dropDirectionDig = {widthDig, heightDig};
    dropLockDig = {widthDig, heightDig};
    rockCandyTileDig = {widthDig, heightDig};
    powerUpsDig = {widthDig, heightDig};
    param1Dig = {widthDig, heightDig};
    param2Dig = {widthDig, heightDig};

    const int last = SubMapCount() - 1;
    for (int i = 1; i <= last; ++i) {
        const MapBoardData& board = *listBoardData[i];
        switch (diggingScrollDirection) {
        // With three sub-maps, sub-map 1 starts at y 9 and sub-map 2 at y 0. Lines are read from
        // the top down, so sub-map 1 still enters first.
        case kUp: CopyToDiggingGrids(board, {0, MaxHeight * (last - i)}); break;
        case kDown: CopyToDiggingGrids(board, {0, MaxHeight * (i - 1)}); break;
        case kRight: CopyToDiggingGrids(board, {MaxWidth * (last - i), 0}); break;
        case kLeft: CopyToDiggingGrids(board, {MaxWidth * (i - 1), 0}); break;
        default: break;
        }
    }
}

void MapData::CopyToDiggingGrids(const MapBoardData& board, int2 origin)
{
    for (int x = 0; x < MaxWidth; ++x) {
        for (int y = 0; y < MaxHeight; ++y) {
            const int digX = origin.x + x;
            const int digY = origin.y + y;
            // The digging grids have no slot grid, so a closed cell is recorded as a blocker kind
            // of its own.
            blocksDig(digX, digY) = board.slots(x, y) ? board.blocks(x, y) : IBlockType::DiggingBlank;
            chipsDig(digX, digY) = board.chips(x, y);
            tunnelDig(digX, digY) = board.tunnel(x, y);
            dropDirectionDig(digX, digY) = board.dropDirection(x, y);
            dropLockDig(digX, digY) = board.dropLock(x, y);
            rockCandyTileDig(digX, digY) = board.rockCandyTile(x, y);
            powerUpsDig(digX, digY) = board.powerUps(x, y);
            param1Dig(digX, digY) = board.param1(x, y);
            param2Dig(digX, digY) = board.param2(x, y);
        }
    }
}

void MapData::SetWidthDigAndHeightDig()
{
    const int2 step = GetDiggingDirectionXYDelta();
    if (step == int2{})
        return;
    const int hiddenBoards = std::max(0, SubMapCount() - 1);
    // Three sub-maps on boards 12 wide give 24 by 9 when scrolling sideways and 12 by 18 when
    // scrolling up or down.
    widthDig = step.x != 0 ? MaxWidth * hiddenBoards : MaxWidth;
    heightDig = step.y != 0 ? MaxHeight * hiddenBoards : MaxHeight;
}

int2 MapData::GetDiggingDirectionXYDelta() const
{
    switch (diggingScrollDirection) {
    case kUp: return {0, 1};
    case kDown: return {0, -1};
    case kRight: return {1, 0};
    case kLeft: return {-1, 0};
    default: return {};
    }
}

bool MapData::DigCheckLastLine(int x, int y) const
{
    switch (diggingScrollDirection) {
    // Content that moves up uncovers the bottom row, so new cells enter on the side opposite to
    // the movement.
    case kUp: return y == 0;
    case kDown: return y == MaxHeight - 1;
    case kRight: return x == 0;
    case kLeft: return x == MaxWidth - 1;
    default: return false;
    }
}

int2 MapData::TransformXYConsiderCurrentLineDataIndex(int x, int y) const
{
    switch (diggingScrollDirection) {
    case kUp: return {x, heightDig - currentLineDataIndex};
    case kDown: return {x, currentLineDataIndex - 1};
    case kRight: return {widthDig - currentLineDataIndex, y};
    case kLeft: return {currentLineDataIndex - 1, y};
    default: return {x, y};
    }
}

int2 MapData::TransformXYToBoardDataXY(int digX, int digY) const
{
    const int2 step = GetDiggingDirectionXYDelta();
    // Sub-maps start at multiples of the board size, so the remainder is the local position: digY
    // 13 becomes 4. Coordinates must not be negative, as the remainder would be too.
    return {step.x != 0 ? digX % MaxWidth : digX, step.y != 0 ? digY % MaxHeight : digY};
}
