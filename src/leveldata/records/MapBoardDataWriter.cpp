/*
 * Turns a board into the text fields of a stored record, in the layout that the board reader
 * parses. A cell becomes its content token followed by layer tokens, each supplied by a helper
 * that gives nothing when the layer is absent. Cells, areas and drop lists are then joined with
 * commas, and the record's constructor gathers the fields. Coordinates and area sides are written
 * without separators, so FindUnwritableCell should be asked before a record is made.
 */
#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"

#include <fmt/core.h>

namespace {

std::string ChipToken(const MapBoardData& board, int x, int y)
{
    const int chip = board.chips(x, y);
    const Powerup powerup = board.powerUps(x, y);
    // Without a powerup, 0 is a random chip and -1 an empty cell. With one, even 0 is written with
    // its letter, as in "N0H".
    if (powerup == Powerup::None && (chip == 0 || chip == -1))
        return chip == 0 ? "R" : "E";
    return MapData::GetChipJsonFormat(MapData::GetChipTypeFromPower(powerup), chip);
}

std::string FirstToken(const MapBoardData& board, int x, int y)
{
    if (!board.slots(x, y))
        return "0";
    const IBlockType kind = board.blocks(x, y);
    // These kinds share the cell with a chip, so the chip takes the first token; the blocker or
    // ribbon gets a later token of its own.
    if (kind == IBlockType::None || kind == IBlockType::Ribbon || MapData::IsBlockTypeIncludingChip(kind))
        return ChipToken(board, x, y);
    const std::string code = MapData::GetBlockJsonFormat(kind);
    // The order must come directly after the code, because the reader takes it from the second
    // token.
    return MapData::IsNumberChocolate(kind) ? fmt::format("{}:{}", code, board.inOrder(x, y)) : code;
}

// Each function below gives its tokens with their leading ":", or nothing.

std::string TokenIf(bool condition, std::string_view token)
{
    return condition ? fmt::format(":{}", token) : "";
}

std::string GeneratorToken(const MapBoardData& board, int x, int y)
{
    // A cell that has both a table and a list is written as "GS" alone.
    if (board.dicGeneratorSpecialDropBlock.contains({x, y}))
        return ":GS";
    return TokenIf(board.dicGeneratorDropBlock.contains({x, y}), "G");
}

std::string DropDirectionToken(const MapBoardData& board, int x, int y)
{
    const bool locked = board.dropLock(x, y);
    switch (board.dropDirection(x, y)) {
    case DropDirection::Right: return locked ? ":DRL" : ":DR";
    case DropDirection::Left: return locked ? ":DLL" : ":DL";
    case DropDirection::Up: return locked ? ":DUL" : ":DU";
    // Down is the usual direction and is left out unless the cell is locked.
    default: return TokenIf(locked, "DDL");
    }
}

std::string BlockerToken(const MapBoardData& board, int x, int y)
{
    const IBlockType kind = board.blocks(x, y);
    // The reader takes a pastry bag's numbers only from a further token.
    if (kind == IBlockType::PastryBag && (board.param1(x, y) != 0 || board.param2(x, y) != 0))
        return fmt::format(":{}.{}.{}", MapData::GetBlockJsonFormat(kind), board.param1(x, y), board.param2(x, y));
    // Other kinds already stand in the first token; repeating them here would be redundant.
    const std::string code = MapData::IsBlockTypeIncludingChip(kind) ? MapData::GetBlockJsonFormat(kind) : "";
    return TokenIf(!code.empty(), code);
}

std::string TrappedCharacterToken(const MapBoardData& board, int x, int y)
{
    // The stored size is converted to cells first; a width of zero means that no character starts
    // here.
    const int2 size = FootprintCells(board.rescueGinerManSize(x, y));
    return size.x > 0 ? fmt::format(":RB{}{}", size.x, size.y) : "";
}

std::string TileTokens(const MapBoardData& board, int x, int y)
{
    const int rockCandy = board.rockCandyTile(x, y);
    return (rockCandy > 0 ? fmt::format(":B{}", rockCandy) : "") + TokenIf(board.jellyTile(x, y), "J") +
           TokenIf(board.milkTile(x, y), "MK");
}

std::string BringDownToken(const MapBoardData& board, int x, int y, GoalTarget goalTarget)
{
    // For other goals the marks are dropped from the text, even if the board still holds them.
    if (goalTarget != GoalTarget::BringDown && goalTarget != GoalTarget::CollectCracker)
        return "";
    return board.bringDownGenerator(x, y) ? ":BDS" : TokenIf(board.bringDownGoal(x, y), "BDE");
}

std::string RailToken(const MapBoardData& board, int x, int y)
{
    const auto next = board.dicRailNextPosition.find({x, y});
    if (next == board.dicRailNextPosition.end())
        return "";
    const int image = board.railImage(x, y);
    // The image is padded to two digits because the reader accepts it just when four digits follow
    // "RAIL": image 7 towards (3,5) gives "RAIL3507".
    return fmt::format(":RAIL{}{}{}", next->second.x, next->second.y, image > 0 ? fmt::format("{:02}", image) : "");
}

std::string TunnelToken(const MapBoardData& board, int x, int y)
{
    return board.tunnel(x, y) > 0 ? fmt::format(":TN{}", board.tunnel(x, y)) : "";
}

std::string DottedIfSet(int number)
{
    // The dot puts the digit where the reader looks: knot 2 on ribbon 5 gives "RBN05.2", and
    // button 3 gives "YARN.3".
    return number > 0 ? fmt::format(".{}", number) : "";
}

std::string RibbonToken(const MapBoardData& board, int x, int y)
{
    return board.ribbon(x, y) > 0 ? fmt::format(":RBN{:02}{}", board.ribbon(x, y), DottedIfSet(board.knot(x, y))) : "";
}

std::string YarnToken(const MapBoardData& board, int x, int y)
{
    return board.yarn(x, y) ? ":YARN" + DottedIfSet(board.clothButton(x, y)) : "";
}

std::string WallTokens(const MapBoardData& board, int x, int y)
{
    return TokenIf(board.wallsH(x, y), "WH") + TokenIf(board.wallsV(x, y), "WV");
}

std::string JoinAreas(const auto& areas)
{
    // Works for both kinds of area, as each has a GetJsonFormat of its own.
    std::vector<std::string> items;
    for (const auto& area : areas)
        items.push_back(area.GetJsonFormat());
    return RecordText::Join(items, ',');
}

bool IsOneDigit(int number)
{
    return number >= 0 && number <= 9;
}

// Pairs a cell with the words that name it in the message of FindUnwritableCell.
struct NamedCell {
    std::string_view role;
    BoardPosition cell;
};

// Every cell whose coordinates a record spells out.
std::vector<NamedCell> NamedCells(const MapBoardData& board)
{
    // Both coordinates must be -1 for a gate to count as missing; a gate with a single -1 is
    // listed and then refused.
    constexpr BoardPosition kNoGate{-1, -1};
    std::vector<NamedCell> cells;
    if (const BoardPosition gate{board.gateEnterX, board.gateEnterY}; gate != kNoGate)
        cells.push_back({"entry gate", gate});
    if (const BoardPosition gate{board.gateExitX, board.gateExitY}; gate != kNoGate)
        cells.push_back({"exit gate", gate});
    // The cell a rail starts from is known by its place in the board text, so just its destination
    // is listed.
    for (const auto& [from, to] : board.dicRailNextPosition)
        cells.push_back({"rail", to});
    for (const auto& [cell, list] : board.dicGeneratorDropBlock) {
        // A list that is all random is not written, so its cell may lie beyond column or row 9.
        // The test for special tables below serves the same end.
        if (!list.IsAllRandomValue())
            cells.push_back({"drop list", cell});
    }
    for (const auto& [cell, table] : board.dicGeneratorSpecialDropBlock) {
        if (!table.GetJsonFormat().empty())
            cells.push_back({"special drop table", cell});
    }
    for (const MapDataMovingSlot& area : board.listMovingSlot) {
        cells.push_back({"moving area", {area.startX, area.startY}});
        cells.push_back({"moving area's target", {area.targetX, area.targetY}});
    }
    for (const MapDataRotationSlot& area : board.listRotationSlot)
        cells.push_back({"rotating area", {area.centerX, area.centerY}});
    return cells;
}

} // namespace

