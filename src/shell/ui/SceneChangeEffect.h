#pragma once

// The look of the cover that hides a scene switch; also the index of its panel in the cover.
enum class SceneChangeEffect { None = -1, Color = 0, PaintRoller = 1, Curtain = 2, Max = 3 };
