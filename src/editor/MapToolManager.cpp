/*
 * Runs the board of the level editor: it turns clicks on cells into changes of the level data and
 * of the pictures that show it. Pointer events and the polled mouse buttons meet in OnSelectSlot,
 * which clears a cell or paints it with the selected menu and key. Painting changes the data and
 * the cell's view side by side, while DrawSlot rebuilds a view from the data alone. Generators
 * also have numbered lists that must stay in step with their panels. The level being edited is
 * shared through MapData::main, which a test play swaps for a copy.
 */
#include "editor/MapToolManager.h"

#include "editor/MapToolAreas.h"
#include "editor/MapToolLevel.h"
#include "editor/MapToolPanels.h"
#include "editor/MapToolTopMenu.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"
#include "popups/PopupManager.h"

#include <fmt/core.h>

#include <array>
#include <charconv>

namespace velmora::vq::maptool {

REGISTER_COMPONENT(MapToolManager);

namespace {

using Layer = MapToolSlot::Layer;

// Tints the selected item while it stands for a locked direction, and while a rail waits for its
// second cell.
constexpr Color kSelectedRed{1.f, 0.35f, 0.35f};
constexpr Color kLabelOrange = Color::Bytes(252, 186, 90);
// Both the life of a message and the divisor of its fade, so a message starts opaque whatever the
// value is.
constexpr float kMessageSeconds = 4.f;

// A number inside a key; 0 when it is absent or does not parse.
int NumberIn(std::string_view text)
{
    // The whole text has to be digits: "05" gives 5, while "5a" gives 0 because parsing stops
    // before the end.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// "2x5" is row 2, column 5.
std::optional<BoardPosition> CellOfName(std::string_view name)
{
    const auto parts = RecordText::Split(name, 'x');
    // An empty part is refused here, so a name such as "x5" never reaches the number parsing.
    if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
        return std::nullopt;
    int row = 0;
    int column = 0;
    const auto first = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), row);
    const auto second = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), column);
    if (first.ec != std::errc{} || first.ptr != parts[0].data() + parts[0].size() || second.ec != std::errc{} ||
        second.ptr != parts[1].data() + parts[1].size())
        return std::nullopt;
    // The name has the row first but BoardPosition takes x first, so the two numbers swap places:
    // "2x5" becomes x 5, y 2.
    return BoardPosition{column, row};
}

// The goal kinds by name, from NormalRed on, as the goal check reports them.
constexpr auto kCollectNames = std::to_array<std::string_view>({
    "NormalRed",          "NormalOrange",
    "NormalYellow",       "NormalGreen",
    "NormalBlue",         "NormalPurple",
    "RescueGingerMan",    "BringDown",
    "RockCandy",          "Crow",
    "RescueFriend",       "Crunky",
    "ChocolateJail",      "Jelly",
    "Chameleon",          "PastryBag",
    "MagicalCrow",        "MakeSimpleBomb",
    "MakeHBomb",          "MakeVBomb",
    "MakeCandyChip",      "MakeRainbowChip",
    "DiggingCandy",       "ToffeewayConnect",
    "DiggingTreasure_G3", "DiggingTreasure_G2",
    "DiggingTreasure_G1", "OreoCracker",
    "CarbonatedDrink",    "PocketCandy",
    "NumberChocolate",    "CandyCracker",
    "ChocolateBelt",      "LipStick",
    "CombChip",           "HorseChip",
});
// A goal kind added without a name stops the build. The check covers the count alone, so the names
// must be kept in the enum's order by hand.
static_assert(kCollectNames.size() == static_cast<std::size_t>(CollectBlockType::Max));

// The enum value is the index into the names. A value past the table, or a negative one that
// becomes huge as size_t, gives "Null" instead of reading outside it.
std::string_view CollectName(CollectBlockType kind)
{
    const auto index = static_cast<std::size_t>(kind);
    return index < kCollectNames.size() ? kCollectNames[index] : "Null";
}

void ShowInfo(const std::string& title, const std::string& message)
{
    PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonInfo, title, message);
}

} // namespace

// The strings are the names the members are bound under. They are written apart from the C++
// names, so renaming a member does not rename its binding.
void MapToolManager::Describe(Fields<MapToolManager>& f)
{
    f.Field("dicSpriteBlockList", &MapToolManager::dicSpriteBlockList);
    f.Field("dicPrefabRescueGingerMan", &MapToolManager::dicPrefabRescueGingerMan);
    f.Field("SpriteDropDirection", &MapToolManager::SpriteDropDirection);
    f.Field("SpriteCell", &MapToolManager::SpriteCell);
    f.Field("BoardParent", &MapToolManager::BoardParent);
    f.Field("ObjParentRescueGingerMan", &MapToolManager::ObjParentRescueGingerMan);
    f.Field("GroupMovingPoint", &MapToolManager::GroupMovingPoint);
    f.Field("GroupRotationPoint", &MapToolManager::GroupRotationPoint);
    f.Field("BoardMovingInfoInCell", &MapToolManager::BoardMovingInfoInCell);
    f.Field("BoardRotationInfoInCell", &MapToolManager::BoardRotationInfoInCell);
    f.Field("BoardRotationInfoInGrid", &MapToolManager::BoardRotationInfoInGrid);
    f.Field("ObjSelectedItemInfo", &MapToolManager::ObjSelectedItemInfo);
    f.Field("ImageSelectedItemInfo", &MapToolManager::ImageSelectedItemInfo);
    f.Field("TextSelectedItemInfo", &MapToolManager::TextSelectedItemInfo);
    f.Field("topMenu", &MapToolManager::topMenu);
    f.Field("generatorMenu", &MapToolManager::generatorMenu);
    f.Field("generatorSpecialMenu", &MapToolManager::generatorSpecialMenu);
    f.Field("PrefabGeneratorIndex", &MapToolManager::PrefabGeneratorIndex);
    f.Field("PrefabRailNextText", &MapToolManager::PrefabRailNextText);
    f.Field("modeParamMenu", &MapToolManager::modeParamMenu);
    f.Field("mainMenuDrop", &MapToolManager::mainMenuDrop);
    f.Field("mainMenuCollect", &MapToolManager::mainMenuCollect);
    f.Field("mainMenuMode", &MapToolManager::mainMenuMode);
    f.Field("ObjGroupLayerMenu", &MapToolManager::ObjGroupLayerMenu);
    f.Field("slotMovingMenu", &MapToolManager::slotMovingMenu);
    f.Field("slotRotationMenu", &MapToolManager::slotRotationMenu);
    f.Field("obsMenu", &MapToolManager::obsMenu);
    f.Field("optionMenu", &MapToolManager::optionMenu);
    f.Field("TextMessageLog", &MapToolManager::TextMessageLog);
    f.Field("TextCellInfo", &MapToolManager::TextCellInfo);
    f.Operation("OnPressOptionAllBackTile", &MapToolManager::OnPressOptionAllBackTile);
    f.Operation("ToggleShowDirectionLayer", &MapToolManager::ToggleShowDirectionLayer);
    f.Operation("ToggleShowRescueBearLayer", &MapToolManager::ToggleShowRescueBearLayer);
    f.Operation("ToggleShowMovingLayer", &MapToolManager::ToggleShowMovingLayer);
    f.Operation("ToggleShowRotationLayer", &MapToolManager::ToggleShowRotationLayer);
    f.Operation("OnPressCheckGoals", &MapToolManager::OnPressCheckGoals);
    f.Operation("OnEndEditPastryParam1", &MapToolManager::OnEndEditPastryParam1);
    f.Operation("OnEndEditPastryParam2", &MapToolManager::OnEndEditPastryParam2);
}

