/*
 * Finds the first broken rule in the live level and words it as text, or returns nothing.
 * CheckRestingBoard chains the checks, from the counters through waits, links, lists and falls to
 * the match and move tests, and stops at the first finding. CheckLinks rejects cells that are
 * gone, so CheckFalls can use the cells without testing them. Chips are also found by walking the
 * scene rather than the cells, which brings out a chip that no cell holds.
 */
#include "drive/PlayInvariants.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Wall.h"
#include "chips/Chip.h"
#include "engine/scene/GameObject.h"
#include "ingame/blockers/BlockInterface.h"
#include "match/GameMain.h"

#include <fmt/core.h>

#include <utility>

namespace {

using Finding = std::optional<std::string>;

// Pairs the name used in a finding with a pointer to the member, so that one loop can read the
// fields from whichever level it is given.
struct Counter {
    const char* name;
    int GameMain::* field;
};

constexpr Counter kCounters[] = {
    {"animate", &GameMain::animate},
    {"matching", &GameMain::matching},
    {"rolling", &GameMain::rolling},
    {"gravity", &GameMain::gravity},
    {"fillingMilkEffectCount", &GameMain::fillingMilkEffectCount},
    {"throwingMoveEffectCount", &GameMain::throwingMoveEffectCount},
    {"SpewingCandyFactoryCount", &GameMain::SpewingCandyFactoryCount},
    {"chameleonColorChanged", &GameMain::chameleonColorChanged},
    {"throwingCollectItemCount", &GameMain::throwingCollectItemCount},
};

std::string Place(const Slot& cell)
{
    return fmt::format("({}, {})", cell.x, cell.y);
}

// Visits the chips under the scene's root objects, whether a cell holds them or not. The visitor's
// own result is not used, so it cannot end the walk early.
template <class Visit>
void VisitChips(Visit&& visit)
{
    for (const Transform* root : GameObject::Roots())
        root->GetObject().VisitInChildren<Chip>([&](Chip& chip) {
            visit(chip);
            return true;
        });
}

Finding CheckWaits(const GameMain& level, const BoardManager& board)
{
    if (level.isLockDrop)
        return "drops are locked";
    if (!board._listWaitDestroyChip.empty())
        return fmt::format("{} chips wait for their delayed destruction", board._listWaitDestroyChip.size());
    // A cell that is gone is passed over here; CheckLinks reports it next.
    for (const Ref<Slot>& cell : board.Cells())
        if (cell && cell->isPausingGravity)
            return "the cell " + Place(*cell) + " is paused";
    return std::nullopt;
}

// Tests the links both ways: first from each cell to its blocker and chip and back, then from the
// chips and blockers found in the scene to their cells. The second pass finds pieces that no cell
// points to, which the first cannot see.
Finding CheckLinks(const BoardManager& board)
{
    for (const Ref<Slot>& cell : board.Cells()) {
        if (!cell)
            return "a cell of the board is gone";
        if (board.GetSlot(cell->x, cell->y) != cell.Get())
            return "the cell " + Place(*cell) + " is not where the board looks for it";
        if (const Ref<BlockInterface> block = cell->GetBlock(); block && block->slot.Get() != cell.Get())
            return "the blocker of " + Place(*cell) + " belongs to another cell";
        const Ref<Chip> chip = cell->GetChip();
        if (!chip)
            continue;
        if (!chip->GetObject().IsActiveInHierarchy())
            return "the chip of " + Place(*cell) + " is not shown";
        if (chip->parentSlot.Get() != cell->slotForChip.Get() || chip->Cell() != cell.Get())
            return "the chip of " + Place(*cell) + " belongs to another cell";
        if (chip->IsMoving())
            return "the chip of " + Place(*cell) + " stands off its cell";
    }
    Finding stray;
    VisitChips([&](Chip& chip) {
        const SlotForChip* const holder = chip.parentSlot.Get();
        // The first stray is kept, as the walk goes on after it. A chip is also stray when its
        // holder points to another chip, as when two chips claim one cell.
        if (!stray && (!holder || holder->chip.Get() != &chip))
            stray = fmt::format("a chip ({}) stands on the board without a cell", chip.GetObject().Path());
    });
    if (stray || !board.slotGroup)
        return stray;
    board.slotGroup->VisitInChildren<BlockInterface>([&](BlockInterface& block) {
        // A blocker marked as destroying is exempt, whatever its cell says.
        if (!block.destroying && (!block.slot || block.slot->GetBlock().Get() != &block))
            stray = fmt::format("a blocker ({}) stands on the board without a cell", block.GetObject().Path());
        return !stray;
    });
    return stray;
}

// Requires each entry to be alive and to be the blocker that its own cell names. An empty list
// passes.
template <class Entry>
Finding CheckBlockList(const char* name, const std::vector<Ref<Entry>>& list)
{
    for (const Ref<Entry>& entry : list) {
        if (!entry)
            return fmt::format("{} holds a blocker that is gone", name);
        if (!entry->slot || entry->slot->GetBlock().Get() != entry.Get())
            return fmt::format("{} holds a blocker that no cell has", name);
    }
    return std::nullopt;
}

Finding CheckLists(const BoardManager& board)
{
    const std::pair<const char*, const std::vector<Ref<BlockInterface>>*> lists[] = {
        {"listCandyFactory", &board.listCandyFactory}, {"listCrowBlock", &board.listCrowBlock},
        {"listPastryBag", &board.listPastryBag},       {"listSlime", &board.listSlime},
        {"listMilkCarton", &board.listMilkCarton},     {"listNumberChocolate", &board.listNumberChocolate},
    };
    for (const auto& [name, list] : lists)
        if (Finding finding = CheckBlockList(name, *list))
            return finding;
    // Horses are kept as chips, so the way back goes through the cell's chip rather than its
    // blocker.
    for (const Ref<Chip>& horse : board.listHorseBlock)
        if (!horse || !horse->Cell() || horse->Cell()->GetChip().Get() != horse.Get())
            return "listHorseBlock holds a chip that no cell has";
    for (const Ref<Wall>& wall : board.listWall)
        if (!wall)
            return "listWall holds a wall that is gone";
    for (const Ref<Slot>& rail : board.listRailStartSlot)
        if (!rail || board.GetSlot(rail->x, rail->y) != rail.Get())
            return "listRailStartSlot holds a cell that is not on the board";
    return std::nullopt;
}

Finding CheckFalls(const BoardManager& board)
{
    for (const Ref<Slot>& cell : board.Cells()) {
        const Ref<Chip> chip = cell->GetChip();
        if (!chip) {
            // A generator cell that has a blocker, or whose gravity is off, may stay empty.
            if (cell->generator && cell->gravity && !cell->block)
                return "the generator " + Place(*cell) + " is empty";
            continue;
        }
        const Slot* const below = cell->GetNearSlotDropDown();
        // There may be no cell below, so that is tested before its fields are read. A chip that
        // cannot move, or gravity switched off at either cell, explains a gap and is no finding.
        if (chip->canMove && cell->gravity && below && below->gravity && !below->GetChip() && !below->isPausingGravity)
            return "the chip of " + Place(*cell) + " could fall into " + Place(*below);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> PlayInvariants::CheckCounters(const GameMain& level)
{
    // Zero and positive values pass. With `rolling` at -1 the text is "the busy counter rolling is
    // -1".
    for (const Counter& counter : kCounters)
        if (level.*counter.field < 0)
            return fmt::format("the busy counter {} is {}", counter.name, level.*counter.field);
    return std::nullopt;
}

// Recounts the flags on the chips and compares the sums with the level's own counters. A gravity
// of 2 with one chip flagged as moving gives "gravity is 2 while 1 chips fall".
std::optional<std::string> PlayInvariants::CheckFlaggedChips(const GameMain& level)
{
    int falling = 0;
    int crushed = 0;
    VisitChips([&](const Chip& chip) {
        falling += chip.move ? 1 : 0;
        crushed += chip.IsMatching() ? 1 : 0;
    });
    if (level.gravity != falling)
        return fmt::format("gravity is {} while {} chips fall", level.gravity, falling);
    if (level.matching != crushed)
        return fmt::format("matching is {} while {} chips are being crushed", level.matching, crushed);
    return std::nullopt;
}

std::optional<std::string> PlayInvariants::CheckRestingBoard(const GameMain& level, const BoardManager& board,
                                                             const PlayBoard& seen, const PlayRules& rules)
{
    // In this order, for each relies on the ones before.
    if (Finding finding = CheckCounters(level))
        return finding;
    if (Finding finding = CheckFlaggedChips(level))
        return finding;
    if (Finding finding = CheckWaits(level, board))
        return finding;
    if (Finding finding = CheckLinks(board))
        return finding;
    if (Finding finding = CheckLists(board))
        return finding;
    if (Finding finding = CheckFalls(board))
        return finding;
    // The last two tests read `seen` and not the live board, so it must show the board as it
    // stands at this call.
    if (const auto centre = seen.StandingMatch(rules))
        return fmt::format("a match stands at ({}, {})", (*centre)[0], (*centre)[1]);
    if (seen.Moves(rules).empty())
        return "the board offers no move";
    return std::nullopt;
}
