/*
 * Checks the JSON text of one level against the rules of play and returns each break as a key,
 * which points into the file, and a message. CheckLevelRules measures the row width, has LevelFile
 * read the records and hands them to Checker, which turns each map into a board. The checks do not
 * stop at the first break but append to one list, in the order in which Run calls them. They share
 * the index of the current board: Run sets it for checks of a single board, and those of the whole
 * level move it themselves and set it back to 0. Text that cannot be read gives a single break in
 * place of an exception.
 */
#include "pack/LevelRules.h"

#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

using Cell = BoardPosition;

// Records give a coordinate one digit.
constexpr int kLastNamedColumn = 9;

// Both ends belong to the range. The test rests on the order of the enumeration, so a kind
// inserted between first and last joins the range without any change here.
bool Within(IBlockType kind, IBlockType first, IBlockType last)
{
    return kind >= first && kind <= last;
}

// An empty cracker is in the way like the others, but holds no candy to count.
bool IsFilledCandyCracker(IBlockType kind)
{
    return Within(kind, IBlockType::Candy_Crunky_HP1, IBlockType::Candy_Crunky_HP4);
}

// Rails refuse filled and empty crackers alike, whereas the supply of a goal counts only the
// filled ones.
bool IsCandyCracker(IBlockType kind)
{
    return IsFilledCandyCracker(kind) ||
           Within(kind, IBlockType::Candy_Crunky_Empty_HP1, IBlockType::Candy_Crunky_Empty_HP3);
}

// Belts are the kinds ChocolateJail_HP1 to HP3. The plain ChocolateJail is a jail, and callers
// that mean both must test for it as well.
bool IsBelt(IBlockType kind)
{
    return Within(kind, IBlockType::ChocolateJail_HP1, IBlockType::ChocolateJail_HP3);
}

bool IsCrunky(IBlockType kind)
{
    return Within(kind, IBlockType::Crunky_HP1, IBlockType::Crunky_HP3);
}

// One span covers the stages of all the drinks from 1 to 6, so these must stay together in the
// enumeration.
bool IsSpriteDrink(IBlockType kind)
{
    return Within(kind, IBlockType::SpriteDrink_1_HP1, IBlockType::SpriteDrink_6_HP3);
}

bool IsDiggingCandy(IBlockType kind)
{
    return Within(kind, IBlockType::Digging_HP1_Collect, IBlockType::Digging_HP3_Collect);
}

// The next cell along the way a chip leaves this one.
Cell Below(const MapBoardData& board, Cell cell)
{
    // Rows count upwards, so down is y - 1: from (3, 5) a drop to the right leads to (4, 5) and a
    // drop down to (3, 4). The result may lie off the board, and callers must ask GetSlot before
    // they use it.
    switch (board.dropDirection(cell.x, cell.y)) {
    case DropDirection::Right: return {cell.x + 1, cell.y};
    case DropDirection::Left: return {cell.x - 1, cell.y};
    case DropDirection::Up: return {cell.x, cell.y + 1};
    case DropDirection::Down: break;
    }
    return {cell.x, cell.y - 1};
}

// Ordinary and special generators are kept in two maps; a cell in either one counts.
bool IsGenerator(const MapBoardData& board, Cell cell)
{
    return board.dicGeneratorDropBlock.contains(cell) || board.dicGeneratorSpecialDropBlock.contains(cell);
}

// Serves for one run over one level. The methods pass the current board through the member index
// instead of a parameter, so whatever calls Board or FailAt must have index on the right board.
class Checker final {
public:
    // Boards keep the order of the maps, so that index i is also the i in the key "boards[i]".
    Checker(const LevelRecords& records, int width) : level(records.level)
    {
        for (const PacketGameMapData& map : records.maps)
            boards.emplace_back(map, width);
    }

