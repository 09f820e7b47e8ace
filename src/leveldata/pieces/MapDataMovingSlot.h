#pragma once

#include "leveldata/pieces/MapDataArea.h"

#include <string>

enum class MovingDirection { None = -1, Right, Up, Left, Down };

// A rectangle of cells that slides to and fro between two places, each given by its top left cell.
class MapDataMovingSlot final : public MapDataArea {
public:
    MapDataMovingSlot(int sx, int sy, int tx, int ty, int w, int h)
        : startX(sx), startY(sy), targetX(tx), targetY(ty), width(w), height(h)
    {}

    std::string GetJsonFormat() const;

    void InitForGamePlay();
    void CheckTriggerCrushSlot(int slotX, int slotY);
    void MoveEndGamePlay() { isMoveReverse = !isMoveReverse; }

    int startX;
    int startY;
    int targetX;
    int targetY;
    int width;
    int height;
    // The area stands at its target and moves back next.
    bool isMoveReverse = false;
};
