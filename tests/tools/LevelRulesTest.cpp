/*
 * Hands small made-up levels to CheckLevelRules as JSON text and compares the breaks it returns
 * with an expected key and message. Board makes a plain board and swaps in the cells a case is
 * about, Level adds mode, goals and options around one or more boards, and With, Wide and Digging
 * are short ways to common shapes. Cases gathers the named examples and a single test walks
 * through them, so another example needs just another row there.
 */
#include "pack/LevelRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::map<std::pair<int, int>, std::string>;

// A board of nine by nine random chips with generators along the top; `cells` replaces the texts of some cells,
// counted from the bottom left as level files count them.
nlohmann::json Board(const Cells& cells, bool generators = true, int width = 9)
{
    nlohmann::json rows = nlohmann::json::array();
    // The rows go into the file from the top down, while `cells` counts y from the bottom, so y
    // runs from 8 to 0.
    for (int y = 8; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const auto found = cells.find({x, y});
            // A replaced text wins over the generator of the top row. A case that changes a cell
            // at y 8 must write ":G" itself to keep the generator, as "N0D:G" does, or leave it
            // out to lose it.
            row += (x ? " " : "") + (found != cells.end() ? found->second : y == 8 && generators ? "R:G" : "R");
        }
        rows.push_back(row);
    }
    // The zeros at the end matter: the cases with the goal "N6" need a colour that does not drop
    // by itself.
    return {{"colours", {25, 25, 25, 25, 0, 0}}, {"rows", rows}};
}

// As they stand, the defaults break no rule, which the case "a plain level" checks. A case
// therefore changes just the fields it is about.
struct Level {
    std::string mode = "Score";
    std::vector<std::string> goals{"N1:20"};
    std::string options;
    std::vector<nlohmann::json> boards{Board({})};

    std::string Text() const
    {
        nlohmann::json level{{"mode", mode}, {"moves", 20}, {"goals", goals}, {"stars", {1, 2, 3}}, {"boards", boards}};
        if (!options.empty())
            level["options"] = options;
        return level.dump();
    }
};

Level With(Cells cells)
{
    Level level;
    level.boards = {Board(cells)};
    return level;
}

// Twelve columns, for the rules about things that reach past column 9.
Level Wide(const Cells& cells)
{
    Level level;
    level.boards = {Board(cells, true, 12)};
    return level;
}

// The first board has generators along the top and the later one has none. The cell at (4, 0)
// supplies the "O8" that the goal asks for; emplace leaves that place alone when the case has put
// its own text there.
Level Digging(Cells first, Cells later = {})
{
    Level level;
    level.mode = "Digging";
    level.goals = {"O8:1"};
    level.options = "Direction:1";
    first.emplace(std::pair{4, 0}, "O8.H2.C1");
    level.boards = {Board(first), Board(later, false)};
    return level;
}

struct RuleCase {
    const char* name;
    Level level;
    // The key and a part of a message expected; an empty message expects none at all.
    std::string key;
    std::string message;
};