    // Gives the list away by moving it out of the member, so it is meant to be called once.
    std::vector<LevelRuleBreak> Run()
    {
        CheckMode();
        CheckGoals();
        for (std::size_t i = 0; i < boards.size(); ++i) {
            index = i;
            CheckForbiddenCells();
            CheckFeeding();
            CheckWalledCells();
            CheckDropCycles();
            CheckRails();
            CheckAreas();
            CheckMilk();
            CheckYarn();
        }
        // The loop leaves index on the last board. The checks below begin from board 0, and
        // CheckDigging reads its width before its own loop.
        index = 0;
        CheckJelly();
        CheckBringDown();
        CheckDigging();
        CheckNumbers();
        CheckMagicalCrow();
        return std::move(breaks);
    }

private:
    // Needs index below boards.size(); there is no range check here.
    const MapBoardData& Board() const { return boards[index]; }

    // The key is a path such as "goals[2]" or "boards", or empty when the break belongs to the
    // level as a whole.
    void Fail(std::string key, std::string message) { breaks.push_back({std::move(key), std::move(message)}); }

    // Takes the board from index, not from the cell. With index 1, cell (3, 4) gives the key
    // "boards[1]" and a message that starts with "cell (3, 4):".
    void FailAt(Cell cell, std::string_view message)
    {
        Fail(fmt::format("boards[{}]", index), fmt::format("cell ({}, {}): {}", cell.x, cell.y, message));
    }

    void FailLevel(std::string_view message) { Fail("", std::string(message)); }

    // Visits every cell of the current board, bottom row first.
    void ForEachCell(const std::function<void(Cell)>& visit) const
    {
        // Positions without a slot are passed over. A visitor can therefore rely on its own cell
        // but must ask GetSlot about each cell it steps to.
        for (int y = 0; y < Board().height; ++y)
            for (int x = 0; x < Board().width; ++x)
                if (Board().GetSlot(x, y))
                    visit({x, y});
    }

    // How many cells of all boards pass the test.
    int CountCells(const std::function<bool(const MapBoardData&, Cell)>& test)
    {
        // The count moves index through all boards and then puts it back, so it can also be called
        // while a check is in the middle of a board.
        const std::size_t kept = index;
        int count = 0;
        for (index = 0; index < boards.size(); ++index)
            ForEachCell([&](Cell cell) { count += test(Board(), cell) ? 1 : 0; });
        index = kept;
        return count;
    }

    int CountBlocks(const std::function<bool(IBlockType)>& test)
    {
        return CountCells([&](const MapBoardData& board, Cell cell) { return test(board.blocks(cell.x, cell.y)); });
    }

    int CountPowerups(Powerup powerup)
    {
        return CountCells(
            [&](const MapBoardData& board, Cell cell) { return board.powerUps(cell.x, cell.y) == powerup; });
    }

    // An entry with an empty blockType is an unused place and is skipped before its kind is asked
    // for.
    bool HasGoal(std::initializer_list<CollectBlockType> kinds) const
    {
        return std::ranges::any_of(level.collectBlocks, [&](const MapDataCollectBlock& goal) {
            return !goal.blockType.empty() && std::ranges::count(kinds, goal.GetCollectBlockType()) > 0;
        });
    }

    void CheckMode()
    {
        if (level.target == GoalTarget::Toffeeway)
            Fail("mode", R"(the mode "Toffeeway" is not played)");
    }