// The board's size has to be known before BuildBoard runs, since the cell count, the cell
// positions and SlotAt's index all come from it. The width is that of the wider board type;
// DrawSlot hides the columns a narrower board lacks.
void MapToolManager::OnCreate()
{
    MonoSingleton::OnCreate();
    BOARD_MAX_ROW = MapData::MaxHeight;
    BOARD_MAX_COL = MapData::TYPE_B_MAX_WIDTH;
}

void MapToolManager::OnStart()
{
    BuildBoard();
    if (ObjSelectedItemInfo)
        ObjSelectedItemInfo->SetActive(false);
}

// Called from OnStart and again from ResetCurrentBoardData, so whichever comes first builds the
// cells and later calls return at once. Without a BoardParent nothing is marked as built, and a
// later call can still do the work.
void MapToolManager::BuildBoard()
{
    if (built || !BoardParent)
        return;
    built = true;
    constexpr float cell = kCellSize;
    // The centre of the first cell, placed so that the whole board is centred on its parent. With
    // 5 columns the first centre lies 2 cells left of the middle and the last one, at x = 4, lies
    // 2 cells right of it.
    const Vector2 origin{-(BOARD_MAX_COL - 1) * cell * 0.5f, -(BOARD_MAX_ROW - 1) * cell * 0.5f};
    SlotsInfo.clear();
    // Rows are the outer loop because SlotAt finds a cell at x + y * BOARD_MAX_COL; swapping the
    // loops would return the wrong cells.
    for (int y = 0; y < BOARD_MAX_ROW; ++y) {
        for (int x = 0; x < BOARD_MAX_COL; ++x) {
            // The name carries the cell's position, row first. CellOfName reads it back when a
            // pointer event hands over just the object, so the two formats must change together.
            const Ref<GameObject> object =
                GameObject::Create(fmt::format("{}x{}", y, x), Ref<Transform>{BoardParent->GetTransform()});
            RectTransform& rect = *object->AddComponent<RectTransform>();
            // Each cell is 2 units smaller than its pitch, which leaves a thin gap between
            // neighbours.
            rect.SetSizeDelta({cell - 2.f, cell - 2.f});
            rect.SetAnchoredPosition(origin + Vector2{x * cell, y * cell});
            object->AddComponent<Image>()->SetSprite(SpriteCell);
            object->AddComponent<MapToolSlotInput>();
            SlotsInfo.push_back(std::make_unique<MapToolSlot>(*this, BoardPosition{x, y}, object));
        }
    }
    // Done after the loop because each new cell is appended to the board's children.
    if (ObjParentRescueGingerMan)
        ObjParentRescueGingerMan->GetTransform().SetAsLastSibling();
    InitMovingButton();
    InitRotationButton();
}

MapToolSlot* MapToolManager::SlotAt(int x, int y) const
{
    // Both coordinates are tested before the index is made: x = BOARD_MAX_COL in row 0 would
    // otherwise yield the first cell of row 1. The size test below covers calls made before the
    // board is built.
    if (x < 0 || y < 0 || x >= BOARD_MAX_COL || y >= BOARD_MAX_ROW)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(x + y * BOARD_MAX_COL);
    return index < SlotsInfo.size() ? SlotsInfo[index].get() : nullptr;
}

// Gives the board now being edited and makes an empty level first if there is none. The reference
// belongs to that board, so fetch it again after MapData::main or the current board changes.
MapBoardData& MapToolManager::Data()
{
    if (!MapData::main)
        MapData::main = std::make_shared<MapData>();
    return *MapData::main->CurrentMapBoardData();
}

// An unknown key gives an empty sprite. The lookup uses find, so asking for a missing key does not
// add an entry. The overloads for chips and blocks first turn their value into the same text key
// that the level format uses.
Sprite MapToolManager::GetBlockSprite(const std::string& key) const
{
    const auto found = dicSpriteBlockList.find(key);
    return found == dicSpriteBlockList.end() ? Sprite{} : found->second;
}

Sprite MapToolManager::GetBlockSprite(ChipType type, int chipID) const
{
    return GetBlockSprite(MapData::GetChipJsonFormat(type, chipID));
}

Sprite MapToolManager::GetBlockSprite(IBlockType type) const
{
    return GetBlockSprite(MapData::GetBlockJsonFormat(type));
}

Sprite MapToolManager::GetRescueSprite(const std::string& key) const
{
    const auto found = dicPrefabRescueGingerMan.find(key);
    return found == dicPrefabRescueGingerMan.end() ? Sprite{} : found->second;
}

// The enum value is the index, so SpriteDropDirection has to list its sprites in the enum's order.
Sprite MapToolManager::DropDirectionSprite(DropDirection direction) const
{
    return SpriteDropDirection[static_cast<std::size_t>(direction)];
}

void MapToolManager::TintSelected(Color color)
{
    if (ImageSelectedItemInfo)
        ImageSelectedItemInfo->SetColor(color);
}

// A key without a sprite clears the selection, which makes later left clicks do nothing, because
// OnSelectSlot returns on an empty key. The menu type is stored in both cases. A successful choice
// also sets the tint back to white, so a red left by an earlier choice does not carry over.
void MapToolManager::OnSelectItem(MenuType selectMenu, const std::string& spriteKeyName)
{
    SelectedMenuType = selectMenu;
    if (dicSpriteBlockList.contains(spriteKeyName)) {
        SelectedSpriteKey = spriteKeyName;
        if (ObjSelectedItemInfo)
            ObjSelectedItemInfo->SetActive(true);
        if (ImageSelectedItemInfo)
            ImageSelectedItemInfo->SetSprite(GetBlockSprite(spriteKeyName));
        if (TextSelectedItemInfo)
            TextSelectedItemInfo->SetText(spriteKeyName);
        TintSelected(Color::White());
    } else {
        SelectedSpriteKey.clear();
        if (ObjSelectedItemInfo)
            ObjSelectedItemInfo->SetActive(false);
    }
}

