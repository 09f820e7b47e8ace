/*
 * Builds and tears down the puzzle board for the level's current map, and answers where its cells
 * are. CreateBoard drives the work: it removes the old board, makes the cells from the map data,
 * and then adds the pieces that need those cells. Cells are kept twice, in cellArray by the index
 * from KeyOf and in cellList for walks over the whole board. Some steps also correct the map data,
 * so that it agrees with what was built. Chips that change cell during a frame get their new
 * parent after it.
 */
#include "board/BoardManager.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotTeleport.h"
#include "board/Wall.h"
#include "chips/Chip.h"
#include "engine/scene/Fields.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/SlotGenerator.h"
#include "match/SlotGravity.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/Utils.h"

#include <algorithm>
#include <cmath>
#include <numeric>

REGISTER_COMPONENT(BoardManager);

namespace {

constexpr float kHalfCell = BoardManager::slotoffset / 2.f;
// How far the bring-down markers stand from their cell, toward where the items come from or go to.
constexpr float kBringDownMarkerOffset = 48.f;
constexpr float kCowBellRise = 23.f;

// Without a loaded map the goal reads as Score, which calls for none of the goal pieces made in
// this class.
GoalTarget LevelGoal()
{
    return MapData::main ? MapData::main->target : GoalTarget::Score;
}

// A marker's place and turn beside a cell, for a cell that drops down; the others turn with their drop direction.
struct MarkerPlace {
    Vector3 position;
    float rotation;
};

// A negative `along` puts the marker on the side the items come from, while its turn still follows
// the drop direction. For a cell that drops to the right, 48 gives x 48 and -48 gives x -48, both
// turned by 90 degrees.
MarkerPlace MarkerFor(DropDirection dir, float along)
{
    switch (dir) {
    case DropDirection::Right: return {{along, 0.f, 0.f}, 90.f};
    case DropDirection::Left: return {{-along, 0.f, 0.f}, -90.f};
    case DropDirection::Up: return {{0.f, along, 0.f}, 180.f};
    case DropDirection::Down:
    default: return {{0.f, -along, 0.f}, 0.f};
    }
}

} // namespace

void BoardManager::Describe(Fields<BoardManager>& fields)
{
    fields.Field("outlineRectObjectOffset", &BoardManager::outlineRectObjectOffset);
    fields.Field("outlineRoundObjectOffset", &BoardManager::outlineRoundObjectOffset);
    fields.Field("outlineStraightHOffsetX", &BoardManager::outlineStraightHOffsetX);
    fields.Field("outlineStraightHOffsetY", &BoardManager::outlineStraightHOffsetY);
    fields.Field("outlineStraightVOffsetX", &BoardManager::outlineStraightVOffsetX);
    fields.Field("outlineStraightVOffsetY", &BoardManager::outlineStraightVOffsetY);
    fields.Field("arrowOffset", &BoardManager::arrowOffset);
    fields.Field("defaultMutekiTime", &BoardManager::defaultMutekiTime);
    fields.Field("PrefabBoardOutlines", &BoardManager::PrefabBoardOutlines);
    fields.Field("SpritesSlotBackground", &BoardManager::SpritesSlotBackground);
}

int BoardManager::width()
{
    return MapData::MaxWidth;
}

int BoardManager::height()
{
    return MapData::MaxHeight;
}

// Cells are numbered column by column, so (2, 3) has the key 2 * MaxHeight + 3. Limits are those
// of the largest map and not of the present one, which keeps a cell's key the same whatever the
// board's size. Off the grid the key is -1, which callers must test before indexing.
int BoardManager::KeyOf(int x, int y)
{
    if (x < 0 || x >= MapData::MaxWidth || y < 0 || y >= MapData::MaxHeight)
        return -1;
    return y + x * MapData::MaxHeight;
}

void BoardManager::OnCreate()
{
    main = this;
    dragLineRotationVector45_1 = {slotoffset, slotoffset, 0.f};
    dragLineRotationVector45_2 = {-slotoffset, -slotoffset, 0.f};
    dragLineRotationVectorM45_1 = {-slotoffset, slotoffset, 0.f};
    dragLineRotationVectorM45_2 = {slotoffset, -slotoffset, 0.f};
}

void BoardManager::OnAfterFrame()
{
    ReparentMovedChips();
}

