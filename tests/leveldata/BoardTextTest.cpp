/*
 * Checks that a board survives the way from record text to MapBoardData and back. Well-formed text
 * must return unchanged, while malformed or surplus text must settle on one fixed reading.
 * EveryToken pairs a cell text with an edit of a fresh board, so reader and writer are each held
 * against that edit and a mistake they share can't cancel out. The later tests do the same for the
 * gate, area, tutorial and drop fields, and then for boards whose coordinates don't fit the text.
 * The fixture supplies the static tables and the 12-column width that the tests rely on.
 */
#include "leveldata/LevelDataTest.h"

namespace {

using BoardText = LevelDataTest;
using testing::HasSubstr;
using testing::Optional;

// The goal affects the text: with BringDown a cell keeps "R:BDS", while with Score the same cell
// is written as "R".
PacketGameMapData Saved(const MapBoardData& board)
{
    return {1, 1, GoalTarget::BringDown, board};
}

TEST_F(BoardText, ACellWithEveryLayerIsReadAndWrittenBack)
{
    std::string text;
    // Cells run along the rows from the bottom left, 12 to a row and 9 rows, so index 29 = 2 * 12
    // + 5 is cell (5, 2).
    for (int i = 0; i < 108; ++i)
        text += std::string(i > 0 ? "," : "") + (i == 29 ? "N2H:G:DLL:O21.2:B2:J:SAFE:TN3:WH:WV" : "R");
    const MapBoardData board = Board(text);

    EXPECT_EQ(board.chips(5, 2), 2);
    EXPECT_EQ(board.powerUps(5, 2), Powerup::ColorHBomb);
    EXPECT_TRUE(board.dicGeneratorDropBlock.contains({5, 2}));
    EXPECT_EQ(board.dropDirection(5, 2), DropDirection::Left);
    EXPECT_EQ(board.blocks(5, 2), IBlockType::ChocolateJail_HP2);
    EXPECT_EQ(board.rockCandyTile(5, 2), 2);
    EXPECT_EQ(board.tunnel(5, 2), 3);
    EXPECT_TRUE(board.dropLock(5, 2) && board.jellyTile(5, 2) && board.safeObsSlot(5, 2) && board.wallsH(5, 2) &&
                board.wallsV(5, 2));
    // The whole text is compared, so the layers of the cell above must stand in the order in which
    // the writer puts them.
    EXPECT_EQ(Saved(board).board_data, text);
}

// A cell text, and the edit of a fresh cell (0, 0) that it stands for.
struct Token {
    std::string text;
    std::function<void(MapBoardData&)> edit;
};

Token Chip(std::string text, int color, Powerup powerup)
{
    // The edit captures by value because it runs long after the parameters of this function are
    // gone.
    return {std::move(text), [=](MapBoardData& b) { b.chips(0, 0) = color, b.powerUps(0, 0) = powerup; }};
}

// Takes the kind as a number, so that EveryToken can count through a family of codes that differ
// by one digit.
Token Block(std::string text, int kind)
{
    return {std::move(text), [=](MapBoardData& b) { b.SetBlock(0, 0, static_cast<IBlockType>(kind)); }};
}

Token Drop(std::string text, DropDirection direction, bool locked)
{
    return {std::move(text), [=](MapBoardData& b) { b.dropDirection(0, 0) = direction, b.dropLock(0, 0) = locked; }};
}

// T is deduced from both the grid and the value, so a value of another type than the grid's cells
// doesn't compile.
template <typename T>
Token Layer(std::string text, Grid<T> MapBoardData::* grid, T value)
{
    return {std::move(text), [=](MapBoardData& b) { (b.*grid)(0, 0) = value; }};
}

std::vector<Token> EveryToken()
{
    using B = MapBoardData;
    // These are the exact texts the writer gives, so a text with several readings appears here in
    // its written form. Some numbers have a fixed width: ribbon 5 with knot 2 is "RBN05.2", and a
    // rail to (4, 7) with image 3 is "RAIL4703". Most block codes replace the chip text, but
    // "R:O1" keeps it. The kind numbers don't follow the codes: "O4" is 16 and "O5" is 15.
    std::vector<Token> tokens{
        Layer("0", &B::slots, false),
        Chip("E", -1, Powerup::None),
        Chip("R", 0, Powerup::None),
        Chip("N6", 6, Powerup::None),
        Chip("N3B", 3, Powerup::SimpleBomb),
        Chip("N0W", 0, Powerup::RainbowBomb),
        Chip("N1H", 1, Powerup::ColorHBomb),
        Chip("N0V", 0, Powerup::ColorVBomb),
        Chip("N0L", 0, Powerup::CandyChip),
        Chip("N0D", 0, Powerup::BringDownObject),
        Chip("N0R", 0, Powerup::Chameleon),
        Chip("N0O", 0, Powerup::OreoCracker),
        Chip("N0C", 0, Powerup::CombObject),
        Chip("N5S", 5, Powerup::HorseObject),
        Block("R:O1", 1),
        Block("O4", 16),
        Block("O5", 15),
        Block("O6", 18),
        Block("O7", 17),
        Block("O9", 36),
        Block("O10", 39),
        Block("O12", 40),
        Block("O13.0:0", 69),
        Block("O20.4", 79),
        Block("O22", 86),
        Drop("R:DR", DropDirection::Right, false),
        Drop("R:DL", DropDirection::Left, false),
        Drop("R:DU", DropDirection::Up, false),
        Drop("R:DRL", DropDirection::Right, true),
        Drop("R:DLL", DropDirection::Left, true),
        Drop("R:DUL", DropDirection::Up, true),
        Drop("R:DDL", DropDirection::Down, true),
        Layer("R:RB24", &B::rescueGinerManSize, RescueGingerManSize::Size2x4),
        Layer("R:B1", &B::rockCandyTile, 1),
        Layer("R:B2", &B::rockCandyTile, 2),
        Layer("R:J", &B::jellyTile, true),
        Layer("R:MK", &B::milkTile, true),
        Layer("R:BDS", &B::bringDownGenerator, true),
        Layer("R:BDE", &B::bringDownGoal, true),
        Layer("R:SAFE", &B::safeObsSlot, true),
        Layer("R:TN7", &B::tunnel, 7),
        Layer("R:RBN12", &B::ribbon, 12),
        Layer("R:YARN", &B::yarn, true),
        Layer("R:WH", &B::wallsH, true),
        Layer("R:WV", &B::wallsV, true),
        {"R:G", [](B& b) { b.AddGeneratorDropList({0, 0}); }},
        {"R:GS", [](B& b) { b.AddGeneratorSpecialDropList({0, 0}); }},
        {"R:RAIL47", [](B& b) { b.SetRailNextPosition(0, 0, 4, 7); }},
        {"R:RAIL4703", [](B& b) { b.SetRailNextPosition(0, 0, 4, 7), b.railImage(0, 0) = 3; }},
        {"R:RBN05.2", [](B& b) { b.ribbon(0, 0) = 5, b.knot(0, 0) = 2; }},
        {"R:YARN.3", [](B& b) { b.yarn(0, 0) = true, b.clothButton(0, 0) = 3; }},
        {"O13.3:2", [](B& b) { b.SetBlock(0, 0, IBlockType::NumberChocolate_3), b.inOrder(0, 0) = 2; }},
        {"O6:O6.2.1", [](B& b) { b.SetBlock(0, 0, IBlockType::PastryBag), b.param1(0, 0) = 2, b.param2(0, 0) = 1; }},
        {"O6:O6.0.1", [](B& b) { b.SetBlock(0, 0, IBlockType::PastryBag), b.param2(0, 0) = 1; }},
    };

    // "#" counts from 1, and the kind with it.
    const std::tuple<std::string, int, int> families[] = {
        {"O2.#", 3, 8},      {"O3.#", 6, 2},      {"O8.H#", 3, 20},    {"O8.H#.C1", 3, 23}, {"O8.H#.B1", 3, 26},
        {"O8.H#.B2", 3, 29}, {"O8.H#.B3", 3, 32}, {"O8.G#.T1", 3, 41}, {"O8.S#.T1", 3, 44}, {"O8.B#.T1", 3, 47},
        {"O11.1.H#", 3, 50}, {"O11.2.H#", 3, 53}, {"O11.3.H#", 3, 56}, {"O11.4.H#", 3, 59}, {"O11.5.H#", 3, 62},
        {"O11.6.H#", 3, 65}, {"O13.#:0", 6, 69},  {"O20.#", 3, 75},    {"R:O21.#", 3, 79},  {"O23.#", 3, 82}};
    // An entry holds a pattern, how many codes it has and the kind just below the first. {"O2.#",
    // 3, 8} gives "O2.1", "O2.2" and "O2.3" for the kinds 9, 10 and 11.
    for (const auto& [pattern, count, base] : families) {
        for (int n = 1; n <= count; ++n)
            tokens.push_back(Block(std::string(pattern).replace(pattern.find('#'), 1, std::to_string(n)), base + n));
    }
    // The digit after M counts from 1 and the powerups from 16, so "N0M1" is 16 and "N0M5" is 20.
    for (int n = 1; n <= 5; ++n)
        tokens.push_back(Chip("N0M" + std::to_string(n), 0, static_cast<Powerup>(15 + n)));
    return tokens;
}

// Gathers the layers into one value that == can compare. A layer missing from this list is not
// compared when a text is read, so a new one has to be added here too. The two generator
// dictionaries are compared by size alone, which is enough to tell whether the edited cell became
// a generator.
auto Layers(const MapBoardData& b)
{
    return std::tuple(b.slots, b.chips, b.powerUps, b.blocks, b.inOrder, b.param1, b.param2, b.dropDirection,
                      b.dropLock, b.rescueGinerManSize, b.rockCandyTile, b.jellyTile, b.milkTile, b.bringDownGenerator,
                      b.bringDownGoal, b.rail, b.railImage, b.dicRailNextPosition, b.safeObsSlot, b.tunnel, b.ribbon,
                      b.knot, b.yarn, b.clothButton, b.wallsH, b.wallsV, b.dicGeneratorDropBlock.size(),
                      b.dicGeneratorSpecialDropBlock.size());
}

TEST_F(BoardText, EveryTokenAndCodeGoesBothWays)
{
    for (const auto& [text, edit] : EveryToken()) {
        MapBoardData edited;
        edit(edited);
        // Writing and reading are checked apart. A plain round trip would also pass if both sides
        // swapped the same two codes.
        EXPECT_EQ(edited.GetSlotInfoJsonFormat(0, 0, GoalTarget::BringDown), text);
        EXPECT_TRUE(Layers(Board(text)) == Layers(edited)) << text;
    }
}

TEST_F(BoardText, OddAndMalformedCellsReadAsSomethingSound)
{
    // The pairs show the rules of the reader. A missing or unreadable chip becomes "R", and an
    // empty slot "0" loses its other layers. A malformed block leaves an earlier one standing, as
    // in "O4:O2", but a valid later block replaces it, as in "O4:O1". Numbers outside a family,
    // such as "O2.4", give no block, and "N4W" loses its colour. A missing order number counts as
    // 0, so "O13.2" is written as "O13.2:0".
    const std::pair<const char*, const char*> cases[] = {
        {":J", "R:J"},        {"N", "R"},        {"Nx", "R"},    {"N-1", "R"},         {"N2M", "N2"},
        {"N2M6", "N2"},       {"N4W", "N0W"},    {"0:J:G", "0"}, {"R:RAIL4", "R"},     {"R:RBN1", "R"},
        {"R:TN", "R"},        {"R:D", "R"},      {"R:DD", "R"},  {"R:RB33", "R"},      {"R::GX:B3", "R"},
        {"O2", "R"},          {"O8", "R"},       {"O11.2", "R"}, {"O4:O2", "O4"},      {"R:O6.2", "O6"},
        {"O13.2", "O13.2:0"}, {"O2.0", "R"},     {"O2.4", "R"},  {"O3.7", "R"},        {"O8.H4.C1", "R"},
        {"O11.7.H1", "R"},    {"O11.1.H4", "R"}, {"O13.7", "R"}, {"O8.H2.X", "O8.H2"}, {"O8.H2.T1x", "O8.B2.T1"},
        {"O4:O1", "R:O1"},    {"R:BDS", "R"}};
    for (const auto& [text, written] : cases)
        EXPECT_EQ(Board(text).GetSlotInfoJsonFormat(0, 0, GoalTarget::Score), written) << text;
    // 200 commas make 201 cells. The 108 on the board are empty and read like fresh ones, and the
    // "0" at index 200 lies beyond them and has no effect.
    EXPECT_EQ(Saved(Board(std::string(200, ',') + "0")), Saved(MapBoardData()));
}

TEST_F(BoardText, TheOtherFieldsKeepWhatIsWellFormedAndSkipTheRest)
{
    using Record = PacketGameMapData;
    // A bad entry in a list is dropped, but a bad value with a fixed place becomes 0 so that its
    // neighbours stay put: "1,2,x,4,5,6,7" keeps six numbers with 0 in third place. Drops of a
    // plain generator are likewise filled up or cut to seven, while the GS lists lose what they
    // can't hold and may be written in another order.
    const std::tuple<std::string Record::*, const char*, const char*> cases[] = {
        {&Record::road, "23:57", "23:57"},
        {&Record::road, "-1-1:57", "-1-1:57"},
        {&Record::road, "2", "-1-1:-1-1"},
        {&Record::moving, "2565:23,25:23,2565,2565:2,0001:11", "2565:23,0001:11"},
        {&Record::rotation, "44:3C,4:3C,44:3,44,22:2R", "44:3C,22:2R"},
        {&Record::drop_block_prob, "1,2,x,4,5,6,7", "1,2,0,4,5,6"},
        {&Record::drop_block_prob, "NULL", "25,25,25,25,0,0"},
        {&Record::map_param, "Other/Tutorial:1,2,11,2", "Tutorial:1,2,11,2"},
        {&Record::map_param, "Tutorial:1,2,3", ""},
        {&Record::drop, "00=0:N2H:E:N0D:N0M6:N3S:N0O:N1", "00=0:N2H:E:N0D:N0M6:N3S:N0O,"},
        {&Record::drop, "00=N7:N0H:N1W:N1", "00=0:0:0:N1:0:0:0,"},
        {&Record::drop, "GS|10=N0W-1:N0O-9:N2:N1-30,00=N1", "00=N1:0:0:0:0:0:0,GS|10=N1-30:N0W-1"},
        {&Record::drop, "10=N1,GS|00=N1-5,GS|1,00=", ""},
    };
    for (const auto& [field, text, written] : cases) {
        // Drops count only for cells that are generators of the right sort. Here (0, 0) is a plain
        // one and (1, 0) a special one, which is why "10=N1" and "GS|00=N1-5" vanish in the last
        // case.
        Record record = Map(1, 1, "R:G,R:GS");
        record.*field = text;
        EXPECT_EQ(Saved(MapBoardData(record)).*field, written) << text;
    }
}

TEST_F(BoardText, ACellThatOneDigitCannotHoldIsNamed)
{
    using B = MapBoardData;
    // Coordinates are written as one digit, yet a board has columns 10 and 11. The end of a
    // movement counts as well as its start: from (8, 5), two steps to the right lead to (10, 5). A
    // size of 10 doesn't fit either, and is reported by the cell where the area starts.
    const std::pair<const char*, std::function<void(B&)>> cases[] = {
        {"(10, 3)", [](B& b) { b.gateExitX = 10, b.gateExitY = 3; }},
        {"(10, 4)", [](B& b) { b.SetRailNextPosition(9, 4, 10, 4); }},
        {"(11, 8)", [](B& b) { b.SetGeneratorDropBlock({11, 8}, 0, "N1"); }},
        {"(10, 8)", [](B& b) { b.SetGeneratorSpecialDropBlock({10, 8}, 0, "N1", 5); }},
        {"(10, 5)", [](B& b) { b.AddMovingSlot(8, 5, MovingDirection::Right, 1, 1, 2); }},
        {"(0, 5)", [](B& b) { b.AddMovingSlot(0, 5, MovingDirection::Down, 10, 1, 1); }},
        {"(10, 1)", [](B& b) { b.AddRotationSlot(false, 10, 1, 3, true); }},
    };
    for (const auto& [cell, edit] : cases) {
        MapBoardData board;
        edit(board);
        // Optional also fails when no cell is reported, so an overlooked coordinate can't pass.
        EXPECT_THAT(board.FindUnwritableCell(), Optional(HasSubstr(cell)));
    }

    // Plain generators need no coordinates, wherever they are.
    MapData::main->MapToolReset();
    EXPECT_EQ(MapData::main->CurrentMapBoardData()->FindUnwritableCell(), std::nullopt);
}

} // namespace