    // How many of the goal's items the boards can give, or nothing when they make more as the level goes on.
    std::optional<int> FixedSupply(CollectBlockType kind)
    {
        using enum CollectBlockType;
        // An empty result means no upper limit, which is different from 0: CheckGoals then leaves
        // the amount alone.
        switch (kind) {
        case RockCandy:
            return CountCells(
                [](const MapBoardData& board, Cell cell) { return board.rockCandyTile(cell.x, cell.y) > 0; });
        case Crunky: return CountBlocks(IsCrunky);
        // Only the plain jail counts here; its HP kinds are the belts of the next case.
        case ChocolateJail: return CountBlocks([](IBlockType kind) { return kind == IBlockType::ChocolateJail; });
        case ChocolateBelt: return CountBlocks(IsBelt);
        case Crow: return CountBlocks([](IBlockType kind) { return kind == IBlockType::Crow; });
        case MagicalCrow: return CountBlocks([](IBlockType kind) { return kind == IBlockType::MagicalCrow; });
        case CarbonatedDrink: return CountBlocks(IsSpriteDrink);
        case NumberChocolate: return CountBlocks(MapData::IsNumberChocolate);
        case CandyCracker: return CountBlocks(IsFilledCandyCracker);
        case OreoCracker:
            // Milk cartons give crackers as they are hit; without them only the crackers laid out count.
            if (CountBlocks([](IBlockType block) { return block == IBlockType::MilkCarton; }) > 0)
                return std::nullopt;
            return CountPowerups(Powerup::OreoCracker);
        case CombChip:
            // A clock counts as a comb when it is collected.
            return CountCells([](const MapBoardData& board, Cell cell) {
                const Powerup powerup = board.powerUps(cell.x, cell.y);
                return powerup == Powerup::CombObject ||
                       (powerup >= Powerup::ClockObject_1 && powerup <= Powerup::ClockObject_5);
            });
        case DiggingCandy: return CountBlocks(IsDiggingCandy);
        case DiggingTreasure_G1:
            return CountBlocks([](IBlockType kind) {
                return Within(kind, IBlockType::Digging_HP1_Treasure_G1, IBlockType::Digging_HP3_Treasure_G1);
            });
        case DiggingTreasure_G2:
            return CountBlocks([](IBlockType kind) {
                return Within(kind, IBlockType::Digging_HP1_Treasure_G2, IBlockType::Digging_HP3_Treasure_G2);
            });
        case DiggingTreasure_G3:
            return CountBlocks([](IBlockType kind) {
                return Within(kind, IBlockType::Digging_HP1_Treasure_G3, IBlockType::Digging_HP3_Treasure_G3);
            });
        // Counts the cells that carry a size, so one ginger man counts once however large it is.
        case RescueGingerMan:
            return CountCells([](const MapBoardData& board, Cell cell) {
                return board.rescueGinerManSize(cell.x, cell.y) != RescueGingerManSize::Null;
            });
        // Counts each cell that has a slot, whether or not jelly lies there at the start, because
        // jelly can be spread over all of them. CheckJelly sees to it that there is a start.
        case Jelly: return CountCells([](const MapBoardData&, Cell) { return true; });
        default: return std::nullopt;
        }
    }

    // Whether anything on the boards, or the mode, brings the goal's items in at all.
    bool HasSource(CollectBlockType kind)
    {
        using enum CollectBlockType;
        // For a colour, one number k serves three tables: entry k of the drop probabilities, the
        // factory CandyFactory_1 + k, and the chip value k + 1. With k = 2 these are entry 2, the
        // factory two after the first, and chip 3. The enumerations must stay in step, and any one
        // of the three sources is enough.
        const int kindNumber = static_cast<int>(kind);
        if (kindNumber >= static_cast<int>(NormalRed) && kindNumber <= static_cast<int>(NormalPurple)) {
            const auto factory = static_cast<IBlockType>(static_cast<int>(IBlockType::CandyFactory_1) + kindNumber);
            const bool dropped = std::ranges::any_of(boards, [&](const MapBoardData& board) {
                return board.dropBlockProb.at(static_cast<std::size_t>(kindNumber)) > 0;
            });
            return dropped || CountBlocks([&](IBlockType block) { return block == factory; }) > 0 ||
                   CountCells([&](const MapBoardData& board, Cell cell) {
                       return board.chips(cell.x, cell.y) == kindNumber + 1;
                   }) > 0;
        }
        switch (kind) {
        // A bring-down item may lie on the board from the start or come from its generator.
        case BringDown:
            return CountPowerups(Powerup::BringDownObject) > 0 || CountCells([](const MapBoardData& board, Cell cell) {
                                                                      return board.bringDownGenerator(cell.x, cell.y);
                                                                  }) > 0;
        case OreoCracker:
            return CountPowerups(Powerup::OreoCracker) > 0 ||
                   CountBlocks([](IBlockType block) { return block == IBlockType::MilkCarton; }) > 0;
        case HorseChip: return CountPowerups(Powerup::HorseObject) > 0;
        case LipStick: return CountBlocks([](IBlockType block) { return block == IBlockType::Lipstick; }) > 0;
        // Kinds without a case pass here. A goal of 5 crows on boards with none is caught
        // afterwards, when FixedSupply gives 0.
        default: return true;
        }
    }