// The name of the pressed object is the key. For an arrow in a group with a lock toggle, the
// toggle is read at the moment of the press, and a set lock becomes part of the key.
void MapToolManager::OnSelectItemObject(MenuType selectMenu, Ref<GameObject> selectObject)
{
    if (!selectObject)
        return;
    OnSelectItem(selectMenu, selectObject->Name());
    if (selectMenu != MenuType::Direction || SelectedSpriteKey.empty())
        return;
    const Transform* parent = selectObject->GetTransform().Parent();
    if (!parent || !parent->GetObject().Name().starts_with("GroupDirection"))
        return;
    const Ref<Toggle> lock = parent->GetObject().GetComponentInChildren<Toggle>();
    if (!lock)
        return;
    if (lock->IsOn()) {
        TintSelected(kSelectedRed);
        // "DR" becomes "DRL", which PaintDirection reads as right and locked. The letter is added
        // after OnSelectItem has looked up the sprite, so the picture stays that of the plain
        // arrow.
        SelectedSpriteKey += "L";
        if (TextSelectedItemInfo)
            TextSelectedItemInfo->SetText(SelectedSpriteKey);
    } else {
        TintSelected(Color::White());
    }
}

// Keeps one panel open: the old one is hidden before the new one is shown. Choosing the open panel
// again changes nothing, and a null panel just closes the current one.
void MapToolManager::OnSelectMainMenuTab(Ref<GameObject> objPanel)
{
    if (objPanel == objCurrentMainMenuTab)
        return;
    if (objCurrentMainMenuTab)
        objCurrentMainMenuTab->SetActive(false);
    if (objPanel)
        objPanel->SetActive(true);
    objCurrentMainMenuTab = objPanel;
}

void MapToolManager::OnFrame()
{
    // Releasing a button forgets the last cell, so the next press may act on that same cell again.
    // During one press it is handled once.
    if (Input::GetMouseButtonUp(MouseButton::Left))
        prevInputDownSlot = {};
    // The right button is polled here, so it relies on hoveredSlot, which the enter and exit
    // events keep up to date.
    if (Input::GetMouseButtonDown(MouseButton::Right) && hoveredSlot)
        OnSelectSlot(hoveredSlot, true);
    if (Input::GetMouseButtonUp(MouseButton::Right))
        prevInputDownSlot = {};
    if (tweenMessageTime >= 0.f && TextMessageLog) {
        TextMessageLog->SetColor(tweenMessageColor);
        // Alpha follows the time left: with 1 of the 4 seconds left it is 0.25. The colour worked
        // out here is applied on the next frame.
        tweenMessageColor.a = std::clamp(tweenMessageTime / kMessageSeconds, 0.f, 1.f);
        tweenMessageTime -= Time::Delta();
    }
}

// Entering a cell with the left button held paints it, which is how dragging draws a line of
// cells. Without the button it just shows what the cell holds.
void MapToolManager::OnEnterSlot(Ref<GameObject> cell)
{
    hoveredSlot = cell;
    if (Input::GetMouseButton(MouseButton::Left))
        OnSelectSlot(cell, false);
    else if (const std::optional<BoardPosition> position = CellOfName(cell->Name()))
        ShowCellInfo(position->x, position->y);
}

void MapToolManager::ShowCellInfo(int x, int y)
{
    // The test for a level comes before Data(), which would otherwise create one merely because
    // the pointer moved.
    if (!TextCellInfo || !MapData::main)
        return;
    const MapBoardData& data = Data();
    TextCellInfo->SetText(data.slots.Contains(x, y)
                              ? fmt::format("{}x{} {}", y, x, data.GetSlotInfoJsonFormat(x, y, MapData::main->target))
                              : "");
}

void MapToolManager::OnExitSlot(Ref<GameObject> cell)
{
    // Compared first because the next cell's enter event may come before this exit; clearing
    // regardless would then lose the cell now under the pointer.
    if (hoveredSlot == cell)
        hoveredSlot = {};
}

// Both buttons end here. The cell's name gives its position, the board must contain it, and then
// the right button clears while the left one paints with the current selection. The info text is
// refreshed afterwards so that it shows the new content.
void MapToolManager::OnSelectSlot(Ref<GameObject> cell, bool rightButton)
{
    if (!cell || cell == prevInputDownSlot)
        return;
    // Remembered before the other checks. Many tools toggle, so handling the same cell twice in
    // one press would undo what the first pass did.
    prevInputDownSlot = cell;
    const std::optional<BoardPosition> position = CellOfName(cell->Name());
    if (!position)
        return;
    const int x = position->x;
    const int y = position->y;
    MapToolSlot* const view = SlotAt(x, y);
    // Set A's boards are narrower than the editor's board.
    if (!view || !Data().slots.Contains(x, y))
        return;
    if (rightButton) {
        ClearSlot(*view, x, y);
        ShowCellInfo(x, y);
        return;
    }
    if (SelectedSpriteKey.empty())
        return;
    PaintSlot(SelectedMenuType, SelectedSpriteKey, *view, x, y);
    ShowCellInfo(x, y);
}

// Ribbon, knot, cloth button and yarn are removed from the view and the data together.
// PaintObstacle calls this before it looks at its key, so a blocker, a wall and the eraser all
// take the threads off the cell.
void MapToolManager::ClearThreads(MapToolSlot& view, int x, int y)
{
    MapBoardData& data = Data();
    view.RemoveYarn();
    view.RemoveClothButton();
    view.RemoveKnot();
    view.RemoveRibbon();
    data.ribbon(x, y) = 0;
    data.knot(x, y) = 0;
    data.clothButton(x, y) = 0;
    data.yarn(x, y) = false;
}