std::string MapBoardData::GetSlotInfoJsonFormat(int x, int y, GoalTarget goalTarget) const
{
    // Without a slot the cell is "0", followed by no more than its tiles and walls.
    if (!slots(x, y))
        return FirstToken(*this, x, y) + TileTokens(*this, x, y) + WallTokens(*this, x, y);
    // FirstToken has to lead, since the reader treats the first token apart from the layers.
    return FirstToken(*this, x, y) + GeneratorToken(*this, x, y) + DropDirectionToken(*this, x, y) +
           BlockerToken(*this, x, y) + TrappedCharacterToken(*this, x, y) + TileTokens(*this, x, y) +
           BringDownToken(*this, x, y, goalTarget) + RailToken(*this, x, y) + TokenIf(safeObsSlot(x, y), "SAFE") +
           TunnelToken(*this, x, y) + RibbonToken(*this, x, y) + YarnToken(*this, x, y) + WallTokens(*this, x, y);
}

std::string MapBoardData::GetBoardJsonFormat(GoalTarget goalTarget) const
{
    std::vector<std::string> cells;
    // Row by row, the order in which ReadCells turns an item's index back into a cell.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            cells.push_back(GetSlotInfoJsonFormat(x, y, goalTarget));
    }
    return RecordText::Join(cells, ',');
}

