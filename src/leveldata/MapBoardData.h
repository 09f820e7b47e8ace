#pragma once

#include "leveldata/BoardPosition.h"
#include "leveldata/ChipType.h"
#include "leveldata/DropDirection.h"
#include "leveldata/GoalTarget.h"
#include "leveldata/Grid.h"
#include "leveldata/IBlockType.h"
#include "leveldata/Powerup.h"
#include "leveldata/RescueGingerManSize.h"
#include "leveldata/pieces/MapDataGeneratorDrop.h"
#include "leveldata/pieces/MapDataGeneratorSpecialDrop.h"
#include "leveldata/pieces/MapDataMovingSlot.h"
#include "leveldata/pieces/MapDataRotationSlot.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PacketGameMapData;

// One board of a level, as grids of one value per cell. It is read from a map record, edited cell by cell in the
// editor, and prepared once for play; from then on the live board writes its chips and blockers back into it.
//
// Colours are numbered in two ways. Level texts, and `chips` before FirstChipGeneration, use codes 1 to 6 with 0 for
// "random". The colour bag, and `chips` afterwards, use ids 0 to 5. In both, -1 is "no chip".
class MapBoardData final {
public:
    using ColorWeights = std::array<int, 6>;
    // Colour ids with their numbers of chips, in the order in which the tuned draw favours them.
    using ColorCounts = std::vector<std::pair<int, int>>;

    static constexpr ColorWeights kDefaultColorWeights{25, 25, 25, 25, 0, 0};

    // Without a width, a board is MapData::MaxWidth wide.
    MapBoardData();
    explicit MapBoardData(int width);
    explicit MapBoardData(const PacketGameMapData& record);
    MapBoardData(const PacketGameMapData& record, int width);

    // Outside the board these give false and 0.
    bool GetSlot(int x, int y) const;
    int GetChip(int x, int y) const;
    int GetChipDig(int digGridX, int digGridY) const;
    bool IsExitPosition(int x, int y) const { return x == gateExitX && y == gateExitY; }
    int GetChipCount() const;

    // Fills this board's colour bag, and the bring-down bag and digging grids of MapData::main.
    void InitForGamePlay();
    // Gives every cell its first colour, avoiding ready-made matches.
    void FirstChipGeneration();
    void NewRandomChipFirstGeneration(int x, int y, bool unmatching);

    static void GenerateRandomList(std::vector<int>& bag, std::span<const int> weights);
    int GetRandomChip();
    // Late in a level that is going badly, draws by the weights of IngameSettings rather than from the bag.
    int GetRandomChip(int remainCount, ColorCounts stageColorMaps, std::span<const int> totalMission,
                      std::span<const int> currentMission, int specialCount);
    int GetRandomChipExceptOneColor(int exceptColorId);
    int GetRandomBringDown() const;
    std::vector<int> GetActiveColorIndex() const;
    // Brings one more colour into play.
    void AddChipTypeInRandomList();

    void SetChip(int x, int y, ChipType chipType, int chipID);
    void SetBlock(int x, int y, IBlockType kind) { blocks(x, y) = kind; }
    void SetRescueBear(int x, int y, int sizeW, int sizeH);
    void RemoveRescueBear(int x, int y);
    void SetRailNextPosition(int x, int y, int nextX, int nextY);
    void RemoveRail(int x, int y);
    void AddGeneratorDropList(BoardPosition pos);
    void RemoveGeneratorDropList(BoardPosition pos);
    void SetGeneratorDropBlock(BoardPosition pos, int index, std::string_view code);
    void AddGeneratorSpecialDropList(BoardPosition pos);
    void RemoveGeneratorSpecialDropList(BoardPosition pos);
    void SetGeneratorSpecialDropBlock(BoardPosition pos, int index, std::string_view code, int prob);
    void AddRotationSlot(bool isGrid, int cx, int cy, int size, bool isClockwork);
    void RemoveRotationSlot(int cx, int cy);
    void AddMovingSlot(int sx, int sy, MovingDirection direction, int sizeWidth, int sizeHeight, int moveCount);
    void RemoveMovingSlot(int sx, int sy);