std::vector<RuleCase> Cases()
{
    Level noGoal;
    noGoal.goals = {};
    Level pocketCandy;
    pocketCandy.goals = {"N0P:3"};
    // "B1" and "B" name the same kind of goal, so the second is refused although the board holds
    // two such cells.
    Level twiceRockCandy = With({{{1, 1}, "R:B1"}, {{2, 1}, "R:B2"}});
    twiceRockCandy.goals = {"B1:1", "B:1"};
    Level missingColour;
    missingColour.goals = {"N6:10"};
    // The colour weights give no "N6", but the "O3.6" cell makes it, so this goal can be reached.
    Level factoryColour = With({{{4, 4}, "O3.6"}});
    factoryColour.goals = {"N6:10"};
    // The goal "O2" counts both cells whatever follows the dot, so the boards hold 2 and the goal
    // asks for 5.
    Level tooMuchCrunky = With({{{1, 1}, "O2.1"}, {{2, 1}, "O2.3"}});
    tooMuchCrunky.goals = {"O2:5"};
    // Both cells count towards "N0C", one each, which makes 2 against the 3 asked for.
    Level combs = With({{{1, 1}, "N0C"}, {{2, 2}, "N0M2"}});
    combs.mode = "CollectComb";
    combs.goals = {"N0C:3"};
    // One of these two cells counts towards "O20.1" and the other does not, so a goal of 2 is one
    // too many.
    Level emptyCrackers = With({{{1, 1}, "O20.2"}, {{2, 2}, "O23.1"}});
    emptyCrackers.goals = {"O20.1:2"};
    Level road;
    road.mode = "Toffeeway";

    // Column 4 turns to "0" from bottom to top, and the top cells of columns 5 to 8 lose their
    // generators. The right part is then cut off from the generators on the left, and the break
    // names its cell (5, 0).
    Cells splitBoard;
    for (int y = 0; y < 9; ++y)
        splitBoard[{4, y}] = "0";
    for (int x = 5; x < 9; ++x)
        splitBoard[{x, 8}] = "R";
    // In the corner the board's edges close two sides, and the two walls close the others.
    Cells walledRoom{{{0, 0}, "R:WH:WV"}};

    // The digits after RAIL are the column and row of the next cell: (3, 4) leads to (4, 4) and
    // that leads back, a closed rail. The one jelly lies on it, so it has no cell to start from;
    // the next level adds a jelly at (0, 0), off the rails, and passes.
    Level jellyOnRails = With({{{3, 4}, "R:J:RAIL44"}, {{4, 4}, "R:RAIL34"}});
    jellyOnRails.mode = "Jelly";
    jellyOnRails.goals = {"J:20"};
    Level jellyOffRails = jellyOnRails;
    jellyOffRails.boards = {Board({{{3, 4}, "R:J:RAIL44"}, {{4, 4}, "R:RAIL34"}, {{0, 0}, "R:J"}})};
    jellyOffRails.goals = {"J:20"};

    Level bringDown = With({{{3, 8}, "N0D:G:BDS"}, {{3, 0}, "R:BDE"}});
    bringDown.mode = "BringDown";
    bringDown.goals = {"N0D:1"};
    Level noStart = With({{{3, 8}, "N0D:G"}, {{3, 0}, "R:BDE"}});
    noStart.mode = "BringDown";
    noStart.goals = {"N0D:1"};
    // The proper start at (3, 8) stays, so the extra one at (3, 4), which is on no generator, is
    // the one thing wrong.
    Level strayStart = With({{{3, 4}, "R:BDS"}, {{3, 8}, "N0D:G:BDS"}, {{3, 0}, "R:BDE"}});
    strayStart.mode = "BringDown";
    strayStart.goals = {"N0D:1"};
    Level tooManyCrackers = With({{{3, 8}, "N0O:G"}, {{3, 0}, "R:BDE"}});
    tooManyCrackers.mode = "CollectCracker";
    tooManyCrackers.goals = {"N0O:2"};
    Level noExit = With({{{3, 8}, "N0O:G"}});
    noExit.mode = "CollectCracker";
    noExit.goals = {"N0O:1"};

    // Milk fills row 1 under a full row of exits, with a carton at (4, 5). This passes in the mode
    // CollectCracker, and the variants below each take one part away.
    Cells milkRows;
    for (int x = 0; x < 9; ++x) {
        milkRows[{x, 2}] = "R:BDE";
        milkRows[{x, 1}] = "R:MK";
    }
    milkRows[{4, 5}] = "O10";
    Level milk;
    milk.mode = "CollectCracker";
    milk.goals = {"N0O:2"};
    milk.boards = {Board(milkRows)};
    Level milkInScore = With({{{4, 5}, "O10"}});
    Cells milkBelowNothing = milkRows;
    // Column 6 loses its exit, so the milk below it at (6, 1) is the cell to be named.
    milkBelowNothing[{6, 2}] = "R";
    Level milkUncovered = milk;
    milkUncovered.boards = {Board(milkBelowNothing)};
    // The exit keeps the mode's own demand for a "BDE" met, which leaves the lack of milk to be
    // found.
    Level cartonWithoutMilk = With({{{4, 5}, "O10"}, {{4, 0}, "R:BDE"}});
    cartonWithoutMilk.mode = "CollectCracker";
    cartonWithoutMilk.goals = {"N0O:2"};

    Level oneBoardDig = Digging({});
    oneBoardDig.boards.pop_back();
    // With 1 and 3 on the board, 2 is skipped, and the break names the cell of the 3. The next
    // level has 1, 2 and 2: a repeated number is no gap.
    Level numberGap = With({{{1, 1}, "O13.0:1"}, {{2, 2}, "O13.0:3"}});
    numberGap.goals = {"O13:2"};
    Level numbers = With({{{1, 1}, "O13.0:1"}, {{2, 2}, "O13.0:2"}, {{3, 3}, "O13.0:2"}});
    numbers.goals = {"O13:3"};
    Level crowAndHorse = With({{{1, 1}, "O7"}, {{2, 2}, "N1S"}});
    crowAndHorse.goals = {"N0S:3"};
    Level crow = With({{{1, 1}, "O7"}});
    crow.goals = {"O7:1", "N1:10"};

    // Many rows come in pairs, a broken level and a close neighbour that passes, so a rule that
    // grows too strict fails here as well as one that is lost. Drops show it: "DR" beside "DL"
    // sends chips back and forth between two cells, while "DR" beside "DR" lets them drain. Cells
    // in the messages count from the bottom left, as in Board.
    return {
        {"a plain level", With({}), "", ""},
        {"a level without goals", noGoal, "goals", "a level needs a goal"},
        {"a goal that no level can ask for", pocketCandy, "goals[0]", R"(no level can ask for "N0P")"},
        {"two goals of one kind", twiceRockCandy, "goals[1]", R"("B" counts what an earlier goal counts)"},
        {"a colour that never drops", missingColour, "goals[0]", R"(nothing on the boards gives "N6")"},
        {"a colour that a factory makes", factoryColour, "", ""},
        {"more crunky asked than placed", tooMuchCrunky, "goals[0]", R"(asks for 5 of "O2" but the boards hold 2)"},
        {"more combs asked than combs and clocks", combs, "goals[0]", R"(asks for 3 of "N0C" but the boards hold 2)"},
        {"an empty cracker counted as a cracker", emptyCrackers, "goals[0]",
         R"(asks for 2 of "O20.1" but the boards hold 1)"},
        {"the road mode", road, "mode", "Toffeeway"},
        {"a candy cracker of four stages", With({{{2, 3}, "O20.4"}}), "boards[0]", "cell (2, 3): a candy cracker"},
        {"a ribbon", With({{{2, 3}, "R:RBN05.2"}}), "boards[0]", "cell (2, 3): ribbons are not played"},
        {"a region without a generator", With(splitBoard), "boards[0]", "cell (5, 0): no generator feeds"},
        {"a room closed by walls", With(walledRoom), "boards[0]", "cell (0, 0): no generator feeds"},
        {"a cell under a wall", With({{{2, 4}, "R:WH"}, {{3, 4}, "R:WH"}}), "boards[0]",
         "cell (2, 4): the wall above keeps chips out"},
        {"a generator under a wall", With({{{2, 4}, "R:WH:G"}, {{3, 4}, "R:WH:G"}}), "", ""},
        {"a cell under a wall fed from the side", With({{{2, 4}, "R:WH"}, {{1, 4}, "R:DR"}}), "", ""},
        {"drops that go round", With({{{2, 3}, "R:DR"}, {{3, 3}, "R:DL"}}), "boards[0]", "lead round in a circle"},
        {"sideways drops that drain", With({{{2, 3}, "R:DR"}, {{3, 3}, "R:DR"}}), "", ""},
        {"a closed rail", With({{{3, 4}, "R:RAIL44"}, {{4, 4}, "R:RAIL34"}}), "", ""},
        {"a rail that leads off", With({{{3, 4}, "R:RAIL44"}, {{4, 4}, "R"}}), "boards[0]",
         "cell (3, 4): the rail leads to no rail"},
        {"a rail that two rails enter", With({{{3, 4}, "R:RAIL44"}, {{4, 4}, "R:RAIL34"}, {{5, 4}, "R:RAIL44"}}),
         "boards[0]", "cell (4, 4): two rails lead into"},
        {"a jail on a rail", With({{{3, 4}, "R:O1:RAIL44"}, {{4, 4}, "R:RAIL34"}}), "boards[0]",
         "cell (3, 4): a rail cannot carry"},
        {"jelly only on rails", jellyOnRails, "", "jelly needs a cell to start from"},
        {"jelly with a start off the rails", jellyOffRails, "", ""},
        {"a bring-down level", bringDown, "", ""},
        {"a bring-down level without a start", noStart, "", R"(needs "BDS" on a generator)"},
        {"a bring-down start off the generators", strayStart, "boards[0]", R"(cell (3, 4): "BDS" lies on a generator)"},
        {"crackers with no way out", noExit, "", R"(needs a "BDE")"},
        {"more crackers asked than laid out", tooManyCrackers, "goals[0]",
         R"(asks for 2 of "N0O" but the boards hold 1)"},
        {"milk under an exit row", milk, "", ""},
        {"a milk carton in another mode", milkInScore, "boards[0]", "cell (4, 5): a milk carton needs the mode"},
        {"milk with no exit above it", milkUncovered, "boards[0]", R"(cell (6, 1): milk needs a "BDE")"},
        {"a milk carton without milk", cartonWithoutMilk, "boards[0]", "milk cartons need milk"},
        {"a digging level", Digging({}), "", ""},
        {"digging on one board", oneBoardDig, "boards", "two boards or more"},
        {"a digging generator off the far edge", Digging({{{2, 4}, "R:G"}}), "boards[0]",
         "cell (2, 4): a digging level has generators only"},
        {"a wall on a later digging board", Digging({}, {{{2, 4}, "R:WH"}}), "boards[1]", "cell (2, 4): a later board"},
        {"a number on a later digging board", Digging({}, {{{2, 4}, "O13.0:1"}}), "boards[1]",
         "cell (2, 4): a later board of a digging level has no number"},
        {"numbers that skip one", numberGap, "boards[0]", "cell (2, 2): the number chocolates skip 2"},
        {"numbers in order, some twice", numbers, "", ""},
        {"yarn between two buttons", With({{{1, 4}, "E:YARN.1"}, {{2, 4}, "E:YARN"}, {{3, 4}, "E:YARN.2"}}), "", ""},
        {"yarn that turns a corner",
         With({{{1, 4}, "E:YARN.1"}, {{2, 4}, "E:YARN"}, {{2, 5}, "E:YARN"}, {{2, 6}, "E:YARN.1"}}), "boards[0]",
         "cell (2, 4): yarn runs in a straight line"},
        {"yarn with one button", With({{{1, 4}, "E:YARN.1"}, {{2, 4}, "E:YARN"}, {{3, 4}, "E:YARN"}}), "boards[0]",
         "cell (2, 4): yarn runs"},
        {"a magical crow with a horse goal", crowAndHorse, "goals", "a magical crow shares no level"},
        {"a magical crow with a colour goal", crow, "", ""},
        {"a rail beyond column 9", Wide({{{10, 4}, "R:RAIL94"}}), "boards[0]",
         "cell (10, 4): rails lie in columns 0 to 9"},
        {"an area that reaches column 10",
         [] {
             // Three columns from column 8 are 8, 9 and 10. The board is twelve wide, so the area
             // still lies on it and breaks just the limit on columns.
             Level wide = Wide({});
             wide.boards[0]["moving"] = nlohmann::json::array({{{"from", {8, 5}}, {"to", {8, 2}}, {"size", {3, 2}}}});
             return wide;
         }(),
         "boards[0]", "cell (8, 5): the area reaches column 10"},
    };
}

TEST(LevelRules, EachRuleNamesItsKeyAndCell)
{
    for (const RuleCase& one : Cases()) {
        SCOPED_TRACE(one.name);
        const std::vector<LevelRuleBreak> breaks = CheckLevelRules(one.level.Text(), 7);
        if (one.message.empty()) {
            // A level that should pass must give no break whatever; the first one found is
            // printed.
            EXPECT_THAT(breaks, testing::IsEmpty()) << (breaks.empty() ? "" : breaks[0].message);
            continue;
        }
        // Other breaks may come along, since a level made for one rule can break another too. Key
        // and message must match in the same break, though.
        EXPECT_THAT(breaks, testing::Contains(testing::AllOf(
                                testing::Field(&LevelRuleBreak::key, one.key),
                                testing::Field(&LevelRuleBreak::message, testing::HasSubstr(one.message)))))
            << (breaks.empty() ? "nothing was refused" : breaks[0].key + ": " + breaks[0].message);
    }
}

} // namespace