void BoardManager::FollowCellLater(Chip& chip)
{
    chipsToReparent.push_back(&chip);
}

// Works through the chips noted by FollowCellLater. A chip is moved only if its present parent is
// itself a cell, so one that has been put under something else stays there.
void BoardManager::ReparentMovedChips()
{
    for (const Ref<Chip>& chip : chipsToReparent) {
        // A chip that has gone back to its pool or elsewhere in the meantime is no longer under a cell.
        Transform* parent = chip ? chip->GetTransform().Parent() : nullptr;
        // The cell is read now and not when the move was noted, so a chip noted twice in a frame
        // ends under its latest cell.
        const Slot* cell = chip ? chip->Cell() : nullptr;
        if (cell && parent && parent->GetObject().TryGet<Slot>())
            chip->GetTransform().SetParent(cell->GetTransform());
    }
    chipsToReparent.clear();
}

void BoardManager::OnDestroy()
{
    ClearCells();
}

void BoardManager::StartBoard()
{
    CurrentMapIndex = 0;
    CreateBoard();
}

// The order matters. Cells come first, because the later steps look them up through GetSlot, and
// blocks come before chips, because GenerateChips asks each cell's block whether a chip may stand
// with it. The goal's own pieces follow once the common ones are in place.
void BoardManager::CreateBoard()
{
    RemoveBoard();
    _listWaitDestroyChip.clear();
    _listCurrentNotExploded.clear();
    _listCurrentNotExplodedChip.clear();
    // Nothing of the last board may linger in a list that the end of a turn walks.
    listCandyFactory.clear();
    listCrowBlock.clear();
    listHorseBlock.clear();
    listPastryBag.clear();
    listSlime.clear();
    listMilkCarton.clear();
    listNumberChocolate.clear();
    listCowBell.clear();
    listWall.clear();
    ObjRescueGingerMan.clear();
    IsPlayingBoardCreateAnimation = true;

    boardData = MapData::main->CurrentMapBoardData();
    boardData->InitForGamePlay();
    GameMain::ResetBoard();
    // StartBoard sets the index to 0, so the full reset belongs to a level's first map. A later
    // map gets ResetBoard alone, and whatever Reset would clear carries over.
    if (CurrentMapIndex == 0)
        GameMain::Reset();

    GenerateSlots();
    GenerateBlocks();
    SetYarnBlocks();
    RefreshTunnelWall();
    GenerateWalls();
    GenerateDropWalls();
    GenerateChips();
    GeneratePowerups();
    SetRailSlot();
    switch (LevelGoal()) {
    case GoalTarget::Toffeeway: GenerateToffeewayGate(); break;
    case GoalTarget::Jelly: GenerateJelly(); break;
    case GoalTarget::CollectCracker: GenerateMilkTileFirst(); break;
    default: break;
    }
    if (MapData::main->GetRescueGingerManCount() > 0)
        GenerateRescueGingerMan();

    if (LevelGoal() == GoalTarget::Digging)
        if (CPanelGameUI* display = CPanelGameUI::Instance())
            display->InitGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Digging);

    for (const Ref<Slot>& cell : cellList) {
        cell->GetTransform().SetLocalScale({});
        cell->DeactiveParticlesInSlot();
    }
    if (rescueGingerManGroup)
        rescueGingerManGroup->SetActive(false);
}

// The array is given the size of the largest map, however small the present one is, because KeyOf
// counts in those terms. Places without a cell hold an empty reference.
void BoardManager::ClearCells()
{
    cellArray.assign(static_cast<std::size_t>(MapData::MaxWidth) * MapData::MaxHeight, {});
    cellList.clear();
}

// Does no harm before the first board, when there is no group to take down. Pools are emptied
// before the group is destroyed, since a pooled object still hanging under a cell would otherwise
// be destroyed along with it.
void BoardManager::RemoveBoard()
{
    listRailStartSlot.clear();
    if (slotGroup) {
        if (GamePools::IsEnablePoolGameEffect())
            GamePools::PoolGameEffect()->DespawnAll();
        if (GamePools::IsEnablePoolGameBlocks())
            GamePools::PoolGameBlocks()->DespawnAll();
        // At once: an old cell must not act in the rest of this frame on level grids that are gone.
        DestroyNow(slotGroup);
        slotGroup = {};
    }
    ClearCells();
    // Moves still waiting refer to the cells that have just gone, so they are dropped and not
    // carried over to the next board.
    chipsToReparent.clear();
    if (rescueGingerManGroup) {
        Destroy(rescueGingerManGroup);
        rescueGingerManGroup = {};
    }
}

