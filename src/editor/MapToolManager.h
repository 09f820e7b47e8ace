#pragma once

#include "editor/MapToolMenuType.h"
#include "editor/MapToolSlot.h"
#include "engine/render/Sprite.h"
#include "shell/MonoSingleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Image;
class MapBoardData;
class MapData;
class RectTransform;
class Text;
class Toggle;
struct PointerEvent;

namespace velmora::vq::maptool {

class MapToolGeneratorMenu;
class MapToolGeneratorSpecialMenu;
class MapToolMainMenu;
class MapToolMainMenuSlotSubMenuMoving;
class MapToolMainMenuSlotSubMenuRotation;
class MapToolMainMenuDrop;
class MapToolMainMenuMode;
class MapToolMainMenuCollect;
class MapToolMovingButton;
class MapToolOptionMenu;
class MapToolRotationButton;
class MapToolSelectObjectObstacle;
class MapToolTopMenu;

// The level editor's controller. It holds the board of cell views, the palette selection and the editor's panels,
// paints the current sub-map of MapData::main cell by cell, rebuilds the views from the level data, and hands the
// level to the game scene for a test play and takes it back afterwards.
class MapToolManager final : public MonoSingleton<MapToolManager> {
public:
    static void Describe(Fields<MapToolManager>& f);

    static inline int BOARD_MAX_ROW = 9;
    static inline int BOARD_MAX_COL = 12;
    static inline bool IsMapTool = false;
    // The number chocolate's order runs up to this; the game has no picture for a higher one.
    static constexpr int kMaxNumberChocolateOrder = 9;
    static constexpr float kCellSize = 50.f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // The cell views under BoardParent, x + y * BOARD_MAX_COL; made once.
    void BuildBoard();

    void OnSelectItem(MenuType selectMenu, const std::string& spriteKeyName);
    void OnSelectItemObject(MenuType selectMenu, Ref<GameObject> selectObject);
    void OnSelectMainMenuTab(Ref<GameObject> objPanel);
    // The paint of one cell: the cell object is named "<row>x<column>".
    void OnSelectSlot(Ref<GameObject> cell, bool rightButton);
    // The pointer's cell, for the right button and for a drag.
    void OnEnterSlot(Ref<GameObject> cell);
    void OnExitSlot(Ref<GameObject> cell);

    Sprite GetBlockSprite(const std::string& key) const;
    Sprite GetBlockSprite(ChipType type, int chipID) const;
    Sprite GetBlockSprite(IBlockType type) const;
    Sprite GetRescueSprite(const std::string& key) const;
    bool HasSprite(const std::string& key) const { return dicSpriteBlockList.contains(key); }

    void ResetCurrentBoardData();
    // The moving and rotating areas' buttons follow the board's areas.
    void RefreshAreas();
    // Nothing: a sub-map is rebuilt by ResetCurrentBoardData.
    void ChangeSubMap() {}
    void Reset();
    void ChangeLevel() { Reset(); }
    void MapDataReset();
    // True when every goal agrees with the board.
    bool CheckCollectCount(bool successPopup);
    void OnPressCheckGoals() { CheckCollectCount(true); }
    int CountCollect(int goalIndex) const;
    void SetMessageLog(const std::string& text);
    void OnPressOptionAllBackTile();
    void ToggleShowDirectionLayer(bool show);
    void ToggleShowRescueBearLayer(bool show);
    void ToggleShowMovingLayer(bool show);
    void ToggleShowRotationLayer(bool show);
    void SetLoadTypeA(bool value);
    // The two numbers that painted pastry bags take; text that is no number keeps the old one.
    void OnEndEditPastryParam1(const std::string& text);
    void OnEndEditPastryParam2(const std::string& text);

    // Keeps the edited level and hands the game a copy of it to build; the game turns colour codes into ids in the
    // level it builds.
    void InitTestGamePlay();
    // Puts the edited level back, whole, once the game scene has gone.
    void EndTestGamePlay();
    bool IsTestPlaying() const { return static_cast<bool>(levelBeforePlay); }

    int FindMaxInOrder() const;
    int AddNumberChocolateInOrder(MapToolSlot& view);
    void DeleteNumberChocolateInOrder(MapToolSlot& view);
    void RefreshNumberChocolateInOrder(int deletedInOrder);

    int AddGeneratorList(MapToolSlot& view);
    void RemoveGeneratorList(int no);
    void RefreshGeneratorList();
    MapToolSlot* GetSlotFromGeneratorNo(int no) const;
    void OnSelectGeneratorDropListToHighlight(int no);
    int AddGeneratorSpecialList(MapToolSlot& view);
    void RemoveGeneratorSpecialList(int no);
    void RefreshGeneratorSpecialList();
    MapToolSlot* GetSlotFromGeneratorSpecialNo(int no) const;
    void OnSelectGeneratorSpecialDropListToHighlight(int no);

    // The level tables of the set being edited, then the current level.
    void WaitLoadData();