    // Each goal gets at most one break: the tests run from the most basic to the amount, and the
    // first that fails ends that goal.
    void CheckGoals()
    {
        using enum CollectBlockType;
        static const std::set<CollectBlockType> kNeverMet{Chameleon, PocketCandy, RescueFriend, PastryBag,
                                                          ToffeewayConnect};
        std::set<CollectBlockType> seen;
        int count = 0;
        for (std::size_t i = 0; i < level.collectBlocks.size(); ++i) {
            const MapDataCollectBlock& goal = level.collectBlocks[i];
            // Unused places still use up an i, so the key keeps the position in the list: behind
            // one empty entry the next goal is "goals[1]".
            if (goal.blockType.empty())
                continue;
            // Counted before the tests, so that a refused goal does not also bring the message
            // that the level has none.
            ++count;
            const std::string key = fmt::format("goals[{}]", i);
            const CollectBlockType kind = goal.GetCollectBlockType();
            if (kNeverMet.contains(kind)) {
                Fail(key, fmt::format(R"(no level can ask for "{}")", goal.blockType));
                continue;
            }
            // Compares the kinds and not the texts, so two spellings that mean one kind clash as
            // well.
            if (!seen.insert(kind).second) {
                Fail(key, fmt::format(R"("{}" counts what an earlier goal counts)", goal.blockType));
                continue;
            }
            if (!HasSource(kind)) {
                Fail(key, fmt::format(R"(nothing on the boards gives "{}")", goal.blockType));
                continue;
            }
            // Asking for exactly what is there is allowed: with 18 on the boards a goal of 18
            // passes and one of 19 fails.
            if (const std::optional<int> supply = FixedSupply(kind); supply && *supply < goal.count)
                Fail(key,
                     fmt::format(R"(asks for {} of "{}" but the boards hold {})", goal.count, goal.blockType, *supply));
        }
        if (count == 0)
            Fail("goals", "a level needs a goal");
    }

    // The two tests are independent, so one cell can give two breaks.
    void CheckForbiddenCells()
    {
        ForEachCell([&](Cell cell) {
            if (Board().blocks(cell.x, cell.y) == IBlockType::Candy_Crunky_HP4)
                FailAt(cell, R"(a candy cracker has three stages at most; "O20.4" is not played)");
            if (Board().ribbon(cell.x, cell.y) != 0 || Board().knot(cell.x, cell.y) != 0)
                FailAt(cell, "ribbons are not played");
        });
    }

    // Cells next to each other with no wall between them share a region.
    std::vector<Cell> Neighbours(Cell cell) const
    {
        // Each wall is stored once: wallsH on the cell below it and wallsV on the cell to its
        // left. The wall between (2, 3) and (2, 4) is wallsH(2, 3), so looking down from (2, 4)
        // reads y - 1. The tests for y > 0 and x > 0 keep the lookup from going to row or column
        // -1; there GetSlot has to refuse the cell.
        const MapBoardData& board = Board();
        std::vector<Cell> found;
        const auto add = [&](int x, int y, bool walled) {
            if (!walled && board.GetSlot(x, y))
                found.push_back({x, y});
        };
        add(cell.x, cell.y + 1, board.wallsH(cell.x, cell.y));
        add(cell.x, cell.y - 1, cell.y > 0 && board.wallsH(cell.x, cell.y - 1));
        add(cell.x + 1, cell.y, board.wallsV(cell.x, cell.y));
        add(cell.x - 1, cell.y, cell.x > 0 && board.wallsV(cell.x - 1, cell.y));
        return found;
    }