// Applies one key to one cell. Most keys toggle: painting the same thing twice takes it off again.
// Each branch has to change both the view and the data, because a later redraw reads the data
// alone and would bring back whatever was left there.
void MapToolManager::PaintSlot(MenuType menu, const std::string& key, MapToolSlot& view, int x, int y)
{
    MapBoardData& data = Data();
    switch (menu) {
    case MenuType::Slot:
        if (key == "SLOT") {
            const bool becomesNull = !view.IsNull;
            if (becomesNull) {
                // What belongs to the cell goes before the cell itself does. The generator's
                // number is read from the view, so this has to happen while the view still knows
                // it.
                data.RemoveMovingSlot(x, y);
                data.RemoveRotationSlot(x, y);
                data.rockCandyTile(x, y) = 0;
                // A generator's row would outlive its cell and make it again.
                if (view.isGenerator)
                    RemoveGeneratorList(view.GeneratorIndex());
                if (view.isGeneratorSpecial)
                    RemoveGeneratorSpecialList(view.GeneratorSpecialIndex());
                data.RemoveGeneratorDropList({x, y});
                data.RemoveGeneratorSpecialDropList({x, y});
            }
            view.SetNull(becomesNull);
            data.slots(x, y) = !view.IsNull;
            RedrawSlot(x, y);
            // Where moving and rotating areas fit depends on which cells exist, so their buttons
            // are worked out again.
            RefreshAreas();
        } else if (key == "B1" || key == "B2") {
            const int level = key == "B1" ? 1 : 2;
            // The same level again removes the tile, while the other level replaces it: B2 on a
            // tile of level 1 gives level 2, and B2 once more gives 0.
            if (data.rockCandyTile(x, y) == level) {
                view.RemoveRockCandyTile();
                data.rockCandyTile(x, y) = 0;
            } else {
                view.SetRockCandyTile(level);
                data.rockCandyTile(x, y) = level;
            }
        } else if (key == "J") {
            // The picture is chosen from the old value, so the data is flipped after it.
            if (data.jellyTile(x, y))
                view.RemoveJellyTile();
            else
                view.SetJellyTile();
            data.jellyTile(x, y) = !data.jellyTile(x, y);
        } else if (key == "MK") {
            if (data.milkTile(x, y))
                view.RemoveMilkTile();
            else
                view.SetMilkTile();
            data.milkTile(x, y) = !data.milkTile(x, y);
        }
        break;
    case MenuType::Direction: PaintDirection(key, view, x, y); break;
    case MenuType::Block:
        if (key == "Eraser") {
            view.SetChip(ChipType::None, 0);
            data.SetChip(x, y, ChipType::None, 0);
            RedrawSlot(x, y);
        } else {
            // A blocker of layer 2 stays in place while the chip is painted. With another layer
            // the blocker's picture is removed before the chip is set.
            if (MapData::GetBlockLayerNo(data.blocks(x, y)) != 2)
                view.RemoveObs();
            const ChipType type = MapData::GetChipTypeFromString(key);
            const int color = MapData::GetChipColorFromString(key);
            view.SetChip(type, color);
            data.SetChip(x, y, type, color);
        }
        break;
    case MenuType::Obstacle: PaintObstacle(key, view, x, y); break;
    case MenuType::Collect:
        if (key == "Eraser") {
            view.RemoveRescueGingerMan();
            data.RemoveRescueBear(x, y);
        } else if (key.starts_with("RB") && key.size() == 4) {
            view.SetRescueGingerMan(key);
            // The two digits are the footprint: "RB12" passes 1 and 2. DrawSlot builds the key
            // back from the same two numbers.
            data.SetRescueBear(x, y, key[2] - '0', key[3] - '0');
        }
        break;
    case MenuType::Drop:
    case MenuType::Mode: break;
    }
}

// Exact keys and key prefixes are told apart by one chain of tests. The view's setters often
// toggle and report what is now shown, and the data takes its value from that answer.
void MapToolManager::PaintDirection(const std::string& key, MapToolSlot& view, int x, int y)
{
    MapBoardData& data = Data();
    if (key == "Eraser") {
        ClearThreads(view, x, y);
        RedrawSlot(x, y);
    } else if (key == "G" || key == "GS") {
        const bool special = key == "GS";
        // When the view refuses the change, the data and the panels stay as they are.
        if (!(special ? view.SetGeneratorSpecial() : view.SetGenerator()))
            return;
        const bool now = special ? view.isGeneratorSpecial : view.isGenerator;
        if (special) {
            if (now)
                data.AddGeneratorSpecialDropList({x, y});
            else
                data.RemoveGeneratorSpecialDropList({x, y});
            // A cell is either a normal or a special generator, so it leaves the other list
            // whichever way this one was toggled.
            data.RemoveGeneratorDropList({x, y});
        } else {
            if (now)
                data.AddGeneratorDropList({x, y});
            else
                data.RemoveGeneratorDropList({x, y});
            data.RemoveGeneratorSpecialDropList({x, y});
        }
        if (generatorMenu)
            generatorMenu->RefreshFromBoard();
        if (generatorSpecialMenu)
            generatorSpecialMenu->RefreshFromBoard();
    } else if (key == "GateEnter" || key == "GateExit") {
        const bool enter = key == "GateEnter";
        int& gateX = enter ? data.gateEnterX : data.gateExitX;
        int& gateY = enter ? data.gateEnterY : data.gateExitY;
        // A coordinate of -1 means the gate is not placed. Each board has one entrance and one
        // exit, so painting a new position takes the marker off the old cell first: an entrance
        // moved from (2,3) to (4,3) is removed at (2,3).
        if (gateX == x && gateY == y)
            return;
        if (gateX != -1 && gateY != -1)
            if (MapToolSlot* old = SlotAt(gateX, gateY))
                old->RemoveRoadGate();
        view.SetRoadGate(enter);
        gateX = x;
        gateY = y;
    } else if (key.size() >= 2 && key.size() <= 3 && key[0] == 'D' &&
               (key[1] == 'D' || key[1] == 'R' || key[1] == 'L' || key[1] == 'U') &&
               (key.size() == 2 || key[2] == 'L')) {
        // The second letter is the direction and a third letter L is the lock: "DL" is left, "DLL"
        // is left and locked.
        const DropDirection direction = key[1] == 'D'   ? DropDirection::Down
                                        : key[1] == 'R' ? DropDirection::Right
                                        : key[1] == 'L' ? DropDirection::Left
                                                        : DropDirection::Up;
        const bool locked = key.size() == 3;
        view.SetDirection(direction, locked);
        data.dropDirection(x, y) = direction;
        data.dropLock(x, y) = locked;
    } else if (key == "BDS" || key == "BDE") {
        if (view.SetBringDown(key == "BDS")) {
            // The two markers replace each other, so both grids follow the picture.
            data.bringDownGenerator(x, y) = view.isBringDownStart;
            data.bringDownGoal(x, y) = view.isBringDownEnd;
        }
    } else if (key.starts_with("RBN")) {
        if (!view.SetRibbon(key)) {
            data.ribbon(x, y) = 0;
        } else {
            // "RBN05" stores 5, from the two characters after the prefix. When SetRibbon answers
            // false the number goes back to 0, and when it succeeds the ribbon takes the place of
            // the blocker's picture.
            data.ribbon(x, y) = key.size() == 5 ? NumberIn(std::string_view{key}.substr(3, 2)) : 0;
            view.RemoveObs();
        }
    } else if (key.starts_with("KNOT")) {
        if (view.SetKnot(key))
            data.knot(x, y) = key.size() == 6 ? NumberIn(std::string_view{key}.substr(5, 1)) : 0;
        else
            data.knot(x, y) = 0;
    } else if (key == "YARN") {
        if (view.SetYarn(key)) {
            data.yarn(x, y) = true;
            view.RemoveObs();
        } else {
            data.yarn(x, y) = false;
        }
    } else if (key.starts_with("CBTN")) {
        // Whether a button is there has to be asked before SetClothButton changes the answer. A
        // cell that had one ends with 0, and an empty cell given "CBTN.2" stores 2.
        if (view.Has(Layer::ClothButton)) {
            view.SetClothButton(key);
            data.clothButton(x, y) = 0;
        } else {
            view.SetClothButton(key);
            data.clothButton(x, y) =
                view.Has(Layer::ClothButton) && key.size() == 6 ? NumberIn(std::string_view{key}.substr(5, 1)) : 0;
        }
    } else if (key.starts_with("RI") && key.size() > 2) {
        if (view.SetRailImage(key))
            data.railImage(x, y) = NumberIn(std::string_view{key}.substr(2, key.size() == 3 ? 1 : 2));
        else
            data.railImage(x, y) = 0;
    } else if (key == "Rail") {
        PaintRail(view, x, y);
    } else if (key.starts_with("TN") && key.size() > 2) {
        if (view.SetTunnel(key))
            data.tunnel(x, y) = key.size() == 3 ? NumberIn(std::string_view{key}.substr(2, 1)) : 0;
        else
            data.tunnel(x, y) = 0;
    } else if (key == "Tutorial") {
        PaintTutorial(view, x, y);
    } else if (key == "Safe") {
        data.safeObsSlot(x, y) = view.SetSafeObs();
    }
}

