/*
 * Builds the fixtures of a board from its map data: rails with their portals, the gates, the
 * jelly, empty and milk layers, the rescue figures and the yarn. The passes look cells up by
 * coordinates and hang pieces on them or place pieces by them, so the cells have to exist first.
 * Rails and yarn take two rounds. The rail walk records each cell's successor before the track is
 * laid from it, and the yarn pieces are all made before they are linked to one another.
 */
#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "engine/core/Random.h"
#include "engine/resources/ContentNode.h"
#include "engine/scene/GameObject.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/blockers/Yarn.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// The turn of a rail portal by the rail picture of its cell, for the cell the rail leaves and the cell it reaches.
constexpr std::array<float, 16> kPortalLeaving{270.f, 90.f,  180.f, 0.f,  270.f, 180.f, 90.f,  0.f,
                                               180.f, 270.f, 0.f,   90.f, 270.f, 90.f,  180.f, 0.f};
// The two tables differ by a half turn for pictures 1 to 4 and 13 to 16 but by a quarter turn for
// 5 to 12, so one cannot be had from the other by a fixed offset.
constexpr std::array<float, 16> kPortalArriving{90.f,  270.f, 0.f,  180.f, 180.f, 90.f,  0.f, 270.f,
                                                270.f, 0.f,   90.f, 180.f, 90.f,  270.f, 0.f, 180.f};

// Pictures outside 1..16 leave a portal unturned.
float PortalTurn(const std::array<float, 16>& table, int picture)
{
    // Pictures count from 1 and the tables from 0: picture 5 reads entry 4, which is 270 for
    // leaving and 180 for arriving.
    return picture >= 1 && picture <= 16 ? table[static_cast<std::size_t>(picture - 1)] : 0.f;
}

// The rescued figure's template of each footprint; the wide ones use the tall one turned.
std::string_view FigureTemplate(RescueGingerManSize size)
{
    switch (size) {
    case RescueGingerManSize::Size1x2:
    case RescueGingerManSize::Size2x1: return "Eff_Saveginger_21";
    case RescueGingerManSize::Size2x4:
    case RescueGingerManSize::Size4x2: return "Eff_Saveginger_42";
    case RescueGingerManSize::Size3x6:
    case RescueGingerManSize::Size6x3: return "Eff_Saveginger_63";
    case RescueGingerManSize::Size4x8:
    case RescueGingerManSize::Size8x4: return "Eff_Saveginger_84";
    default: return {};
    }
}

std::string PlaceName(int x, int y)
{
    return std::to_string(x) + "x" + std::to_string(y);
}

bool IsCandyFactoryOrPastryBag(IBlockType kind)
{
    // The factory kinds are tested as a numeric range, which relies on their being declared in a
    // row.
    const int value = static_cast<int>(kind);
    return (value >= static_cast<int>(IBlockType::CandyFactory_1) &&
            value <= static_cast<int>(IBlockType::CandyFactory_6)) ||
           kind == IBlockType::PastryBag;
}

} // namespace