std::string MapBoardData::GetRoadJsonFormat() const
{
    // An entry at (3,5) and no exit give "35:-1-1".
    return fmt::format("{}{}:{}{}", gateEnterX, gateEnterY, gateExitX, gateExitY);
}

std::string MapBoardData::GetGeneratorDropJsonFormat() const
{
    std::vector<std::string> items;
    for (const auto& [cell, list] : dicGeneratorDropBlock) {
        // Skipped here so that an all-random list leaves no empty item and no extra comma.
        if (!list.IsAllRandomValue())
            items.push_back(list.GetJsonFormat());
    }
    return RecordText::Join(items, ',');
}

std::string MapBoardData::GetGeneratorSpecialDropJsonFormat() const
{
    // A table without weights is an empty item, and stored records keep its comma.
    std::vector<std::string> items;
    for (const auto& [cell, table] : dicGeneratorSpecialDropBlock)
        items.push_back(table.GetJsonFormat());
    return RecordText::Join(items, ',');
}

std::string MapBoardData::GetMapParamJsonFormat() const
{
    // A single coordinate of -1 is enough to leave out the whole tutorial.
    if (tutorial1X == -1 || tutorial1Y == -1 || tutorial2X == -1 || tutorial2Y == -1)
        return "";
    return fmt::format("Tutorial:{},{},{},{}", tutorial1X, tutorial1Y, tutorial2X, tutorial2Y);
}

std::string MapBoardData::GetDropBlockProbJsonFormat() const
{
    return RecordText::Join(dropBlockProb, ',');
}

std::string MapBoardData::GetMovingJsonFormat() const
{
    return JoinAreas(listMovingSlot);
}

std::string MapBoardData::GetRotaitonJsonFormat() const
{
    return JoinAreas(listRotationSlot);
}

// Returns a message about the first cell or area that the text cannot express, or nothing when
// none is found. Coordinates stand side by side as single digits, so column 10 and row 2 would
// give "102" and be read back as column 1 and row 0.
std::optional<std::string> MapBoardData::FindUnwritableCell() const
{
    for (const auto& [role, cell] : NamedCells(*this)) {
        if (!IsOneDigit(cell.x) || !IsOneDigit(cell.y))
            return fmt::format("The {} at cell ({}, {}) cannot be saved: only columns and rows 0 to 9 can be named",
                               role, cell.x, cell.y);
    }
    const auto tooLarge = [](int x, int y) {
        return fmt::format("The area at cell ({}, {}) cannot be saved: its sides must be at most 9 cells", x, y);
    };
    // Sides are written as single digits too: a width of 12 and a height of 3 would read back as 1
    // and 2.
    for (const MapDataMovingSlot& area : listMovingSlot) {
        if (!IsOneDigit(area.width) || !IsOneDigit(area.height))
            return tooLarge(area.startX, area.startY);
    }
    for (const MapDataRotationSlot& area : listRotationSlot) {
        if (!IsOneDigit(area.size))
            return tooLarge(area.centerX, area.centerY);
    }
    return std::nullopt;
}

// Takes the board as it is and does not call FindUnwritableCell, so a caller must do that
// beforehand.
PacketGameMapData::PacketGameMapData(int gid, int mid, GoalTarget goalTarget, const MapBoardData& board)
    : board_data(board.GetBoardJsonFormat(goalTarget)),
      drop(board.GetGeneratorDropJsonFormat()),
      drop_block_prob(board.GetDropBlockProbJsonFormat()),
      gid(gid),
      map_param(board.GetMapParamJsonFormat()),
      mid(mid),
      moving(board.GetMovingJsonFormat()),
      road(board.GetRoadJsonFormat()),
      rotation(board.GetRotaitonJsonFormat())
{
    // Stored records have this comma even when no special table follows it.
    if (!drop.empty())
        drop += ',';
    // Lists come before tables in one field, as in "35=0:N2:0:0:0:0:0,GS|50=N1-30". Without lists
    // the field starts with the tables.
    drop += board.GetGeneratorSpecialDropJsonFormat();
}