    // The area buttons over the board, made once; a click places an area with its sub-menu's settings or removes
    // the one placed there.
    void InitMovingButton();
    void InitRotationButton();
    void OnSelectMovingSlot(MapToolMovingButton& btn);
    void OnSelectRotationSlot(MapToolRotationButton& btn);
    void HideMovingButton();
    void HideRotationButton();
    // The enabling passes: while a sub-menu is shown, its buttons show where a new area fits.
    void RefreshMovingButtons();
    void RefreshRotationButtons();

    MapToolSlot* SlotAt(int x, int y) const;
    // The sub-map being edited.
    static MapBoardData& Data();
    // Redraws one cell from the level data; its generator numbers stay as they are.
    void RedrawSlot(int x, int y);
    Ref<GameObject> RescueParent() const { return ObjParentRescueGingerMan; }
    Sprite DropDirectionSprite(DropDirection direction) const;

    std::vector<std::unique_ptr<MapToolSlot>> SlotsInfo;
    std::map<std::string, Sprite> dicSpriteBlockList;
    std::map<std::string, Sprite> dicPrefabRescueGingerMan;
    std::array<Sprite, 4> SpriteDropDirection;
    Sprite SpriteCell;
    Ref<RectTransform> BoardParent;
    Ref<GameObject> ObjParentRescueGingerMan;
    // The small number texts on generator, number-chocolate and rail cells.
    Ref<GameObject> PrefabGeneratorIndex;
    Ref<GameObject> PrefabRailNextText;

    MenuType SelectedMenuType = MenuType::Drop;
    std::string SelectedSpriteKey;
    Ref<GameObject> ObjSelectedItemInfo;
    Ref<Image> ImageSelectedItemInfo;
    Ref<Text> TextSelectedItemInfo;
    Ref<GameObject> objCurrentMainMenuTab;
    Ref<GameObject> prevInputDownSlot;
    Ref<GameObject> hoveredSlot;

    int pastryParam1 = 0;
    int pastryParam2 = 0;
    bool isReadyNextRail = false;
    BoardPosition selectedRailPosition{-1, -1};

    Ref<MapToolTopMenu> topMenu;
    Ref<MapToolGeneratorMenu> generatorMenu;
    Ref<MapToolGeneratorSpecialMenu> generatorSpecialMenu;
    Ref<MapToolMainMenuDrop> mainMenuDrop;
    Ref<MapToolMainMenuCollect> mainMenuCollect;
    Ref<MapToolMainMenuMode> mainMenuMode;
    // The row of tabs that chooses the palette.
    Ref<MapToolMainMenu> modeParamMenu;
    Ref<GameObject> ObjGroupLayerMenu;
    Ref<MapToolMainMenuSlotSubMenuMoving> slotMovingMenu;
    Ref<MapToolMainMenuSlotSubMenuRotation> slotRotationMenu;
    Ref<MapToolSelectObjectObstacle> obsMenu;
    Ref<MapToolOptionMenu> optionMenu;

    std::map<BoardPosition, Ref<MapToolMovingButton>> dicCellMovingButton;
    std::map<BoardPosition, Ref<MapToolRotationButton>> dicCellRotationButton;
    std::map<BoardPosition, Ref<MapToolRotationButton>> dicGridRotationButton;
    Ref<GameObject> GroupMovingPoint;
    Ref<GameObject> GroupRotationPoint;
    Ref<RectTransform> BoardMovingInfoInCell;
    Ref<RectTransform> BoardRotationInfoInCell;
    Ref<RectTransform> BoardRotationInfoInGrid;

    std::vector<MapToolSlot*> listGeneratorSlot;
    std::vector<MapToolSlot*> listGeneratorSpecialSlot;
    int selectedDropListGeneratorNo = 0;
    int selectedDropListGeneratorSpecialNo = 0;

    int CurrentSelectEpisodeIndex = 0;
    int CurrentSelectLevelIndex = 0;
    bool IsLoadTypeA = false;

    Ref<Text> TextMessageLog;
    // The cell under the pointer and its level text.
    Ref<Text> TextCellInfo;
    Color tweenMessageColor = Color::White();
    float tweenMessageTime = -1.f;

private:
    void PaintSlot(MenuType menu, const std::string& key, MapToolSlot& view, int x, int y);
    void PaintDirection(const std::string& key, MapToolSlot& view, int x, int y);
    void PaintObstacle(const std::string& key, MapToolSlot& view, int x, int y);
    void PaintRail(MapToolSlot& view, int x, int y);
    void PaintTutorial(MapToolSlot& view, int x, int y);
    void ClearSlot(MapToolSlot& view, int x, int y);
    void ClearThreads(MapToolSlot& view, int x, int y);
    void DrawSlot(MapToolSlot& view, int x, int y, bool numberGenerators);
    void EndRailWait();
    void ShowCellInfo(int x, int y);
    void TintSelected(Color color);

    std::shared_ptr<MapData> levelBeforePlay;
    bool built = false;
};

} // namespace velmora::vq::maptool
