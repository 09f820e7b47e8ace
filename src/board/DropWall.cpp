/*
 * Marks the two cells on either side of a drop wall, or destroys the wall's object when either
 * cell is missing.
 */
#include "board/DropWall.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "leveldata/MapBoardData.h"

REGISTER_COMPONENT(DropWall);

void DropWall::Describe(Fields<DropWall>& fields)
{
    fields.Field("h", &DropWall::h);
    fields.Field("x", &DropWall::x);
    fields.Field("y", &DropWall::y);
}

void DropWall::Initialize()
{
    BoardManager* board = BoardManager::main.Get();
    const MapBoardData* level = board ? board->boardData.get() : nullptr;
    // A horizontal wall at (2, 3) lies between that cell and (2, 4); a vertical one lies between
    // it and (3, 3).
    const int nx = h ? x : x + 1;
    const int ny = h ? y + 1 : y;
    Slot* near = board ? board->GetSlot(nx, ny) : nullptr;
    Slot* own = board ? board->GetSlot(x, y) : nullptr;
    // Both cells are checked before either is marked, so no cell keeps a one-sided wall.
    if (!level || !level->GetSlot(x, y) || !level->GetSlot(nx, ny) || !near || !own) {
        Destroy(&GetObject());
        return;
    }
    near->SetDropWall(h ? Side::Bottom : Side::Left);
    own->SetDropWall(h ? Side::Top : Side::Right);
}
