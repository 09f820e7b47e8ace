#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "leveldata/BoardPosition.h"
#include "leveldata/Grid.h"
#include "leveldata/IBlockType.h"
#include "leveldata/Powerup.h"
#include "leveldata/Side.h"
#include "leveldata/int2.h"
#include "leveldata/pieces/MapDataGeneratorDrop.h"
#include "leveldata/pieces/MapDataGeneratorSpecialDrop.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BlockInterface;
class Chip;
class MapBoardData;
class Ribbon;
class Slot;
class SpriteRenderer;
class Wall;
enum class ScoreType;
template <class T>
class Fields;

// The pieces of the board's outline, one per kind of corner point, and the template index of each.
enum class BoardOutlineType {
    Null = -1,
    LT,
    RoundLT,
    RT,
    RoundRT,
    LB,
    RoundLB,
    RB,
    RoundRB,
    HT,
    HB,
    VL,
    VR,
    LT_RB,
    RT_LB,
    LT_Edge,
    RT_Edge,
    LB_Edge,
    RB_Edge,
    Max,
};

// Sides of a cell that something has filled, as bits.
enum class SideCheckFill { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8 };

// The live board of the level in play, one in the game scene, reached through `main`. It builds every cell, blocker,
// wall, chip and special of the current sub-map from the level model, answers every lookup of a cell by its place,
// makes chips and specials, crushes cells and scores them, plays the board's intro and draws its outline. It removes
// everything it built with RemoveBoard; its slot group owns the cells, and the pools own the chips.
//
// The cells are one flat array by key y + x * MapData::MaxHeight, in which the build order is the key order.
class BoardManager final : public Component {
public:
    static inline Ref<BoardManager> main;
    static constexpr float slotoffset = 68.f;
    static constexpr float MOVING_SLOT_TIME = 1.f;

    static void Describe(Fields<BoardManager>& fields);
    static int width();
    static int height();

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

    // Building.
    void StartBoard();
    void CreateBoard();
    void RemoveBoard();
    void GenerateSlots();
    void GenerateBlocks();
    void GenerateWalls();
    void GenerateDropWalls();
    void GenerateChips();
    void GeneratePowerups();
    void RefreshNearSlots();
    void RefreshWall();
    void RefreshTunnelWall();

    // Lookups. GetSlot is empty on a hole or outside the sub-map; GetSlotPosition holds outside the board too.
    Slot* GetSlot(int x, int y) const;
    Ref<BlockInterface> GetBlock(int x, int y) const;
    // Walls do not cut it.
    Slot* GetNearSlot(int x, int y, Side side) const;
    Vector3 GetSlotPosition(int x, int y);
    // The cell whose own coordinates are these, after a moving area has shifted cells away from their keys.
    Slot* GetSlotFromSlotPosition(int x, int y) const;
    // Every cell in build order.
    const std::vector<Ref<Slot>>& Cells() const { return cellList; }

    // The blocker factory; param1 and param2 are the cell's two blocker numbers.
    void CompatibleCreateBlock(int x, int y, IBlockType type, int param1, int param2);

    // The chip factory. Each puts the new chip into cell (x, y) and returns it, or empty when nothing was made.
    Ref<Chip> GetNewSimpleChip(int x, int y, Vector3 position, int id);
    Ref<Chip> GetNewSimpleChip(int x, int y, Vector3 position);
    // With `isRan` the colour follows the state of the level's goals; the refill asks so.
    Ref<Chip> GetNewSimpleChip(int x, int y, Vector3 position, bool isRan);
    Ref<Chip> GetNewBomb(int x, int y, Vector3 position, int id, bool isCombination);
    Ref<Chip> GetNewColorHBomb(int x, int y, Vector3 position, int id, bool isCombination);
    Ref<Chip> GetNewColorVBomb(int x, int y, Vector3 position, int id, bool isCombination);
    Ref<Chip> GetNewRainbowBomb(int x, int y, Vector3 position, bool isCombination);
    Ref<Chip> GetNewCandyChip(int x, int y, Vector3 position, bool isCombination);
    Ref<Chip> GetNewPlusMoveChip(int x, int y, Vector3 position, int id);
    Ref<Chip> GetBringDownChip(int x, int y, Vector3 position);
    Ref<Chip> GetOreoCrackerChip(int x, int y, Vector3 position);
    Ref<Chip> GetCombChip(int x, int y, Vector3 position);
    Ref<Chip> GetNewHorseChip(int x, int y, Vector3 position, int id);
    Ref<Chip> GetNewClockChip(int x, int y, Vector3 position, int id);
    // The line drawn between two linked pieces of a fruits-box drag chain.
    Ref<GameObject> GetNewFruitBoxDragLine(Vector3 from, Vector3 to);
    // Turns the chip of a cell into a special; `setChipId` -1 keeps the old chip's colour.
    Ref<Chip> AddPowerup(int x, int y, Powerup p, int setChipId);
    void AddPowerup(Powerup p);
    // Colour ids with their numbers of chips on controllable cells, most first.
    std::vector<std::pair<int, int>> GetActiveBlockColorInc() const;
    int GetSpecialBlock() const;

