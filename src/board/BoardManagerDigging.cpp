/*
 * Scrolls the board of a digging level line by line. ProcessDigMoveNextLine advances the line
 * index, runs one scroll step through ProcessDigBoard and repeats while the level's digging
 * condition holds. Within a step, cells at the far edge slide off and are destroyed, the others
 * shift by one place, and the line left empty is filled from the level's dig tables. A new cell
 * has to exist before its block, chip and powerup, since those look it up on the board. The tweens
 * and the waits share one step time, so they end together.
 */
#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/Wall.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "engine/resources/ContentNode.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/SlotGenerator.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

namespace {

// These match the values of MapData::diggingScrollDirection. With any other value ProcessDigBoard
// moves no cell, though it still waits out the step.
constexpr int kUp = 1;
constexpr int kDown = 2;
constexpr int kRight = 3;
constexpr int kLeft = 4;

// Without a level the step is zero, and DigCheckRangeOut then finds no board cell leaving.
int2 ScrollStep()
{
    return MapData::main ? MapData::main->GetDiggingDirectionXYDelta() : int2{};
}

float StepTime()
{
    return GameMain::main ? GameMain::main->movingSlotTime : BoardManager::MOVING_SLOT_TIME;
}

Ease StepEase()
{
    return GameMain::main ? GameMain::main->movingSlotEase : Ease::Linear;
}

// Both ends are included. The test goes by the numeric order of IBlockType, so a kind inserted
// between two named ends joins their range.
bool Within(IBlockType kind, IBlockType first, IBlockType last)
{
    return static_cast<int>(kind) >= static_cast<int>(first) && static_cast<int>(kind) <= static_cast<int>(last);
}

// Walks from the piece itself up through its parents, so a piece sitting directly on the root
// object counts as under it. A null piece gives false.
bool Under(const Component* piece, const GameObject& root)
{
    for (const Transform* at = piece ? &piece->GetTransform() : nullptr; at; at = at->Parent())
        if (&at->GetObject() == &root)
            return true;
    return false;
}

// A cell that leaves the board takes its blockers, horses, walls and markers with it; the end of a turn must not
// find them in the board's lists afterwards.
void ForgetPiecesOf(BoardManager& board, const Slot& cell)
{
    const GameObject& root = cell.GetObject();
    // A blocker belongs to the cell if it names it as its slot or hangs below it in the scene;
    // either is enough. Empty references do not match and stay in the list.
    const auto blockerGone = [&](const Ref<BlockInterface>& blocker) {
        return blocker && (blocker->slot.Get() == &cell || Under(blocker.Get(), root));
    };
    for (std::vector<Ref<BlockInterface>>* list : {&board.listCandyFactory, &board.listCrowBlock, &board.listPastryBag,
                                                   &board.listSlime, &board.listMilkCarton, &board.listNumberChocolate})
        std::erase_if(*list, blockerGone);
    std::erase_if(board.listHorseBlock,
                  [&](const Ref<Chip>& chip) { return chip && (chip->Cell() == &cell || Under(chip.Get(), root)); });
    std::erase_if(board.listWall, [&](const Ref<Wall>& wall) { return wall && Under(wall.Get(), root); });
    std::erase_if(board.listCowBell,
                  [&](const Ref<GameObject>& bell) { return bell && Under(&bell->GetTransform(), root); });
    std::erase_if(board.listRailStartSlot, [&](const Ref<Slot>& start) { return start.Get() == &cell; });
}

// Hands every pooled piece under the object back to the pool it came from, the blocks pool first.
void ReturnPooledPieces(Transform& parent)
{
    // The children are gathered before any is handed back, because a Despawn that takes one from
    // its parent would shift the indexes of the rest.
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < parent.ChildCount(); ++i)
        children.emplace_back(&parent.Child(i).GetObject());
    for (const Ref<GameObject>& child : children) {
        if (!child)
            continue;
        bool returned = false;
        const Ref<Pool> pools[] = {Pool::Named(GamePools::kBlocks), Pool::Named(GamePools::kGameEffect),
                                   Pool::Named(GamePools::kGamePlaying)};
        for (const Ref<Pool>& pool : pools) {
            if (pool && pool->IsSpawned(child)) {
                pool->Despawn(child);
                returned = true;
                break;
            }
        }
        // A pooled piece goes back whole, without a look at its children. An object that none of
        // the pools lent out is searched further down, as it may carry pooled pieces itself.
        if (!returned)
            ReturnPooledPieces(child->GetTransform());
    }
}

} // namespace

