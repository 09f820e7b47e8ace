/*
 * Builds the JSON text of a level file out of its records. The helpers return finished pieces of
 * JSON as strings, and Write puts them together from the inside out: cells into rows, rows into
 * boards, boards into the level. The texts of cells, goals and options come from the same
 * formatting functions that the reader compares against. Members that hold nothing are mostly left
 * out, as the reader treats them as optional.
 */
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "leveldata/records/RecordText.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

// The text is laid out by hand: a JSON printer would give every number of a cell or a list a line of its own.
namespace {

using Items = std::vector<std::string>;

// Lets the library do the escaping. Bytes that are not valid UTF-8 are replaced, where the default
// handler would throw.
std::string Quoted(const std::string& text)
{
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string OnOneLine(const Items& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return "[" + text + "]";
}

std::string Numbers(std::span<const int> numbers)
{
    Items items;
    for (const int number : numbers)
        items.push_back(std::to_string(number));
    return OnOneLine(items);
}

std::string Pair(int x, int y)
{
    return fmt::format("[{}, {}]", x, y);
}

// One item a line between the two brackets, indented along with any lines of its own.
std::string OnLines(std::string_view brackets, const Items& items)
{
    std::string text(1, brackets[0]);
    for (const std::string& item : items) {
        // Each nesting level indents all lines of its items once more, so no helper needs to know
        // its depth.
        for (const std::string_view line : RecordText::Split(item, '\n'))
            text += fmt::format("\n    {}", line);
        // Compares addresses, not texts, so an item equal to the last one still gets its comma.
        if (&item != &items.back())
            text += ',';
    }
    return fmt::format("{}\n{}", text, brackets[1]);
}

// The value must already be JSON. The key is not escaped, so it has to be a plain name.
std::string Member(std::string_view key, const std::string& value)
{
    return fmt::format(R"("{}": {})", key, value);
}

// Top row first, with the columns lined up.
Items Rows(const MapBoardData& board, GoalTarget target)
{
    Items rows(board.height);
    for (int x = 0; x < board.width; ++x) {
        // Worked out once per column, before any row grows. If the longest row so far has 2
        // characters, the next cells all start at 3, and shorter rows are padded.
        const std::size_t start = x == 0 ? 0 : std::ranges::max(rows, {}, &std::string::size).size() + 1;
        for (int y = 0; y < board.height; ++y) {
            std::string& row = rows[board.height - 1 - y];
            row.resize(start, ' ');
            row += board.GetSlotInfoJsonFormat(x, y, target);
        }
    }
    // Quoting comes last, because quotes and escapes would upset the column widths.
    std::ranges::transform(rows, rows.begin(), Quoted);
    return rows;
}

Items Drops(const MapBoardData& board)
{
    Items drops;
    const auto add = [&](BoardPosition cell, const std::string& item) {
        if (item.empty())
            return;
        // Drops everything up to the "=" and turns "N1:0" into "N1 0". Without a "=" find returns
        // npos, npos + 1 is 0, and the whole text stays.
        std::string chips = item.substr(item.find('=') + 1);
        std::ranges::replace(chips, ':', ' ');
        drops.push_back(fmt::format(R"({{"cell": {}, "chips": {}}})", Pair(cell.x, cell.y), Quoted(chips)));
    };
    for (const auto& [cell, list] : board.dicGeneratorDropBlock) {
        // A cell may appear in both tables. Only its weighted chips are written, since the reader
        // would take any list for such a cell as weighted.
        if (!board.dicGeneratorSpecialDropBlock.contains(cell))
            add(cell, list.GetJsonFormat());
    }
    for (const auto& [cell, table] : board.dicGeneratorSpecialDropBlock)
        add(cell, table.GetJsonFormat());
    return drops;
}

Items MovingAreas(const MapBoardData& board)
{
    Items areas;
    for (const MapDataMovingSlot& area : board.listMovingSlot)
        areas.push_back(fmt::format(R"({{"from": {}, "to": {}, "size": {}}})", Pair(area.startX, area.startY),
                                    Pair(area.targetX, area.targetY), Pair(area.width, area.height)));
    return areas;
}

Items RotatingAreas(const MapBoardData& board)
{
    Items areas;
    for (const MapDataRotationSlot& area : board.listRotationSlot)
        areas.push_back(fmt::format(R"({{"centre": {}, "size": {}, "clockwise": {}}})",
                                    Pair(area.centerX, area.centerY), area.size, area.isClockwork));
    return areas;
}

std::string Board(const MapBoardData& board, GoalTarget target)
{
    Items members{Member("colours", Numbers(board.dropBlockProb)), Member("rows", OnLines("[]", Rows(board, target)))};
    // A negative x means that the board has no such gate.
    if (board.gateEnterX >= 0)
        members.push_back(Member("entryGate", Pair(board.gateEnterX, board.gateEnterY)));
    if (board.gateExitX >= 0)
        members.push_back(Member("exitGate", Pair(board.gateExitX, board.gateExitY)));
    // The formatted text only tells whether there is a tutorial; the cells come from the fields.
    if (!board.GetMapParamJsonFormat().empty())
        members.push_back(Member("tutorial", OnOneLine({Pair(board.tutorial1X, board.tutorial1Y),
                                                        Pair(board.tutorial2X, board.tutorial2Y)})));
    const auto addList = [&](std::string_view key, const Items& items) {
        if (!items.empty())
            members.push_back(Member(key, OnLines("[]", items)));
    };
    addList("drops", Drops(board));
    addList("moving", MovingAreas(board));
    addList("rotating", RotatingAreas(board));
    return OnLines("{}", members);
}

Items Goals(const MapData& level)
{
    Items goals;
    for (const MapDataCollectBlock& goal : level.collectBlocks) {
        // Unused goal slots format to nothing and are skipped, so goals in slots 0 and 2 are read
        // back into slots 0 and 1.
        if (const std::string text = goal.GetJsonFormat(); !text.empty())
            goals.push_back(Quoted(text));
    }
    return goals;
}

} // namespace

std::string LevelFile::Write(const LevelRecords& records, int width)
{
    const int mode = records.level.game_mode;
    // Checked before the number is used as an index into kModeNames.
    if (mode < 0 || mode >= std::ssize(kModeNames))
        throw LevelFileError("mode", fmt::format("unknown goal mode {}", mode));

    const MapData level{records.level};
    Items members{Member("mode", Quoted(std::string(kModeNames[mode]))),
                  Member("moves", std::to_string(level.moveCount)), Member("goals", OnOneLine(Goals(level))),
                  Member("stars", Numbers(level.scorePoint))};
    if (const std::string options = level.GetParamJsonFormat(); !options.empty())
        members.push_back(Member("options", Quoted(options)));
    if (level.bonusOpenConditionLevel != 0)
        members.push_back(Member("difficulty", std::to_string(level.bonusOpenConditionLevel)));
    if (level.bonusOpenConditionStarCount != 0)
        members.push_back(Member("starsToOpen", std::to_string(level.bonusOpenConditionStarCount)));

    std::vector<PacketGameMapData> maps = records.maps;
    // The file holds no board numbers, only an order, so the boards are sorted by mid first.
    // Boards 1 and 3 would be read back as 1 and 2.
    std::ranges::sort(maps, {}, &PacketGameMapData::mid);
    Items boards;
    for (const PacketGameMapData& map : maps)
        boards.push_back(Board(MapBoardData(map, width), level.target));
    members.push_back(Member("boards", OnLines("[]", boards)));
    return OnLines("{}", members) + "\n";
}
