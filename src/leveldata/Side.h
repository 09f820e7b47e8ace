#pragma once

// The direction from a cell to one of its neighbours. Rows count upward, so Top is one row up.
enum class Side { Null, Top, Bottom, Right, Left, TopRight, TopLeft, BottomRight, BottomLeft };