// Places the group so that the used part of the map is centred, then makes a cell for each slot of
// the map. The extent is measured on the map as it was loaded, before a digging level has its
// holes filled below.
void BoardManager::GenerateSlots()
{
    MapBoardData& board = *boardData;
    slotGroup = GameObject::Create("Slots", GetTransform());
    slotGroup->GetTransform().SetLocalPosition({});

    int low = MapData::MaxHeight;
    int high = 0;
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y)
            if (board.GetSlot(x, y)) {
                low = std::min(low, y);
                high = std::max(high, y);
            }
    // A map without slots leaves `low` above `high`; the lower bound of 0 then gives one row in
    // place of a negative count.
    const int rows = std::max(high - low, 0) + 1;
    // Lifts or lowers the group by the distance between the middle of the full grid and the middle
    // of the used rows. With slots in rows 2 to 6 there are 5 rows, whose middle lies 2 + 2.5 =
    // 4.5 cells up, so y is (MaxHeight / 2 - 4.5) cells. On a map of full height this brings the
    // middle of those rows to 0.
    Vector3 group{0.f, slotoffset * MapData::MaxHeight * 0.5f - (slotoffset * low + slotoffset * rows * 0.5f), 0.f};

    const auto columnEmpty = [&board](int x) {
        for (int y = 0; y < board.height; ++y)
            if (board.GetSlot(x, y))
                return false;
        return true;
    };
    // Counts the empty columns at the left edge, and below it those at the right. The bounds on
    // `left` and `right` end both loops on a map with no slots at all.
    int left = 0;
    while (left < board.width && columnEmpty(left))
        ++left;
    int right = 0;
    while (right < board.width && columnEmpty(board.width - 1 - right))
        ++right;
    // An odd difference, such as 1 and 0 or 0 and 3, moves the group half a cell to the right; an
    // even one leaves x at 0.
    if (std::abs(right - left) % 2 == 1)
        group.x = kHalfCell;
    slotGroup->GetTransform().SetLocalPosition(group);

    // Must be filled before the loop below, because MakeSlot looks up each cell here to decide
    // whether it generates items.
    dicGeneratorDrop = board.dicGeneratorDropBlock;
    dicGeneratorSpecialDrop = board.dicGeneratorSpecialDropBlock;
    bringDownGenerator = Grid<bool>(board.width, board.height);
    ClearCells();

    const bool digging = LevelGoal() == GoalTarget::Digging;
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            // A digging level has no holes: each missing slot becomes a real one that holds a
            // DiggingBlank block. This is written into the map data itself, so GetSlot finds these
            // cells too.
            if (digging && !board.slots(x, y)) {
                board.slots(x, y) = true;
                board.blocks(x, y) = IBlockType::DiggingBlank;
            }
            if (!board.slots(x, y))
                continue;
            Slot* slot = MakeSlot(x, y);
            const int key = KeyOf(x, y);
            if (key >= 0) {
                cellArray[key] = slot;
                cellList.push_back(slot);
            }
        }
    }
    // A separate pass, so that when a cell initialises all the others are already made and can be
    // found.
    for (const Ref<Slot>& cell : cellList)
        cell->Initialize();
}