    // Splits the board into regions that walls and gaps cut off from each other, and wants a
    // generator in each. Drop directions play no part here; CheckWalledCells and CheckDropCycles
    // look at those.
    void CheckFeeding()
    {
        // The later boards of a digging level scroll into the first and are fed by its generators.
        if (level.target == GoalTarget::Digging && index > 0)
            return;
        // Shared by all starts, so each cell is put into one region only and the search ends even
        // where cells lie in a ring.
        std::set<Cell> reached;
        ForEachCell([&](Cell start) {
            if (reached.contains(start))
                return;
            std::vector<Cell> region{start};
            reached.insert(start);
            bool fed = false;
            // The region is also the queue of the search and grows inside the loop. It is walked
            // by number because push_back would make iterators invalid.
            for (std::size_t i = 0; i < region.size(); ++i) {
                fed = fed || IsGenerator(Board(), region[i]);
                for (const Cell next : Neighbours(region[i]))
                    if (reached.insert(next).second)
                        region.push_back(next);
            }
            // One break for the whole region, named by its first cell in visiting order: the
            // leftmost in its lowest row.
            if (!fed)
                FailAt(start, "no generator feeds the region of this cell");
        });
    }

    // Play lets no chip through a wall: one above a cell keeps out the chip from above and those that slide in from
    // both upper corners. Such a cell fills again only from a generator of its own or from a neighbour that drops
    // sideways or up into it; otherwise it stays empty for good once it is cleared.
    void CheckWalledCells()
    {
        // A board with any moving or rotating area is left out whole, as are digging levels.
        const MapBoardData& board = Board();
        if (level.target == GoalTarget::Digging || !board.listMovingSlot.empty() || !board.listRotationSlot.empty())
            return;
        ForEachCell([&](Cell cell) {
            // Only cells that drop straight down are judged. A generator of its own or a rail
            // under the cell settles the matter.
            if (!board.wallsH(cell.x, cell.y) || board.dropDirection(cell.x, cell.y) != DropDirection::Down ||
                IsGenerator(board, cell) || board.rail(cell.x, cell.y))
                return;
            // Turns Below round: a neighbour feeds this cell if its own drop leads here. For (4,
            // 4) that is (3, 4) dropping right, (5, 4) dropping left or (4, 3) dropping up.
            const auto dropsHere = [&](Cell from) {
                return board.GetSlot(from.x, from.y) && Below(board, from) == cell;
            };
            if (dropsHere({cell.x - 1, cell.y}) || dropsHere({cell.x + 1, cell.y}) || dropsHere({cell.x, cell.y - 1}))
                return;
            FailAt(cell, "the wall above keeps chips out of this cell, so it needs a generator of its own");
        });
    }

    // Each cell has just one next cell, so following it from every start either leaves the slots,
    // meets a cell already settled or comes back to the way being followed.
    void CheckDropCycles()
    {
        // 0: not visited, 1: on the way being followed, 2: drains.
        std::map<Cell, int> state;
        ForEachCell([&](Cell start) {
            std::vector<Cell> way;
            Cell cell = start;
            while (Board().GetSlot(cell.x, cell.y) && state[cell] == 0) {
                state[cell] = 1;
                way.push_back(cell);
                cell = Below(Board(), cell);
            }
            // State 1 can only belong to the present way, since earlier ways were set to 2. If (1,
            // 1) drops right and (2, 1) drops left, the walk returns to (1, 1) and reports it.
            if (Board().GetSlot(cell.x, cell.y) && state[cell] == 1)
                FailAt(cell, "the drop directions lead round in a circle back to this cell");
            // Cells of a circle are settled too, so later starts that run into it do not report it
            // again.
            for (const Cell passed : way)
                state[passed] = 2;
        });
    }

    // Rails must form closed loops. The first pass wants one way out of each rail cell and counts
    // arrivals; the second finds cells where nothing arrives.
    void CheckRails()
    {
        const MapBoardData& board = Board();
        std::map<Cell, int> arriving;
        ForEachCell([&](Cell cell) {
            if (!board.rail(cell.x, cell.y))
                return;
            if (cell.x > kLastNamedColumn) {
                FailAt(cell, fmt::format("rails lie in columns 0 to {}", kLastNamedColumn));
                return;
            }
            const IBlockType block = board.blocks(cell.x, cell.y);
            if (block == IBlockType::ChocolateJail || IsBelt(block) || IsCandyCracker(block))
                FailAt(cell, "a rail cannot carry a jail, a belt or a candy cracker");
            // The next position must exist, have a slot and carry a rail itself; otherwise nothing
            // is counted as arriving there.
            const auto next = board.dicRailNextPosition.find(cell);
            if (next == board.dicRailNextPosition.end() || !board.GetSlot(next->second.x, next->second.y) ||
                !board.rail(next->second.x, next->second.y)) {
                FailAt(cell, "the rail leads to no rail, so it is not closed");
                return;
            }
            // Testing for exactly 2 reports the cell once, even if a third rail leads into it.
            if (++arriving[next->second] == 2)
                FailAt(next->second, "two rails lead into this cell");
        });
        // Waits until all arrivals are known. Cells beyond the last column or without a next
        // position are left out, because the first pass has already named them.
        ForEachCell([&](Cell cell) {
            if (board.rail(cell.x, cell.y) && !arriving.contains(cell) && cell.x <= kLastNamedColumn &&
                board.dicRailNextPosition.contains(cell))
                FailAt(cell, "no rail leads into this cell, so the rail is not closed");
        });
    }