// Plays scroll steps one after another until the dig lines run out or the digging condition fails.
// A call made while a step is running ends at once.
Routine BoardManager::ProcessDigMoveNextLine()
{
    if (isProcessDigBoard)
        co_return;
    co_await NextFrame{};
    // The level may have been left meanwhile, and its board removed.
    if (!slotGroup)
        co_return;
    // The index goes up before the end test, so that the test judges the line about to come in. At
    // the end nothing scrolls and the camera mask stays untouched.
    DigAddUpLineDataIndex();
    if (DigCheckLineDataIndexEnd())
        co_return;
    if (CPanelGameUI* display = CPanelGameUI::Instance())
        display->EnableGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Digging);
    co_await ProcessDigBoard();
    if (!GameMain::main || !GameMain::main->CheckDiggingCondition())
        co_return;
    // ProcessDigBoard has cleared isProcessDigBoard by now; otherwise this call would stop at its
    // own first check.
    co_await ProcessDigMoveNextLine();
}

Routine BoardManager::ProcessDigBoard()
{
    isProcessDigBoard = true;
    SoundSFX::Play(SFXIndex::DigLine);
    const int w = MapData::MaxWidth;
    const int h = MapData::MaxHeight;
    // The cells nearest the far edge go first, so that each destination is empty when a cell moves into it.
    holdWallRefresh = true;
    // Going up, for example, row h - 1 slides off first, then row h - 2 moves into it, and so on
    // down to row 0. The opposite order would move cells onto places still taken.
    switch (MapData::main ? MapData::main->diggingScrollDirection : 0) {
    case kUp:
        for (int x = 0; x < w; ++x)
            for (int y = h - 1; y >= 0; --y)
                DigExecuteForLoopContents(x, y);
        break;
    case kDown:
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                DigExecuteForLoopContents(x, y);
        break;
    case kRight:
        for (int x = w - 1; x >= 0; --x)
            for (int y = 0; y < h; ++y)
                DigExecuteForLoopContents(x, y);
        break;
    case kLeft:
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                DigExecuteForLoopContents(x, y);
        break;
    default: break;
    }
    holdWallRefresh = false;
    // One refresh after the loop sees the cells at their new places, where one made midway would
    // see a half-shifted board.
    RefreshWall();
    co_await Seconds{StepTime()};
    if (CPanelGameUI* display = CPanelGameUI::Instance())
        display->DisableGameCameraMasking();
    // Cleared only after the wait, so the flag covers the whole slide and not just the reordering
    // of the cells.
    isProcessDigBoard = false;
}

// Treats one board place in a scroll step: its cell either leaves the board or moves on by one,
// and a place on the entering line is then filled anew.
void BoardManager::DigExecuteForLoopContents(int x, int y)
{
    const int2 step = ScrollStep();
    if (DigCheckRangeOut(x, y)) {
        StartRoutine(ProcessDigDestroySlot({x, y}));
        return;
    }
    MoveSlot(x, y, x + step.x, y + step.y, StepTime(), StepEase());
    if (!MapData::main->DigCheckLastLine(x, y))
        return;
    // The order matters: the block, chip and powerup steps do nothing without a cell, and the
    // block is laid before the chip that may share its place.
    Slot* made = DigCreateSlot(x, y);
    DigCreateBlock(x, y);
    DigCreateChip(x, y);
    DigCreatePowerups(x, y);
    RefreshNearSlots();
    SlotGravity::Reshading();
    // DigCreateSlot leaves the new cell one step outside the board; this slides it in together
    // with the rest. A null result means that no cell was made, so there is nothing to slide.
    if (made)
        Tweens::MoveTo(made, GetSlotPosition(x, y), StepTime()).SetEase(StepEase());
}

