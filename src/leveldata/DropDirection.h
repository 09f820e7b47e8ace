#pragma once

// The direction in which chips leave a cell.
enum class DropDirection { Down, Right, Left, Up };
