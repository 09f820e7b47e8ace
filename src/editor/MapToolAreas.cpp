/*
 * Works out where moving and rotating areas can be placed on a board, and shows a button at each
 * such place in the level editor. The functions in the areas namespace touch no scene objects:
 * they take the placed areas and the unselected places and return maps of what is free. A click
 * changes the button and the board data together, then the maps are worked out again and only
 * selected or free buttons stay visible. RefreshAreas goes the other way and selects buttons from
 * the board data. The buttons must be made before a refresh can show them.
 */
#include "editor/MapToolAreas.h"

#include "editor/MapToolManager.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "leveldata/MapBoardData.h"

#include <fmt/core.h>

namespace velmora::vq::maptool {

REGISTER_COMPONENT(MapToolMovingButton);
REGISTER_COMPONENT(MapToolRotationButton);
REGISTER_COMPONENT(MapToolMainMenuSlotSubMenuMoving);
REGISTER_COMPONENT(MapToolMainMenuSlotSubMenuRotation);

namespace areas {

namespace {

// Changes only places that are already in the map, so the part of an area that lies off the board
// is ignored and never adds an entry.
void Mark(FreeMap& free, int x, int y)
{
    if (const auto found = free.find({x, y}); found != free.end())
        found->second = false;
}

// A place that is not in the map counts as taken, so callers need no separate test for the board's
// edge.
bool IsFree(const FreeMap& free, int x, int y)
{
    const auto found = free.find({x, y});
    return found != free.end() && found->second;
}

} // namespace

// The step from an area's start to its target, in cells. Y grows upward, so Down by 2 gives (0,
// -2); None gives no step at all.
BoardPosition MovingShift(MovingDirection direction, int count)
{
    switch (direction) {
    case MovingDirection::Right: return {count, 0};
    case MovingDirection::Up: return {0, count};
    case MovingDirection::Left: return {-count, 0};
    case MovingDirection::Down: return {0, -count};
    case MovingDirection::None: break;
    }
    return {0, 0};
}

// Returns an entry for each cell of the board, true where a moving area of the given size,
// direction and distance can start. An area is named by its top left cell and reaches right and
// down from it. Cells under placed areas become false first, then the candidates that cannot hold
// the new area.
FreeMap MovingFree(int boardWidth, int boardHeight, std::span<const Placed> placed,
                   std::span<const BoardPosition> candidates, int width, int height, MovingDirection direction,
                   int count)
{
    FreeMap free;
    for (int x = 0; x < boardWidth; ++x)
        for (int y = 0; y < boardHeight; ++y)
            free[{x, y}] = true;
    // The top row is posY, so a 3 by 2 area at (2, 5) covers x 2 to 4 and y 4 to 5.
    for (const Placed& area : placed)
        for (int x = area.posX; x < area.posX + area.width; ++x)
            for (int y = area.posY - area.height + 1; y <= area.posY; ++y)
                Mark(free, x, y);
    const BoardPosition shift = MovingShift(direction, count);
    std::vector<BoardPosition> failed;
    for (const BoardPosition& cell : candidates) {
        // A covered candidate is already false, so there is nothing left to test.
        if (!IsFree(free, cell.x, cell.y))
            continue;
        bool fits = true;
        // Each tested cell must be free and its target must lie on the board, but the target may
        // be covered by another area. On a board 9 wide, a 2-wide area moving right by 2 fits at x
        // 5, where cells 5 and 6 go to 7 and 8. At x 6 its second cell would go to 9, so it fails.
        for (int x = cell.x; x < cell.x + width && fits; ++x)
            for (int y = cell.y - height + 1; y <= cell.y && fits; ++y)
                if (free.contains({x, y}))
                    fits = free.at({x, y}) && free.contains({x + shift.x, y + shift.y});
        if (!fits)
            failed.push_back(cell);
    }
    // Only once every candidate has been tried: a cell that cannot start an area may still lie inside another.
    for (const BoardPosition& cell : failed)
        Mark(free, cell.x, cell.y);
    return free;
}

// Finds the possible centres of a square rotating area. An odd size turns about a cell and an even
// size about a point where four cells meet, so cells and points have a map each. Point (x, y) is
// the lower left corner of cell (x, y). Whichever map does not suit the size comes back all false.
RotationFreeMaps RotationFree(int boardWidth, int boardHeight, std::span<const Placed> placed,
                              std::span<const BoardPosition> cellCandidates,
                              std::span<const BoardPosition> pointCandidates, int size)
{
    RotationFreeMaps maps;
    // Runs one past the last cell in both directions, because a row of n cells has n + 1 corner
    // points; the inner test keeps the extra ones out of the cell map.
    for (int x = 0; x <= boardWidth; ++x)
        for (int y = 0; y <= boardHeight; ++y) {
            if (x < boardWidth && y < boardHeight)
                maps.cellFree[{x, y}] = true;
            maps.pointFree[{x, y}] = true;
        }
    for (const Placed& area : placed) {
        // The halves round down, and odd adds back the middle cell of an area centred on a cell.
        // Size 3 at cell 4 has w = 1 and odd = 1, so it covers cells 3 to 5. Size 2 at point 4 has
        // w = 1 and odd = 0, so it covers cells 3 and 4.
        const int w = area.width / 2;
        const int h = area.height / 2;
        const int odd = area.isGrid ? 0 : 1;
        for (int x = area.posX - w; x <= area.posX + w - 1 + odd; ++x)
            for (int y = area.posY - h; y <= area.posY + h - 1 + odd; ++y)
                Mark(maps.cellFree, x, y);
        // Goes one further than the cells, so points on the area's border are taken too: an even
        // area centred there would cover cells on both sides of the border. Size 3 at cell 4 takes
        // points 3 to 6.
        for (int x = area.posX - w; x <= area.posX + w + odd; ++x)
            for (int y = area.posY - h; y <= area.posY + h + odd; ++y)
                Mark(maps.pointFree, x, y);
    }
    const int half = size / 2;
    std::vector<BoardPosition> failed;
    // Odd sizes need a cell as centre, so no point can be offered.
    if (size % 2 == 1) {
        for (auto& [point, free] : maps.pointFree)
            free = false;
        for (const BoardPosition& cell : cellCandidates) {
            if (!IsFree(maps.cellFree, cell.x, cell.y))
                continue;
            bool fits = true;
            // Tests the whole square around the cell. Size 3 at cell 1 tests 0 to 2; at cell 0 it
            // would need -1, which is not in the map and so fails.
            for (int x = cell.x - half; x <= cell.x + half && fits; ++x)
                for (int y = cell.y - half; y <= cell.y + half && fits; ++y)
                    fits = IsFree(maps.cellFree, x, y);
            if (!fits)
                failed.push_back(cell);
        }
        // Marked after the loop for the same reason as in MovingFree: marking at once would make
        // later candidates fail on cells that are still empty.
        for (const BoardPosition& cell : failed)
            Mark(maps.cellFree, cell.x, cell.y);
    } else {
        // Even sizes need a point as centre, so no cell can be offered.
        for (auto& [cell, free] : maps.cellFree)
            free = false;
        for (const BoardPosition& point : pointCandidates) {
            if (!IsFree(maps.pointFree, point.x, point.y))
                continue;
            bool fits = true;
            // Tests only the points inside the new area, not those on its border, so two areas may
            // share an edge. Size 4 at point 3 has half = 2 and tests points 2 to 4. Inner points
            // must also lie strictly inside the board: size 4 at point 1 would test point 0 and
            // fails, while at point 2 it tests 1 to 3 and covers cells 0 to 3.
            for (int i = point.x - half + 1; i <= point.x + half - 1 && fits; ++i)
                for (int j = point.y - half + 1; j <= point.y + half - 1 && fits; ++j)
                    fits = i >= 1 && j >= 1 && i < boardWidth && j < boardHeight && IsFree(maps.pointFree, i, j);
            if (!fits)
                failed.push_back(point);
        }
        for (const BoardPosition& point : failed)
            Mark(maps.pointFree, point.x, point.y);
    }
    return maps;
}

} // namespace areas

namespace {

constexpr float kCell = MapToolManager::kCellSize;
constexpr Color kMovingTint = Color::Bytes(0x4D, 0xD0, 0xC4);
constexpr Color kRotationTint = Color::Bytes(0xFF, 0xB7, 0x4D);
constexpr std::array<std::string_view, 4> kArrowSprites{"editor/arrow_right", "editor/arrow_up", "editor/arrow_left",
                                                        "editor/arrow_down"};
// An arrow over one cell; each further cell moved makes it a cell longer.
constexpr Vector2 kArrowAcross{36.f, 18.f};

// Does not check for a missing manager, so it may be used only while one exists. Its callers here
// serve the manager's own refresh methods.
MapToolManager& Manager()
{
    return *MapToolManager::Instance();
}

// Positions are measured from the middle of the parent, with the first and last columns equally
// far from it. The largest board sets the layout, so a cell keeps its place on screen whatever the
// size of the edited board.
Vector2 CellCentre(int x, int y)
{
    const Vector2 origin{-(MapToolManager::BOARD_MAX_COL - 1) * kCell * 0.5f,
                         -(MapToolManager::BOARD_MAX_ROW - 1) * kCell * 0.5f};
    return origin + Vector2{x * kCell, y * kCell};
}

Ref<Image> AddImage(const Ref<GameObject>& object, std::string_view sprite, Color tint)
{
    const Ref<Image> image = object->AddComponent<Image>();
    image->SetSprite(Sprite::Find(sprite));
    image->SetColor(tint);
    return image;
}

// A button's dot, and the group it shows while selected, with the area's rectangle in it.
Ref<GameObject> MakeDot(const Ref<RectTransform>& parent, std::string name, Vector2 position, Color tint,
                        Ref<RectTransform>& selectedGroup, Ref<RectTransform>& backPanel)
{
    const Ref<GameObject> object = GameObject::Create(std::move(name), Ref<Transform>{parent->GetTransform()});
    RectTransform& rect = *object->AddComponent<RectTransform>();
    rect.SetSizeDelta({20.f, 20.f});
    rect.SetAnchoredPosition(position);
    AddImage(object, "editor/grid_point", tint);
    object->AddComponent<Button>();

    const Ref<GameObject> group = GameObject::Create("Selected", Ref<Transform>{object->GetTransform()});
    selectedGroup = group->AddComponent<RectTransform>();
    const Ref<GameObject> back = GameObject::Create("Back", Ref<Transform>{group->GetTransform()});
    backPanel = back->AddComponent<RectTransform>();
    // The rectangle can lie over neighbouring dots, so it must not catch their clicks.
    AddImage(back, "editor/selected", tint)->SetRaycastTarget(false);
    group->SetActive(false);
    return object;
}

// Takes the placed areas from the selected buttons rather than from the board data, so a button's
// selection must be up to date before a refresh. The last value is false because moving areas do
// not use it.
std::vector<areas::Placed> PlacedMoving()
{
    std::vector<areas::Placed> placed;
    for (const auto& [cell, button] : Manager().dicCellMovingButton)
        if (button && button->IsSelected())
            placed.push_back({button->posX, button->posY, button->SizeWidth, button->SizeHeight, false});
    return placed;
}

std::vector<areas::Placed> PlacedRotation()
{
    std::vector<areas::Placed> placed;
    // The loop goes over pointers because a list of the maps themselves would copy them.
    for (const auto* buttons : {&Manager().dicCellRotationButton, &Manager().dicGridRotationButton})
        for (const auto& [cell, button] : *buttons)
            if (button && button->IsSelected())
                placed.push_back({button->posX, button->posY, button->SizeWidth, button->SizeHeight,
                                  button->positionType == MapToolRotationButton::ButtonPositionType::Grid});
    return placed;
}

// Gives the places of buttons that hold no area, including hidden ones and those beyond the edited
// board. The area functions pass over the latter, since they are not in their maps.
template <class Map>
std::vector<BoardPosition> Unselected(const Map& buttons)
{
    std::vector<BoardPosition> cells;
    for (const auto& [cell, button] : buttons)
        if (button && !button->IsSelected())
            cells.push_back(cell);
    return cells;
}

} // namespace

void MapToolMovingButton::Describe(Fields<MapToolMovingButton>& f)
{
    f.Field("ImageDirection", &MapToolMovingButton::ImageDirection);
    f.Field("RectTSelectedGroup", &MapToolMovingButton::RectTSelectedGroup);
    f.Field("SelectedBackPanel", &MapToolMovingButton::SelectedBackPanel);
    f.Field("RectTDirectionGroup", &MapToolMovingButton::RectTDirectionGroup);
}

// Records the arrows' sizes once, before the first Select stretches them. Select may run before
// OnStart, so both call this, and the flag stops a second call from taking a stretched size as the
// original.
void MapToolMovingButton::KeepOrgSizes()
{
    if (keptSizes)
        return;
    keptSizes = true;
    for (std::size_t i = 0; i < ImageDirection.size() && i < orgDirectionSizeDelta.size(); ++i)
        if (ImageDirection[i])
            if (const Ref<RectTransform> rect = ImageDirection[i]->GetComponent<RectTransform>())
                orgDirectionSizeDelta[i] = rect->SizeDelta();
}

void MapToolMovingButton::OnStart()
{
    KeepOrgSizes();
}

// Shows the area on the button and keeps its values for PlacedMoving. It does not touch the board
// data, so it serves both a click and the loading of a board. It may be called again with other
// values, as every size is worked out from the originals.
void MapToolMovingButton::Select(MovingDirection dir, int width, int height, int count)
{
    KeepOrgSizes();
    isSelected = true;
    movingDirection = dir;
    SizeWidth = width;
    SizeHeight = height;
    if (RectTSelectedGroup)
        RectTSelectedGroup->GetObject().SetActive(true);
    if (SelectedBackPanel) {
        // The panel is placed by its centre. For an area 3 wide and 2 high it is 3 by 2 cells and
        // moves 1 cell right and half a cell down from the button.
        SelectedBackPanel->SetSizeDelta({width * kCell, height * kCell});
        // The button sits on the area's top left cell.
        SelectedBackPanel->SetAnchoredPosition({(width - 1) * kCell * 0.5f, -(height - 1) * kCell * 0.5f});
    }
    // Buttons are used again, so an offset left by an earlier Down or Right must be cleared; Left
    // and Up set none of their own.
    if (RectTDirectionGroup)
        RectTDirectionGroup->SetAnchoredPosition({});
    // Used as an index into the arrows, so the enum's values must follow their order: right, up,
    // left, down.
    const int index = static_cast<int>(dir);
    for (std::size_t i = 0; i < ImageDirection.size(); ++i) {
        if (!ImageDirection[i])
            continue;
        const bool shown = static_cast<int>(i) == index;
        ImageDirection[i]->GetObject().SetActive(shown);
        if (!shown)
            continue;
        const Ref<RectTransform> rect = ImageDirection[i]->GetComponent<RectTransform>();
        const Vector2 org = i < orgDirectionSizeDelta.size() ? orgDirectionSizeDelta[i] : Vector2{};
        // The original arrow stands for a move of one cell, so a move of 3 makes it 2 cells
        // longer.
        const float longer = static_cast<float>(count - 1) * kCell;
        // Right and left arrows lie along x, up and down along y.
        rect->SetSizeDelta(i % 2 == 0 ? Vector2{org.x + longer, org.y} : Vector2{org.x, org.y + longer});
    }
    // The arrow starts at the area's leading edge. The button is on the top left cell, which
    // already serves Left and Up. Down has to start height - 1 cells lower, and Right width - 1
    // cells further right.
    if (RectTDirectionGroup) {
        if (dir == MovingDirection::Down)
            RectTDirectionGroup->SetAnchoredPosition({0.f, -(height - 1) * kCell});
        else if (dir == MovingDirection::Right)
            RectTDirectionGroup->SetAnchoredPosition({(width - 1) * kCell, 0.f});
    }
}

// Direction and size keep their old values, which are read as a placed area only while the button
// is selected.
void MapToolMovingButton::Deselect()
{
    isSelected = false;
    if (RectTSelectedGroup)
        RectTSelectedGroup->GetObject().SetActive(false);
}

// Switches off the dot's picture and its click but leaves the object active, so the selected group
// below it is not switched off along with the dot.
void MapToolMovingButton::ShowImage(bool shown)
{
    if (const Ref<Image> image = GetComponent<Image>())
        image->SetEnabled(shown);
    if (const Ref<Button> click = GetComponent<Button>())
        click->SetEnabled(shown);
}

void MapToolRotationButton::Describe(Fields<MapToolRotationButton>& f)
{
    f.Field("ImageRotation", &MapToolRotationButton::ImageRotation);
    f.Field("RectTSelectedGroup", &MapToolRotationButton::RectTSelectedGroup);
    f.Field("SpriteRotation", &MapToolRotationButton::SpriteRotation);
}

// The button is at the area's centre, so the group only needs a size and no offset, unlike a
// moving area. The first sprite is the clockwise one.
void MapToolRotationButton::Select(int size, bool clockwise)
{
    isSelected = true;
    SizeWidth = SizeHeight = size;
    if (RectTSelectedGroup) {
        RectTSelectedGroup->GetObject().SetActive(true);
        RectTSelectedGroup->SetSizeDelta({size * kCell, size * kCell});
    }
    if (ImageRotation)
        ImageRotation->SetSprite(SpriteRotation[clockwise ? 0 : 1]);
}

void MapToolRotationButton::Deselect()
{
    isSelected = false;
    if (RectTSelectedGroup)
        RectTSelectedGroup->GetObject().SetActive(false);
}

void MapToolRotationButton::ShowImage(bool shown)
{
    if (const Ref<Image> image = GetComponent<Image>())
        image->SetEnabled(shown);
    if (const Ref<Button> click = GetComponent<Button>())
        click->SetEnabled(shown);
}

// The manager's part: the buttons over the board, made once under their parents, and the areas of the board being
// edited on them.

void MapToolManager::InitMovingButton()
{
    // The menu calls this on each refresh, so a filled map ends it early; running on would add a
    // second click listener to each button.
    if (!BoardMovingInfoInCell || !dicCellMovingButton.empty())
        return;
    Transform& parent = BoardMovingInfoInCell->GetTransform();
    // Buttons already under the parent are used as they are, and new ones are made only when there
    // are none. The loop below enters both kinds.
    if (parent.ChildCount() == 0)
        for (int y = 0; y < BOARD_MAX_ROW; ++y)
            for (int x = 0; x < BOARD_MAX_COL; ++x) {
                Ref<RectTransform> group;
                Ref<RectTransform> back;
                const Ref<GameObject> object = MakeDot(BoardMovingInfoInCell, fmt::format("Move{}x{}", y, x),
                                                       CellCentre(x, y), kMovingTint, group, back);
                const Ref<MapToolMovingButton> button = object->AddComponent<MapToolMovingButton>();
                button->RectTSelectedGroup = group;
                button->SelectedBackPanel = back;
                const Ref<GameObject> arrows = GameObject::Create("Direction", Ref<Transform>{group->GetTransform()});
                button->RectTDirectionGroup = arrows->AddComponent<RectTransform>();
                for (std::size_t i = 0; i < kArrowSprites.size(); ++i) {
                    const Ref<GameObject> arrow =
                        GameObject::Create(fmt::format("Arrow{}", i), Ref<Transform>{arrows->GetTransform()});
                    RectTransform& rect = *arrow->AddComponent<RectTransform>();
                    // Each arrow grows from the button's cell toward where it points.
                    static constexpr std::array<Vector2, 4> kPivots{
                        {{0.f, 0.5f}, {0.5f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}}};
                    rect.SetPivot(kPivots[i]);
                    // The base size is for an arrow along x, so up and down swap it: 36 by 18
                    // becomes 18 by 36.
                    rect.SetSizeDelta(i % 2 == 0 ? kArrowAcross : Vector2{kArrowAcross.y, kArrowAcross.x});
                    const Ref<Image> image = AddImage(arrow, kArrowSprites[i], Color::White());
                    // Arrows reach over neighbouring cells and must leave the clicks to the dots
                    // there.
                    image->SetRaycastTarget(false);
                    button->ImageDirection.push_back(image);
                }
            }
    std::size_t k = 0;
    // A button's cell comes from its place in the list, not from its name or position, so the
    // children must be in rows from the bottom, left to right. With 9 columns, index 11 is x 2, y
    // 1.
    for (const Ref<MapToolMovingButton>& button :
         BoardMovingInfoInCell->GetObject().GetComponentsInChildren<MapToolMovingButton>(true)) {
        const int index = static_cast<int>(k++);
        button->posX = index % BOARD_MAX_COL;
        button->posY = index / BOARD_MAX_COL;
        MapToolMovingButton* const raw = button.operator->();
        if (const Ref<Button> click = button->GetComponent<Button>())
            click->onClick.AddListener(button, [this, raw] { OnSelectMovingSlot(*raw); });
        dicCellMovingButton[{button->posX, button->posY}] = button;
    }
    // New buttons start hidden; RefreshMovingButtons then shows the ones that are selected or can
    // start an area.
    HideMovingButton();
}

void MapToolManager::InitRotationButton()
{
    // Either map being filled means that the buttons exist and have their listeners.
    if (!dicCellRotationButton.empty() || !dicGridRotationButton.empty())
        return;
    const auto make = [](const Ref<RectTransform>& parent, bool grid) {
        if (!parent || parent->GetTransform().ChildCount() != 0)
            return;
        // The outer places are left out because no area could be centred there. The smallest odd
        // area, 3, needs a cell on each side of its centre cell, so cells end at the last but one.
        // The smallest even area, 2, needs one cell on each side of its point, so points go one
        // further.
        const int fromX = 1;
        const int toX = grid ? BOARD_MAX_COL - 1 : BOARD_MAX_COL - 2;
        const int toY = grid ? BOARD_MAX_ROW - 1 : BOARD_MAX_ROW - 2;
        for (int y = 1; y <= toY; ++y)
            for (int x = fromX; x <= toX; ++x) {
                Ref<RectTransform> group;
                Ref<RectTransform> back;
                // A point is the lower left corner of the cell with the same numbers, so it lies
                // half a cell left of and below that cell's centre.
                const Vector2 corner = grid ? Vector2{kCell * 0.5f, kCell * 0.5f} : Vector2{};
                const Ref<GameObject> object = MakeDot(parent, fmt::format("{}{}x{}", grid ? "Point" : "Turn", y, x),
                                                       CellCentre(x, y) - corner, kRotationTint, group, back);
                // Stretches the rectangle over its group, so Select has to size only the group.
                back->SetAnchors({0.f, 0.f}, {1.f, 1.f});
                back->SetSizeDelta({});
                const Ref<MapToolRotationButton> button = object->AddComponent<MapToolRotationButton>();
                button->RectTSelectedGroup = group;
                // The order matters: Select takes the first for clockwise and the second for the
                // other way.
                button->SpriteRotation = {Sprite::Find("editor/rotation"), Sprite::Find("editor/rotation_back")};
                const Ref<GameObject> turn = GameObject::Create("Rotation", Ref<Transform>{group->GetTransform()});
                turn->AddComponent<RectTransform>()->SetSizeDelta({34.f, 34.f});
                button->ImageRotation = AddImage(turn, "editor/rotation", Color::White());
                button->ImageRotation->SetRaycastTarget(false);
            }
    };
    make(BoardRotationInfoInCell, false);
    make(BoardRotationInfoInGrid, true);

    // Gives each button its place by counting through the list, so the children must be in the
    // order in which make creates them.
    const auto enter = [this](const Ref<RectTransform>& parent, MapToolRotationButton::ButtonPositionType type) {
        const bool grid = type == MapToolRotationButton::ButtonPositionType::Grid;
        if (!parent)
            return;
        // Cells skip the last column and the first of the next row; grid points only the first.
        int counter = BOARD_MAX_COL + 1;
        for (const Ref<MapToolRotationButton>& button :
             parent->GetObject().GetComponentsInChildren<MapToolRotationButton>(true)) {
            button->positionType = type;
            button->posX = counter % BOARD_MAX_COL;
            button->posY = counter / BOARD_MAX_COL;
            // With 9 columns the count starts at 10, which is (1, 1). The last cell of that row is
            // 16, x 7, and adding 3 gives 19, which is (1, 2). The last point is 17, x 8, and
            // adding 2 gives 19 as well.
            if (grid)
                counter += (counter + 1) % BOARD_MAX_COL == 0 ? 2 : 1;
            else
                counter += (counter + 2) % BOARD_MAX_COL == 0 ? 3 : 1;
            MapToolRotationButton* const raw = button.operator->();
            if (const Ref<Button> click = button->GetComponent<Button>())
                click->onClick.AddListener(button, [this, raw] { OnSelectRotationSlot(*raw); });
            auto& buttons = grid ? dicGridRotationButton : dicCellRotationButton;
            buttons[{button->posX, button->posY}] = button;
        }
    };
    enter(BoardRotationInfoInCell, MapToolRotationButton::ButtonPositionType::Cell);
    enter(BoardRotationInfoInGrid, MapToolRotationButton::ButtonPositionType::Grid);
    HideRotationButton();
}

// A click places an area or takes it away, and the button and the board data must change together.
// The new area copies the menu's values at this moment, so later changes in the menu do not alter
// it. Without a menu an unselected button stays as it is.
void MapToolManager::OnSelectMovingSlot(MapToolMovingButton& button)
{
    MapBoardData& data = Data();
    if (button.IsSelected()) {
        button.Deselect();
        data.RemoveMovingSlot(button.posX, button.posY);
    } else if (slotMovingMenu) {
        const MapToolMainMenuSlotSubMenuMoving& menu = *slotMovingMenu;
        button.Select(menu.direction, menu.sizeWidth, menu.sizeHeight, menu.movingCount);
        data.AddMovingSlot(button.posX, button.posY, menu.direction, menu.sizeWidth, menu.sizeHeight, menu.movingCount);
    }
    // Needed after placing and removing alike, since either changes which other cells can start an
    // area.
    RefreshMovingButtons();
}

void MapToolManager::OnSelectRotationSlot(MapToolRotationButton& button)
{
    MapBoardData& data = Data();
    if (button.IsSelected()) {
        button.Deselect();
        data.RemoveRotationSlot(button.posX, button.posY);
    } else if (slotRotationMenu) {
        button.Select(slotRotationMenu->size, slotRotationMenu->isClockwise);
        // The flag tells whether the centre is a point or a cell, as the same pair of numbers can
        // name either.
        data.AddRotationSlot(button.positionType == MapToolRotationButton::ButtonPositionType::Grid, button.posX,
                             button.posY, slotRotationMenu->size, slotRotationMenu->isClockwise);
    }
    RefreshRotationButtons();
}

// Hides the dots of selected buttons too; their areas stay in place, and the next refresh shows
// those dots again.
void MapToolManager::HideMovingButton()
{
    for (const auto& [cell, button] : dicCellMovingButton)
        if (button)
            button->ShowImage(false);
}

void MapToolManager::HideRotationButton()
{
    for (const auto* buttons : {&dicCellRotationButton, &dicGridRotationButton})
        for (const auto& [cell, button] : *buttons)
            if (button)
                button->ShowImage(false);
}

// Lasts only until the next refresh with the moving menu open, which switches the layer on again.
void MapToolManager::ToggleShowMovingLayer(bool show)
{
    if (GroupMovingPoint)
        GroupMovingPoint->SetActive(show);
}

void MapToolManager::ToggleShowRotationLayer(bool show)
{
    if (GroupRotationPoint)
        GroupRotationPoint->SetActive(show);
}

// Does nothing while the moving menu is closed, since the menu's size, direction and distance
// decide which cells are free. It must run after each change to those values or to the selection.
void MapToolManager::RefreshMovingButtons()
{
    if (!slotMovingMenu || !slotMovingMenu->IsActiveAndEnabled())
        return;
    if (GroupMovingPoint)
        GroupMovingPoint->SetActive(true);
    const MapToolMainMenuSlotSubMenuMoving& menu = *slotMovingMenu;
    const std::vector<areas::Placed> placed = PlacedMoving();
    const std::vector<BoardPosition> candidates = Unselected(dicCellMovingButton);
    // Works with the size of the edited board, while the buttons cover the largest one.
    const areas::FreeMap free = areas::MovingFree(Data().width, Data().height, placed, candidates, menu.sizeWidth,
                                                  menu.sizeHeight, menu.direction, menu.movingCount);
    // A selected button is always shown, so that its area can be clicked away, although its own
    // cell counts as taken. Buttons beyond the board are not in the map and stay hidden.
    for (const auto& [cell, button] : dicCellMovingButton)
        if (button)
            button->ShowImage(button->IsSelected() || (free.contains(cell) && free.at(cell)));
}

// The counterpart for rotation. Both kinds of button are updated each time, so going from an even
// to an odd size hides the points and shows the cells in one step.
void MapToolManager::RefreshRotationButtons()
{
    if (!slotRotationMenu || !slotRotationMenu->IsActiveAndEnabled())
        return;
    if (GroupRotationPoint)
        GroupRotationPoint->SetActive(true);
    const std::vector<areas::Placed> placed = PlacedRotation();
    const areas::RotationFreeMaps maps =
        areas::RotationFree(Data().width, Data().height, placed, Unselected(dicCellRotationButton),
                            Unselected(dicGridRotationButton), slotRotationMenu->size);
    const auto show = [](const auto& buttons, const areas::FreeMap& free) {
        for (const auto& [cell, button] : buttons)
            if (button)
                button->ShowImage(button->IsSelected() || (free.contains(cell) && free.at(cell)));
    };
    show(dicCellRotationButton, maps.cellFree);
    show(dicGridRotationButton, maps.pointFree);
}

// Rebuilds the buttons' state from the board data. The buttons are shared by all boards, so every
// old selection is cleared before the areas of this board are selected. Nothing is written back to
// the data.
void MapToolManager::RefreshAreas()
{
    InitMovingButton();
    InitRotationButton();
    for (const auto& [cell, button] : dicCellMovingButton)
        if (button)
            button->Deselect();
    for (const auto* buttons : {&dicCellRotationButton, &dicGridRotationButton})
        for (const auto& [cell, button] : *buttons)
            if (button)
                button->Deselect();
    const MapBoardData& data = Data();
    for (const MapDataMovingSlot& area : data.listMovingSlot) {
        // An area whose target is its start has no direction to show, so it gets no button; it
        // stays in the data.
        if (area.targetX == area.startX && area.targetY == area.startY)
            continue;
        const auto found = dicCellMovingButton.find({area.startX, area.startY});
        if (found == dicCellMovingButton.end() || !found->second)
            continue;
        MovingDirection direction = MovingDirection::Right;
        int count = 0;
        // The data holds a start and a target, while a button needs a direction and a distance.
        // From (2, 3) to (5, 3) gives Right and 3; from (2, 3) to (2, 1) gives Down and 2. A
        // difference in x decides first, so y counts only when the x values are equal.
        if (area.targetX != area.startX) {
            direction = area.targetX < area.startX ? MovingDirection::Left : MovingDirection::Right;
            count = std::abs(area.targetX - area.startX);
        } else {
            direction = area.targetY < area.startY ? MovingDirection::Down : MovingDirection::Up;
            count = std::abs(area.targetY - area.startY);
        }
        found->second->Select(direction, area.width, area.height, count);
    }
    for (const MapDataRotationSlot& area : data.listRotationSlot) {
        // Points and cells use the same numbers, so the flag must choose the map before the centre
        // is looked up.
        auto& buttons = area.isGrid ? dicGridRotationButton : dicCellRotationButton;
        if (const auto found = buttons.find({area.centerX, area.centerY}); found != buttons.end() && found->second)
            found->second->Select(area.size, area.isClockwork);
    }
    // Comes after all areas are selected, because the free places are worked out from the selected
    // buttons.
    RefreshMovingButtons();
    RefreshRotationButtons();
}

void MapToolMainMenuSlotSubMenuMoving::Describe(Fields<MapToolMainMenuSlotSubMenuMoving>& f)
{
    f.Field("sizeWidth", &MapToolMainMenuSlotSubMenuMoving::sizeWidth);
    f.Field("sizeHeight", &MapToolMainMenuSlotSubMenuMoving::sizeHeight);
    f.Field("ToggleDirection", &MapToolMainMenuSlotSubMenuMoving::ToggleDirection);
    f.Field("DropdownSizeWidth", &MapToolMainMenuSlotSubMenuMoving::DropdownSizeWidth);
    f.Field("DropdownSizeHeight", &MapToolMainMenuSlotSubMenuMoving::DropdownSizeHeight);
    f.Field("DropdownTurnCount", &MapToolMainMenuSlotSubMenuMoving::DropdownTurnCount);
    f.Field("SliderMovingCount", &MapToolMainMenuSlotSubMenuMoving::SliderMovingCount);
    f.Field("SliderSizeWidth", &MapToolMainMenuSlotSubMenuMoving::SliderSizeWidth);
    f.Field("SliderSizeHeight", &MapToolMainMenuSlotSubMenuMoving::SliderSizeHeight);
    f.Field("TextMovingCount", &MapToolMainMenuSlotSubMenuMoving::TextMovingCount);
}

// Fills the controls from the current values and then connects them. Values are set without
// notification and before the listeners are added, so filling in does not run the handlers; one
// Refresh at the end covers everything.
void MapToolMainMenuSlotSubMenuMoving::OnStart()
{
    using Self = MapToolMainMenuSlotSubMenuMoving;
    std::vector<std::string> sizes;
    // The three dropdowns share this list. Option 0 reads "1", so a value is always its index plus
    // 1.
    for (int i = 1; i <= MapToolManager::BOARD_MAX_COL; ++i)
        sizes.push_back(std::to_string(i));
    const auto bindDropdown = [this, &sizes](const Ref<Dropdown>& dropdown, int shown, void (Self::*handler)(int)) {
        if (!dropdown)
            return;
        dropdown->SetOptions(sizes);
        dropdown->SetValueWithoutNotify(shown);
        dropdown->onValueChanged.AddListener(this, [this, handler](int index) { (this->*handler)(index); });
    };
    const auto bindSlider = [this](const Ref<Slider>& slider, int shown, void (Self::*handler)(float)) {
        if (!slider)
            return;
        slider->SetValueWithoutNotify(static_cast<float>(shown));
        slider->onValueChanged.AddListener(this, [this, handler](float value) { (this->*handler)(value); });
    };
    if (TextMovingCount)
        TextMovingCount->SetText(std::to_string(movingCount));
    bindSlider(SliderMovingCount, movingCount, &Self::OnSliderMovingCount);
    bindDropdown(DropdownTurnCount, turnCount - 1, &Self::OnChangedDropdownTurnCount);
    bindDropdown(DropdownSizeWidth, sizeWidth - 1, &Self::OnChangedDropdownSizeWidth);
    bindDropdown(DropdownSizeHeight, sizeHeight - 1, &Self::OnChangedDropdownSizeHeight);
    bindSlider(SliderSizeWidth, sizeWidth, &Self::OnSliderSizeWidth);
    bindSlider(SliderSizeHeight, sizeHeight, &Self::OnSliderSizeHeight);
    for (std::size_t i = 0; i < ToggleDirection.size(); ++i)
        if (ToggleDirection[i]) {
            ToggleDirection[i]->SetIsOnWithoutNotify(static_cast<int>(i) == static_cast<int>(direction));
            // The new state is not passed on; OnChangedDirection reads it from the toggle itself.
            ToggleDirection[i]->onValueChanged.AddListener(
                this, [this, i](bool) { OnChangedDirection(static_cast<int>(i)); });
        }
    Refresh();
}

// The board may have changed while the menu was hidden, so the free cells are worked out again.
void MapToolMainMenuSlotSubMenuMoving::OnEnable()
{
    Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnDisable()
{
    // The menu may be switched off when there is no manager, in which case there are no dots to
    // hide.
    if (MapToolManager* manager = MapToolManager::Instance())
        manager->HideMovingButton();
}

// The buttons are made first, because the refresh only goes through those that exist.
void MapToolMainMenuSlotSubMenuMoving::Refresh()
{
    if (MapToolManager* manager = MapToolManager::Instance()) {
        manager->InitMovingButton();
        manager->RefreshMovingButtons();
    }
}

// A toggle that goes off also calls this, and must not set the direction it has just given up. So
// only a toggle that is on counts, and with none on the last direction stays.
void MapToolMainMenuSlotSubMenuMoving::OnChangedDirection(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < ToggleDirection.size() && ToggleDirection[index] &&
        ToggleDirection[index]->IsOn())
        direction = static_cast<MovingDirection>(index);
    Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderMovingCount(float value)
{
    // The cast drops the fraction, so 2.7 counts as 2. The distance decides which targets lie on
    // the board, hence the refresh below.
    movingCount = static_cast<int>(value);
    if (TextMovingCount)
        TextMovingCount->SetText(std::to_string(movingCount));
    Refresh();
}

// The one place where the width changes, whether it comes from the dropdown or the slider. The
// slider is set without notification, or it would call back into the dropdown.
void MapToolMainMenuSlotSubMenuMoving::OnChangedDropdownSizeWidth(int index)
{
    sizeWidth = index + 1;
    if (SliderSizeWidth)
        SliderSizeWidth->SetValueWithoutNotify(static_cast<float>(sizeWidth));
    Refresh();
}

// Passes the value through the dropdown, whose change handler then stores it, so both controls
// agree. A slider at 3 selects index 2, which gives width 3. Without a dropdown the handler is
// called directly.
void MapToolMainMenuSlotSubMenuMoving::OnSliderSizeWidth(float value)
{
    if (DropdownSizeWidth)
        DropdownSizeWidth->SetValue(static_cast<int>(value) - 1);
    else
        OnChangedDropdownSizeWidth(static_cast<int>(value) - 1);
}

// Works as for the width: it stores the height and brings the slider into line without a call
// back.
void MapToolMainMenuSlotSubMenuMoving::OnChangedDropdownSizeHeight(int index)
{
    sizeHeight = index + 1;
    if (SliderSizeHeight)
        SliderSizeHeight->SetValueWithoutNotify(static_cast<float>(sizeHeight));
    Refresh();
}

void MapToolMainMenuSlotSubMenuMoving::OnSliderSizeHeight(float value)
{
    if (DropdownSizeHeight)
        DropdownSizeHeight->SetValue(static_cast<int>(value) - 1);
    else
        OnChangedDropdownSizeHeight(static_cast<int>(value) - 1);
}

// The turn count plays no part in which cells are free, so no refresh is needed.
void MapToolMainMenuSlotSubMenuMoving::OnChangedDropdownTurnCount(int index)
{
    turnCount = index + 1;
}

void MapToolMainMenuSlotSubMenuRotation::Describe(Fields<MapToolMainMenuSlotSubMenuRotation>& f)
{
    f.Field("DropdownSizeWidth", &MapToolMainMenuSlotSubMenuRotation::DropdownSizeWidth);
    f.Field("DropdownSizeHeight", &MapToolMainMenuSlotSubMenuRotation::DropdownSizeHeight);
    f.Field("SliderSizeWidth", &MapToolMainMenuSlotSubMenuRotation::SliderSizeWidth);
    f.Field("SliderSizeHeight", &MapToolMainMenuSlotSubMenuRotation::SliderSizeHeight);
    f.Field("ToggleClockwise", &MapToolMainMenuSlotSubMenuRotation::ToggleClockwise);
}

// Fills in and connects the controls as the moving menu does, but always begins at size 2,
// whatever the size was before.
void MapToolMainMenuSlotSubMenuRotation::OnStart()
{
    size = 2;
    if (DropdownSizeWidth) {
        std::vector<std::string> sizes;
        // Begins at 2, the smallest area that can turn, so a size is its option's index plus 2.
        for (int i = 2; i <= MapToolManager::BOARD_MAX_ROW; ++i)
            sizes.push_back(std::to_string(i));
        DropdownSizeWidth->SetOptions(sizes);
        DropdownSizeWidth->SetValueWithoutNotify(0);
        DropdownSizeWidth->onValueChanged.AddListener(this, [this](int index) { OnChangedDropdownSizeWidth(index); });
    }
    if (SliderSizeWidth) {
        SliderSizeWidth->SetValueWithoutNotify(static_cast<float>(size));
        SliderSizeWidth->onValueChanged.AddListener(this, [this](float value) { OnSliderSizeWidth(value); });
    }
    if (ToggleClockwise) {
        ToggleClockwise->SetIsOnWithoutNotify(isClockwise);
        ToggleClockwise->onValueChanged.AddListener(this, [this](bool on) { OnChangedDirection(on); });
    }
    Refresh();
}

void MapToolMainMenuSlotSubMenuRotation::OnEnable()
{
    Refresh();
}

// Takes the dots off the board with the menu, so that a click there cannot place a rotation while
// another menu is open.
void MapToolMainMenuSlotSubMenuRotation::OnDisable()
{
    if (MapToolManager* manager = MapToolManager::Instance())
        manager->HideRotationButton();
}

void MapToolMainMenuSlotSubMenuRotation::Refresh()
{
    if (MapToolManager* manager = MapToolManager::Instance()) {
        manager->InitRotationButton();
        manager->RefreshRotationButtons();
    }
}

// The direction does not affect which places are free, so there is no refresh. Areas already
// placed keep theirs.
void MapToolMainMenuSlotSubMenuRotation::OnChangedDirection(bool clockwise)
{
    isClockwise = clockwise;
}

// Index 1 gives size 3. Each step changes between odd and even, so the refresh also moves the dots
// between cells and points.
void MapToolMainMenuSlotSubMenuRotation::OnChangedDropdownSizeWidth(int index)
{
    size = index + 2;
    if (SliderSizeWidth)
        SliderSizeWidth->SetValueWithoutNotify(static_cast<float>(size));
    Refresh();
}

// A slider at 5 selects index 3, and the dropdown's handler turns that back into size 5.
void MapToolMainMenuSlotSubMenuRotation::OnSliderSizeWidth(float value)
{
    if (DropdownSizeWidth)
        DropdownSizeWidth->SetValue(static_cast<int>(value) - 2);
    else
        OnChangedDropdownSizeWidth(static_cast<int>(value) - 2);
}

} // namespace velmora::vq::maptool
