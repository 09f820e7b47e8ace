/*
 * Edits one board cell by cell and makes it ready for play. The edit methods keep related fields
 * in step: a chip with its power-up and blocker, a rail flag with its next position, a generator
 * with its drop list. Moving and rotating areas are found again by their start or centre, which
 * serve as keys. InitForGamePlay needs MapData::main to be set first, because it reads the level's
 * weights and goal and fills bags and grids of the level as well as of the board.
 */
#include "leveldata/MapBoardData.h"

#include "leveldata/MapData.h"

#include <algorithm>

namespace {

// The colour that the editor stores with a kind of chip; nothing for the kinds that a cell cannot hold.
std::optional<int> StoredColor(ChipType chipType, int chipID)
{
    switch (chipType) {
    case ChipType::SimpleChip:
    case ChipType::SimpleBomb:
    case ChipType::HBomb:
    case ChipType::VBomb:
    case ChipType::HorseChip: return chipID;
    case ChipType::None: return 0;
    case ChipType::Empty: return -1;
    default: return MapData::ChipTypeToPowerup(chipType) != Powerup::None ? std::optional(0) : std::nullopt;
    }
}

// Y grows upwards. Any other direction gives a zero step, so a moving area made with it ends where
// it starts.
int2 StepOf(MovingDirection direction)
{
    switch (direction) {
    case MovingDirection::Right: return {1, 0};
    case MovingDirection::Up: return {0, 1};
    case MovingDirection::Left: return {-1, 0};
    case MovingDirection::Down: return {0, -1};
    default: return {};
    }
}

// The centre alone identifies a rotation area; its size and other settings play no part in adding
// or removing.
auto CentredOn(int x, int y)
{
    return [=](const MapDataRotationSlot& area) { return area.centerX == x && area.centerY == y; };
}

auto StartingAt(int x, int y)
{
    return [=](const MapDataMovingSlot& area) { return area.startX == x && area.startY == y; };
}

} // namespace

MapBoardData::MapBoardData() : MapBoardData(MapData::MaxWidth) {}

// The grids take their size from width and height in their member initialisers, so those two must
// stay declared ahead of the grids.
MapBoardData::MapBoardData(int width) : width(width), height(MapData::MaxHeight) {}

bool MapBoardData::GetSlot(int x, int y) const
{
    return slots.Contains(x, y) && slots(x, y);
}

int MapBoardData::GetChip(int x, int y) const
{
    return chips.Contains(x, y) ? chips(x, y) : 0;
}

int MapBoardData::GetChipDig(int digGridX, int digGridY) const
{
    const auto& level = MapData::main;
    return level && level->chipsDig.Contains(digGridX, digGridY) ? level->chipsDig(digGridX, digGridY) : 0;
}

bool MapBoardData::IsOccupiedByBlock(int x, int y) const
{
    return blocks(x, y) != IBlockType::None && !MapData::IsBlockTypeIncludingChip(blocks(x, y));
}

void MapBoardData::InitForGamePlay()
{
    // This copy of the pointer keeps the level alive to the end of the method, even if
    // MapData::main is replaced meanwhile.
    const auto level = MapData::main;
    if (!level)
        throw std::logic_error("Set MapData::main before calling MapBoardData::InitForGamePlay");

    chipCount = GetChipCount();
    FillColorBag();
    GenerateRandomList(level->dropRandomBringDown, level->dropBringDownProb);
    for (MapDataMovingSlot& area : listMovingSlot)
        area.InitForGamePlay();
    for (MapDataRotationSlot& area : listRotationSlot)
        area.InitForGamePlay();
    if (level->target == GoalTarget::Digging)
        level->InitForDiggingMode();
}

void MapBoardData::SetChip(int x, int y, ChipType chipType, int chipID)
{
    // A kind without a stored colour leaves chip and power-up as they were, but the blocker check
    // below still runs.
    if (const auto color = StoredColor(chipType, chipID)) {
        chips(x, y) = *color;
        powerUps(x, y) = MapData::ChipTypeToPowerup(chipType);
    }
    // A blocker that takes the chip's place has to go; one that holds a chip, such as
    // ChocolateJail, stays.
    if (IsOccupiedByBlock(x, y))
        blocks(x, y) = IBlockType::None;
}

void MapBoardData::SetRescueBear(int x, int y, int sizeW, int sizeH)
{
    rescueGinerManSize(x, y) = FootprintOf(sizeW, sizeH);
}

void MapBoardData::RemoveRescueBear(int x, int y)
{
    rescueGinerManSize(x, y) = RescueGingerManSize::Null;
}

void MapBoardData::SetRailNextPosition(int x, int y, int nextX, int nextY)
{
    rail(x, y) = true;
    dicRailNextPosition[{x, y}] = {nextX, nextY};
}

void MapBoardData::RemoveRail(int x, int y)
{
    rail(x, y) = false;
    railImage(x, y) = 0;
    dicRailNextPosition.erase({x, y});
}

void MapBoardData::AddGeneratorDropList(BoardPosition pos)
{
    // An existing list keeps its entries, so adding twice is harmless and SetGeneratorDropBlock
    // can call this before each write.
    dicGeneratorDropBlock.try_emplace(pos, pos.x, pos.y);
}

void MapBoardData::RemoveGeneratorDropList(BoardPosition pos)
{
    dicGeneratorDropBlock.erase(pos);
}

void MapBoardData::SetGeneratorDropBlock(BoardPosition pos, int index, std::string_view code)
{
    AddGeneratorDropList(pos);
    dicGeneratorDropBlock.at(pos).dropBlocks.at(index) = {MapData::GetChipTypeFromString(code),
                                                          MapData::GetChipColorFromString(code)};
}

void MapBoardData::AddGeneratorSpecialDropList(BoardPosition pos)
{
    dicGeneratorSpecialDropBlock.try_emplace(pos, pos.x, pos.y);
}

void MapBoardData::RemoveGeneratorSpecialDropList(BoardPosition pos)
{
    dicGeneratorSpecialDropBlock.erase(pos);
}

void MapBoardData::SetGeneratorSpecialDropBlock(BoardPosition pos, int index, std::string_view code, int prob)
{
    AddGeneratorSpecialDropList(pos);
    dicGeneratorSpecialDropBlock.at(pos).dropBlocks.at(index) = {MapData::GetChipTypeFromString(code),
                                                                 MapData::GetChipColorFromString(code), prob};
}

void MapBoardData::AddRotationSlot(bool isGrid, int cx, int cy, int size, bool isClockwork)
{
    // A second area on the same centre is ignored; remove the first one to change its size or
    // direction.
    if (std::ranges::none_of(listRotationSlot, CentredOn(cx, cy)))
        listRotationSlot.emplace_back(isGrid, cx, cy, size, isClockwork);
}

void MapBoardData::RemoveRotationSlot(int cx, int cy)
{
    std::erase_if(listRotationSlot, CentredOn(cx, cy));
}

void MapBoardData::AddMovingSlot(int sx, int sy, MovingDirection direction, int sizeWidth, int sizeHeight,
                                 int moveCount)
{
    // The end is the start plus moveCount steps: from (2, 3), Right with a moveCount of 4 ends at
    // (6, 3).
    const int2 step = StepOf(direction);
    if (std::ranges::none_of(listMovingSlot, StartingAt(sx, sy)))
        listMovingSlot.emplace_back(sx, sy, sx + step.x * moveCount, sy + step.y * moveCount, sizeWidth, sizeHeight);
}

void MapBoardData::RemoveMovingSlot(int sx, int sy)
{
    std::erase_if(listMovingSlot, StartingAt(sx, sy));
}