// Makes one cell from its template and copies onto it what the map says of that place. Throws
// ContentError if the template has no Slot component, since nothing after this could work without
// one.
Slot* BoardManager::MakeSlot(int x, int y)
{
    MapBoardData& board = *boardData;
    // Centres the map on the group's origin: with a width of 9, column 0 stands 4 cells to the
    // left, column 4 at 0 and column 8 at 4 cells to the right. GetSlotPosition repeats this sum,
    // so the two must change together.
    const Vector3 local{(x - (board.width - 1) * 0.5f) * slotoffset, (y - (board.height - 1) * 0.5f) * slotoffset, 0.f};
    const bool rail = board.rail(x, y);
    const Ref<GameObject> object = ContentAssistant::main->GetItem(rail ? "SlotEmptyRail" : "SlotEmpty");
    object->SetName("Slot_" + std::to_string(x) + "x" + std::to_string(y));
    object->GetTransform().SetParent(slotGroup->GetTransform(), false);
    object->GetTransform().SetLocalPosition(local);
    Slot* slot = object->GetComponent<Slot>().Get();
    if (!slot)
        throw ContentError("The cell template \"" + std::string{rail ? "SlotEmptyRail" : "SlotEmpty"} +
                           "\" lacks its Slot component");
    slot->x = x;
    slot->y = y;
    slot->boardData = &board;
    if (!rail) {
        // The remainder alternates between neighbours, giving a chequered background. Rail cells
        // get neither this nor rock candy.
        slot->SetSlotBackground((x + y) % 2);
        slot->GenerateRockCandy(board.rockCandyTile(x, y));
    }
    // Has to come before PlaceBringDownMarkers, which reads the direction back from the cell.
    slot->SetDropDirection(board.dropDirection(x, y));
    slot->SetDropLock(board.dropLock(x, y));

    const BoardPosition at{x, y};
    if (dicGeneratorDrop.contains(at) || dicGeneratorSpecialDrop.contains(at))
        object->AddComponent<SlotGenerator>();
    // Adds up the weights of the special drops once, as the total that they are shares of: weights
    // 10, 20 and 30 give 60. An empty list gives 0.
    if (const auto special = dicGeneratorSpecialDrop.find(at); special != dicGeneratorSpecialDrop.end())
        special->second.totalProb =
            std::accumulate(special->second.dropBlocks.begin(), special->second.dropBlocks.end(), 0,
                            [](int sum, const MapDataDropProbBlock& entry) { return sum + entry.prob; });
    bringDownGenerator(x, y) = board.bringDownGenerator(x, y);
    if (board.teleport(x, y) > 0)
        object->AddComponent<SlotTeleport>()->targetID = board.teleport(x, y);
    PlaceBringDownMarkers(*slot);
    slot->isSafeObs = board.safeObsSlot(x, y);
    return slot;
}

// Marks where items to be brought down enter and leave. The end marker stands ahead of the cell in
// its drop direction and the start marker behind it. CollectCracker levels share the start marker
// but show a cow bell at the end.
void BoardManager::PlaceBringDownMarkers(Slot& slot)
{
    const MapBoardData& board = *boardData;
    const GoalTarget goal = LevelGoal();
    const int x = slot.x;
    const int y = slot.y;
    const auto place = [&slot](std::string_view key, MarkerPlace where) {
        const Ref<GameObject> marker = ContentAssistant::main->GetItem(key);
        marker->SetName(std::string{key});
        marker->GetTransform().SetParent(slot.GetTransform(), false);
        marker->GetTransform().SetLocalPosition(where.position);
        marker->GetTransform().SetLocalRotation(where.rotation);
        return marker;
    };
    if (goal == GoalTarget::BringDown && board.bringDownGoal(x, y)) {
        slot.bringDownEndSlot = true;
        place("BringDownEndInfo", MarkerFor(slot.DropDir(), kBringDownMarkerOffset));
    }
    if ((goal == GoalTarget::BringDown || goal == GoalTarget::CollectCracker) && board.bringDownGenerator(x, y))
        place("BringDownStartInfo", MarkerFor(slot.DropDir(), -kBringDownMarkerOffset));
    if (goal == GoalTarget::CollectCracker && board.bringDownGoal(x, y)) {
        slot.bringDownEndSlot = true;
        // Keeps the highest row among the goal cells: goals in rows 1 and 4 leave 4, in whichever
        // order they are made.
        if (GameMain::main)
            GameMain::main->targetOreoMilkHeight = std::max(GameMain::main->targetOreoMilkHeight, y);
        listCowBell.push_back(place("CowBell", {{0.f, kCowBellRise, 0.f}, 0.f}));
    }
}

