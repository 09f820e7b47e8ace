#pragma once

#include "leveldata/pieces/MapDataArea.h"

#include <string>

// A square of cells that turns about its centre.
class MapDataRotationSlot final : public MapDataArea {
public:
    MapDataRotationSlot(bool isGrid, int x, int y, int w, bool isClockwork)
        : centerX(x), centerY(y), size(w), isClockwork(isClockwork), isGrid(isGrid)
    {}

    std::string GetJsonFormat() const;

    void InitForGamePlay();
    void CheckTriggerCrushSlot(int slotX, int slotY);
    // A square covers the same cells after it has turned.
    void MoveEndGamePlay() {}

    int centerX;
    int centerY;
    int size;
    bool isClockwork = true;
    // The size is even, so the square turns about the lower left corner of its centre cell.
    bool isGrid;
};
