#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "leveldata/BoardPosition.h"
#include "leveldata/pieces/MapDataMovingSlot.h"

#include <array>
#include <map>
#include <span>
#include <vector>

class Dropdown;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;

namespace velmora::vq::maptool {

// Where a new area may go. Both passes look only at the areas already placed, so the board's buttons can be shown
// from their answer; cells and grid points off the board are never free.
namespace areas {

using FreeMap = std::map<BoardPosition, bool>;

// A placed area as its button holds it: the start cell (the area's top left) or the centre, and its size.
struct Placed {
    int posX = 0;
    int posY = 0;
    int width = 1;
    int height = 1;
    bool isGrid = false;
};

// The cells where a moving area of width x height that moves `count` cells in `direction` may start: a candidate
// fits when every cell of it on the board is free and lands on the board once shifted. A candidate that does not fit
// loses its own cell.
FreeMap MovingFree(int boardWidth, int boardHeight, std::span<const Placed> placed,
                   std::span<const BoardPosition> candidates, int width, int height, MovingDirection direction,
                   int count);

struct RotationFreeMaps {
    FreeMap cellFree;
    FreeMap pointFree;
};

// The centres where a rotating square of `size` may turn: an odd square about a cell, an even one about a grid point
// (the lower left corner of the cell of the same name). Squares may touch along an edge but not overlap.
RotationFreeMaps RotationFree(int boardWidth, int boardHeight, std::span<const Placed> placed,
                              std::span<const BoardPosition> cellCandidates,
                              std::span<const BoardPosition> pointCandidates, int size);

// The shift of a moving area by `count` cells.
BoardPosition MovingShift(MovingDirection direction, int count);

} // namespace areas

// The button over one cell where a moving area can start. While selected it shows the area and an arrow as long as
// the move.
class MapToolMovingButton final : public Component {
public:
    static void Describe(Fields<MapToolMovingButton>& f);

    void OnStart() override;
    void Select(MovingDirection direction, int width, int height, int count);
    void Deselect();
    bool IsSelected() const { return isSelected; }
    // The dot that places or removes the area.
    void ShowImage(bool shown);

    std::vector<Ref<Image>> ImageDirection;
    MovingDirection movingDirection = MovingDirection::None;
    std::array<Vector2, 4> orgDirectionSizeDelta{};
    int posX = 0;
    int posY = 0;
    Ref<RectTransform> RectTSelectedGroup;
    Ref<RectTransform> SelectedBackPanel;
    Ref<RectTransform> RectTDirectionGroup;
    int SizeHeight = 1;
    int SizeWidth = 1;

private:
    void KeepOrgSizes();
    bool isSelected = false;
    bool keptSizes = false;
};

// The button over an inner cell (an odd square's centre) or an inner grid point (an even square's centre) where a
// rotating area can turn.
class MapToolRotationButton final : public Component {
public:
    enum class ButtonPositionType { Cell = 0, Grid = 1 };

    static void Describe(Fields<MapToolRotationButton>& f);

    void Select(int size, bool clockwise);
    void Deselect();
    bool IsSelected() const { return isSelected; }
    void ShowImage(bool shown);

    Ref<Image> ImageRotation;
    ButtonPositionType positionType = ButtonPositionType::Cell;
    int posX = 0;
    int posY = 0;
    Ref<RectTransform> RectTSelectedGroup;
    int SizeHeight = 1;
    int SizeWidth = 1;
    // Clockwise, then counter-clockwise.
    std::array<Sprite, 2> SpriteRotation;

private:
    bool isSelected = false;
};

// The settings of the next moving area. While shown, the board's moving buttons show where such an area fits; a
// click on a free button adds one to the board being edited, a click on a selected one removes it.
class MapToolMainMenuSlotSubMenuMoving final : public Component {
public:
    static void Describe(Fields<MapToolMainMenuSlotSubMenuMoving>& f);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // The enabling pass, while the sub-menu is shown.
    void Refresh();

    void OnChangedDirection(int index);
    void OnSliderMovingCount(float value);
    void OnChangedDropdownSizeWidth(int index);
    void OnSliderSizeWidth(float value);
    void OnChangedDropdownSizeHeight(int index);
    void OnSliderSizeHeight(float value);
    void OnChangedDropdownTurnCount(int index);

    MovingDirection direction = MovingDirection::Right;
    Ref<Dropdown> DropdownSizeHeight;
    Ref<Dropdown> DropdownSizeWidth;
    Ref<Dropdown> DropdownTurnCount;
    int movingCount = 2;
    int sizeHeight = 2;
    int sizeWidth = 2;
    Ref<Slider> SliderMovingCount;
    Ref<Slider> SliderSizeHeight;
    Ref<Slider> SliderSizeWidth;
    Ref<Text> TextMovingCount;
    std::vector<Ref<Toggle>> ToggleDirection;
    // Kept in its list only; levels do not store it.
    int turnCount = 3;
};

// The settings of the next rotating square; its buttons as above.
class MapToolMainMenuSlotSubMenuRotation final : public Component {
public:
    static void Describe(Fields<MapToolMainMenuSlotSubMenuRotation>& f);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

    void OnChangedDirection(bool clockwise);
    void OnChangedDropdownSizeWidth(int index);
    void OnSliderSizeWidth(float value);

    Ref<Dropdown> DropdownSizeHeight;
    Ref<Dropdown> DropdownSizeWidth;
    bool isClockwise = true;
    int size = 2;
    Ref<Slider> SliderSizeHeight;
    Ref<Slider> SliderSizeWidth;
    Ref<Toggle> ToggleClockwise;
};

} // namespace velmora::vq::maptool