// Asks whether the next step takes the cell off the board. With a step of (0, 1), row MaxHeight -
// 1 would land on MaxHeight, which is out, while row MaxHeight - 2 stays in.
bool BoardManager::DigCheckRangeOut(int x, int y) const
{
    const int2 step = ScrollStep();
    const int nx = x + step.x;
    const int ny = y + step.y;
    return nx < 0 || nx >= MapData::MaxWidth || ny < 0 || ny >= MapData::MaxHeight;
}

Routine BoardManager::ProcessDigDestroySlot(int2 cell)
{
    const int2 step = ScrollStep();
    // Both cells are fetched first because DigDestroySlotData empties this one's entry in
    // cellArray. The second is the cell one step behind, which moves into this place: for a step
    // of (0, 1) and cell (4, 8) it is (4, 7).
    const Ref<Slot> from = GetSlot(cell.x, cell.y);
    const Ref<Slot> to = GetSlot(cell.x - step.x, cell.y - step.y);
    DigDestroySlotData(cell.x, cell.y);
    if (from) {
        // From now on the cell is no part of the board: nothing may link to it, nor find its pieces in the lists,
        // while it slides off.
        ForgetPiecesOf(*this, *from);
        std::erase_if(cellList, [&from](const Ref<Slot>& kept) { return kept == from; });
        from->nearSlot.fill({});
        // Its generator would fill the cell that now stands at its old place.
        if (const Ref<SlotGenerator> generator = from->GetComponent<SlotGenerator>())
            generator->SetEnabled(false);
    }
    if (from)
        Tweens::MoveTo(from, GetSlotPosition(cell.x + step.x, cell.y + step.y), StepTime()).SetEase(StepEase());
    co_await Seconds{StepTime()};
    // The references are held across the wait, and raw pointers are taken from them only here.
    DigDestroySlot(from.Get(), to.Get());
}

void BoardManager::DigDestroySlot(Slot* fromSlot, Slot* toSlot)
{
    if (!fromSlot || !toSlot)
        return;
    // The slide moved only the transform, so x and y still name the place the cell held on the
    // board. The generator tables are looked up by that place.
    const BoardPosition at{fromSlot->x, fromSlot->y};
    // A generator belongs to a place, not to the cell that scrolls through it. If the drop tables
    // have an entry here, the cell that moved in receives a generator of its own.
    if (fromSlot->GetComponent<SlotGenerator>() && !toSlot->GetComponent<SlotGenerator>() &&
        (dicGeneratorDrop.contains(at) || dicGeneratorSpecialDrop.contains(at))) {
        toSlot->GetObject().AddComponent<SlotGenerator>();
        if (toSlot->slotGravity)
            toSlot->slotGravity->RefreshGenerator();
    }
    // Repeats the clean-up made before the slide, for pieces that were listed again in the
    // meantime. If there are none, it removes nothing.
    ForgetPiecesOf(*this, *fromSlot);
    std::erase_if(cellList, [fromSlot](const Ref<Slot>& cell) { return cell.Get() == fromSlot; });
    // Pooled pieces have to leave before the object they hang under is destroyed, so that the
    // pools get them back intact.
    ReturnPooledPieces(fromSlot->GetTransform());
    DestroyNow(&fromSlot->GetObject());
}