// Walls and blockers go separate ways. A wall toggles in its own grid and leaves the blocker
// alone, while a blocker is looked up by key and written to the data before the view is set. An
// unknown key changes nothing beyond the threads already removed.
void MapToolManager::PaintObstacle(const std::string& key, MapToolSlot& view, int x, int y)
{
    MapBoardData& data = Data();
    ClearThreads(view, x, y);
    if (key == "Eraser") {
        view.RemoveObs();
        RedrawSlot(x, y);
    } else if (key == "WH" || key == "WV") {
        const bool horizontal = key == "WH";
        Grid<bool>& walls = horizontal ? data.wallsH : data.wallsV;
        view.SetWall(horizontal);
        walls(x, y) = !walls(x, y);
    } else {
        const IBlockType type = MapData::GetBlockTypeFromString(key);
        if (type == IBlockType::None)
            return;
        // Asked before SetObs changes the layers. A cell that already had a blocker skips the
        // number limit and the steps meant for a new one.
        const bool replaces = view.Has(Layer::Obstacle1) || view.Has(Layer::Obstacle2);
        // The game has pictures for the first nine numbers only.
        if (!replaces && MapData::IsNumberChocolate(type) && FindMaxInOrder() >= kMaxNumberChocolateOrder) {
            SetMessageLog(fmt::format("Only {} number chocolates fit on a board", kMaxNumberChocolateOrder));
            return;
        }
        data.SetBlock(x, y, type);
        view.SetObs(type);
        if (replaces)
            return;
        if (type == IBlockType::PastryBag) {
            // The bag takes the values last entered in the two fields; changing the fields later
            // does not alter bags already placed.
            data.param1(x, y) = pastryParam1;
            data.param2(x, y) = pastryParam2;
        }
        // A blocker that takes the chip's place leaves no chip in the data.
        if (MapData::GetBlockLayerNo(type) == 1 && !view.IsNull)
            view.SetBlock(ChipType::None, 0, type);
    }
}

// A rail is drawn in two clicks. The first marks a cell and waits, the second makes its cell the
// next one of the first: clicking (1,1) and then (2,1) links (1,1) to (2,1). Clicking the waiting
// cell again ends the wait and goes on to SetRailInfo as a first click would; if that answers
// false, the rail is removed.
void MapToolManager::PaintRail(MapToolSlot& view, int x, int y)
{
    MapBoardData& data = Data();
    if (isReadyNextRail && selectedRailPosition == BoardPosition{x, y})
        EndRailWait();
    if (isReadyNextRail) {
        if (selectedRailPosition.x == -1 || selectedRailPosition.y == -1)
            return;
        data.SetRailNextPosition(selectedRailPosition.x, selectedRailPosition.y, x, y);
        if (MapToolSlot* selected = SlotAt(selectedRailPosition.x, selectedRailPosition.y))
            selected->SetNextRail(x, y);
        EndRailWait();
        return;
    }
    if (view.SetRailInfo()) {
        TintSelected(kSelectedRed);
        isReadyNextRail = true;
        selectedRailPosition = {x, y};
    } else {
        data.RemoveRail(x, y);
        data.railImage(x, y) = 0;
    }
}

// Puts the mode, the remembered cell and the red tint back together; leaving one of them would
// show or act on a wait that is over.
void MapToolManager::EndRailWait()
{
    isReadyNextRail = false;
    selectedRailPosition = {-1, -1};
    TintSelected(Color::White());
}

// A board has at most two tutorial markers, and (-1,-1) means a free one. With both in use a third
// cell is ignored, while a marked cell can still be clicked to remove its marker.
void MapToolManager::PaintTutorial(MapToolSlot& view, int x, int y)
{
    MapBoardData& data = Data();
    const auto isSet = [](int cx, int cy) { return cx != -1 || cy != -1; };
    const bool first = data.tutorial1X == x && data.tutorial1Y == y;
    const bool second = data.tutorial2X == x && data.tutorial2Y == y;
    if (isSet(data.tutorial1X, data.tutorial1Y) && isSet(data.tutorial2X, data.tutorial2Y) && !first && !second)
        return;
    if (view.SetTutorial()) {
        // The first free marker is filled, so after removing marker 1 of two, the next cell
        // becomes marker 1 and marker 2 keeps its place.
        if (!isSet(data.tutorial1X, data.tutorial1Y)) {
            data.tutorial1X = x;
            data.tutorial1Y = y;
        } else {
            data.tutorial2X = x;
            data.tutorial2Y = y;
        }
    } else if (first) {
        data.tutorial1X = data.tutorial1Y = -1;
    } else {
        data.tutorial2X = data.tutorial2Y = -1;
    }
}

// Empties a cell but keeps the cell itself. View and data are cleared step by step, and the
// closing redraw takes its picture from the data that is left.
void MapToolManager::ClearSlot(MapToolSlot& view, int x, int y)
{
    MapBoardData& data = Data();
    view.RemoveRescueGingerMan();
    data.SetChip(x, y, ChipType::None, 0);
    view.RemoveObs();
    data.RemoveRescueBear(x, y);
    data.tunnel(x, y) = 0;
    // The generator lists go by number and the data goes by position. The number is taken from the
    // view, so the lists come before the redraw that resets it.
    if (view.isGenerator)
        RemoveGeneratorList(view.GeneratorIndex());
    if (view.isGeneratorSpecial)
        RemoveGeneratorSpecialList(view.GeneratorSpecialIndex());
    data.RemoveGeneratorDropList({x, y});
    data.RemoveGeneratorSpecialDropList({x, y});
    data.bringDownGoal(x, y) = data.bringDownGenerator(x, y) = false;
    data.ribbon(x, y) = data.knot(x, y) = data.clothButton(x, y) = 0;
    data.yarn(x, y) = false;
    data.RemoveRail(x, y);
    data.railImage(x, y) = 0;
    data.rockCandyTile(x, y) = 0;
    data.jellyTile(x, y) = data.milkTile(x, y) = false;
    data.wallsH(x, y) = data.wallsV(x, y) = false;
    if (generatorMenu)
        generatorMenu->RefreshFromBoard();
    if (generatorSpecialMenu)
        generatorSpecialMenu->RefreshFromBoard();
    // What stays in the data (the cell, its arrow, safe marker, gates, tutorial) is shown again.
    RedrawSlot(x, y);
}

void MapToolManager::RedrawSlot(int x, int y)
{
    if (MapToolSlot* view = SlotAt(x, y))
        DrawSlot(*view, x, y, false);
}

