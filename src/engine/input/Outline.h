#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

// A closed path: its last point joins its first.
using Outline = std::vector<Vector2>;

// How often the outline goes counter-clockwise around the point; 0 outside it.
int TurnsAround(const Outline& outline, Vector2 point);

// Coarse outlines, with the covered side on their left, of what the rectangles cover of the unit square. They err on
// the outside, so that a thin leg or cord is not lost. The one around the largest area comes first.
std::vector<Outline> TraceOutlines(std::span<const Rect> rectangles);
