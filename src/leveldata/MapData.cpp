/*
 * Holds a level's default values and manages its list of sub-maps. The current board is found
 * through currentBoardDataIndex, which may point outside the list; CurrentMapBoardData then falls
 * back to the first board. Goals are looked up by their text code.
 */
#include "leveldata/MapData.h"

#include <algorithm>

MapData::MapData()
{
    Reset();
}

// Fields not listed here, such as gid, the scroll direction and the digging grids, keep their
// values.
void MapData::Reset()
{
    reducingMoveCount = 0;
    target = GoalTarget::Score;
    moveCount = orgMoveCount = 30;
    scorePoint = {1000, 3000, 5000};
    dropBringDownProb = {33, 33, 34};
    collectBlocks = {};
    listBoardData = {std::make_shared<MapBoardData>()};
    currentBoardDataIndex = currentLineDataIndex = 0;
}

std::shared_ptr<MapBoardData> MapData::CurrentMapBoardData()
{
    if (currentBoardDataIndex >= 0 && currentBoardDataIndex < SubMapCount())
        return listBoardData[currentBoardDataIndex];
    if (listBoardData.empty())
        AddNewSubMap();
    return listBoardData.front();
}

void MapData::SetCurrentOneMap()
{
    // An index above 0 may remain, but it then falls back to this one board.
    listBoardData = {CurrentMapBoardData()};
}

void MapData::RemoveSubMap(int subMapIndex)
{
    if (SubMapCount() <= 1 || subMapIndex < 0 || subMapIndex >= SubMapCount())
        return;
    listBoardData.erase(listBoardData.begin() + subMapIndex);
    // The old index could now point past the end or at another board.
    currentBoardDataIndex = currentLineDataIndex = 0;
}

void MapData::AddNewSubMap()
{
    listBoardData.emplace_back(std::make_shared<MapBoardData>())->isNewMap = true;
}

void MapData::MapToolReset()
{
    collectBlocks[0] = {"O2.1", 555};
    const auto board = CurrentMapBoardData();
    // Gives the top row drop lists; lists already there keep their entries.
    for (int x = 0; x < MaxWidth; ++x)
        board->AddGeneratorDropList({x, MaxHeight - 1});
}

int MapData::GetRescueGingerManCount() const
{
    return CountOfGoal("RB");
}

int MapData::GetBringDownCount() const
{
    return CountOfGoal("N0D");
}

int MapData::CountOfGoal(std::string_view code) const
{
    const auto goal = std::ranges::find(collectBlocks, code, &MapDataCollectBlock::blockType);
    return goal == collectBlocks.end() ? 0 : goal->count;
}

bool MapData::IsNumberChocolate(IBlockType kind)
{
    // Both range checks on kinds depend on the order of the enumerators.
    return kind >= IBlockType::NumberChocolate && kind <= IBlockType::NumberChocolate_6;
}

bool MapData::IsBlockTypeIncludingChip(IBlockType kind)
{
    return kind == IBlockType::ChocolateJail || kind == IBlockType::GreenSlimeChild ||
           (kind >= IBlockType::ChocolateJail_HP1 && kind <= IBlockType::ChocolateJail_HP3);
}