// A vertical wall at (x, y) stands between that cell and the one to its right, a horizontal one
// between it and the one above. The last column and the last row are therefore left out of the
// respective loops, having no neighbour on that side.
void BoardManager::GenerateWalls()
{
    listWall.clear();
    const MapBoardData& board = *boardData;
    const auto make = [this](int x, int y, bool horizontal) {
        Slot* cell = GetSlot(x, y);
        if (!cell)
            return;
        const Ref<GameObject> object = ContentAssistant::main->GetItem("Wall");
        object->SetName((horizontal ? "WallH_" : "WallV_") + std::to_string(x) + "x" + std::to_string(y));
        object->GetTransform().SetParent(cell->GetTransform(), false);
        object->GetTransform().SetLocalPosition(horizontal ? Vector3{0.f, kHalfCell, 0.f} : Vector3{kHalfCell, 0.f});
        // The template stands upright, so a horizontal wall has to be turned.
        if (horizontal)
            object->GetTransform().SetLocalRotation(-90.f);
        const Ref<Wall> wall = object->GetComponent<Wall>();
        if (!wall)
            throw ContentError("The template \"Wall\" lacks its Wall component");
        wall->x = x;
        wall->y = y;
        wall->h = horizontal;
        listWall.push_back(wall);
    };
    for (int x = 0; x < board.width - 1; ++x)
        for (int y = 0; y < board.height; ++y)
            if (board.wallsV(x, y))
                make(x, y, false);
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height - 1; ++y)
            if (board.wallsH(x, y))
                make(x, y, true);
    RefreshWall();
}

// Does nothing while holdWallRefresh is set, so whoever sets it has to refresh after clearing it
// if walls have changed.
void BoardManager::RefreshWall()
{
    if (holdWallRefresh)
        return;
    // Walks a copy, because a wall that removes itself while it initialises may alter the list.
    for (const Ref<Wall>& wall : std::vector{listWall})
        if (wall)
            wall->Initialize();
    // A wall without a cell on both sides has removed itself, and one that went with its cell is gone: neither is on
    // the board any more.
    std::erase_if(listWall, [this](const Ref<Wall>& wall) {
        return !wall || !GetSlot(wall->x, wall->y) ||
               !(wall->h ? GetSlot(wall->x, wall->y + 1) : GetSlot(wall->x + 1, wall->y));
    });
}

// A drop wall counts only between two existing cells, and both are told of it, each from its own
// side. Where one is missing the flag is cleared in the map data, so that later readers do not see
// a wall that was never set.
void BoardManager::GenerateDropWalls()
{
    MapBoardData& board = *boardData;
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            if (board.dropWallsH(x, y)) {
                Slot* below = GetSlot(x, y);
                Slot* above = GetSlot(x, y + 1);
                if (below && above) {
                    above->SetDropWall(Side::Bottom);
                    below->SetDropWall(Side::Top);
                } else {
                    board.dropWallsH(x, y) = false;
                }
            }
            if (board.dropWallsV(x, y)) {
                Slot* leftCell = GetSlot(x, y);
                Slot* rightCell = GetSlot(x + 1, y);
                if (leftCell && rightCell) {
                    rightCell->SetDropWall(Side::Left);
                    leftCell->SetDropWall(Side::Right);
                } else {
                    board.dropWallsV(x, y) = false;
                }
            }
        }
    }
}

// A tunnel cell is closed on all four diagonals and on two straight sides, which leaves two
// openings. Kind 1 runs left to right and 2 top to bottom; the others are bends, open to the left
// and bottom for 3, right and bottom for 4, top and right for 5, top and left for 6. Kind 0 is no
// tunnel.
void BoardManager::RefreshTunnelWall()
{
    for (const Ref<Slot>& cell : cellList) {
        const int tunnel = boardData->tunnel(cell->x, cell->y);
        if (tunnel == 0)
            continue;
        for (const Side side : {Side::TopLeft, Side::TopRight, Side::BottomLeft, Side::BottomRight})
            cell->SetWall(side);
        switch (tunnel) {
        case 1:
            cell->SetWall(Side::Top);
            cell->SetWall(Side::Bottom);
            break;
        case 2:
            cell->SetWall(Side::Left);
            cell->SetWall(Side::Right);
            break;
        case 3:
            cell->SetWall(Side::Top);
            cell->SetWall(Side::Right);
            break;
        case 4:
            cell->SetWall(Side::Top);
            cell->SetWall(Side::Left);
            break;
        case 5:
            cell->SetWall(Side::Left);
            cell->SetWall(Side::Bottom);
            break;
        case 6:
            cell->SetWall(Side::Right);
            cell->SetWall(Side::Bottom);
            break;
        default: break;
        }
    }
}