    // Crush and score.
    bool SlotCrush(int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip, int addScoreBlockCount,
                   int fromCrushId, Side crushDir, bool doPaintJelly, int subId, bool isFake, bool IsExploded);
    void DelaySlotCrush(float delay, int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                        int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly, int subId);
    void SetScore(int x, int y, ScoreType scoreType, int colorId, int addScoreBlockCount);
    bool BlockCrush(int x, int y, bool radius, int fromCrushId, int subId);
    bool CheckNotExploded(int x, int y) const;
    void AddDelayDestroyChip(Ref<Chip> chip) { _listWaitDestroyChip.push_back(chip); }
    void RemoveDelayDestroyChip();
    void AddCurrentStepNotDestroyPostion(std::string position)
    {
        _listCurrentNotExploded.push_back(std::move(position));
    }
    void RemoveCurrentStepNotPostion() { _listCurrentNotExploded.clear(); }
    void AddCurrentStepNotDestroyChip(Ref<Chip> chip) { _listCurrentNotExplodedChip.push_back(chip); }
    void RemoveCurrentStepNotChip() { _listCurrentNotExplodedChip.clear(); }
    bool CheckCurrentStepNotDestoryChip(Ref<Chip> chip) const;
    void ClearCurrentStepNotDestroy();
    void SetChipPositionNextDownChip(int x, int y);
    // A chip that moved from cell to cell becomes a child of its new cell at the end of the frame.
    void FollowCellLater(Chip& chip);
    void ReparentMovedChips();

    // Intro and outline.
    Routine AnimateBoardStart();
    void AnimateSlotStart(Slot* s, float delay);
    void DrawBoardOutline();
    void FadeBoardOutline(bool isFadeIn);
    Routine ProcessFadeBoardOutline(bool isFadeIn);
    void OffBoardOutline();
    BoardOutlineType GetOutlineType(int x, int y) const;

    // Goal fixtures: rails, the gate road, jelly, milk and empty tiles, rescued figures and yarn.
    void SetRailSlot();
    void GenerateToffeewayGate();
    Side GetGateDirection(int gateX, int gateY) const;
    void StartEffectToffeewayGateFillMilk(bool isEnterGate);
    void GenerateJelly();
    void GenerateJellyFirst();
    void GenerateEmptyTile();
    void GenerateMilkTileFirst();
    void GenerateMilkTileRow(int height);
    void GenerateRescueGingerMan();
    void SetYarnBlocks();
    // The distance from a cloth button along `side` to the next one over yarn cells, or -1 when the line breaks off.
    int FindYarnPath(Side side, int x, int y, int distance) const;
    void CreateYarnAndClothButton(Side side, int x, int y, int distance);
    void LinkYarns(Side side, int x, int y);
    // Ribbons are not laid on a board in play.
    void SetRibbonBlocks() {}

    // Moving cells, ribbon chains and horse placement. MoveSlot leaves the neighbour links to RefreshNearSlots.
    float MoveSlot(int fromX, int fromY, int targetX, int targetY, float movingTime, Ease easeType);
    Routine TweenScaleSlot(Ref<GameObject> obj, Ease easeType);
    bool CheckCanRemoveRibbonBlock(int sx, int sy, Ribbon* startRibbonData);
    void ReplaceRibbonLink(int sx, int sy, Ribbon* startRibbonData);
    std::vector<Slot*> GetHorseSwitchSlot(int idx) const;
    void CreateHorseChip(int cnt);

    // The digging board's scroll, one line at a time in the level's direction.
    Routine ProcessDigMoveNextLine();
    Routine ProcessDigBoard();
    void DigExecuteForLoopContents(int x, int y);
    bool DigCheckRangeOut(int x, int y) const;
    Routine ProcessDigDestroySlot(int2 cell);
    Slot* DigCreateSlot(int x, int y);
    void DigCreateBlock(int x, int y);
    void DigCreateChip(int x, int y);
    void DigCreatePowerups(int x, int y);
    void DigDestroySlotData(int x, int y);
    void DigDestroySlot(Slot* fromSlot, Slot* toSlot);
    void DigAddUpLineDataIndex();
    bool DigCheckLineDataIndexEnd() const;
    bool IsDigBlock(int x, int y) const;
    int SearchHighestDigBlock() const;