// Follows each rail from cell to cell, stores the successors in the cells and lists one start for
// a rail that closes on itself. Open rails are not listed, but their cells keep their marks and
// still get track.
void BoardManager::SetRailSlot()
{
    listRailStartSlot.clear();
    const MapBoardData& board = *boardData;
    std::set<const Slot*> visited;
    // The random start only varies the look. Both portals of a jump share one colour, and the next
    // jump takes the following one, wrapping after six.
    int colour = Random::Looks().Range(0, 6);
    for (int x = 0; x < MapData::MaxWidth; ++x) {
        for (int y = 0; y < MapData::MaxHeight; ++y) {
            if (!board.rail.Contains(x, y) || !board.rail(x, y))
                continue;
            Slot* start = GetSlot(x, y);
            if (!start || visited.contains(start))
                continue;
            // A rail that does not return to its start would be walked for ever at the end of a turn, so only
            // closed loops are listed.
            bool closed = false;
            Slot* at = start;
            while (true) {
                const auto entry = board.dicRailNextPosition.find(BoardPosition{at->x, at->y});
                if (entry == board.dicRailNextPosition.end()) {
                    // The rail ends here without a successor. Only the start is taken out of the
                    // visited set again; cells walked after it stay in.
                    visited.erase(start);
                    break;
                }
                visited.insert(at);
                at->isRailRoad = true;
                Slot* next = GetSlot(entry->second.x, entry->second.y);
                at->railNextSlot = next;
                if (!next)
                    break;
                // A step of more than one cell on either axis is a jump and gets a portal at both
                // ends: (2, 3) to (6, 3) does, (2, 3) to (2, 4) does not.
                if (std::abs(next->x - at->x) > 1 || std::abs(next->y - at->y) > 1) {
                    const std::string key = "EffPotal" + chipTypesSimple[static_cast<std::size_t>(colour % 6)];
                    const auto portal = [&key](Slot& cell, float turn) {
                        const Ref<GameObject> piece = ContentAssistant::main->GetItem(key);
                        piece->GetTransform().SetParent(cell.GetTransform(), false);
                        piece->GetTransform().SetLocalPosition({});
                        piece->GetTransform().SetLocalRotation(turn);
                    };
                    portal(*at, PortalTurn(kPortalLeaving, board.railImage(at->x, at->y)));
                    portal(*next, PortalTurn(kPortalArriving, board.railImage(next->x, next->y)));
                    ++colour;
                }
                // This test has to come before the one for visited cells, because the start itself
                // is among them and a closed loop would pass for an open one.
                if (next == start) {
                    closed = true;
                    break;
                }
                // The rail has run into a cell walked before that is not its start. Going on could
                // circle for ever without coming back to the start.
                if (visited.contains(next))
                    break;
                at = next;
            }
            if (closed)
                listRailStartSlot.push_back(start);
        }
    }

    // The track: each step between neighbours lays half a piece in both cells, from the centre toward the other, so
    // a cell's two halves make its straight or its corner. A jump has its portals instead.
    const auto half = [](Slot& cell, const Slot& toward) {
        const Ref<GameObject> piece = ContentAssistant::main->GetItem("SlotRailTrack");
        piece->SetName("RailTrack");
        piece->GetTransform().SetParent(cell.GetTransform(), false);
        piece->GetTransform().SetLocalPosition({});
        const int dx = toward.x - cell.x;
        const int dy = toward.y - cell.y;
        // The angles take the piece as pointing to +x when unturned: a neighbour on the right
        // gives 0, above 90, on the left 180 and below 270.
        piece->GetTransform().SetLocalRotation(dx > 0 ? 0.f : dx < 0 ? 180.f : dy > 0 ? 90.f : 270.f);
    };
    for (const Ref<Slot>& cell : cellList) {
        Slot* next = cell->isRailRoad ? cell->railNextSlot.Get() : nullptr;
        // The sum of both distances must be exactly 1, so jumps and diagonal steps lay no track,
        // nor does a cell that names itself as its successor.
        if (!next || next == cell.Get() || std::abs(next->x - cell->x) + std::abs(next->y - cell->y) != 1)
            continue;
        half(*cell, *next);
        half(*next, *cell);
    }
}

Side BoardManager::GetGateDirection(int gateX, int gateY) const
{
    // The order decides the corners: (0, 0) is Bottom rather than Left, and the left cell of the
    // top row is Top. Right is what remains, not a test of the last column.
    if (gateY == 0)
        return Side::Bottom;
    if (boardData && gateY == boardData->height - 1)
        return Side::Top;
    if (gateX == 0)
        return Side::Left;
    return Side::Right;
}

