/*
 * Keeps one board cell of the map editor: its state and the pictures stacked on it, at most one
 * object per layer. Setters change the state and go through CreateChildObject and Destroy, which
 * keep each layer's object and key in step and then restore the stacking order. Both obstacle
 * layers share a single object, and the rescue figure lives outside the layer table. Numbered
 * items such as generators and number chocolates are registered with the manager, which hands back
 * the number to show. Most placing methods work as toggles, so a second call with the same item
 * takes it off again. A null cell holds no chip, and many setters return at once on it.
 */
#include "editor/MapToolSlot.h"

#include "editor/MapToolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"

#include <fmt/core.h>

namespace velmora::vq::maptool {

namespace {

using Layer = MapToolSlot::Layer;

constexpr Color kLabelOrange = Color::Bytes(252, 186, 90);
constexpr float kArrowAlpha = 0.5f;

// The shapes of the ribbon keys "RBN01" to "RBN10".
constexpr std::array<std::string_view, 10> kRibbonShapes{"H", "V", "BL", "TL", "TR", "BR", "SL", "ST", "SR", "SB"};

struct Placement {
    Vector2 size;
    Vector2 position;
};

// Markers sit in the corners, the rest fill the cell.
Placement PlacementOf(Layer layer)
{
    constexpr float cell = MapToolManager::kCellSize;
    constexpr Vector2 full{cell * 0.9f, cell * 0.9f};
    constexpr Vector2 marker{cell * 0.37f, cell * 0.37f};
    constexpr float corner = cell * 0.32f;
    switch (layer) {
    case Layer::BackTile: return {{cell, cell}, {}};
    case Layer::DropDirection: return {full * 0.6f, {}};
    case Layer::Generator: return {marker, {-corner, corner}};
    case Layer::RoadGate: return {marker, {0.f, corner}};
    case Layer::BringDown: return {marker, {corner, corner}};
    case Layer::Tutorial: return {marker, {corner, -corner}};
    case Layer::SafeObs: return {marker, {-corner, -corner}};
    // Walls are centred on the cell's border rather than inside it: a strip 0.16 thick at offset
    // 0.5 runs from 0.42 to 0.58, so it overlaps the neighbouring cell by 0.08.
    case Layer::WallH: return {{cell, cell * 0.16f}, {0.f, cell * 0.5f}};
    case Layer::WallV: return {{cell * 0.16f, cell}, {cell * 0.5f, 0.f}};
    default: return {full, {}};
    }
}

Ref<GameObject> MakeImage(Ref<GameObject> parent, const std::string& name, const Sprite& sprite, Placement placement)
{
    const Ref<GameObject> object = GameObject::Create(name, Ref<Transform>{parent->GetTransform()});
    RectTransform& rect = *object->AddComponent<RectTransform>();
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
    Image& image = *object->AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    // Layer pictures must not take pointer hits, or they would cover whatever lies beneath them in
    // the cell.
    image.SetRaycastTarget(false);
    return object;
}

} // namespace

// Reset runs here and already draws the arrow, so the manager must be able to supply sprites by
// now, and objParent must carry an Image.
MapToolSlot::MapToolSlot(MapToolManager& manager, BoardPosition pos, Ref<GameObject> objParent)
    : boardPosition(pos), objParent(std::move(objParent)), manager(manager)
{
    Reset();
}

// Written over Self so that the const and non-const LayerObject share one mapping; the returned
// reference takes its constness from self. A new layer needs a case here, or it would end up on
// the final return and share the vertical wall's object.
template <class Self>
auto& MapToolSlot::LayerField(Self& self, Layer layer)
{
    switch (layer) {
    case Layer::RailImage: return self.objRailImage;
    case Layer::RailInfo: return self.objRailInfo;
    case Layer::JellyTile: return self.objJellyTile;
    case Layer::MilkTile: return self.objMilkTile;
    case Layer::BackTile: return self.objBackTile;
    case Layer::Chip: return self.objChip;
    case Layer::Obstacle1:
    case Layer::Obstacle2: return self.objObstacle;
    case Layer::Tunnel: return self.objTunnel;
    case Layer::Ribbon: return self.objRibbon;
    case Layer::Knot: return self.objKnot;
    case Layer::Yarn: return self.objYarn;
    case Layer::ClothButton: return self.objClothButton;
    case Layer::DropDirection: return self.objDropDirection;
    case Layer::RailNextPosition: return self.objRailNextPosition;
    case Layer::RoadGate: return self.objRoadEnterOrExit;
    case Layer::Generator: return self.objGenerator;
    case Layer::BringDown: return self.objBringDownStartOrEnd;
    case Layer::Tutorial: return self.objTutorial;
    case Layer::SafeObs: return self.objSafeObs;
    case Layer::WallH: return self.objWallH;
    case Layer::WallV:
    case Layer::Count: break;
    }
    return self.objWallV;
}

Ref<GameObject>& MapToolSlot::LayerObject(Layer layer)
{
    return LayerField(*this, layer);
}

const Ref<GameObject>& MapToolSlot::LayerObject(Layer layer) const
{
    return LayerField(*this, layer);
}

bool MapToolSlot::Has(Layer layer) const
{
    // The two obstacle layers share objObstacle, so a filled object alone does not tell which one
    // is in use. Comparing with ObstacleLayer makes Has true for at most one of them, which also
    // lets ResetSibling count the obstacle once.
    if (layer == Layer::Obstacle1 || layer == Layer::Obstacle2)
        return objObstacle && layer == ObstacleLayer();
    return static_cast<bool>(LayerObject(layer));
}

// Replaces whatever the layer held. Labels belonging to the old picture are dropped with it, so
// callers must add a label after this call and not before. The state flags are left for the caller
// to set.
Ref<GameObject> MapToolSlot::CreateChildObject(Layer layer, const std::string& key)
{
    Destroy(layer);
    const Sprite sprite =
        layer == Layer::DropDirection ? manager.DropDirectionSprite(dropDirection) : manager.GetBlockSprite(key);
    Ref<GameObject>& object = LayerObject(layer);
    object = MakeImage(objParent, key.empty() ? "Arrow" : key, sprite, PlacementOf(layer));
    keys[Index(layer)] = key;
    // The new object joined the parent's children after the others, so the order has to be rebuilt
    // for it to appear at its layer's depth.
    ResetSibling();
    return object;
}

// Works on an empty layer too, where it merely clears the key. Flags such as isRail or isGenerator
// are not touched, so callers reset those themselves.
void MapToolSlot::Destroy(Layer layer)
{
    if (Ref<GameObject>& object = LayerObject(layer)) {
        DestroyNow(Ref<Entity>{object});
        object = {};
    }
    keys[Index(layer)].clear();
    // The label is a child of the destroyed picture, so its reference is dropped too; otherwise a
    // later index change would write to a dead text.
    if (layer == Layer::Generator)
        TextGeneratorIndex = {};
    // Destroying either obstacle layer removes the shared object, so both keys have to go,
    // whichever layer was named.
    if (layer == Layer::Obstacle1 || layer == Layer::Obstacle2) {
        keys[Index(Layer::Obstacle1)].clear();
        keys[Index(Layer::Obstacle2)].clear();
        TextNumberChocolateIndex = {};
    }
    // SetNextRail builds a new label when this reference is empty, so clearing it is what allows
    // the text to come back later.
    if (layer == Layer::RailNextPosition)
        TextRailNext = {};
}

// Enum order is stacking order. Indices are handed out to filled layers alone, so three filled
// layers get 0, 1 and 2 however far apart their enum values are.
void MapToolSlot::ResetSibling()
{
    int index = 0;
    for (std::size_t i = 0; i < kLayers; ++i)
        if (Has(static_cast<Layer>(i)))
            LayerObject(static_cast<Layer>(i))->GetTransform().SetSiblingIndex(index++);
}

// Builds on the prefab if there is one, else on a plain outlined text; position, size and colour
// are applied to both. A prefab must have RectTransform and Text on its root object, since both
// are fetched there and used unchecked.
Ref<Text> MapToolSlot::AddLabel(Ref<GameObject> parent, const Ref<GameObject>& prefab, Vector2 position, float fontSize,
                                Color color)
{
    Ref<GameObject> object;
    if (prefab) {
        object = Instantiate(prefab, Ref<Transform>{parent->GetTransform()});
        object->SetActive(true);
    } else {
        object = GameObject::Create("Label", Ref<Transform>{parent->GetTransform()});
        object->AddComponent<RectTransform>()->SetSizeDelta({MapToolManager::kCellSize, fontSize * 1.2f});
        object->AddComponent<Text>()->SetOutlineColor(Color{0.f, 0.f, 0.f, 0.8f});
    }
    object->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    const Ref<Text> text = object->GetComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    return text;
}

void MapToolSlot::MakeArrow()
{
    CreateChildObject(Layer::DropDirection, "");
    const Ref<Image> image = objDropDirection->GetComponent<Image>();
    // A locked direction is tinted red and a free one stays white, both at half opacity so that
    // the layers below show through.
    image->SetColor((isDropLock ? Color{1.f, 0.25f, 0.25f} : Color::White()).WithAlpha(kArrowAlpha));
}

void MapToolSlot::Reset()
{
    dropDirection = DropDirection::Down;
    isRail = isGenerator = isGeneratorSpecial = isNumberChocolate = false;
    isBringDownStart = isBringDownEnd = isDropLock = false;
    numberChocolateIndex = 0;
    generatorIndex = generatorSpecialIndex = 0;
    railNextX = railNextY = -1;
    chipID = 0;
    chipType = ChipType::None;
    iBlockType = IBlockType::None;
    // This loop removes the arrow as well, which is why MakeArrow has to run at the end, after
    // dropDirection and isDropLock are back at their defaults.
    for (std::size_t i = 0; i < kLayers; ++i)
        Destroy(static_cast<Layer>(i));
    RemoveRescueGingerMan();
    IsNull = false;
    objParent->GetComponent<Image>()->SetColor(Color::White());
    MakeArrow();
}

void MapToolSlot::RemoveAllObject()
{
    // The arrow stays, since SetNull just hides it. The obstacle layers are left to RemoveObs: on
    // a null cell it returns early once no obstacle object is left, so destroying them here would
    // skip the number chocolate's removal from the manager's order.
    for (std::size_t i = 0; i < kLayers; ++i)
        if (static_cast<Layer>(i) != Layer::DropDirection && static_cast<Layer>(i) != Layer::Obstacle1 &&
            static_cast<Layer>(i) != Layer::Obstacle2)
            Destroy(static_cast<Layer>(i));
    RemoveRescueGingerMan();
    isRail = isGenerator = isGeneratorSpecial = isBringDownStart = isBringDownEnd = false;
    RemoveObs();
}

// Making a cell null erases its contents, and turning it back does not restore them. The arrow is
// only hidden, so it returns with the same direction and lock.
void MapToolSlot::SetNull(bool value)
{
    IsNull = value;
    objParent->GetComponent<Image>()->SetColor(value ? Color::White().WithAlpha(0.f) : Color::White());
    if (value) {
        chipType = ChipType::None;
        chipID = 0;
        RemoveAllObject();
    }
    if (const Ref<GameObject>& arrow = objDropDirection)
        arrow->SetActive(!value);
}

void MapToolSlot::SetActiveDirectionLayer(bool active)
{
    // A null cell keeps its arrow hidden even when the direction layer is switched on.
    if (const Ref<GameObject>& arrow = objDropDirection)
        arrow->SetActive(active && !IsNull);
}

void MapToolSlot::SetChip(ChipType type, int id)
{
    // An unchanged chip is skipped only if its picture is still there. An obstacle may have
    // destroyed the picture while chipType and chipID stayed, and then the same chip has to be
    // drawn again.
    if (IsNull || (type == chipType && id == chipID && (Has(Layer::Chip) || type == ChipType::None)))
        return;
    // NewSetChip draws nothing for a SimpleChip with id 0 or less, so id -1 is turned into the
    // Empty type, which does get a picture. The id itself stays -1.
    if (type == ChipType::SimpleChip && id == -1)
        type = ChipType::Empty;
    chipType = type;
    chipID = id;
    NewSetChip();
}

// Redraws the chip from chipType and chipID, so both must be set first. It also clears iBlockType,
// so a block type set earlier through SetBlock does not survive it.
void MapToolSlot::NewSetChip()
{
    Destroy(Layer::Chip);
    iBlockType = IBlockType::None;
    if (chipType == ChipType::None || (chipType == ChipType::SimpleChip && chipID <= 0))
        return;
    CreateChildObject(Layer::Chip, MapData::GetChipJsonFormat(chipType, chipID));
}

void MapToolSlot::SetEraseChip()
{
    chipType = ChipType::None;
    chipID = 0;
    NewSetChip();
}

// Changes the fields alone, with no picture and no write to the map data. A block wins over a
// chip: SetBlock(SimpleChip, 3, someBlock) leaves chipType at None, while chipID still holds 3.
void MapToolSlot::SetBlock(ChipType type, int id, IBlockType block)
{
    chipType = type;
    chipID = id;
    iBlockType = block;
    if (block != IBlockType::None)
        chipType = ChipType::None;
}

void MapToolSlot::SetObs(IBlockType type)
{
    if (IsNull)
        return;
    const std::string key = MapData::GetBlockJsonFormat(type);
    // An occupied cell gets no new obstacle in the same call: a different type removes the old
    // one, and the same type leaves it as it is. The name can be compared because MakeImage names
    // the object after its key.
    if (const Ref<GameObject> shown = ObstacleObject()) {
        if (shown->Name() != key)
            RemoveObs();
        return;
    }
    obsLayerNo = MapData::GetBlockLayerNo(type);
    const Ref<GameObject> image = CreateChildObject(ObstacleLayer(), key);
    // An obstacle with layer number 1 takes the place of the chip picture; with other numbers the
    // chip stays visible. chipType and chipID are kept either way.
    if (obsLayerNo == 1 && Has(Layer::Chip))
        Destroy(Layer::Chip);
    if (MapData::IsNumberChocolate(type)) {
        TextNumberChocolateIndex = AddLabel(image, manager.PrefabGeneratorIndex, {-14.f, -14.f}, 16.f, Color::White());
        isNumberChocolate = true;
        // The label has to exist by now, because SetNumberChocolateIndex stores the number but
        // shows it only if there is a text to write to.
        SetNumberChocolateIndex(manager.AddNumberChocolateInOrder(*this));
    }
}

// Shows an obstacle without adding it to the manager's order or writing map data; the number comes
// from the caller. Unlike SetObs, it replaces an obstacle already shown within the same call.
void MapToolSlot::SetObsViewOnly(IBlockType type, int order)
{
    if (IsNull)
        return;
    ClearObsView();
    obsLayerNo = MapData::GetBlockLayerNo(type);
    const Ref<GameObject> image = CreateChildObject(ObstacleLayer(), MapData::GetBlockJsonFormat(type));
    if (obsLayerNo == 1)
        Destroy(Layer::Chip);
    if (MapData::IsNumberChocolate(type)) {
        TextNumberChocolateIndex = AddLabel(image, manager.PrefabGeneratorIndex, {-14.f, -14.f}, 16.f, Color::White());
        isNumberChocolate = true;
        SetNumberChocolateIndex(order);
    }
}

// Drops the picture and the number chocolate state without telling the manager or the map data,
// whereas RemoveObs updates both.
void MapToolSlot::ClearObsView()
{
    Destroy(Layer::Obstacle1);
    Destroy(Layer::Obstacle2);
    isNumberChocolate = false;
    numberChocolateIndex = 0;
}

// On a normal cell this writes None to the map data even if no obstacle is shown, so callers can
// use it to clear data as well as pictures.
void MapToolSlot::RemoveObs()
{
    if (IsNull && !ObstacleObject()) {
        // A cell that is no cell keeps no blocker in the data either.
        MapToolManager::Data().SetBlock(boardPosition.x, boardPosition.y, IBlockType::None);
        return;
    }
    Destroy(Layer::Obstacle1);
    Destroy(Layer::Obstacle2);
    MapToolManager::Data().SetBlock(boardPosition.x, boardPosition.y, IBlockType::None);
    RemoveNumberChocolate();
}

void MapToolSlot::RemoveNumberChocolate()
{
    if (!isNumberChocolate)
        return;
    // The manager is called while this slot still has its flag and number; the flag is cleared
    // afterwards, which turns a repeated call into a no-op.
    manager.DeleteNumberChocolateInOrder(*this);
    isNumberChocolate = false;
}

void MapToolSlot::SetDirection(DropDirection dir, bool isLock)
{
    if (IsNull)
        return;
    const Ref<GameObject>& arrow = objDropDirection;
    // Done before the early return, so a hidden arrow becomes visible again even if direction and
    // lock have not changed.
    if (arrow)
        arrow->SetActive(true);
    if (arrow && dir == dropDirection && isLock == isDropLock)
        return;
    dropDirection = dir;
    isDropLock = isLock;
    MakeArrow();
}

// Both generator kinds share one layer and one label. The flag must be set before the index, since
// each index setter writes the text only when its own flag is on.
void MapToolSlot::ShowGenerator(bool special, int number)
{
    const Ref<GameObject> image = CreateChildObject(Layer::Generator, special ? "GS" : "G");
    TextGeneratorIndex = AddLabel(image, manager.PrefabGeneratorIndex, {10.f, -5.f}, 14.f, kLabelOrange);
    if (special) {
        isGeneratorSpecial = true;
        SetGeneratorSpecialIndex(number);
    } else {
        isGenerator = true;
        SetGeneratorIndex(number);
    }
}

// Removes a generator of either kind if there is one, else places a plain one. On a cell with a
// special generator the first call therefore just clears it, and a second call places the plain
// one. False is returned for a null cell alone.
bool MapToolSlot::SetGenerator()
{
    if (IsNull)
        return false;
    if (isGenerator) {
        Destroy(Layer::Generator);
        isGenerator = false;
        manager.RemoveGeneratorList(generatorIndex);
        return true;
    }
    if (isGeneratorSpecial) {
        Destroy(Layer::Generator);
        isGeneratorSpecial = false;
        manager.RemoveGeneratorSpecialList(generatorSpecialIndex);
        return true;
    }
    // The picture and label are made with 0 as a placeholder, then the number returned by the
    // manager's list overwrites it.
    ShowGenerator(false, 0);
    SetGeneratorIndex(manager.AddGeneratorList(*this));
    return true;
}

// Mirror of SetGenerator: any generator present is removed from its own list, and a special one is
// placed only on a cell that had none.
bool MapToolSlot::SetGeneratorSpecial()
{
    if (IsNull)
        return false;
    if (isGeneratorSpecial) {
        Destroy(Layer::Generator);
        isGeneratorSpecial = false;
        manager.RemoveGeneratorSpecialList(generatorSpecialIndex);
        return true;
    }
    if (isGenerator) {
        Destroy(Layer::Generator);
        isGenerator = false;
        manager.RemoveGeneratorList(generatorIndex);
        return true;
    }
    ShowGenerator(true, 0);
    SetGeneratorSpecialIndex(manager.AddGeneratorSpecialList(*this));
    return true;
}

void MapToolSlot::SetGeneratorIndex(int value)
{
    generatorIndex = value;
    if (TextGeneratorIndex && isGenerator)
        TextGeneratorIndex->SetText(std::to_string(value));
}

void MapToolSlot::SetGeneratorSpecialIndex(int value)
{
    generatorSpecialIndex = value;
    if (TextGeneratorIndex && isGeneratorSpecial)
        TextGeneratorIndex->SetText(std::to_string(value));
}

void MapToolSlot::SetNumberChocolateIndex(int value)
{
    numberChocolateIndex = value;
    if (TextNumberChocolateIndex)
        TextNumberChocolateIndex->SetText(std::to_string(value));
}

void MapToolSlot::SetGeneratorLabelColor(Color color)
{
    if (TextGeneratorIndex)
        TextGeneratorIndex->SetColor(color);
}

void MapToolSlot::SetRockCandyTile(int level)
{
    if (IsNull)
        return;
    // The level is part of the key, so level 2 gives "B2". An existing tile is always replaced,
    // which lets a call change the level.
    CreateChildObject(Layer::BackTile, fmt::format("B{}", level));
}

void MapToolSlot::RemoveRockCandyTile()
{
    if (!IsNull)
        Destroy(Layer::BackTile);
}

void MapToolSlot::SetJellyTile()
{
    // The key is fixed, so an existing tile is already right and is not rebuilt.
    if (!Has(Layer::JellyTile))
        CreateChildObject(Layer::JellyTile, "J");
}

void MapToolSlot::RemoveJellyTile()
{
    Destroy(Layer::JellyTile);
}

void MapToolSlot::SetMilkTile()
{
    if (!Has(Layer::MilkTile))
        CreateChildObject(Layer::MilkTile, "MK");
}

void MapToolSlot::RemoveMilkTile()
{
    Destroy(Layer::MilkTile);
}

bool MapToolSlot::SetBringDown(bool isStart)
{
    if (IsNull)
        return false;
    // Asking for the kind already shown takes it off. Asking for the other kind swaps it: a start
    // marker followed by SetBringDown(false) becomes "BDE". The two flags are never both true.
    if (Has(Layer::BringDown) && (isStart ? isBringDownStart : isBringDownEnd)) {
        Destroy(Layer::BringDown);
        isBringDownStart = isBringDownEnd = false;
        return true;
    }
    CreateChildObject(Layer::BringDown, isStart ? "BDS" : "BDE");
    isBringDownStart = isStart;
    isBringDownEnd = !isStart;
    return true;
}

// A toggle whose result tells whether the marker is there afterwards: true when placed, false when
// removed. SetSafeObs, SetTunnel, SetRibbon and SetYarn return the same way.
bool MapToolSlot::SetTutorial()
{
    if (Has(Layer::Tutorial)) {
        Destroy(Layer::Tutorial);
        return false;
    }
    CreateChildObject(Layer::Tutorial, "Tutorial");
    return true;
}

bool MapToolSlot::SetSafeObs()
{
    if (Has(Layer::SafeObs)) {
        Destroy(Layer::SafeObs);
        return false;
    }
    CreateChildObject(Layer::SafeObs, "Safe");
    return true;
}

void MapToolSlot::SetRoadGate(bool isGateEnter)
{
    if (!IsNull)
        CreateChildObject(Layer::RoadGate, isGateEnter ? "GateEnter" : "GateExit");
}

void MapToolSlot::RemoveRoadGate()
{
    Destroy(Layer::RoadGate);
}

void MapToolSlot::SetWall(bool isH)
{
    const Layer layer = isH ? Layer::WallH : Layer::WallV;
    if (Has(layer))
        RemoveWall(isH);
    else
        CreateChildObject(layer, isH ? "WH" : "WV");
}

void MapToolSlot::RemoveWall(bool isH)
{
    Destroy(isH ? Layer::WallH : Layer::WallV);
}

void MapToolSlot::SetRescueGingerMan(const std::string& sizeName)
{
    // The sprite is looked up before the old figure is removed, so an unknown name leaves the
    // present figure in place.
    const Sprite sprite = manager.GetRescueSprite(sizeName);
    if (!sprite)
        return;
    RemoveRescueGingerMan();
    const Ref<GameObject> parent = manager.RescueParent() ? manager.RescueParent() : objParent;
    // The third and fourth characters are read as single digits for width and height in cells; a
    // shorter name counts as 1. Width 2 and height 3 give a figure of 1.9 by 2.85 cells, shifted
    // half a cell right and one cell down from the anchor cell.
    const int width = sizeName.size() > 2 ? sizeName[2] - '0' : 1;
    const int height = sizeName.size() > 3 ? sizeName[3] - '0' : 1;
    constexpr float cell = MapToolManager::kCellSize;
    // The anchor is the figure's top left cell.
    const Vector2 cellPosition = objParent->GetComponent<RectTransform>()->AnchoredPosition();
    const Vector2 offset{(width - 1) * cell * 0.5f, -(height - 1) * cell * 0.5f};
    // Under the cell itself the offset is enough, but under the shared rescue parent the cell's
    // own position must be added.
    objRescueGingerMan = MakeImage(
        parent, sizeName, sprite,
        {{width * cell * 0.95f, height * cell * 0.95f}, parent == objParent ? offset : cellPosition + offset});
    objRescueGingerMan->GetComponent<Image>()->SetColor(Color::White().WithAlpha(0.85f));
}

void MapToolSlot::RemoveRescueGingerMan()
{
    if (objRescueGingerMan)
        DestroyNow(Ref<Entity>{objRescueGingerMan});
    objRescueGingerMan = {};
}

// Toggles the cell's rail and returns the resulting state, with false for a null cell too.
// Switching off also removes the rail image and the next position label, and sets the next
// coordinates to -1, the same values Reset uses.
bool MapToolSlot::SetRailInfo()
{
    if (IsNull)
        return false;
    if (isRail) {
        Destroy(Layer::RailInfo);
        Destroy(Layer::RailImage);
        Destroy(Layer::RailNextPosition);
        isRail = false;
        railNextX = railNextY = -1;
        return false;
    }
    CreateChildObject(Layer::RailInfo, "Rail");
    isRail = true;
    return true;
}

void MapToolSlot::SetNextRail(int x, int y)
{
    // The target is stored even when the cell has no rail marker; only the label depends on the
    // marker.
    railNextX = x;
    railNextY = y;
    if (!Has(Layer::RailInfo))
        return;
    if (!TextRailNext) {
        // The holder is a bare object without a sprite, so it does not go through
        // CreateChildObject. Field, key and sibling order therefore have to be set by hand here.
        const Ref<GameObject> holder = GameObject::Create("RailNext", Ref<Transform>{objParent->GetTransform()});
        holder->AddComponent<RectTransform>()->SetSizeDelta({MapToolManager::kCellSize, 16.f});
        objRailNextPosition = holder;
        keys[Index(Layer::RailNextPosition)] = "RailNext";
        TextRailNext = AddLabel(holder, manager.PrefabRailNextText, {0.f, -17.f}, 13.f, Color{0.6f, 1.f, 1.f});
        ResetSibling();
    }
    TextRailNext->SetText(fmt::format("({},{})", x, y));
}

bool MapToolSlot::SetRailImage(const std::string& key)
{
    // The rail marker is hidden while an image covers the rail and shown again when the image
    // goes. It is not destroyed, so Has(Layer::RailInfo) stays true and SetNextRail keeps working.
    const Ref<GameObject>& marker = objRailInfo;
    if (Has(Layer::RailImage)) {
        Destroy(Layer::RailImage);
        if (marker)
            marker->SetActive(true);
        return false;
    }
    CreateChildObject(Layer::RailImage, key);
    if (marker)
        marker->SetActive(false);
    return true;
}

bool MapToolSlot::SetTunnel(const std::string& key)
{
    if (Has(Layer::Tunnel)) {
        Destroy(Layer::Tunnel);
        return false;
    }
    CreateChildObject(Layer::Tunnel, key);
    return true;
}

bool MapToolSlot::SetRibbon(const std::string& key)
{
    if (Has(Layer::Ribbon)) {
        Destroy(Layer::Ribbon);
        return false;
    }
    CreateChildObject(Layer::Ribbon, key);
    return true;
}

bool MapToolSlot::SetKnot(const std::string& key)
{
    if (Has(Layer::Knot)) {
        Destroy(Layer::Knot);
        return false;
    }
    // A knot needs a straight ribbon, which means key "RBN01" (H) or "RBN02" (V). False can thus
    // mean either that a knot was removed or that none could be placed.
    const std::optional<std::string> ribbon = GetRibbonName();
    if (!ribbon || (*ribbon != "H" && *ribbon != "V"))
        return false;
    CreateChildObject(Layer::Knot, key);
    return true;
}

bool MapToolSlot::SetYarn(const std::string& key)
{
    if (Has(Layer::Yarn)) {
        Destroy(Layer::Yarn);
        return false;
    }
    CreateChildObject(Layer::Yarn, key);
    return true;
}

bool MapToolSlot::SetClothButton(const std::string& key)
{
    if (Has(Layer::ClothButton)) {
        Destroy(Layer::ClothButton);
        return false;
    }
    // A button is placed only on a cell that already has yarn.
    if (Has(Layer::Yarn))
        CreateChildObject(Layer::ClothButton, key);
    return true;
}

void MapToolSlot::RemoveTunnel()
{
    Destroy(Layer::Tunnel);
}

// Also clears the obstacle and its map data, but only if a ribbon was there; without one, an
// unrelated obstacle stays. Toggling the ribbon off through SetRibbon leaves the obstacle alone.
// The knot, yarn and cloth button removers follow the same pattern.
void MapToolSlot::RemoveRibbon()
{
    if (!Has(Layer::Ribbon))
        return;
    Destroy(Layer::Ribbon);
    RemoveObs();
}

void MapToolSlot::RemoveKnot()
{
    if (!Has(Layer::Knot))
        return;
    Destroy(Layer::Knot);
    RemoveObs();
}

void MapToolSlot::RemoveYarn()
{
    if (!Has(Layer::Yarn))
        return;
    Destroy(Layer::Yarn);
    RemoveObs();
}

void MapToolSlot::RemoveClothButton()
{
    if (!Has(Layer::ClothButton))
        return;
    Destroy(Layer::ClothButton);
    RemoveObs();
}

std::optional<std::string> MapToolSlot::GetRibbonName() const
{
    const std::string& key = KeyOf(Layer::Ribbon);
    if (key.size() != 5)
        return std::nullopt;
    // The last two characters form a number from 1, so "RBN03" gives 3 and picks index 2, "BL".
    // The range check keeps keys like "RBN00" or "RBN11" from reading outside the table.
    const int number = (key[3] - '0') * 10 + (key[4] - '0');
    if (number < 1 || number > static_cast<int>(kRibbonShapes.size()))
        return std::nullopt;
    return std::string{kRibbonShapes[static_cast<std::size_t>(number - 1)]};
}

// Ids start at 1, so the first colour gives 1. An unknown name gives 0, an id for which NewSetChip
// draws no simple chip.
int MapToolSlot::GetChipIdByColorName(std::string_view name)
{
    const auto found = std::ranges::find(chipColors, name);
    return found == chipColors.end() ? 0 : static_cast<int>(found - chipColors.begin()) + 1;
}

} // namespace velmora::vq::maptool