    float outlineRectObjectOffset = 15.f;
    float outlineRoundObjectOffset = 20.f;
    float outlineStraightHOffsetX = 34.f;
    float outlineStraightHOffsetY = 34.f;
    float outlineStraightVOffsetX = 34.f;
    float outlineStraightVOffsetY = 34.f;
    float arrowOffset = 68.f;
    std::shared_ptr<MapBoardData> boardData;
    Ref<GameObject> BoardOutlineGroup;
    Grid<bool> bringDownGenerator;
    std::array<std::string, 6> chipTypes{"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
    std::array<std::string, 6> chipTypesSimple{"R", "O", "Y", "G", "B", "P"};
    int CurrentMapIndex = 0;
    float defaultMutekiTime = 0.4f;
    std::map<BoardPosition, MapDataGeneratorDrop> dicGeneratorDrop;
    std::map<BoardPosition, MapDataGeneratorSpecialDrop> dicGeneratorSpecialDrop;
    Vector3 dragLineRotationVector45_1;
    Vector3 dragLineRotationVector45_2;
    Vector3 dragLineRotationVectorM45_1;
    Vector3 dragLineRotationVectorM45_2;
    bool enabledTutorialOutlineEffect = false;
    bool IsMovingNextLine = false;
    // The blocker lists keep build order; the end-of-turn actions walk them. Each kind's own class reads its entries.
    std::vector<Ref<BlockInterface>> listCandyFactory;
    std::vector<Ref<BlockInterface>> listCrowBlock;
    std::vector<Ref<Chip>> listHorseBlock;
    std::vector<Ref<BlockInterface>> listPastryBag;
    std::vector<Ref<Slot>> listRailStartSlot;
    std::vector<Ref<BlockInterface>> listSlime;
    std::vector<Ref<BlockInterface>> listMilkCarton;
    std::vector<Ref<GameObject>> listCowBell;
    std::vector<Ref<BlockInterface>> listNumberChocolate;
    std::vector<Ref<Wall>> listWall;
    Ref<GameObject> mask;
    Ref<GameObject> oldSlotGroup;
    Ref<GameObject> objToffeewaySomething;
    std::map<std::string, Ref<GameObject>> ObjRescueGingerMan;
    Ref<GameObject> objToffeewayGateEnter;
    Ref<GameObject> objToffeewayGateExit;
    Ref<GameObject> objToffeewayGateExitArrow;
    std::vector<Ref<GameObject>> objTutorialEffects;
    Ref<GameObject> objTutorialGuideCursor;
    // One template per outline piece, by BoardOutlineType.
    std::vector<Ref<GameObject>> PrefabBoardOutlines;
    int remainRescueFriendInBoard = 0;
    Ref<GameObject> rescueGingerManGroup;
    Vector3 retPosition;
    Ref<GameObject> slotGroup;
    std::vector<Sprite> SpritesSlotBackground;
    std::vector<Ref<Chip>> _listWaitDestroyChip;
    std::vector<std::string> _listCurrentNotExploded;
    std::vector<Ref<Chip>> _listCurrentNotExplodedChip;
    bool IsPlayingBoardCreateAnimation = true;
    bool isProcessDigBoard = false;

private:
    static int KeyOf(int x, int y);
    void ClearCells();
    Slot* MakeSlot(int x, int y);
    void PlaceBringDownMarkers(Slot& slot);
    Ref<Chip> PutChip(Ref<GameObject> object, int x, int y, Vector3 position, std::string name);
    Ref<Chip> PutSpecial(Ref<GameObject> object, int x, int y, Vector3 position, std::string name, bool isCombination);
    bool SpecialColorMode() const;
    Routine DelaySlotCrushRoutine(float delay, int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                                  int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly, int subId);
    Vector3 OutlinePiecePosition(BoardOutlineType type, int x, int y);
    void OpenOutlineAtGates(Grid<BoardOutlineType>& types) const;

    // Cells by key, null on a hole; and the same cells in build order.
    std::vector<Ref<Slot>> cellArray;
    std::vector<Ref<Slot>> cellList;
    std::vector<Ref<Chip>> chipsToReparent;
    RoutineHandle outlineFade;
    // While a digging line moves, cells stand for a moment on keys that are not theirs yet; walls wait for the whole
    // line so that none takes a passing gap for the board's edge.
    bool holdWallRefresh = false;
};