void BoardManager::GenerateToffeewayGate()
{
    MapBoardData& board = *boardData;
    // The last sub-map leads nowhere further, so its exit is removed from the data. With three
    // sub-maps this happens at index 2, since 2 + 1 == 3.
    if (MapData::main && CurrentMapIndex + 1 == MapData::main->SubMapCount()) {
        board.gateExitX = -1;
        board.gateExitY = -1;
    }
    // Equal positions mean that there are no gates to build, which includes both being -1.
    if (board.gateEnterX == board.gateExitX && board.gateEnterY == board.gateExitY)
        return;

    const auto place = [this, &board](const Ref<GameObject>& gate, int gx, int gy) {
        const Slot* cell = GetSlot(gx, gy);
        if (!cell)
            return;
        gate->GetTransform().SetParent(slotGroup->GetTransform());
        Vector3 at = cell->GetTransform().Position();
        float turn = 0.f;
        // The gate is pushed outwards from its cell and turned to match the edge. The test for row
        // 0 makes the gate of a board one row high count as a bottom gate. A cell on no edge keeps
        // its own position without a turn.
        if (gy == board.height - 1 && gy != 0) {
            at.y += arrowOffset;
        } else if (gy == 0) {
            at.y -= arrowOffset;
            turn = 180.f;
        } else if (gx == 0) {
            at.x -= arrowOffset;
            turn = 90.f;
        } else if (gx == board.width - 1) {
            at.x += arrowOffset;
            turn = -90.f;
        }
        gate->GetTransform().SetPosition(at);
        gate->GetTransform().SetRotation(turn);
    };

    // The gate of an earlier call is destroyed first, as the reference to it is overwritten next.
    if (objToffeewayGateEnter)
        Destroy(objToffeewayGateEnter);
    objToffeewayGateEnter = ContentAssistant::main->GetItem("ToffeewayGate");
    objToffeewayGateEnter->SetName("ToffeewayGateEnter");
    place(objToffeewayGateEnter, board.gateEnterX, board.gateEnterY);

    if (board.gateExitX != -1 && board.gateExitY != -1) {
        if (objToffeewayGateExit)
            Destroy(objToffeewayGateExit);
        if (objToffeewayGateExitArrow)
            Destroy(objToffeewayGateExitArrow);
        objToffeewayGateExit = ContentAssistant::main->GetItem("ToffeewayGateExit");
        objToffeewayGateExit->SetName("ToffeewayGateExit");
        objToffeewayGateExitArrow = ContentAssistant::main->GetItem("Eff_straw_arrow2");
        objToffeewayGateExitArrow->GetTransform().SetParent(objToffeewayGateExit->GetTransform(), false);
        objToffeewayGateExitArrow->GetTransform().SetLocalPosition({});
        // This turn is relative to the exit gate, so the arrow also follows the position and
        // rotation that the gate is given below.
        objToffeewayGateExitArrow->GetTransform().SetLocalRotation(180.f);
        place(objToffeewayGateExit, board.gateExitX, board.gateExitY);
    }
    StartEffectToffeewayGateFillMilk(true);
}

// Puts the milk effect on one of the two gates. For the exit it also takes away the arrow, whose
// reference is cleared so that a second call does not destroy it again. A gate that was not built
// is passed over.
void BoardManager::StartEffectToffeewayGateFillMilk(bool isEnterGate)
{
    if (!isEnterGate && objToffeewayGateExitArrow) {
        Destroy(objToffeewayGateExitArrow);
        objToffeewayGateExitArrow = {};
    }
    const Ref<GameObject> gate = isEnterGate ? objToffeewayGateEnter : objToffeewayGateExit;
    if (!gate)
        return;
    const Ref<GameObject> milk = ContentAssistant::main->GetItem("Eff_VQmode_fillmilk");
    milk->GetTransform().SetParent(gate->GetTransform(), false);
    milk->GetTransform().SetLocalPosition({});
    milk->GetTransform().SetLocalScale(Vector3::One());
    milk->GetTransform().SetLocalRotation(isEnterGate ? 0.f : 180.f);
}

void BoardManager::GenerateJelly()
{
    // Reset before the layers are made; GenerateJellyFirst sets it again if no cell starts a
    // flight.
    Slot::isFirstJellyComplete = false;
    for (const Ref<Slot>& cell : cellList)
        cell->GenerateJellyLayer();
}

void BoardManager::GenerateJellyFirst()
{
    bool flying = false;
    for (const Ref<Slot>& cell : cellList) {
        if (!boardData->jellyTile(cell->x, cell->y))
            continue;
        // The state before painting is kept because a cell that was painted already starts no
        // flight. Only a change from unpainted to painted counts.
        const bool painted = cell->IsPaintedJelly;
        cell->PaintJellyFirst();
        flying = flying || (!painted && cell->IsPaintedJelly);
    }
    // Play opens when the first flight lands; with none under way it must open now, or it never would.
    if (!flying)
        Slot::isFirstJellyComplete = true;
}

void BoardManager::GenerateEmptyTile()
{
    // Index 0 switches the empty layer off altogether.
    if (Slot::jellyModeTileTestLogicIndex == 0)
        return;
    for (const Ref<Slot>& cell : cellList) {
        cell->GenerateEmptyLayer();
        // Cells under these blocks show their empty layer from the start; the others only have it
        // made.
        if (cell->block && IsCandyFactoryOrPastryBag(cell->block->blockType))
            cell->EnableEmptyLayer();
    }
}