// Returns null if the place already has a cell, lies off the board or no level is loaded, so a
// non-null result is a newly made cell.
Slot* BoardManager::DigCreateSlot(int x, int y)
{
    if (GetSlot(x, y) || !MapData::main || KeyOf(x, y) < 0)
        return nullptr;
    const MapData& level = *MapData::main;
    MapBoardData& board = *boardData;
    const int2 step = ScrollStep();
    // Two coordinate pairs are in use from here on: x, y is the place on the board, while dig is
    // the matching entry in the level's dig tables.
    const int2 dig = level.TransformXYConsiderCurrentLineDataIndex(x, y);

    const Ref<GameObject> object = ContentAssistant::main->GetItem("SlotEmpty");
    object->SetName("Slot_" + std::to_string(x) + "x" + std::to_string(y));
    // The position set below centres the board on the group. If MaxWidth were 9, column 4 would
    // lie at 0 and column 0 at -4 * slotoffset, each less one step of the scroll.
    object->GetTransform().SetParent(slotGroup->GetTransform(), false);
    // One step outside the board, so that it slides in with the rest.
    object->GetTransform().SetLocalPosition(
        {(static_cast<float>(x - step.x) - static_cast<float>(MapData::MaxWidth - 1) / 2.f) * slotoffset,
         (static_cast<float>(y - step.y) - static_cast<float>(MapData::MaxHeight - 1) / 2.f) * slotoffset, 0.f});
    Slot* slot = object->GetComponent<Slot>().Get();
    if (!slot)
        throw ContentError("The cell template \"SlotEmpty\" lacks its Slot component");
    slot->x = x;
    slot->y = y;
    slot->boardData = &board;
    // The chequer follows the dig coordinates, not the board place: (3, 4) gives 1 and (3, 5)
    // gives 0.
    slot->SetSlotBackground((dig.x + dig.y) % 2);
    // Outside the dig tables nothing is copied, and the cell takes the values the board already
    // holds for this place.
    if (level.rockCandyTileDig.Contains(dig.x, dig.y)) {
        board.rockCandyTile(x, y) = level.rockCandyTileDig(dig.x, dig.y);
        board.dropDirection(x, y) = level.dropDirectionDig(dig.x, dig.y);
        board.dropLock(x, y) = level.dropLockDig(dig.x, dig.y);
    }
    slot->GenerateRockCandy(board.rockCandyTile(x, y));
    slot->SetDropDirection(board.dropDirection(x, y));
    slot->SetDropLock(board.dropLock(x, y));
    slot->Initialize();
    board.slots(x, y) = true;
    // Entered on the board only after Initialize, and before the block, chip and powerup steps
    // search for it.
    cellArray[KeyOf(x, y)] = slot;
    cellList.push_back(slot);
    return slot;
}

void BoardManager::DigCreateBlock(int x, int y)
{
    const MapData& level = *MapData::main;
    const int2 dig = level.TransformXYConsiderCurrentLineDataIndex(x, y);
    if (!GetSlot(x, y) || !level.blocksDig.Contains(dig.x, dig.y))
        return;
    CompatibleCreateBlock(x, y, level.blocksDig(dig.x, dig.y), level.param1Dig(dig.x, dig.y),
                          level.param2Dig(dig.x, dig.y));
}

void BoardManager::DigCreateChip(int x, int y)
{
    MapData& level = *MapData::main;
    const int2 dig = level.TransformXYConsiderCurrentLineDataIndex(x, y);
    if (!level.chipsDig.Contains(dig.x, dig.y))
        return;
    const IBlockType kind = level.blocksDig(dig.x, dig.y);
    const bool keepsChip = MapData::IsBlockTypeIncludingChip(kind);
    Slot* cell = GetSlot(x, y);
    // In this table -1 stands for no chip. A missing cell or a block that holds no chip forces -1,
    // while a block that includes one raises -1 to 0 so that a chip comes. The change is written
    // into the level's own table.
    if (!cell || (kind != IBlockType::None && !keepsChip))
        level.chipsDig(dig.x, dig.y) = -1;
    else if (keepsChip && level.chipsDig(dig.x, dig.y) == -1)
        level.chipsDig(dig.x, dig.y) = 0;
    // The stored colour only says whether a chip comes; its colour is drawn from the bag.
    const int value = boardData->GetChipDig(dig.x, dig.y);
    if (!cell || value < 0 || value == 9 || value == 10 || (kind != IBlockType::None && !keepsChip))
        return;
    const Ref<Chip> chip = GetNewSimpleChip(x, y, cell->GetTransform().Position());
    if (!chip)
        return;
    // Hung on the cell at its centre, the chip rides in with it from outside the board.
    chip->GetTransform().SetParent(cell->GetTransform(), false);
    chip->GetTransform().SetLocalPosition({});
    if (SimpleChip* simple = chip->GetObject().TryGet<SimpleChip>())
        simple->AttachOCCToken();
}