// Shows a cell from the data and leaves the board data unchanged. With numberGenerators the
// generators are appended to the lists and get new numbers, which suits a full redraw with emptied
// lists; a single cell passes false and keeps its number, since appending it would list it twice.
void MapToolManager::DrawSlot(MapToolSlot& view, int x, int y, bool numberGenerators)
{
    const MapBoardData& data = Data();
    // Read before Reset, so that the number can be given back to ShowGenerator further down.
    const int generator = view.isGenerator ? view.GeneratorIndex() : 0;
    const int special = view.isGeneratorSpecial ? view.GeneratorSpecialIndex() : 0;
    view.Reset();
    // A board narrower than the editor's hides the cells it does not have; they are shown again
    // once a wider board is drawn.
    if (!data.slots.Contains(x, y)) {
        view.Object()->SetActive(false);
        return;
    }
    view.Object()->SetActive(true);
    const bool isCell = data.slots(x, y);
    if (!isCell) {
        view.SetNull(true);
    } else {
        view.SetChip(MapData::GetChipTypeFromPower(data.powerUps(x, y)), data.chips(x, y));
        view.SetDirection(data.dropDirection(x, y), data.dropLock(x, y));
        if (const IBlockType block = data.blocks(x, y); block != IBlockType::None) {
            const std::string key = MapData::GetBlockJsonFormat(block);
            view.obsLayerNo = MapData::GetBlockLayerNo(block);
            if (MapData::IsNumberChocolate(block)) {
                // The order is the data's own; showing it changes nothing.
                view.SetObsViewOnly(block, data.inOrder(x, y));
            } else {
                view.SetObsViewOnly(block, 0);
            }
        }
        const BoardPosition cell{x, y};
        if (data.dicGeneratorDropBlock.contains(cell)) {
            if (numberGenerators) {
                // Shown with 0 first, because the number is known once the view has been appended.
                // The third generator gets number 3, and its row in the panel is index 2.
                view.ShowGenerator(false, 0);
                view.SetGeneratorIndex(AddGeneratorList(view));
                if (generatorMenu)
                    generatorMenu->RefreshFromMapData(x, y, static_cast<int>(listGeneratorSlot.size()) - 1);
            } else {
                view.ShowGenerator(false, generator);
            }
        } else if (data.dicGeneratorSpecialDropBlock.contains(cell)) {
            if (numberGenerators) {
                view.ShowGenerator(true, 0);
                view.SetGeneratorSpecialIndex(AddGeneratorSpecialList(view));
                if (generatorSpecialMenu)
                    generatorSpecialMenu->RefreshFromMapData(x, y,
                                                             static_cast<int>(listGeneratorSpecialSlot.size()) - 1);
            } else {
                view.ShowGenerator(true, special);
            }
        }
        if (data.rockCandyTile(x, y) >= 1)
            view.SetRockCandyTile(data.rockCandyTile(x, y));
        if (data.jellyTile(x, y))
            view.SetJellyTile();
        if (data.milkTile(x, y))
            view.SetMilkTile();
        if (data.bringDownGenerator(x, y))
            view.SetBringDown(true);
        else if (data.bringDownGoal(x, y))
            view.SetBringDown(false);
        // From here on the setters are the ones painting uses, and several of them toggle. Reset
        // has emptied the view, so one call turns each thing on.
        if (data.rail(x, y)) {
            view.SetRailInfo();
            if (const auto next = data.dicRailNextPosition.find(cell); next != data.dicRailNextPosition.end())
                view.SetNextRail(next->second.x, next->second.y);
        }
        if (data.railImage(x, y) > 0)
            view.SetRailImage(fmt::format("RI{}", data.railImage(x, y)));
        if (data.tunnel(x, y) > 0)
            view.SetTunnel(fmt::format("TN{}", data.tunnel(x, y)));
        // The keys must have the form PaintDirection reads: ribbon 5 is "RBN05" with two digits,
        // knot 3 is "KNOT.3".
        if (data.ribbon(x, y) > 0)
            view.SetRibbon(fmt::format("RBN{:02}", data.ribbon(x, y)));
        if (data.knot(x, y) > 0)
            view.SetKnot(fmt::format("KNOT.{}", data.knot(x, y)));
        if (data.yarn(x, y))
            view.SetYarn("YARN");
        if (data.clothButton(x, y) > 0)
            view.SetClothButton(fmt::format("CBTN.{}", data.clothButton(x, y)));
        if (data.safeObsSlot(x, y))
            view.SetSafeObs();
        if (data.wallsH(x, y))
            view.SetWall(true);
        if (data.wallsV(x, y))
            view.SetWall(false);
        if (data.gateEnterX == x && data.gateEnterY == y)
            view.SetRoadGate(true);
        else if (data.gateExitX == x && data.gateExitY == y)
            view.SetRoadGate(false);
        if ((data.tutorial1X == x && data.tutorial1Y == y) || (data.tutorial2X == x && data.tutorial2Y == y))
            view.SetTutorial();
    }
    if (const RescueGingerManSize size = data.rescueGinerManSize(x, y); size != RescueGingerManSize::Null) {
        const int2 cells = FootprintCells(size);
        view.SetRescueGingerMan(fmt::format("RB{}{}", cells.x, cells.y));
    }
}

// Shows the current board from scratch, after a load, a change of board or the end of a test play.
// The order matters: lists and panels are emptied first, then the cells are drawn and numbered,
// and the panels are refreshed last from the filled lists.
void MapToolManager::ResetCurrentBoardData()
{
    BuildBoard();
    // A rail waiting for its second cell belongs to the board that was shown.
    EndRailWait();
    prevInputDownSlot = {};
    listGeneratorSlot.clear();
    listGeneratorSpecialSlot.clear();
    selectedDropListGeneratorNo = selectedDropListGeneratorSpecialNo = 0;
    if (generatorMenu)
        generatorMenu->Reset();
    if (generatorSpecialMenu)
        generatorSpecialMenu->Reset();
    for (const auto& view : SlotsInfo) {
        // The old generator marks belong to the previous board; DrawSlot would otherwise read
        // numbers from them.
        view->isGenerator = view->isGeneratorSpecial = false;
        view->Reset();
    }
    // Columns are the outer loop here, so generators are numbered down one column of y values
    // before the next x begins.
    for (int x = 0; x < BOARD_MAX_COL; ++x)
        for (int y = 0; y < BOARD_MAX_ROW; ++y)
            if (MapToolSlot* view = SlotAt(x, y))
                DrawSlot(*view, x, y, true);
    RefreshAreas();
    if (mainMenuDrop)
        mainMenuDrop->Refresh();
    if (mainMenuMode)
        mainMenuMode->Reset();
    if (generatorMenu)
        generatorMenu->RefreshGenerator();
    if (generatorSpecialMenu)
        generatorSpecialMenu->RefreshGenerator();
    // The layer toggles go back to on, so a choice made for the previous board does not stay in
    // the menu.
    if (ObjGroupLayerMenu)
        for (const Ref<Toggle>& toggle : ObjGroupLayerMenu->GetComponentsInChildren<Toggle>(true))
            toggle->SetIsOn(true);
    // Passes false to keep a correct board quiet; a goal that does not match still opens its
    // popup.
    CheckCollectCount(false);
}