// Links every cell to its neighbours afresh, then applies the tunnels and walls again on top of
// the new links. Reshading comes last, so that it works on the finished state.
void BoardManager::RefreshNearSlots()
{
    for (const Ref<Slot>& cell : cellList)
        for (const Side side : Utils::allSides)
            cell->nearSlot[static_cast<int>(side)] = GetNearSlot(cell->x, cell->y, side);
    RefreshTunnelWall();
    RefreshWall();
    SlotGravity::Reshading();
}

void BoardManager::GenerateChips()
{
    MapBoardData& board = *boardData;
    // Runs before the loop reads any chip, since the ids are taken from the map data afterwards.
    board.FirstChipGeneration();
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            const int id = board.GetChip(x, y);
            // Ids from 0 to 5 are the simple chips made here; anything else is passed over.
            if (id < 0 || id > 5)
                continue;
            Slot* cell = GetSlot(x, y);
            if (!cell)
                continue;
            const BlockInterface* blocker = cell->block.Get();
            // A blocked cell gets a chip only if its kind of block holds one together with itself;
            // an open cell gets one in any case.
            if (!blocker || MapData::IsBlockTypeIncludingChip(blocker->blockType))
                GetNewSimpleChip(x, y, cell->GetTransform().Position(), id);
        }
    }
}

void BoardManager::GeneratePowerups()
{
    const MapBoardData& board = *boardData;
    for (int x = 0; x < board.width; ++x)
        for (int y = 0; y < board.height; ++y)
            if (static_cast<int>(board.powerUps(x, y)) > 0)
                AddPowerup(x, y, board.powerUps(x, y), -1);
}

// Gives null without a map, for a hole and off the grid. Callers lean on this: the wall code asks
// for x + 1 and y + 1 at the map's edge and takes null to mean no neighbour. The map is asked
// first, so a cell still in the array is not found once its slot is gone from the map.
Slot* BoardManager::GetSlot(int x, int y) const
{
    if (!boardData || !boardData->GetSlot(x, y))
        return nullptr;
    const int key = KeyOf(x, y);
    return key < 0 || key >= static_cast<int>(cellArray.size()) ? nullptr : cellArray[key].Get();
}

// An empty reference can mean either that there is no cell or that the cell has no block.
Ref<BlockInterface> BoardManager::GetBlock(int x, int y) const
{
    const Slot* cell = GetSlot(x, y);
    return cell ? cell->block : Ref<BlockInterface>{};
}

Slot* BoardManager::GetNearSlot(int x, int y, Side side) const
{
    return GetSlot(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side));
}

// Works the place out from the numbers alone, so it also answers for holes and for places outside
// the map. The group's world position is simply added, without any turn or scale. Before there is
// a map or a group, the largest map's size and this object's own position stand in. The offset is
// also left in retPosition.
Vector3 BoardManager::GetSlotPosition(int x, int y)
{
    const float boardWidth = boardData ? static_cast<float>(boardData->width) : static_cast<float>(MapData::MaxWidth);
    const float boardHeight =
        boardData ? static_cast<float>(boardData->height) : static_cast<float>(MapData::MaxHeight);
    retPosition = {-(slotoffset * ((boardWidth - 1.f) * 0.5f - static_cast<float>(x))),
                   -(slotoffset * ((boardHeight - 1.f) * 0.5f - static_cast<float>(y))), 0.f};
    const Vector3 origin = slotGroup ? slotGroup->GetTransform().Position() : GetTransform().Position();
    return origin + retPosition;
}

// Searches by the coordinates that the cells themselves carry, not by their place in the array,
// and does not ask the map as GetSlot does. The size check covers the time before ClearCells has
// first run, when indexing would go past the end.
Slot* BoardManager::GetSlotFromSlotPosition(int x, int y) const
{
    if (cellArray.size() != static_cast<std::size_t>(MapData::MaxWidth) * MapData::MaxHeight)
        return nullptr;
    for (int kx = 0; kx < MapData::MaxWidth; ++kx)
        for (int ky = 0; ky < MapData::MaxHeight; ++ky)
            if (Slot* cell = cellArray[KeyOf(kx, ky)].Get(); cell && cell->x == x && cell->y == y)
                return cell;
    return nullptr;
}

bool BoardManager::SpecialColorMode() const
{
    return ServerDataTable::Instance()->IsSpecialIlexColorAbled;
}