    // Applies one cell text of a record, such as "N2H:G:J", to a fresh cell.
    void ReadCell(int x, int y, std::string_view text);

    std::string GetBoardJsonFormat(GoalTarget goalTarget) const;
    std::string GetSlotInfoJsonFormat(int x, int y, GoalTarget goalTarget) const;
    std::string GetRoadJsonFormat() const;
    std::string GetGeneratorDropJsonFormat() const;
    std::string GetGeneratorSpecialDropJsonFormat() const;
    std::string GetMapParamJsonFormat() const;
    std::string GetDropBlockProbJsonFormat() const;
    std::string GetMovingJsonFormat() const;
    std::string GetRotaitonJsonFormat() const;

    // Records give a coordinate one digit, so a gate, rail, drop list or area in column 10 or 11 would come back as
    // another cell. Gives a sentence that names the first such cell; ask before saving.
    std::optional<std::string> FindUnwritableCell() const;

    int width;
    int height;
    // The level server does not have this board yet.
    bool isNewMap = false;

    Grid<bool> slots{width, height, true};
    Grid<int> chips{width, height};
    Grid<Powerup> powerUps{width, height};
    Grid<IBlockType> blocks{width, height};
    // The order number of a number chocolate.
    Grid<int> inOrder{width, height};
    // The two numbers of a pastry bag.
    Grid<int> param1{width, height};
    Grid<int> param2{width, height};

    Grid<DropDirection> dropDirection{width, height};
    Grid<bool> dropLock{width, height};
    // H is above the cell, V to its right.
    Grid<bool> wallsH{width, height};
    Grid<bool> wallsV{width, height};
    Grid<bool> dropWallsH{width, height};
    Grid<bool> dropWallsV{width, height};
    Grid<int> teleport{width, height};
    Grid<int> tunnel{width, height};

    Grid<int> rockCandyTile{width, height};
    Grid<bool> jellyTile{width, height};
    Grid<bool> milkTile{width, height};
    Grid<bool> safeObsSlot{width, height};
    Grid<bool> bringDownGenerator{width, height};
    Grid<bool> bringDownGoal{width, height};
    Grid<int> ribbon{width, height};
    Grid<int> knot{width, height};
    Grid<bool> yarn{width, height};
    Grid<int> clothButton{width, height};

    // Set at a trapped character's anchor; the board builder spreads it over the footprint and fills the offsets.
    Grid<RescueGingerManSize> rescueGinerManSize{width, height};
    Grid<int> rescueGingerManSubPosX{width, height};
    Grid<int> rescueGingerManSubPosY{width, height};

    Grid<bool> rail{width, height};
    Grid<int> railImage{width, height};
    std::map<BoardPosition, BoardPosition> dicRailNextPosition;

    std::map<BoardPosition, MapDataGeneratorDrop> dicGeneratorDropBlock;
    std::map<BoardPosition, MapDataGeneratorSpecialDrop> dicGeneratorSpecialDropBlock;
    std::vector<MapDataMovingSlot> listMovingSlot;
    std::vector<MapDataRotationSlot> listRotationSlot;

    ColorWeights dropBlockProb = kDefaultColorWeights;
    std::vector<int> dropRandomChipColor;
    // The number of colours in play.
    int chipCount = 0;

    int gateEnterX = -1;
    int gateEnterY = -1;
    int gateExitX = -1;
    int gateExitY = -1;
    int tutorial1X = -1;
    int tutorial1Y = -1;
    int tutorial2X = -1;
    int tutorial2Y = -1;

    // What the editor puts back after a test play.
    Grid<bool> orgSlots;
    Grid<int> orgChips;
    Grid<IBlockType> orgBlocks;
    Grid<int> orgTunnel;
    Grid<RescueGingerManSize> orgRescueGingerManSize;

private:
    bool IsOccupiedByBlock(int x, int y) const;
    bool CompletesMatch(int x, int y) const;
    void FillColorBag();
};
