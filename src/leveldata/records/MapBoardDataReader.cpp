/*
 * Builds a board from the text fields of a stored record. The constructor hands each field to a
 * function that splits it and fills the board directly; cell texts go through ReadCell, which
 * takes the first token as the cell's content and the rest as layers upon it. Text that is too
 * short or not recognised is mostly skipped, which leaves the board's earlier values in place.
 * Cells must be read before drops, because a drop list is accepted just for a cell already marked
 * as a generator.
 */
#include "leveldata/MapData.h"
#include "leveldata/records/LevelCodes.h"
#include "leveldata/records/RecordText.h"

#include <algorithm>

namespace {

using Text = RecordText;

std::vector<std::string_view> ItemsOf(std::string_view text, char separator)
{
    // Both an empty field and the word "NULL" stand for no items, so loops over the result do
    // nothing.
    if (text.empty() || text == "NULL")
        return {};
    return Text::Split(text, separator);
}

void ReadFirstToken(MapBoardData& board, int x, int y, std::string_view token)
{
    // A chip value of -1 is an empty cell. A token that fits no branch, such as the writer's "R"
    // for a random chip, changes nothing.
    if (token == "E") {
        board.chips(x, y) = -1;
    } else if (token.size() >= 2 && token[0] == 'N' && token[1] >= '0' && token[1] <= '9') {
        board.chips(x, y) = Text::Digit(token, 1);
        // The colour is kept whatever the special is, so "N3M2" stores 3 together with the powerup
        // of "M2".
        board.powerUps(x, y) = LevelCodes::PowerupOfKind(token.substr(2));
    } else if (token.starts_with('O')) {
        board.blocks(x, y) = MapData::GetBlockTypeFromString(token);
    }
}

void ReadRibbon(MapBoardData& board, int x, int y, std::string_view digits)
{
    if (digits.size() < 2)
        return;
    // In "RBN05.2" the digits "05" are the ribbon, and the knot 2 stands after the dot at index 3.
    board.ribbon(x, y) = Text::Number(digits.substr(0, 2));
    if (digits.size() == 4)
        board.knot(x, y) = Text::Digit(digits, 3);
}

void ReadYarn(MapBoardData& board, int x, int y, std::string_view buttons)
{
    board.yarn(x, y) = true;
    // The button follows a dot, as in "YARN.3", so its digit is at index 1.
    if (buttons.size() == 2)
        board.clothButton(x, y) = Text::Digit(buttons, 1);
}

void ReadRail(MapBoardData& board, int x, int y, std::string_view digits)
{
    if (digits.size() < 2)
        return;
    // "RAIL3507" leads to cell (3,5) with image 7; "RAIL35" sets no image. The image needs two
    // digits, or the length test ignores it.
    board.SetRailNextPosition(x, y, Text::Digit(digits, 0), Text::Digit(digits, 1));
    if (digits.size() == 4)
        board.railImage(x, y) = Text::Number(digits.substr(2));
}

void ReadDropDirection(MapBoardData& board, int x, int y, std::string_view letters)
{
    // Needed before the first letter is read and before substr(1), which throws on an empty view.
    if (letters.empty())
        return;
    switch (letters[0]) {
    case 'R': board.dropDirection(x, y) = DropDirection::Right; break;
    case 'L': board.dropDirection(x, y) = DropDirection::Left; break;
    case 'U': board.dropDirection(x, y) = DropDirection::Up; break;
    case 'D': board.dropDirection(x, y) = DropDirection::Down; break;
    default: break;
    }
    // The lock is read apart from the direction: "DRL" drops right and is locked, "DR" is not.
    if (letters.substr(1).starts_with('L'))
        board.dropLock(x, y) = true;
}

void ReadBlocker(MapBoardData& board, int x, int y, std::string_view code)
{
    const auto kind = LevelCodes::ParseBlock(code);
    // An incomplete code keeps the blocker that the first token may have set, whereas an unknown
    // one gets past this test and stores None.
    if (!kind)
        return;
    board.blocks(x, y) = *kind;
    // "O6.3.2" sets the two parameters to 3 and 2; a plain "O6" leaves them alone.
    if (const auto parts = Text::Split(code, '.'); kind == IBlockType::PastryBag && parts.size() >= 3) {
        board.param1(x, y) = Text::Number(parts[1]);
        board.param2(x, y) = Text::Number(parts[2]);
    }
}

void ReadTrappedCharacter(MapBoardData& board, int x, int y, std::string_view token)
{
    const int width = Text::Digit(token, 2);
    const int height = Text::Digit(token, 3);
    // "RB23" is 2 cells wide and 3 high. A side of zero would cover no cell, so it is ignored.
    if (token.size() == 4 && width != 0 && height != 0)
        board.SetRescueBear(x, y, width, height);
}

// The order matters where tokens share a first letter: "RBN" and "RAIL" come before the trapped character's "R".
void ReadLayer(MapBoardData& board, int x, int y, std::string_view token)
{
    // The first branch that fits takes the token, and one that fits none is dropped. That also
    // happens to the number after a number chocolate, which ReadCell has already used.
    if (token.starts_with("RBN"))
        ReadRibbon(board, x, y, token.substr(3));
    else if (token.starts_with("YARN"))
        ReadYarn(board, x, y, token.substr(4));
    else if (token.starts_with("RAIL"))
        ReadRail(board, x, y, token.substr(4));
    else if (token.starts_with("TN") && token.size() > 2)
        board.tunnel(x, y) = Text::Digit(token, 2);
    else if (token.starts_with("SAFE"))
        board.safeObsSlot(x, y) = true;
    else if (token == "MK")
        board.milkTile(x, y) = true;
    else if (token == "WH")
        board.wallsH(x, y) = true;
    else if (token == "WV")
        board.wallsV(x, y) = true;
    else if (token.starts_with('D'))
        ReadDropDirection(board, x, y, token.substr(1));
    else if (token == "G")
        board.AddGeneratorDropList({x, y});
    else if (token == "GS")
        board.AddGeneratorSpecialDropList({x, y});
    else if (token.starts_with('J'))
        board.jellyTile(x, y) = true;
    else if (token.starts_with('O'))
        ReadBlocker(board, x, y, token);
    else if (token.starts_with('R'))
        ReadTrappedCharacter(board, x, y, token);
    else if (token == "B1" || token == "B2")
        board.rockCandyTile(x, y) = Text::Digit(token, 1);
    else if (token == "BDS")
        board.bringDownGenerator(x, y) = true;
    else if (token == "BDE")
        board.bringDownGoal(x, y) = true;
}

void ReadCells(MapBoardData& board, std::string_view text)
{
    const auto cells = ItemsOf(text, ',');
    // Surplus cells are cut off, and cells that the text lacks keep the values the board was made
    // with.
    const int count = static_cast<int>(std::min<std::size_t>(cells.size(), board.width * board.height));
    // Cells run row by row: with a width of 9, item 20 is column 2 of row 2.
    for (int i = 0; i < count; ++i)
        board.ReadCell(i % board.width, i / board.width, cells[i]);
}

void ReadRoad(MapBoardData& board, std::string_view text)
{
    const auto gates = ItemsOf(text, ':');
    const auto readGate = [&](std::size_t index, int& x, int& y) {
        // A missing gate is written "-1-1".
        if (index >= gates.size() || gates[index].size() != 2)
            return;
        x = Text::Digit(gates[index], 0);
        y = Text::Digit(gates[index], 1);
    };
    readGate(0, board.gateEnterX, board.gateEnterY);
    readGate(1, board.gateExitX, board.gateExitY);
}

void ReadMovingAreas(MapBoardData& board, std::string_view text)
{
    for (const std::string_view item : ItemsOf(text, ',')) {
        const auto parts = Text::Split(item, ':');
        if (parts.size() < 2 || parts[0].size() < 4 || parts[1].size() < 2)
            continue;
        // "0343:32" slides from (0,3) to (4,3) and is 3 wide and 2 high.
        board.listMovingSlot.emplace_back(Text::Digit(parts[0], 0), Text::Digit(parts[0], 1), Text::Digit(parts[0], 2),
                                          Text::Digit(parts[0], 3), Text::Digit(parts[1], 0), Text::Digit(parts[1], 1));
    }
}

void ReadRotatingAreas(MapBoardData& board, std::string_view text)
{
    for (const std::string_view item : ItemsOf(text, ',')) {
        const auto parts = Text::Split(item, ':');
        if (parts.size() < 2 || parts[0].size() < 2 || parts[1].size() < 2)
            continue;
        // Whether the square turns about a corner is not stored but follows from an even size.
        // "44:3C" has an odd size, so it turns about cell (4,4) itself.
        const int size = Text::Digit(parts[1], 0);
        board.listRotationSlot.emplace_back(size % 2 == 0, Text::Digit(parts[0], 0), Text::Digit(parts[0], 1), size,
                                            parts[1][1] == 'C');
    }
}

void ReadScriptedDrops(MapBoardData& board, BoardPosition cell, std::span<const std::string_view> codes)
{
    if (!board.dicGeneratorDropBlock.contains(cell))
        return;
    for (int i = 0; i < MapData::MaxDropList && i < std::ssize(codes); ++i) {
        // An entry such as "0" gives None and is passed over, but it still counts towards the
        // index: in "0:N2" the chip goes to entry 1.
        if (MapData::GetChipTypeFromString(codes[i]) != ChipType::None)
            board.SetGeneratorDropBlock(cell, i, codes[i]);
    }
}

void ReadSpecialDrops(MapBoardData& board, BoardPosition cell, std::span<const std::string_view> entries)
{
    if (!board.dicGeneratorSpecialDropBlock.contains(cell))
        return;
    for (const std::string_view entry : entries) {
        const auto parts = Text::Split(entry, '-');
        // The slot comes from the code and not from the entry's place in the text, so entries may
        // stand in any order and unknown codes are skipped.
        const int index = MapDataGeneratorSpecialDrop::IndexOfCode(parts[0]);
        if (index >= 0 && parts.size() >= 2)
            board.SetGeneratorSpecialDropBlock(cell, index, parts[0], Text::Number(parts[1]));
    }
}

void ReadDrops(MapBoardData& board, std::string_view text)
{
    for (std::string_view item : ItemsOf(text, ',')) {
        const bool isSpecial = item.starts_with("GS|");
        // Without its prefix, "GS|50=N1-30" has the same layout as a scripted list: two digits,
        // "=" and the entries.
        if (isSpecial)
            item.remove_prefix(3);
        // Also skips the empty items left by the commas that the writer adds for missing tables.
        if (item.size() <= 3 || item[2] != '=')
            continue;
        const BoardPosition cell{Text::Digit(item, 0), Text::Digit(item, 1)};
        const auto entries = Text::Split(item.substr(3), ':');
        if (isSpecial)
            ReadSpecialDrops(board, cell, entries);
        else
            ReadScriptedDrops(board, cell, entries);
    }
}

void ReadBoardOptions(MapBoardData& board, std::string_view text)
{
    constexpr std::string_view kTutorial = "Tutorial:";
    for (const std::string_view option : ItemsOf(text, '/')) {
        // The cut comes before the test of the prefix, so Text::From has to cope with an option
        // shorter than the prefix.
        const auto numbers = Text::Split(Text::From(option, kTutorial.size()), ',');
        if (!option.starts_with(kTutorial) || numbers.size() != 4)
            continue;
        board.tutorial1X = Text::Number(numbers[0]);
        board.tutorial1Y = Text::Number(numbers[1]);
        board.tutorial2X = Text::Number(numbers[2]);
        board.tutorial2Y = Text::Number(numbers[3]);
    }
}

} // namespace