void BoardManager::GenerateMilkTileFirst()
{
    if (GameMain::main)
        GameMain::main->curOreoMilkHeight = 0;
    for (const Ref<Slot>& cell : cellList) {
        if (!boardData->milkTile(cell->x, cell->y))
            continue;
        // Ends as the highest row that holds milk: tiles in rows 0, 1 and 2 give 2. It is 0 both
        // for milk in row 0 alone and for none.
        if (GameMain::main)
            GameMain::main->curOreoMilkHeight = std::max(GameMain::main->curOreoMilkHeight, cell->y);
        cell->FillMilkTile();
    }
}

// A row outside the board is ignored, so a caller counting upwards may run past the top. Gaps in
// the row are passed over.
void BoardManager::GenerateMilkTileRow(int height)
{
    if (!boardData || height < 0 || height >= boardData->height)
        return;
    for (int x = 0; x < boardData->width; ++x)
        if (Slot* cell = GetSlot(x, height))
            cell->FillMilkTile();
}

void BoardManager::GenerateRescueGingerMan()
{
    for (auto& [name, figure] : ObjRescueGingerMan)
        if (figure)
            Destroy(figure);
    ObjRescueGingerMan.clear();

    MapBoardData& board = *boardData;
    struct Anchor {
        int x;
        int y;
        RescueGingerManSize size;
    };
    // The anchors are collected before any footprint is written. The loop below stores the size in
    // the covered cells too, and a scan running at the same time would take those for further
    // anchors.
    std::vector<Anchor> anchors;
    for (int y = 0; y < board.height; ++y)
        for (int x = 0; x < board.width; ++x)
            if (board.rescueGinerManSize(x, y) != RescueGingerManSize::Null)
                anchors.push_back({x, y, board.rescueGinerManSize(x, y)});

    for (const Anchor& anchor : anchors) {
        const int w = Utils::GetRescueGingerManSizeWidth(anchor.size);
        const int h = Utils::GetRescueGingerManSizeHeight(anchor.size);
        // The footprint reaches w columns right and h rows down; what lies beyond the board is no cell of it.
        for (int i = 0; i < w; ++i) {
            for (int k = 0; k < h; ++k) {
                // With w = 2 and h = 4, an anchor at (2, 5) covers columns 2 to 3 and rows 5 down
                // to 2. Cell (3, 4) stores the offsets (1, 1), from which the anchor is found
                // again as (3 - 1, 4 + 1).
                const int cx = anchor.x + i;
                const int cy = anchor.y - k;
                if (!board.rescueGinerManSize.Contains(cx, cy))
                    continue;
                board.rescueGinerManSize(cx, cy) = anchor.size;
                board.rescueGingerManSubPosX(cx, cy) = i;
                board.rescueGingerManSubPosY(cx, cy) = k;
            }
        }
        const std::string_view key = FigureTemplate(anchor.size);
        // A size without a template has its footprint recorded above but gets no figure.
        if (key.empty())
            continue;
        const Ref<GameObject> figure = ContentAssistant::main->GetItem(key);
        figure->SetName(PlaceName(anchor.x, anchor.y));
        // The group is made with the first figure and then reused by the rest.
        if (!rescueGingerManGroup) {
            rescueGingerManGroup = GameObject::Create("RescueGingerManGroup", slotGroup->GetTransform());
            rescueGingerManGroup->GetTransform().SetLocalPosition({});
        }
        figure->GetTransform().SetParent(rescueGingerManGroup->GetTransform(), false);
        const Vector3 corner = GetSlotPosition(anchor.x, anchor.y);
        // Shifts the figure from the anchor's centre to the middle of the footprint: for w = 2 and
        // h = 4, half a slotoffset to the right and one and a half down.
        figure->GetTransform().SetPosition(corner + Vector3{slotoffset * 0.5f * static_cast<float>(w - 1),
                                                            -slotoffset * 0.5f * static_cast<float>(h - 1), 0.f});
        figure->GetTransform().SetRotation(h < w ? 90.f : 0.f);
        ObjRescueGingerMan[PlaceName(anchor.x, anchor.y)] = figure;
    }
}

// Walks in one direction until a button is reached and returns the distance grown by the cells
// passed, or -1 if the yarn or the board ends first. Starting at (3, 2) with distance 1 and going
// Right to a button at (5, 2), it returns 3. The first cell must lie on the board, as it is read
// before any bounds check.
int BoardManager::FindYarnPath(Side side, int x, int y, int distance) const
{
    const MapBoardData& board = *boardData;
    while (true) {
        if (board.clothButton(x, y) > 0)
            return distance;
        x += Utils::SideOffsetX(side);
        y += Utils::SideOffsetY(side);
        if (!board.yarn.Contains(x, y) || !board.yarn(x, y))
            return -1;
        ++distance;
    }
}

