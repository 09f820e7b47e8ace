/*
 * Takes a snapshot of the live board and works out on it which moves stand. Read copies every slot
 * into a PlayCell, and all later questions are answered from those copies. Moves asks SwapStands
 * about each pair of neighbours; SwapStands swaps the two chips on a copy of the snapshot and asks
 * MatchAt about both ends. StandingMatch puts the same question to each cell of the unchanged
 * snapshot. The snapshot does not follow the game, so it has to be read again once the live board
 * has changed.
 */
#include "drive/PlayBoard.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "chips/collect/ClockChip.h"
#include "ingame/blockers/BlockInterface.h"
#include "leveldata/MapBoardData.h"
#include "match/MixPairs.h"
#include "shell/Utils.h"

namespace {

// The sides that the finder walks and the corners of its squares, as the match engine orders them.
constexpr std::array<std::array<int, 2>, 4> kSquareCorners{{{-1, 1}, {1, -1}, {1, 1}, {-1, -1}}};
// Two sides are enough: a swap toward one of the other two is the same swap seen from the
// neighbour, so each pair is listed once.
constexpr std::array<Side, 2> kForwardSides{Side::Top, Side::Right};

// Turns a straight side into an index of PlayCell::linked. It relies on the four straight sides
// following one another in the enum from Top on, and there is no range check, so Side::Null must
// not come here.
int LinkIndex(Side side)
{
    return static_cast<int>(side) - static_cast<int>(Side::Top);
}

} // namespace

bool DetonatesInPlace(ChipType kind)
{
    return kind == ChipType::SimpleBomb || kind == ChipType::HBomb || kind == ChipType::VBomb ||
           kind == ChipType::CandyChip;
}

PlayBoard::PlayBoard(int width, int height) : cells(width, height) {}

PlayBoard PlayBoard::Read(const BoardManager& board)
{
    PlayBoard seen{board.boardData->width, board.boardData->height};
    for (int x = 0; x < seen.Width(); ++x)
        for (int y = 0; y < seen.Height(); ++y) {
            // A position without a slot keeps the defaults of PlayCell. Its false exists flag is
            // what makes the other methods pass over it.
            const Slot* const slot = board.GetSlot(x, y);
            if (!slot)
                continue;
            PlayCell& cell = seen.At(x, y);
            cell.exists = true;
            cell.controllable = slot->canBeControl && !slot->IsControlLock;
            cell.crushable = slot->canBeCrush;
            cell.blocked = static_cast<bool>(slot->block);
            // A digging block of this kind gives moves when it breaks.
            cell.givesMoves = slot->block && slot->block->blockType >= IBlockType::Digging_HP1_Bomb2 &&
                              slot->block->blockType <= IBlockType::Digging_HP3_Bomb2;
            cell.paintedJelly = slot->IsPaintedJelly;
            for (const Side side : Utils::straightSides)
                cell.linked[LinkIndex(side)] = (*slot)[side] != nullptr;
            const Ref<Chip> chip = slot->GetChip();
            // An empty cell still has its blocker, jelly and links recorded by now; its id stays
            // -1, so it can match nothing.
            if (!chip)
                continue;
            cell.hasChip = true;
            cell.kind = chip->chipType;
            cell.id = chip->id;
            cell.matchable = chip->IsMatchable();
            cell.movable = chip->canMove;
            const auto* const simple = dynamic_cast<const SimpleChip*>(chip.Get());
            const auto* const clock = dynamic_cast<const ClockChip*>(chip.Get());
            // The blocker's answer from above is kept, so a cell counts when either its block or
            // its chip gives moves.
            cell.givesMoves = cell.givesMoves || (simple && simple->increaseMoveCount) || (clock && clock->moveCnt > 0);
        }
    return seen;
}

std::optional<std::array<int, 2>> PlayBoard::Neighbour(int x, int y, Side side) const
{
    const int nx = x + Utils::SideOffsetX(side);
    const int ny = y + Utils::SideOffsetY(side);
    // The order of the tests matters: each position is checked against the grid before At reads
    // it.
    if (!cells.Contains(x, y) || !At(x, y).linked[LinkIndex(side)] || !cells.Contains(nx, ny) || !At(nx, ny).exists)
        return std::nullopt;
    return std::array{nx, ny};
}

bool PlayBoard::MatchesWith(int x, int y, int id) const
{
    // A position off the grid simply does not match, which is what ends the walks of MatchAt at
    // the edge.
    if (!cells.Contains(x, y))
        return false;
    const PlayCell& cell = At(x, y);
    return cell.exists && cell.crushable && cell.hasChip && cell.matchable && cell.id == id;
}