MapBoardData::MapBoardData(const PacketGameMapData& record) : MapBoardData(record, MapData::MaxWidth) {}

// The delegated constructor runs first, so the readers below fill a board that already has its
// size.
MapBoardData::MapBoardData(const PacketGameMapData& record, int width) : MapBoardData(width)
{
    ReadRoad(*this, record.road);
    ReadCells(*this, record.board_data);
    ReadMovingAreas(*this, record.moving);
    ReadRotatingAreas(*this, record.rotation);
    // Without this test an empty or "NULL" field would reach ReadNumbers; with it, the board's own
    // values stay.
    if (!ItemsOf(record.drop_block_prob, ',').empty())
        Text::ReadNumbers(record.drop_block_prob, ',', dropBlockProb);
    // After the cells, whose generator tokens make the lists that this fills.
    ReadDrops(*this, record.drop);
    ReadBoardOptions(*this, record.map_param);
}

void MapBoardData::ReadCell(int x, int y, std::string_view text)
{
    const auto tokens = Text::Split(text, ':');
    // The text "0" marks a cell without a slot, and whatever follows it is not read.
    slots(x, y) = tokens[0] != "0";
    if (!slots(x, y))
        return;
    ReadFirstToken(*this, x, y, tokens[0]);
    // Must follow ReadFirstToken, which sets the blocker tested here. "O13.2:4" is a number
    // chocolate with order 4.
    if (MapData::IsNumberChocolate(blocks(x, y)) && tokens.size() > 1)
        inOrder(x, y) = Text::Number(tokens[1]);
    for (const std::string_view token : std::span(tokens).subspan(1))
        ReadLayer(*this, x, y, token);
}
