#pragma once

#include "leveldata/CollectBlockType.h"
#include "leveldata/GoalTarget.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/pieces/MapDataCollectBlock.h"
#include "leveldata/records/PacketGameLevelData.h"
#include "leveldata/records/PacketGameMapData.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One level: its goals, moves, star scores and boards. `main` is the level being played or edited; it is replaced
// whole, and a live board keeps its own sub-map alive until it is gone too. The static side holds the records of every
// level, in set A for boards of 9 columns and set B for boards of 12.
class MapData final {
public:
    using LevelTable = std::map<int, PacketGameLevelData>;
    // Entry i is the sub-map whose mid is i + 1.
    using MapArray = std::vector<std::optional<PacketGameMapData>>;
    using MapTable = std::map<int, MapArray>;

    static constexpr int LEVEL_NORMAL_COUNT_PER_EPISODE = 45;
    static constexpr int TYPE_A_MAX_WIDTH = 9;
    static constexpr int TYPE_B_MAX_WIDTH = 12;
    static constexpr int MaxBlockColor = std::tuple_size_v<MapBoardData::ColorWeights>;
    static constexpr int MaxCollect = 4;
    static constexpr int MaxHeight = 9;
    static constexpr int MaxDropList = MapDataGeneratorDrop::kEntries;
    static constexpr int MaxDropProbList = MapDataGeneratorSpecialDrop::kCodes.size();
    static constexpr int MaxKindOfBringDown = 3;
    static constexpr int MaxBossThrowBlockCount = 6;

    static inline std::shared_ptr<MapData> main;
    static inline LevelTable dicServerGameDataA;
    static inline LevelTable dicServerGameDataB;
    static inline MapTable dicArrayServerMapDataA;
    static inline MapTable dicArrayServerMapDataB;
    static inline int MaxEpisode = 1;
    // The width of every board, which also chooses the table set.
    static inline int MaxWidth = TYPE_B_MAX_WIDTH;

    MapData();
    // The level of that id in the current set, or a new level when there is none.
    explicit MapData(int gid);
    // The fields of a level record, with no boards yet.
    explicit MapData(const PacketGameLevelData& record);

    // A copy would share its boards with the level it came from.
    MapData(const MapData&) = delete;
    MapData& operator=(const MapData&) = delete;
    MapData(MapData&&) = default;
    MapData& operator=(MapData&&) = default;

    void Reset();

    // Never null: a level without boards gets a new one.
    std::shared_ptr<MapBoardData> CurrentMapBoardData();
    int SubMapCount() const { return static_cast<int>(listBoardData.size()); }
    void SetCurrentOneMap();
    void RemoveSubMap(int subMapIndex);
    void AddNewSubMap();
    void MapToolReset();

    int GetRescueGingerManCount() const;
    int GetBringDownCount() const;
    int GetRescueBlockCount() const { return 0; }

    std::string GetCollectJsonFormat() const;
    std::string GetParamJsonFormat() const;

    // Lays the sub-maps after the first end to end, against the scroll, into the digging grids.
    void InitForDiggingMode();
    void SetWidthDigAndHeightDig();
    // The step that every cell makes when one line scrolls in.
    int2 GetDiggingDirectionXYDelta() const;
    // Whether the cell is on the line where new cells enter.
    bool DigCheckLastLine(int x, int y) const;
    // The digging-grid cell that feeds this cell of the entry line now.
    int2 TransformXYConsiderCurrentLineDataIndex(int x, int y) const;
    // Where a digging-grid cell lies within its own sub-map.
    int2 TransformXYToBoardDataXY(int digX, int digY) const;

    static LevelTable& dicServerGameData();
    static MapTable& dicArrayServerMapData();
    static int LevelCount();
    static GoalTarget GetGoalTarget(int level);
    static bool IsHardLevel(int level);
    static bool IsCollectMakeSpecial(int level);
    static int GetEpsidoeNoByLevel(int level);