// Collects squares first, then the horizontal and the vertical line, and adds the centre last,
// because the counts below are of the other chips only. A cell that belongs to both a square and a
// line is listed twice.
std::optional<PlayMatch> PlayBoard::MatchAt(int x, int y, const PlayRules& rules) const
{
    const PlayCell& centre = At(x, y);
    // Chips without a colour share the id -1 and would otherwise match one another.
    if (!centre.exists || !centre.hasChip || !centre.matchable || centre.id < 0)
        return std::nullopt;
    const int id = centre.id;
    PlayMatch match;
    if (rules.squares) {
        // With squares on, a centre that cannot be crushed ends the search for lines too; with
        // squares off, this is not asked of the centre.
        if (!centre.crushable)
            return std::nullopt;
        // The diagonal cell and the two cells between it and the centre must all match. Several
        // corners may succeed, and each adds its three cells.
        for (const auto& [dx, dy] : kSquareCorners)
            if (MatchesWith(x + dx, y + dy, id) && MatchesWith(x, y + dy, id) && MatchesWith(x + dx, y, id)) {
                match.cells.insert(match.cells.end(), {{x + dx, y + dy}, {x, y + dy}, {x + dx, y}});
                match.makesSpecial = true;
            }
    }
    const auto walk = [&](int dx, int dy) {
        std::vector<std::array<int, 2>> run;
        for (int cx = x + dx, cy = y + dy; MatchesWith(cx, cy, id); cx += dx, cy += dy)
            run.push_back({cx, cy});
        return run;
    };
    // Each axis joins the runs on both sides of the centre. One chip to the left and one to the
    // right give a length of 2, which with the centre is a line of three.
    for (const auto& [one, other] : {std::pair{walk(1, 0), walk(-1, 0)}, std::pair{walk(0, 1), walk(0, -1)}}) {
        const std::size_t length = one.size() + other.size();
        if (length < 2)
            continue;
        match.cells.insert(match.cells.end(), one.begin(), one.end());
        match.cells.insert(match.cells.end(), other.begin(), other.end());
        // A length of 3 is a line of four. More cells than this line has just added means that a
        // square or the other line was found before, as in an L of two chips right and two up: 4
        // cells against a length of 2.
        match.makesSpecial = match.makesSpecial || length >= 3 || match.cells.size() > length;
    }
    if (match.cells.empty())
        return std::nullopt;
    match.cells.push_back({x, y});
    return match;
}

// Goes column by column, each from y = 0, and stops at the first cell that is part of a match. The
// ends of a line count as well as its middle, since MatchAt accepts a run that lies on one side
// only.
std::optional<std::array<int, 2>> PlayBoard::StandingMatch(const PlayRules& rules) const
{
    for (int x = 0; x < Width(); ++x)
        for (int y = 0; y < Height(); ++y)
            if (MatchAt(x, y, rules))
                return std::array{x, y};
    return std::nullopt;
}

bool PlayBoard::CanBeSwapped(const PlayCell& cell) const
{
    return cell.exists && cell.controllable && !cell.blocked && cell.hasChip && cell.movable &&
           cell.kind != ChipType::MouseChip;
}

PlayBoard PlayBoard::Swapped(int x, int y, Side side) const
{
    // Only what belongs to the chip changes places. Crushability, blockers, jelly and links stay
    // with the cell, and without a linked neighbour the copy comes back unchanged.
    PlayBoard after = *this;
    if (const auto other = Neighbour(x, y, side)) {
        PlayCell& a = after.At(x, y);
        PlayCell& b = after.At((*other)[0], (*other)[1]);
        std::swap(a.hasChip, b.hasChip);
        std::swap(a.kind, b.kind);
        std::swap(a.id, b.id);
        std::swap(a.matchable, b.matchable);
        std::swap(a.movable, b.movable);
        std::swap(a.givesMoves, b.givesMoves);
    }
    return after;
}

bool PlayBoard::SwapStands(int x, int y, Side side, const PlayRules& rules) const
{
    const auto other = Neighbour(x, y, side);
    // Neighbour is asked first, since the position of the partner is only known when there is one.
    if (!other || !CanBeSwapped(At(x, y)) || !CanBeSwapped(At((*other)[0], (*other)[1])))
        return false;
    const ChipType a = At(x, y).kind;
    const ChipType b = At((*other)[0], (*other)[1]).kind;
    if (MixPairs::Contains(a, b))
        return true;
    // A candy chip on either side satisfies both halves, so its swap stands in either mode. A line
    // bomb beside a plain chip passes here only in the one-colour mode; otherwise it needs a
    // match.
    if ((rules.oneColour || a == ChipType::CandyChip || b == ChipType::CandyChip) &&
        (DetonatesInPlace(a) || DetonatesInPlace(b)))
        return true;
    const PlayBoard after = Swapped(x, y, side);
    // Either chip may complete a match at its new place, so both ends are tried.
    return after.MatchAt(x, y, rules) || after.MatchAt((*other)[0], (*other)[1], rules);
}

// The order of the list is part of the result: PlayChooser takes the first of equal moves, and its
// random policy picks by index.
std::vector<PlayMove> PlayBoard::Moves(const PlayRules& rules) const
{
    std::vector<PlayMove> moves;
    for (int x = 0; x < Width(); ++x)
        for (int y = 0; y < Height(); ++y)
            for (const Side side : kForwardSides)
                if (SwapStands(x, y, side, rules))
                    moves.push_back({PlayMove::Kind::Swap, x, y, side});
    for (int x = 0; x < Width(); ++x)
        for (int y = 0; y < Height(); ++y) {
            const PlayCell& cell = At(x, y);
            // A tap leaves the chip where it is, so unlike a swap it does not ask whether the chip
            // is movable.
            if (cell.exists && cell.controllable && !cell.blocked && cell.hasChip &&
                (cell.kind == ChipType::CandyChip || (rules.oneColour && DetonatesInPlace(cell.kind))))
                moves.push_back({PlayMove::Kind::DoubleTap, x, y, Side::Null});
        }
    return moves;
}
