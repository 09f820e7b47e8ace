/*
 * Turns a wall's position and direction into side marks on the cells around it, or destroys its
 * own object when either cell it separates is absent from the level.
 */
#include "board/Wall.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "leveldata/MapBoardData.h"

REGISTER_COMPONENT(Wall);

void Wall::Describe(Fields<Wall>& fields)
{
    fields.Field("x", &Wall::x);
    fields.Field("y", &Wall::y);
    fields.Field("h", &Wall::h);
}

void Wall::Initialize()
{
    BoardManager* board = BoardManager::main.Get();
    const MapBoardData* level = board ? board->boardData.get() : nullptr;
    // The cell across the border: the defaults (4, 3) and vertical give (5, 3).
    const int nx = h ? x : x + 1;
    const int ny = h ? y + 1 : y;
    if (!level || !level->GetSlot(x, y) || !level->GetSlot(nx, ny)) {
        Destroy(&GetObject());
        return;
    }
    // Missing cells are skipped, since the diagonal marks can point off the board.
    const auto mark = [board](int cx, int cy, Side side) {
        if (Slot* cell = board->GetSlot(cx, cy))
            cell->SetWall(side);
    };
    if (h) {
        mark(x, y + 1, Side::Bottom);
        mark(x, y, Side::Top);
        mark(x - 1, y + 1, Side::BottomRight);
        mark(x + 1, y + 1, Side::BottomLeft);
    } else {
        mark(x + 1, y, Side::Left);
        mark(x, y, Side::Right);
        mark(x, y + 1, Side::BottomRight);
        mark(x, y - 1, Side::TopRight);
    }
}