void MapToolManager::Reset()
{
    if (ObjSelectedItemInfo)
        ObjSelectedItemInfo->SetActive(false);
    SelectedSpriteKey.clear();
    if (topMenu)
        topMenu->Reset();
    if (mainMenuCollect)
        mainMenuCollect->Reset();
    ResetCurrentBoardData();
}

// The level is emptied before Reset, because Reset redraws the board and menus from it.
void MapToolManager::MapDataReset()
{
    if (!MapData::main)
        MapData::main = std::make_shared<MapData>();
    MapData::main->Reset();
    MapData::main->MapToolReset();
    Reset();
}

// Counts what the current board already holds for one goal. An unused goal, an index out of range
// and a kind without a case below all give 0, which CheckCollectCount takes as nothing to compare.
int MapToolManager::CountCollect(int goalIndex) const
{
    if (!MapData::main || goalIndex < 0 || goalIndex >= MapData::MaxCollect)
        return 0;
    const MapDataCollectBlock& goal = MapData::main->collectBlocks[static_cast<std::size_t>(goalIndex)];
    if (goal.blockType.empty())
        return 0;
    const CollectBlockType kind = goal.GetCollectBlockType();
    const MapBoardData& data = Data();
    // Both ends are included, so this relies on the hit point stages of a blocker being next to
    // each other in the enum. A cell adds 1 whatever its stage: one with HP1 and one with HP3 make
    // 2.
    const auto blockIn = [&](int x, int y, IBlockType from, IBlockType to) {
        return data.blocks(x, y) >= from && data.blocks(x, y) <= to;
    };
    int count = 0;
    for (int x = 0; x < data.width; ++x) {
        for (int y = 0; y < data.height; ++y) {
            if (!data.slots(x, y))
                continue;
            switch (kind) {
            case CollectBlockType::RescueGingerMan:
                count += data.rescueGinerManSize(x, y) != RescueGingerManSize::Null;
                break;
            case CollectBlockType::RockCandy: count += data.rockCandyTile(x, y) > 0; break;
            case CollectBlockType::Crunky:
                count += blockIn(x, y, IBlockType::Crunky_HP1, IBlockType::Crunky_HP3);
                break;
            case CollectBlockType::ChocolateJail: count += data.blocks(x, y) == IBlockType::ChocolateJail; break;
            case CollectBlockType::Jelly: count += !data.jellyTile(x, y); break;
            case CollectBlockType::DiggingCandy:
                count += blockIn(x, y, IBlockType::Digging_HP1_Collect, IBlockType::Digging_HP3_Collect);
                break;
            case CollectBlockType::CandyCracker:
                count += blockIn(x, y, IBlockType::Candy_Crunky_HP1, IBlockType::Candy_Crunky_HP3);
                break;
            case CollectBlockType::ChocolateBelt:
                count += blockIn(x, y, IBlockType::ChocolateJail_HP1, IBlockType::ChocolateJail_HP3);
                break;
            default: break;
            }
        }
    }
    return count;
}

// Compares the goals with the board and stops at the first mismatch. A goal of 10 with 8 on the
// board opens the popup and returns false. With no level there is nothing to check and the answer
// is true.
bool MapToolManager::CheckCollectCount(bool successPopup)
{
    if (!MapData::main)
        return true;
    for (int i = 0; i < MapData::MaxCollect; ++i) {
        const MapDataCollectBlock& goal = MapData::main->collectBlocks[static_cast<std::size_t>(i)];
        if (goal.blockType.empty())
            continue;
        const int count = CountCollect(i);
        // A count of 0 is accepted, since it also stands for the kinds that CountCollect does not
        // look for on the board.
        if (count > 0 && count != goal.count) {
            ShowInfo("FixME",
                     fmt::format("{}/{} mismatch - {} in board.", CollectName(goal.GetCollectBlockType()), i, count));
            return false;
        }
    }
    if (successPopup)
        ShowInfo("OK", "OK");
    return true;
}

void MapToolManager::SetMessageLog(const std::string& text)
{
    if (TextMessageLog) {
        TextMessageLog->SetText(text);
        TextMessageLog->SetColor(Color::White());
    }
    // The stored colour is reset along with the text's own; otherwise the next frame would put
    // back the faded alpha of an earlier message.
    tweenMessageColor = Color::White();
    tweenMessageTime = kMessageSeconds;
}

// Gives each existing cell a tile of level 2, replacing level 1 and leaving null cells alone. The
// data is set even where no view is found.
void MapToolManager::OnPressOptionAllBackTile()
{
    MapBoardData& data = Data();
    for (int x = 0; x < data.width; ++x)
        for (int y = 0; y < data.height; ++y)
            if (data.slots(x, y)) {
                data.rockCandyTile(x, y) = 2;
                if (MapToolSlot* view = SlotAt(x, y))
                    view->SetRockCandyTile(2);
            }
}

void MapToolManager::ToggleShowDirectionLayer(bool show)
{
    for (const auto& view : SlotsInfo)
        view->SetActiveDirectionLayer(show);
}

void MapToolManager::ToggleShowRescueBearLayer(bool show)
{
    if (ObjParentRescueGingerMan)
        ObjParentRescueGingerMan->SetActive(show);
}

void MapToolManager::SetLoadTypeA(bool value)
{
    IsLoadTypeA = value;
    if (topMenu)
        topMenu->SetOneColor(!value);
}

// Text that is no number, or a negative one, leaves the previous value in use. The value goes into
// the next pastry bag placed on a cell without a blocker.
void MapToolManager::OnEndEditPastryParam1(const std::string& text)
{
    if (const std::optional<int> value = ParseCount(text); value && *value >= 0)
        pastryParam1 = *value;
}

void MapToolManager::OnEndEditPastryParam2(const std::string& text)
{
    if (const std::optional<int> value = ParseCount(text); value && *value >= 0)
        pastryParam2 = *value;
}

// Sets the edited level aside and puts a copy in its place, so that changes made by play do not
// reach it. A level must be loaded, and each call needs its EndTestGamePlay before the next, or
// the copy would be kept as the level to return to.
void MapToolManager::InitTestGamePlay()
{
    levelBeforePlay = MapData::main;
    MapData::main = CopyOfLevel(*levelBeforePlay);
}

void MapToolManager::EndTestGamePlay()
{
    if (!levelBeforePlay)
        return;
    // Restores the level and empties the holder in one step, so a second call returns early. The
    // redraw follows, because it reads MapData::main.
    MapData::main = std::exchange(levelBeforePlay, nullptr);
    Reset();
}

// Gives 0 when no cell has a number. Numbers run from 1 without gaps, so the highest also tells
// how many there are, which is what PaintObstacle compares with its limit.
int MapToolManager::FindMaxInOrder() const
{
    const MapBoardData& data = Data();
    int highest = 0;
    for (int x = 0; x < data.width; ++x)
        for (int y = 0; y < data.height; ++y)
            highest = std::max(highest, data.inOrder(x, y));
    return highest;
}