    // Records name a cell with one digit a coordinate, so an area must also end by the last column they can name.
    void CheckAreas()
    {
        const auto fail = [&](int x, int y, int lastColumn) {
            if (lastColumn > kLastNamedColumn)
                FailAt({x, y}, fmt::format("the area reaches column {}; areas lie in columns 0 to {}", lastColumn,
                                           kLastNamedColumn));
        };
        // The area is widest at whichever end lies further right: from column 2 to 7 with width 3
        // it ends at 7 + 3 - 1 = 9 and passes, while a target of 8 reaches 10 and fails.
        for (const MapDataMovingSlot& area : Board().listMovingSlot)
            fail(area.startX, area.startY, std::max(area.startX, area.targetX) + area.width - 1);
        // Half the size, rounded down, lies right of the centre: centre 8 with size 3 ends at
        // column 9, with size 5 at column 10.
        for (const MapDataRotationSlot& area : Board().listRotationSlot)
            fail(area.centerX, area.centerY, area.centerX + area.size / 2);
    }

    void CheckJelly()
    {
        // The check applies as soon as there is jelly on a board, the jelly mode or a jelly goal.
        // A level with none of them is left alone.
        const int jelly =
            CountCells([](const MapBoardData& board, Cell cell) { return board.jellyTile(cell.x, cell.y); });
        if (jelly == 0 && level.target != GoalTarget::Jelly && !HasGoal({CollectBlockType::Jelly}))
            return;
        const int offRails = CountCells([](const MapBoardData& board, Cell cell) {
            return board.jellyTile(cell.x, cell.y) && !board.rail(cell.x, cell.y);
        });
        // Also true when there is no jelly at all, so one test covers both a missing start and
        // jelly that lies on rails only.
        if (offRails == 0)
            FailLevel("jelly needs a cell to start from that is not on a rail");
    }

    // Starts and exits are summed over all boards, so an exit on any board satisfies the level. A
    // start on a cell without a generator is still counted and gets a break of its own.
    void CheckBringDown()
    {
        const bool bringDown = level.target == GoalTarget::BringDown;
        const bool crackers = level.target == GoalTarget::CollectCracker;
        int starts = 0;
        int ends = 0;
        for (index = 0; index < boards.size(); ++index)
            ForEachCell([&](Cell cell) {
                if (Board().bringDownGenerator(cell.x, cell.y)) {
                    ++starts;
                    if (!IsGenerator(Board(), cell))
                        FailAt(cell, R"("BDS" lies on a generator ("G" or "GS"))");
                }
                ends += Board().bringDownGoal(cell.x, cell.y) ? 1 : 0;
            });
        index = 0;
        if (bringDown && starts == 0)
            FailLevel(R"(a bring-down level needs "BDS" on a generator)");
        // Crackers leave through the same exits as bring-down items, so both modes need one; only
        // bring-down needs starts.
        if ((bringDown || crackers) && ends == 0)
            FailLevel(
                fmt::format(R"(a {} level needs a "BDE" where its items leave)", bringDown ? "bring-down" : "cracker"));
    }

