#pragma once

#include "engine/scene/GameObject.h"

#include <optional>

class Slot;

inline constexpr std::string_view kPlacesHelp =
    "  Shop/Ok           the middle of the active object whose path ends so\n"
    "  Volume@0.8,0.5    a point of its rectangle, from 0,0 at the lower left to 1,1\n"
    "  @-200,100         a point of the layout, from the middle of the screen\n";

// The active object whose path is, or ends in, these names; nothing if there is none. Throws when there are several.
Ref<GameObject> FindActive(const std::string& path);

// The pixel at the middle of an object's rectangle.
Vector2 CentreOnScreen(const GameObject& object);

// The pixels that an object's rectangle covers, as the smallest upright rectangle around it.
Rect RectOnScreen(const GameObject& object);

// The pixel that a place names. Throws when there is no such place on the screen.
Vector2 ScreenPointOf(const std::string& place);

// The pixel at which the board's camera shows a cell; nothing when no camera shows the board or the cell is off the
// screen.
std::optional<Vector2> CellOnScreen(const Slot& cell);