int MapToolManager::AddNumberChocolateInOrder(MapToolSlot& view)
{
    // A cell that already has a number keeps it, so repeated calls do not use up further numbers.
    if (view.NumberChocolateIndex() > 0)
        return view.NumberChocolateIndex();
    const int number = FindMaxInOrder() + 1;
    Data().inOrder(view.boardPosition.x, view.boardPosition.y) = number;
    return number;
}

void MapToolManager::DeleteNumberChocolateInOrder(MapToolSlot& view)
{
    // Kept before the number is cleared, because the others are shifted by it. The cell's own
    // entry becomes 0 first, or it would share its old number with the one that moves down.
    const int removed = view.NumberChocolateIndex();
    Data().inOrder(view.boardPosition.x, view.boardPosition.y) = 0;
    view.SetNumberChocolateIndex(0);
    if (removed > 0)
        RefreshNumberChocolateInOrder(removed);
}

void MapToolManager::RefreshNumberChocolateInOrder(int deletedInOrder)
{
    MapBoardData& data = Data();
    for (int x = 0; x < data.width; ++x) {
        for (int y = 0; y < data.height; ++y) {
            // Closes the gap: with 1, 2, 3, 4 and 2 removed, 1 stays, 3 becomes 2 and 4 becomes 3.
            // Empty cells hold 0 and are skipped. Data and view change together.
            if (data.inOrder(x, y) <= deletedInOrder)
                continue;
            data.inOrder(x, y) -= 1;
            if (MapToolSlot* view = SlotAt(x, y))
                view->SetNumberChocolateIndex(data.inOrder(x, y));
        }
    }
}

namespace {

// The generator lists hold the cells in number order, number n at n - 1; one of them may be highlighted.
int AppendGenerator(std::vector<MapToolSlot*>& list, MapToolSlot& view)
{
    // The pointer stays valid because SlotsInfo owns the cells and is filled once. The new size is
    // the number of the added generator.
    list.push_back(&view);
    return static_cast<int>(list.size());
}

// The highlight follows the numbers that move down; false when there is no generator of that number.
bool EraseGenerator(std::vector<MapToolSlot*>& list, int& highlighted, int no)
{
    // With number 3 highlighted, removing 1 makes it 2, removing 3 clears it to 0, and removing 4
    // leaves it at 3.
    if (highlighted != 0) {
        if (no == highlighted)
            highlighted = 0;
        else if (no < highlighted)
            --highlighted;
    }
    if (no < 1 || no > static_cast<int>(list.size()))
        return false;
    list.erase(list.begin() + (no - 1));
    return true;
}

// Numbers start at 1. Both 0, which means no highlight, and a number past the end give null, so
// callers can pass either without a check of their own.
MapToolSlot* GeneratorAt(const std::vector<MapToolSlot*>& list, int no)
{
    return no >= 1 && no <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(no - 1)] : nullptr;
}

// Each list has its panel, which keeps a row for each of its generators.
template <class Menu>
int AddToList(std::vector<MapToolSlot*>& list, const Ref<Menu>& menu, MapToolSlot& view)
{
    if (menu)
        menu->AddGenerator();
    return AppendGenerator(list, view);
}

// The panel loses its row after the list has accepted the number, so a number out of range leaves
// the rows alone. The result tells the caller whether renumbering is needed.
template <class Menu>
bool RemoveFromList(std::vector<MapToolSlot*>& list, int& highlighted, const Ref<Menu>& menu, int no)
{
    if (!EraseGenerator(list, highlighted, no))
        return false;
    if (menu)
        menu->RemoveGenerator(no);
    return true;
}

// Writes each cell's number again from its place in the list, closing the gap left by a removal.
// The member pointer picks the normal or the special number, so both lists share this code.
template <class Menu>
void NumberList(const std::vector<MapToolSlot*>& list, const Ref<Menu>& menu, void (MapToolSlot::*setNumber)(int))
{
    for (std::size_t i = 0; i < list.size(); ++i)
        (list[i]->*setNumber)(static_cast<int>(i) + 1);
    if (menu)
        menu->RefreshGenerator();
}

// The old label goes back to orange before the new one turns red, so choosing the same number
// twice still ends red. Passing 0 just removes the highlight.
void HighlightGenerator(const std::vector<MapToolSlot*>& list, int& highlighted, int no)
{
    if (MapToolSlot* previous = GeneratorAt(list, highlighted))
        previous->SetGeneratorLabelColor(kLabelOrange);
    if (MapToolSlot* next = GeneratorAt(list, no))
        next->SetGeneratorLabelColor(Color{1.f, 0.2f, 0.2f});
    highlighted = no;
}

} // namespace

int MapToolManager::AddGeneratorList(MapToolSlot& view)
{
    return AddToList(listGeneratorSlot, generatorMenu, view);
}

// Takes the generator out of the list and its panel, then renumbers the ones after it. It does not
// touch the board data; PaintSlot and ClearSlot remove the drop list themselves.
void MapToolManager::RemoveGeneratorList(int no)
{
    if (RemoveFromList(listGeneratorSlot, selectedDropListGeneratorNo, generatorMenu, no))
        RefreshGeneratorList();
}

void MapToolManager::RefreshGeneratorList()
{
    NumberList(listGeneratorSlot, generatorMenu, &MapToolSlot::SetGeneratorIndex);
}

MapToolSlot* MapToolManager::GetSlotFromGeneratorNo(int no) const
{
    return GeneratorAt(listGeneratorSlot, no);
}

void MapToolManager::OnSelectGeneratorDropListToHighlight(int no)
{
    HighlightGenerator(listGeneratorSlot, selectedDropListGeneratorNo, no);
}

// Special generators have their own list, highlight and panel, so their numbers start at 1 apart
// from the normal ones.
int MapToolManager::AddGeneratorSpecialList(MapToolSlot& view)
{
    return AddToList(listGeneratorSpecialSlot, generatorSpecialMenu, view);
}

void MapToolManager::RemoveGeneratorSpecialList(int no)
{
    if (RemoveFromList(listGeneratorSpecialSlot, selectedDropListGeneratorSpecialNo, generatorSpecialMenu, no))
        RefreshGeneratorSpecialList();
}

void MapToolManager::RefreshGeneratorSpecialList()
{
    NumberList(listGeneratorSpecialSlot, generatorSpecialMenu, &MapToolSlot::SetGeneratorSpecialIndex);
}

MapToolSlot* MapToolManager::GetSlotFromGeneratorSpecialNo(int no) const
{
    return GeneratorAt(listGeneratorSpecialSlot, no);
}

void MapToolManager::OnSelectGeneratorSpecialDropListToHighlight(int no)
{
    HighlightGenerator(listGeneratorSpecialSlot, selectedDropListGeneratorSpecialNo, no);
}

void MapToolManager::WaitLoadData()
{
    if (topMenu)
        topMenu->LoadTables();
}

} // namespace velmora::vq::maptool
