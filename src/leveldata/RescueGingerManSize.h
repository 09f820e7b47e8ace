#pragma once

#include "leveldata/int2.h"

// The footprint of a trapped character, width by height in cells.
enum class RescueGingerManSize { Null, Size1x2, Size2x1, Size2x4, Size4x2, Size3x6, Size6x3, Size4x8, Size8x4 };

// Null when no character has that width and height.
RescueGingerManSize FootprintOf(int width, int height);

// Width and height; (0, 0) for Null.
int2 FootprintCells(RescueGingerManSize size);