    static void ReceiveServerGameData(const std::vector<PacketGameLevelData>& records);
    static void ReceiveServerGameDataA(const std::vector<PacketGameLevelData>& records);
    static void ReceiveServerGameDataB(const std::vector<PacketGameLevelData>& records);
    static void ReceiveServerMapData(const std::vector<PacketGameMapData>& records);
    static void ReceiveServerMapDataA(const std::vector<PacketGameMapData>& records);
    static void ReceiveServerMapDataB(const std::vector<PacketGameMapData>& records);
    // These two take the arrays of the level server's replies.
    static void UpdateServerGameData(int gid, const std::vector<PacketGameLevelData>& game);
    static void UpdateServerMapData(int gid, const std::vector<PacketGameMapData>& map);
    // Shows one level in the editor under the id of another. The tables are left as they were.
    static void CopyAndPasteGameData(int toGid, int fromGid);
    static void AddNewServerData(int newGid, const MapData& level);

    static bool IsNumberChocolate(IBlockType kind);
    // Whether the blocker holds a chip rather than taking its place.
    static bool IsBlockTypeIncludingChip(IBlockType kind);
    static int GetBlockLayerNo(IBlockType kind) { return IsBlockTypeIncludingChip(kind) ? 2 : 1; }

    static IBlockType GetBlockTypeFromString(std::string_view code);
    // Empty for the kinds that exist only during play.
    static std::string GetBlockJsonFormat(IBlockType kind);
    static ChipType GetChipTypeFromString(std::string_view code);
    static int GetChipColorFromString(std::string_view code);
    static std::string GetChipJsonFormat(ChipType chipType, int chipColor);
    static ChipType GetChipTypeFromPower(Powerup powerup);
    static Powerup ChipTypeToPowerup(ChipType chipType);

    int gid = 1;
    // The id is not in the level table, so the editor saves the level as a new one.
    bool isNewLevel = false;
    GoalTarget target = GoalTarget::Score;
    std::array<MapDataCollectBlock, MaxCollect> collectBlocks;
    int moveCount = 0;
    int orgMoveCount = 0;
    int reducingMoveCount = 0;
    std::array<int, 3> scorePoint{};
    int bonusOpenConditionLevel = 0;
    int bonusOpenConditionStarCount = 0;

    std::vector<std::shared_ptr<MapBoardData>> listBoardData;
    int currentBoardDataIndex = 0;
    int receivedServerMapCount = 0;

    int keepShowBringDownObjectCount = 3;
    std::array<int, MaxKindOfBringDown> dropBringDownProb{};
    std::vector<int> dropRandomBringDown;

    std::array<IBlockType, MaxBossThrowBlockCount> bossThrowObsLists{
        IBlockType::ChocolateJail, IBlockType::Crunky_HP1, IBlockType::Crunky_HP2,
        IBlockType::Crunky_HP3,    IBlockType::Crow,       IBlockType::MagicalCrow};
    std::array<int, MaxBossThrowBlockCount> bossThrowObsProbs{};

    // The board's content moves up (1), down (2), right (3) or left (4).
    int diggingScrollDirection = 1;
    int currentLineDataIndex = 0;
    int widthDig = 0;
    int heightDig = 0;
    Grid<IBlockType> blocksDig;
    Grid<int> chipsDig;
    Grid<int> tunnelDig;
    Grid<DropDirection> dropDirectionDig;
    Grid<bool> dropLockDig;
    Grid<int> rockCandyTileDig;
    Grid<Powerup> powerUpsDig;
    Grid<int> param1Dig;
    Grid<int> param2Dig;

private:
    void ReadRecord(const PacketGameLevelData& record);
    void ReadGoals(std::string_view text);
    void ReadOptions(std::string_view text);
    int CountOfGoal(std::string_view code) const;
    void CopyToDiggingGrids(const MapBoardData& board, int2 origin);
};