    // Milk and cartons are noted for the current board only: cartons on one board are not helped
    // by milk on another.
    void CheckMilk()
    {
        const MapBoardData& board = Board();
        bool milk = false;
        bool cartons = false;
        ForEachCell([&](Cell cell) {
            if (board.blocks(cell.x, cell.y) == IBlockType::MilkCarton) {
                cartons = true;
                if (level.target != GoalTarget::CollectCracker)
                    FailAt(cell, R"(a milk carton needs the mode "CollectCracker")");
            }
            if (!board.milkTile(cell.x, cell.y))
                return;
            milk = true;
            // Looks from the row above the milk up to the top, so an exit on the milk's own cell
            // does not count. Walls and gaps between do not end the search.
            bool exitAbove = false;
            for (int y = cell.y + 1; y < board.height; ++y)
                exitAbove = exitAbove || (board.GetSlot(cell.x, y) && board.bringDownGoal(cell.x, y));
            if (!exitAbove)
                FailAt(cell, R"(milk needs a "BDE" above it in its column)");
        });
        if (cartons && !milk)
            Fail(fmt::format("boards[{}]", index), R"(milk cartons need milk ("MK") below a "BDE" row)");
    }

    // A thread cell lies on a straight line of yarn that reaches a button at both ends.
    bool Stretched(Cell cell, int dx, int dy) const
    {
        // Walks from the cell both ways along one line, and both walks must meet a button. Each
        // goes on only while there is yarn, so a gap or the board's edge ends it, and a button
        // without yarn on its cell is not found.
        const MapBoardData& board = Board();
        const auto reachesButton = [&](int sx, int sy) {
            for (int x = cell.x + sx, y = cell.y + sy; board.yarn.Contains(x, y) && board.yarn(x, y); x += sx, y += sy)
                if (board.clothButton(x, y) > 0)
                    return true;
            return false;
        };
        return reachesButton(dx, dy) && reachesButton(-dx, -dy);
    }

    // Buttons are the ends of the lines and are not tested themselves. A button to the left and
    // one above do not make a line: both must lie in the row or both in the column.
    void CheckYarn()
    {
        const MapBoardData& board = Board();
        ForEachCell([&](Cell cell) {
            if (!board.yarn(cell.x, cell.y) || board.clothButton(cell.x, cell.y) > 0)
                return;
            if (!Stretched(cell, 1, 0) && !Stretched(cell, 0, 1))
                FailAt(cell, "yarn runs in a straight line between two buttons");
        });
    }

    // Where the scroll leaves the board: the only edge on which a digging level may have generators.
    bool OnFarEdge(Cell cell) const
    {
        // Direction 2 takes the bottom row, 3 the last column and 4 the first; 1 and any other
        // value take the top row.
        switch (level.diggingScrollDirection) {
        case 2: return cell.y == 0;
        case 3: return cell.x == Board().width - 1;
        case 4: return cell.x == 0;
        default: return cell.y == Board().height - 1;
        }
    }

    void CheckDigging()
    {
        if (level.target != GoalTarget::Digging)
            return;
        if (boards.size() < 2)
            Fail("boards", "a digging level needs two boards or more");
        // Directions 1 and 2 scroll along the columns; only for these is the width limited below.
        const bool vertical = level.diggingScrollDirection <= 2;
        // Start values beyond both sides, so that the first cell sets both. If no board has a
        // cell, the width comes out negative and passes the limit.
        int left = Board().width;
        int right = -1;
        for (index = 0; index < boards.size(); ++index) {
            const MapBoardData& board = Board();
            ForEachCell([&](Cell cell) {
                left = std::min(left, cell.x);
                right = std::max(right, cell.x);
                if (IsGenerator(board, cell) && (index > 0 || !OnFarEdge(cell)))
                    FailAt(cell, "a digging level has generators only on the first board's far edge");
                // The tests below concern later boards only; the first may have walls, tunnels,
                // rails and number chocolates.
                if (index == 0)
                    return;
                if (board.wallsH(cell.x, cell.y) || board.wallsV(cell.x, cell.y))
                    FailAt(cell, "a later board of a digging level has no walls");
                if (board.tunnel(cell.x, cell.y) != 0)
                    FailAt(cell, "a later board of a digging level has no tunnels");
                if (board.rail(cell.x, cell.y))
                    FailAt(cell, "a later board of a digging level has no rails");
                if (MapData::IsNumberChocolate(board.blocks(cell.x, cell.y)))
                    FailAt(cell, "a later board of a digging level has no number chocolates");
            });
        }
        index = 0;
        // The span runs over all boards together and includes empty columns between: cells in
        // columns 1 and 9 alone make 9 columns.
        if (vertical && right - left + 1 > MapData::TYPE_A_MAX_WIDTH)
            Fail("boards", fmt::format("a digging level keeps its cells within {} columns, not {}",
                                       MapData::TYPE_A_MAX_WIDTH, right - left + 1));
    }

