#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "leveldata/BoardPosition.h"
#include "leveldata/ChipType.h"
#include "leveldata/DropDirection.h"
#include "leveldata/IBlockType.h"

#include <array>
#include <optional>
#include <string>

class GameObject;
class Image;
class Text;

namespace velmora::vq::maptool {

class MapToolManager;

// The picture of one board cell in the level editor: one small image per layer under the cell's own object, and the
// cell's editor state. The toggles remove a layer that is present and return false, or create it and return true; the
// manager writes the level data from that result. Only RemoveObs and the removals that call it write the level data
// themselves (the cell's blocker); Reset and SetNull(false) change the picture alone.
class MapToolSlot final {
public:
    // Bottom to top.
    enum class Layer {
        RailImage,
        RailInfo,
        JellyTile,
        MilkTile,
        BackTile,
        Chip,
        Obstacle1,
        Obstacle2,
        Tunnel,
        Ribbon,
        Knot,
        Yarn,
        ClothButton,
        DropDirection,
        RailNextPosition,
        RoadGate,
        Generator,
        BringDown,
        Tutorial,
        SafeObs,
        WallH,
        WallV,
        Count
    };

    static constexpr std::array<std::string_view, 6> chipColors{"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};

    MapToolSlot(MapToolManager& manager, BoardPosition pos, Ref<GameObject> objParent);

    void Reset();
    void RemoveAllObject();
    void SetNull(bool value);
    void ChangeNull() { SetNull(!IsNull); }
    void SetActiveDirectionLayer(bool active);

    void SetChip(ChipType type, int id);
    void NewSetChip();
    void SetEraseChip();
    void SetBlock(ChipType type, int id, IBlockType block);
    void SetObs(IBlockType type);
    // Shows the level data's blocker, with its order for a number chocolate; the data stays as it is.
    void SetObsViewOnly(IBlockType type, int order);
    // Removes the blocker from the picture and from the level data.
    void RemoveObs();
    void RemoveNumberChocolate();

    void SetDirection(DropDirection dir, bool isLock);

    bool SetGenerator();
    bool SetGeneratorSpecial();
    // Shows the generator marker with its number, without touching the manager's lists: a redraw of a cell that
    // already is in them.
    void ShowGenerator(bool special, int number);

    void SetRockCandyTile(int level);
    void RemoveRockCandyTile();
    void SetJellyTile();
    void RemoveJellyTile();
    void SetMilkTile();
    void RemoveMilkTile();
    bool SetBringDown(bool isStart);
    bool SetTutorial();
    bool SetSafeObs();
    void SetRoadGate(bool isGateEnter);
    void RemoveRoadGate();
    void SetWall(bool isH);
    void RemoveWall(bool isH);
    void SetRescueGingerMan(const std::string& sizeName);
    void RemoveRescueGingerMan();

    bool SetRailInfo();
    void SetNextRail(int x, int y);
    bool SetRailImage(const std::string& key);

    bool SetTunnel(const std::string& key);
    bool SetRibbon(const std::string& key);
    bool SetKnot(const std::string& key);
    bool SetYarn(const std::string& key);
    bool SetClothButton(const std::string& key);
    void RemoveTunnel();
    void RemoveRibbon();
    void RemoveKnot();
    void RemoveYarn();
    void RemoveClothButton();
    // The ribbon's shape ("H", "V", "BL" ...), or none.
    std::optional<std::string> GetRibbonName() const;
    static int GetChipIdByColorName(std::string_view name);

    int GeneratorIndex() const { return generatorIndex; }
    void SetGeneratorIndex(int value);
    int GeneratorSpecialIndex() const { return generatorSpecialIndex; }
    void SetGeneratorSpecialIndex(int value);
    int NumberChocolateIndex() const { return numberChocolateIndex; }
    void SetNumberChocolateIndex(int value);
    // The orange or red of the generator number on the board.
    void SetGeneratorLabelColor(Color color);

    // A blocker counts for the layer it sits in, by obsLayerNo.
    bool Has(Layer layer) const;
    // The palette key that a layer shows; empty when absent.
    const std::string& KeyOf(Layer layer) const { return keys[Index(layer)]; }
    Ref<GameObject> ObjectOf(Layer layer) const { return Has(layer) ? LayerObject(layer) : Ref<GameObject>{}; }
    Ref<GameObject> Object() const { return objParent; }
    bool HasRescueGingerMan() const { return static_cast<bool>(objRescueGingerMan); }

    BoardPosition boardPosition;
    int chipID = 0;
    ChipType chipType = ChipType::None;
    DropDirection dropDirection = DropDirection::Down;
    IBlockType iBlockType = IBlockType::None;
    bool isBringDownEnd = false;
    bool isBringDownStart = false;
    bool isDropLock = false;
    bool isGenerator = false;
    bool isGeneratorSpecial = false;
    bool isNumberChocolate = false;
    bool IsNull = false;
    bool isRail = false;
    int obsLayerNo = 1;
    int railNextX = -1;
    int railNextY = -1;

    // The layer images, none when absent; all of them sit under objParent except the rescue figure.
    Ref<GameObject> objBackTile;
    Ref<GameObject> objBringDownStartOrEnd;
    Ref<GameObject> objChip;
    Ref<GameObject> objClothButton;
    Ref<GameObject> objDropDirection;
    Ref<GameObject> objGenerator;
    Ref<GameObject> objJellyTile;
    Ref<GameObject> objKnot;
    Ref<GameObject> objMilkTile;
    Ref<GameObject> objObstacle;
    Ref<GameObject> objParent;
    Ref<GameObject> objRailImage;
    Ref<GameObject> objRailInfo;
    Ref<GameObject> objRailNextPosition;
    Ref<GameObject> objRescueGingerMan;
    Ref<GameObject> objRibbon;
    Ref<GameObject> objRoadEnterOrExit;
    Ref<GameObject> objSafeObs;
    Ref<GameObject> objTunnel;
    Ref<GameObject> objTutorial;
    Ref<GameObject> objYarn;
    Ref<GameObject> objWallH;
    Ref<GameObject> objWallV;

private:
    static constexpr std::size_t kLayers = static_cast<std::size_t>(Layer::Count);
    static constexpr std::size_t Index(Layer layer) { return static_cast<std::size_t>(layer); }

    // The layer's image from the palette key, placed and ordered; replaces what the layer showed.
    Ref<GameObject> CreateChildObject(Layer layer, const std::string& key);
    void Destroy(Layer layer);
    void ResetSibling();
    void MakeArrow();
    // A number label under parent, from the manager's template when it has one.
    Ref<Text> AddLabel(Ref<GameObject> parent, const Ref<GameObject>& prefab, Vector2 position, float fontSize,
                       Color color);
    // The blocker goes from the picture only.
    void ClearObsView();
    Layer ObstacleLayer() const { return obsLayerNo == 2 ? Layer::Obstacle2 : Layer::Obstacle1; }
    Ref<GameObject> ObstacleObject() const { return objObstacle; }
    // The field that holds a layer's image; both blocker layers share objObstacle.
    Ref<GameObject>& LayerObject(Layer layer);
    const Ref<GameObject>& LayerObject(Layer layer) const;
    template <class Self>
    static auto& LayerField(Self& self, Layer layer);

    MapToolManager& manager;
    std::array<std::string, kLayers> keys;
    Ref<Text> TextGeneratorIndex;
    Ref<Text> TextNumberChocolateIndex;
    Ref<Text> TextRailNext;
    int generatorIndex = 0;
    int generatorSpecialIndex = 0;
    int numberChocolateIndex = 0;
};

} // namespace velmora::vq::maptool