void BoardManager::SetYarnBlocks()
{
    const MapBoardData& board = *boardData;
    const auto yarnAt = [this](int x, int y) -> Yarn* {
        const Slot* cell = GetSlot(x, y);
        return cell && cell->block ? cell->block.As<Yarn>().Get() : nullptr;
    };

    // First round: each button looks for another one along the four directions. A stretch between
    // two buttons is thus found from both ends and laid once in each direction.
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            if (board.clothButton(x, y) <= 0 || !board.yarn(x, y))
                continue;
            for (const Side side : Utils::straightSides) {
                const int nx = x + Utils::SideOffsetX(side);
                const int ny = y + Utils::SideOffsetY(side);
                if (!board.yarn.Contains(nx, ny) || !board.yarn(nx, ny))
                    continue;
                if (const int distance = FindYarnPath(side, nx, ny, 1); distance != -1)
                    CreateYarnAndClothButton(side, x, y, distance);
            }
        }
    }

    // Second round: linking needs the pieces on both sides of a link, so it waits until the first
    // round has made them all.
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            Yarn* button = board.clothButton(x, y) > 0 ? yarnAt(x, y) : nullptr;
            if (!button)
                continue;
            for (const Side side : Utils::straightSides) {
                const int nx = x + Utils::SideOffsetX(side);
                const int ny = y + Utils::SideOffsetY(side);
                Yarn* near = yarnAt(nx, ny);
                if (!near)
                    continue;
                button->SetSideYarn(side, near);
                // A neighbour that is itself a button ends the stretch at once. Otherwise the
                // links continue from there; the way back is linked when the button at the other
                // end has its turn.
                if (near->clothButtonLevel <= 0)
                    LinkYarns(side, nx, ny);
            }
        }
    }
}

void BoardManager::CreateYarnAndClothButton(Side side, int x, int y, int distance)
{
    const MapBoardData& board = *boardData;
    // Starts on the button and stops one cell short of the far one: a distance of 3 from (2, 2) to
    // the Right covers columns 2, 3 and 4. The far button at column 5 gets its strand from its own
    // call.
    for (int i = 0; i < distance; ++i) {
        const int px = x + Utils::SideOffsetX(side) * i;
        const int py = y + Utils::SideOffsetY(side) * i;
        Slot* cell = GetSlot(px, py);
        if (!cell)
            continue;
        // The block is made only on the first visit. A later stretch through the same cell, such
        // as the same one from its other end, just adds a strand.
        if (!cell->block) {
            const Ref<GameObject> object = ContentAssistant::main->GetItem("Yarn", cell->GetTransform().Position());
            object->GetTransform().SetLocalScale(Vector3::One());
            object->SetName("Yarn_" + PlaceName(px, py));
            object->GetTransform().SetParent(cell->GetTransform());
            const Ref<Yarn> made = object->GetComponent<Yarn>();
            if (!made)
                throw ContentError("The template \"Yarn\" lacks its Yarn component");
            cell->SetBlock(made);
            // The piece is given its cell before Initialize runs, and the button is added after
            // it.
            made->slot = cell;
            made->Initialize();
            if (board.clothButton(px, py) > 0)
                made->CreateClothButton(board.clothButton(px, py));
        }
        // A cell whose block is not yarn gets no strand.
        if (const Ref<Yarn> yarn = cell->block.As<Yarn>())
            yarn->CreateYarn(side);
    }
}

// Links each piece to the next one in the given direction and stops after linking to a button.
// With a button at column 5 and a start at column 3 going Right, it links 3 to 4 and 4 to 5. A gap
// in the yarn ends the chain early.
void BoardManager::LinkYarns(Side side, int x, int y)
{
    const Slot* at = GetSlot(x, y);
    Yarn* current = at && at->block ? at->block.As<Yarn>().Get() : nullptr;
    while (current) {
        x += Utils::SideOffsetX(side);
        y += Utils::SideOffsetY(side);
        const Slot* cell = GetSlot(x, y);
        Yarn* next = cell && cell->block ? cell->block.As<Yarn>().Get() : nullptr;
        if (!next)
            return;
        current->SetSideYarn(side, next);
        if (next->clothButtonLevel > 0)
            return;
        current = next;
    }
}