    // The numbers form one series across all boards, not one for each board. The same number may
    // occur several times.
    void CheckNumbers()
    {
        constexpr int kLargest = 9;
        // Sorted by number, with the board and cell where each was first seen, since try_emplace
        // keeps the earlier entry.
        std::map<int, std::pair<std::size_t, Cell>> firstOf;
        for (index = 0; index < boards.size(); ++index)
            ForEachCell([&](Cell cell) {
                if (!MapData::IsNumberChocolate(Board().blocks(cell.x, cell.y)))
                    return;
                const int number = Board().inOrder(cell.x, cell.y);
                if (number < 1 || number > kLargest)
                    FailAt(cell, fmt::format("a number chocolate counts from 1 to {}, not {}", kLargest, number));
                else
                    firstOf.try_emplace(number, index, cell);
            });
        // Looks for the first gap: with 1, 2 and 4 it stands at 3 when 4 comes up, so the first 4
        // is reported as skipping 3. A series that starts at 2 skips 1.
        int expected = 1;
        for (const auto& [number, place] : firstOf) {
            if (number != expected) {
                // FailAt takes the board from index, so this must be set to the board where the
                // cell was found.
                index = place.first;
                FailAt(place.second, fmt::format("the number chocolates skip {}", expected));
                break;
            }
            ++expected;
        }
        index = 0;
    }

    // The crow counts as a goal or as a block on a board, but the others only as goals: number
    // chocolates that no goal asks for may lie beside it.
    void CheckMagicalCrow()
    {
        using enum CollectBlockType;
        const bool crow = HasGoal({MagicalCrow}) ||
                          CountBlocks([](IBlockType block) { return block == IBlockType::MagicalCrow; }) > 0;
        if (crow && HasGoal({NumberChocolate, OreoCracker, CandyCracker, HorseChip}))
            Fail("goals", "a magical crow shares no level with number, cracker or horse goals");
    }

    MapData level;
    std::vector<MapBoardData> boards;
    // The current board. Between checks of the whole level it is 0.
    std::size_t index = 0;
    std::vector<LevelRuleBreak> breaks;
};

// The number of cells in the file's rows, so that cells are named as the file counts them.
int FileWidth(std::string_view text)
{
    // Measures only the first row of the first board. A missing key, an empty list or a row that
    // is not a string throws a JSON exception, which CheckLevelRules catches. The row is a view
    // into json, so json must live as long as it is read.
    const nlohmann::json json = nlohmann::json::parse(text);
    std::string_view row = json.at("boards").at(0).at("rows").at(0).get_ref<const std::string&>();
    int cells = 0;
    // Counts the places where a run of non-spaces begins, so several spaces in a row do no harm:
    // "A  B1 C" has 3 cells.
    for (bool inCell = false; const char letter : row) {
        cells += !inCell && letter != ' ' ? 1 : 0;
        inCell = letter != ' ';
    }
    return cells;
}

} // namespace

// Bad JSON and errors from LevelFile come back as the only break, the latter with the key they
// carry. Other exceptions go on to the caller.
std::vector<LevelRuleBreak> CheckLevelRules(std::string_view text, int gid)
{
    try {
        // Measured first, because reading the records and building the boards must use the same
        // width for the cell numbers to agree.
        const int width = FileWidth(text);
        return Checker(LevelFile::Read(text, gid, width), width).Run();
    } catch (const LevelFileError& error) {
        return {{error.Key(), error.what()}};
    } catch (const nlohmann::json::exception& error) {
        return {{"", error.what()}};
    }
}