void BoardManager::DigCreatePowerups(int x, int y)
{
    const MapData& level = *MapData::main;
    const int2 dig = level.TransformXYConsiderCurrentLineDataIndex(x, y);
    if (!level.powerUpsDig.Contains(dig.x, dig.y) || !GetSlot(x, y))
        return;
    // Zero and negative values mean no powerup.
    if (const Powerup powerup = level.powerUpsDig(dig.x, dig.y); static_cast<int>(powerup) > 0)
        AddPowerup(x, y, powerup, -1);
}

// Empties the place as soon as its cell starts to leave, so that the cell behind can take it over
// within the same step.
void BoardManager::DigDestroySlotData(int x, int y)
{
    if (const int key = KeyOf(x, y); key >= 0)
        cellArray[key] = {};
    MapBoardData& board = *boardData;
    if (!board.slots.Contains(x, y))
        return;
    board.slots(x, y) = false;
    board.chips(x, y) = 0;
    board.blocks(x, y) = IBlockType::None;
    board.tunnel(x, y) = 0;
}

void BoardManager::DigAddUpLineDataIndex()
{
    if (MapData::main)
        ++MapData::main->currentLineDataIndex;
}

// Without a level this counts as the end, which stops the scrolling. An unknown direction has no
// end of its own.
bool BoardManager::DigCheckLineDataIndexEnd() const
{
    if (!MapData::main)
        return true;
    const MapData& level = *MapData::main;
    switch (level.diggingScrollDirection) {
    case kUp:
    // The index may equal the size: with a heightDig of 12, index 12 still scrolls and 13 ends.
    case kDown: return level.heightDig < level.currentLineDataIndex;
    case kRight:
    case kLeft: return level.widthDig < level.currentLineDataIndex;
    default: return false;
    }
}

bool BoardManager::IsDigBlock(int x, int y) const
{
    const Slot* cell = GetSlot(x, y);
    if (!cell || !cell->block)
        return false;
    const IBlockType kind = cell->block->blockType;
    return Within(kind, IBlockType::Digging_HP1, IBlockType::Digging_HP3_Bomb3) ||
           Within(kind, IBlockType::Digging_HP1_Treasure_G1, IBlockType::Digging_HP3_Treasure_G3);
}

// Gives the distance of the farthest dig block from the edge opposite the scroll direction. The
// result is 0 both when there is none and when the farthest lies on that edge.
int BoardManager::SearchHighestDigBlock() const
{
    const int w = MapData::MaxWidth;
    const int h = MapData::MaxHeight;
    // The limits start inside out, so the first block found sets all four, and highX stays at -1
    // if none is found.
    int lowX = w;
    int highX = -1;
    int lowY = h;
    int highY = -1;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!IsDigBlock(x, y))
                continue;
            lowX = std::min(lowX, x);
            highX = std::max(highX, x);
            lowY = std::min(lowY, y);
            highY = std::max(highY, y);
        }
    }
    if (highX < 0 || !MapData::main)
        return 0;
    switch (MapData::main->diggingScrollDirection) {
    case kUp: return highY;
    // Rows are counted from the top here: if h were 9 and the lowest block lay in row 2, the
    // result would be 9 - 1 - 2 = 6.
    case kDown: return h - 1 - lowY;
    case kRight: return highX;
    case kLeft: return w - 1 - lowX;
    default: return 0;
    }
}
