/*
 * Parses the JSON text of a level into its records and throws LevelFileError for whatever they
 * would not keep. LevelFile::Read takes the fields of the whole level first, then scans the rows
 * of all boards for one common column shift, and then lets a fresh BoardReader read each board
 * with that shift. Node carries the key path down through all of this, so a failure at any depth
 * can name its place. Options and cells are checked by a round trip: they are read, formatted as
 * they would be stored, and compared with what the author wrote.
 */
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "leveldata/records/RecordText.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// A value of the file together with the key that leads to it, so that every complaint can name its place.
class Node final {
public:
    // Keeps only a pointer to the value, so the parsed document must outlive its nodes.
    Node(const nlohmann::json& value, std::string key) : value(&value), key(std::move(key)) {}

    [[noreturn]] void Fail(const std::string& message) const { throw LevelFileError(key, message); }

    // Without this check a misspelt optional key would pass unnoticed, since Find merely reports a
    // key as left out.
    void AllowOnly(std::initializer_list<std::string_view> names) const
    {
        if (!value->is_object())
            Fail("expected an object");
        for (const auto& member : value->items()) {
            if (std::ranges::count(names, member.key()) == 0)
                Node(member.value(), KeyOf(member.key())).Fail("unknown key");
        }
    }

    std::optional<Node> Find(const std::string& name) const
    {
        const auto found = value->find(name);
        return found == value->end() ? std::nullopt : std::optional(Node(*found, KeyOf(name)));
    }

    // The error carries the key that was looked for: a drop without its cell is reported as
    // "boards[0].drops[1].cell".
    Node operator[](const std::string& name) const
    {
        if (const auto found = Find(name))
            return *found;
        throw LevelFileError(KeyOf(name), "missing");
    }

    std::vector<Node> Items(std::optional<std::size_t> count = std::nullopt) const
    {
        if (!value->is_array() || (count && value->size() != count))
            Fail(count ? fmt::format("expected a list of {}", *count) : "expected a list");
        std::vector<Node> items;
        // items.size() is still the index of the item about to be added, so the first key ends in
        // "[0]".
        for (const nlohmann::json& item : *value)
            items.emplace_back(item, fmt::format("{}[{}]", key, items.size()));
        return items;
    }

    // The items of a list that may be left out.
    std::vector<Node> ItemsOf(const std::string& name) const
    {
        const auto list = Find(name);
        return list ? list->Items() : std::vector<Node>{};
    }

    // Negative numbers and fractions, even 5.0, are not unsigned in the parser's eyes and are
    // refused. The limit is checked on 64 bits before narrowing, or 4294967297 would turn into 1.
    int Number() const
    {
        if (!value->is_number_unsigned() || value->get<std::uint64_t>() > kLargestNumber)
            Fail(fmt::format("expected a whole number from 0 to {}", kLargestNumber));
        return value->get<int>();
    }

    template <std::size_t N>
    std::array<int, N> Numbers() const
    {
        std::array<int, N> numbers{};
        // Items(N) refuses a list of another length, so the whole array gets filled.
        std::ranges::transform(Items(N), numbers.begin(), &Node::Number);
        return numbers;
    }

    bool Flag() const
    {
        if (!value->is_boolean())
            Fail("expected true or false");
        return value->get<bool>();
    }

    // A view into the parsed document, valid as long as the document is.
    std::string_view Text() const
    {
        if (!value->is_string())
            Fail("expected a text");
        return value->get_ref<const std::string&>();
    }

private:
    // Fits into an int, which Number relies on.
    static constexpr std::uint64_t kLargestNumber = 1'000'000'000;

    // The root has an empty key, so its members are called "mode" and not ".mode".
    std::string KeyOf(const std::string& name) const { return key.empty() ? name : key + "." + name; }

    const nlohmann::json* value;
    std::string key;
};

// Dropping the empty parts allows several spaces between cells, with which authors line up the
// columns. The parts are views into `text`.
std::vector<std::string_view> NonEmptyParts(std::string_view text, char separator)
{
    auto parts = RecordText::Split(text, separator);
    std::erase(parts, "");
    return parts;
}

// Whether every part of the authored text, in whatever order, is also in the text that would be stored.
bool Survives(std::string_view authored, std::string_view stored, char separator)
{
    // A part that is written twice needs to be stored only once, and empty parts are not looked
    // for.
    const auto kept = RecordText::Split(stored, separator);
    return std::ranges::all_of(NonEmptyParts(authored, separator),
                               [&](std::string_view part) { return std::ranges::count(kept, part) > 0; });
}

// How many columns to the right the file's cells move so that the level sits in the middle of boards of this width.
int ColumnShift(const Node& boards, const MapData& level, int width)
{
    std::optional<int> fileWidth;
    // Both start beyond the opposite end, so the first cell that is not "0" sets them.
    int left = MapData::TYPE_B_MAX_WIDTH;
    int right = -1;
    for (const Node& board : boards.Items()) {
        for (const Node& row : board["rows"].Items(MapData::MaxHeight)) {
            const auto cells = NonEmptyParts(row.Text(), ' ');
            if (cells.size() != MapData::TYPE_A_MAX_WIDTH && cells.size() != MapData::TYPE_B_MAX_WIDTH)
                row.Fail(fmt::format("expected 9 or 12 cells, found {}", cells.size()));
            // fileWidth outlives both loops, so all boards of a file must share one width.
            if (fileWidth && fileWidth != std::ssize(cells))
                row.Fail(fmt::format("expected {} cells like the rows before it", *fileWidth));
            fileWidth = static_cast<int>(cells.size());
            for (int x = 0; x < *fileWidth; ++x) {
                left = cells[x] == "0" ? left : std::min(left, x);
                right = cells[x] == "0" ? right : std::max(right, x);
            }
        }
    }
    // Also reached when the list of boards is empty.
    if (right < 0)
        boards.Fail("the level has no cells");
    // A level drawn at the target width stays where it is, even off centre.
    if (fileWidth == width)
        return 0;
    const int used = right - left + 1;
    if (used > width)
        boards.Fail(fmt::format("the level uses {} columns and does not fit boards of {}", used, width));
    if (level.target == GoalTarget::Digging && level.GetDiggingDirectionXYDelta().x != 0)
        boards.Fail(fmt::format("a level that scrolls sideways cannot be fitted to boards of {} columns", width));
    // An odd column left over goes to the right. Columns 0 to 8 on a board of 12 give (12 - 9) / 2
    // - 0 = 1. Columns 2 to 10 on a board of 9 give (9 - 9) / 2 - 2 = -2, a move to the left.
    return (width - used) / 2 - left;
}

// Reads one entry of "boards".
class BoardReader final {
public:
    BoardReader(GoalTarget target, int width, int shift) : target(target), shift(shift), board(width) {}

    // Moves the board out at the end, so a reader serves for one board only.
    MapBoardData Read(const Node& node) &&
    {
        node.AllowOnly({"rows", "colours", "entryGate", "exitGate", "tutorial", "drops", "moving", "rotating"});
        // Place checks cells against `slots`, so it needs its size before the first row is read.
        board.slots = {board.width, board.height, false};
        // The first row of the file is the top one, so y counts down from height - 1. ColumnShift
        // has already checked the number of rows.
        int y = board.height;
        for (const Node& row : node["rows"].Items())
            ReadRow(row, --y);
        if (const auto colours = node.Find("colours"))
            board.dropBlockProb = colours->Numbers<MapData::MaxBlockColor>();
        ReadMarkedCells(node);
        // Has to come after the rows, because ReadDrop looks up the generators that reading the
        // cells has registered.
        for (const Node& drop : node.ItemsOf("drops"))
            ReadDrop(drop);
        ReadAreas(node);
        // Asked last, when cells, drops and areas are all in place.
        if (const auto problem = board.FindUnwritableCell())
            node.Fail(*problem);
        return std::move(board);
    }

private:
    // Takes a column of the file and returns one of the board. With a shift of 1, column 0 becomes
    // 1, but an error still names column 0, as the author knows it.
    BoardPosition Place(const Node& node, int x, int y) const
    {
        if (!board.slots.Contains(x + shift, y))
            node.Fail(fmt::format("cell ({}, {}) is outside the board", x, y));
        return {x + shift, y};
    }

    // The y counts up from the bottom, so [0, 0] is the first cell of the last row in the file.
    BoardPosition Cell(const Node& node) const
    {
        const auto [x, y] = node.Numbers<2>();
        return Place(node, x, y);
    }

    void ReadRow(const Node& row, int y)
    {
        const auto cells = NonEmptyParts(row.Text(), ' ');
        for (int column = 0; column < std::ssize(cells); ++column) {
            // Empty cells are skipped before Place, so those that a shift pushes over the edge do
            // no harm.
            if (cells[column] == "0")
                continue;
            const int x = Place(row, column, y).x;
            board.ReadCell(x, y, cells[column]);
            // The round trip for one cell: a part that ReadCell ignored or changed is absent from
            // the stored text, and the row is refused.
            if (const std::string stored = board.GetSlotInfoJsonFormat(x, y, target);
                !Survives(cells[column], stored, ':'))
                row.Fail(fmt::format(R"(cell ({}, {}) is "{}" but would be stored as "{}")", column, y, cells[column],
                                     stored));
            // The rail's target is still in columns of the file here. It is shifted only after the
            // comparison above, which needs it as the author wrote it. Place also refuses a target
            // outside the board.
            if (const auto next = board.dicRailNextPosition.find({x, y}); next != board.dicRailNextPosition.end())
                next->second = Place(row, next->second.x, next->second.y);
        }
    }

    void ReadMarkedCells(const Node& node)
    {
        // Writes through references into the board's fields. A key that is left out leaves them at
        // their defaults.
        const auto mark = [this](const Node& cellNode, int& x, int& y) {
            const BoardPosition cell = Cell(cellNode);
            x = cell.x;
            y = cell.y;
        };
        if (const auto gate = node.Find("entryGate"))
            mark(*gate, board.gateEnterX, board.gateEnterY);
        if (const auto gate = node.Find("exitGate"))
            mark(*gate, board.gateExitX, board.gateExitY);
        if (const auto tutorial = node.Find("tutorial")) {
            const auto swap = tutorial->Items(2);
            mark(swap[0], board.tutorial1X, board.tutorial1Y);
            mark(swap[1], board.tutorial2X, board.tutorial2Y);
        }
    }

    void ReadDrop(const Node& drop)
    {
        drop.AllowOnly({"cell", "chips"});
        const BoardPosition cell = Cell(drop["cell"]);
        // Asked first, so a cell with both kinds of generator takes weighted chips. The writer
        // makes the same choice.
        if (board.dicGeneratorSpecialDropBlock.contains(cell))
            ReadWeightedChips(drop["chips"], cell);
        else if (board.dicGeneratorDropBlock.contains(cell))
            ReadScriptedChips(drop["chips"], cell);
        else
            drop["cell"].Fail(R"(the cell has neither "G" nor "GS")");
    }

    void ReadScriptedChips(const Node& chips, BoardPosition cell)
    {
        const auto codes = NonEmptyParts(chips.Text(), ' ');
        if (codes.size() > MapData::MaxDropList)
            chips.Fail(fmt::format("a drop list holds at most {} chips", MapData::MaxDropList));
        for (int i = 0; i < std::ssize(codes); ++i) {
            // A "0" still takes up its position: "N1 0 N1" sets entries 0 and 2 and leaves entry 1
            // alone. It counts towards the limit too.
            if (codes[i] == "0")
                continue;
            if (MapData::GetChipTypeFromString(codes[i]) == ChipType::None)
                chips.Fail(fmt::format(R"(unknown chip "{}")", codes[i]));
            board.SetGeneratorDropBlock(cell, i, codes[i]);
        }
    }

    void ReadWeightedChips(const Node& chips, BoardPosition cell)
    {
        // "N1H-5" splits into the code "N1H" and the weight 5. A weight of 0 is refused.
        for (const std::string_view entry : NonEmptyParts(chips.Text(), ' ')) {
            const auto parts = RecordText::Split(entry, '-');
            const int index = MapDataGeneratorSpecialDrop::IndexOfCode(parts[0]);
            if (index < 0 || parts.size() != 2 || RecordText::Number(parts[1]) <= 0)
                chips.Fail(fmt::format(R"(expected a chip and a weight such as "N1H-5", found "{}")", entry));
            board.SetGeneratorSpecialDropBlock(cell, index, parts[0], RecordText::Number(parts[1]));
        }
    }

    void ReadAreas(const Node& node)
    {
        for (const Node& area : node.ItemsOf("moving")) {
            area.AllowOnly({"from", "to", "size"});
            const BoardPosition from = Cell(area["from"]);
            const BoardPosition to = Cell(area["to"]);
            const auto [width, height] = area["size"].Numbers<2>();
            board.listMovingSlot.emplace_back(from.x, from.y, to.x, to.y, width, height);
        }
        for (const Node& area : node.ItemsOf("rotating")) {
            area.AllowOnly({"centre", "size", "clockwise"});
            const BoardPosition centre = Cell(area["centre"]);
            const int size = area["size"].Number();
            // The first argument is derived from the size and has no key in the file: size 4 gives
            // true, size 3 gives false.
            board.listRotationSlot.emplace_back(size % 2 == 0, centre.x, centre.y, size, area["clockwise"].Flag());
        }
    }

    GoalTarget target;
    int shift;
    MapBoardData board;
};

// The position of the name is the stored number, so "BringDown" gives 1.
int ReadMode(const Node& mode)
{
    const auto found = std::ranges::find(LevelFile::kModeNames, mode.Text());
    if (found == LevelFile::kModeNames.end())
        mode.Fail(fmt::format(R"(unknown goal mode "{}")", mode.Text()));
    return static_cast<int>(found - LevelFile::kModeNames.begin());
}

void ReadGoals(const Node& root, MapData& level)
{
    const auto goals = root.ItemsOf("goals");
    // Has to precede the loop, which writes into collectBlocks by index.
    if (goals.size() > level.collectBlocks.size())
        root["goals"].Fail(fmt::format("a level has at most {} goals", MapData::MaxCollect));
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const auto parts = RecordText::Split(goals[i].Text(), ':');
        if (parts.size() != 2 || RecordText::Number(parts[1]) <= 0)
            goals[i].Fail(R"(expected a code and a count such as "N1:20")");
        level.collectBlocks[i] = {std::string(parts[0]), RecordText::Number(parts[1])};
        // The type is worked out by the block itself, so the block is filled before its code can
        // be judged.
        if (level.collectBlocks[i].GetCollectBlockType() == CollectBlockType::Null)
            goals[i].Fail(fmt::format(R"(unknown goal "{}")", parts[0]));
    }
}

MapData ReadLevelFields(const Node& root, int gid)
{
    const auto options = root.Find("options");
    PacketGameLevelData record;
    record.gid = gid;
    record.game_mode = ReadMode(root["mode"]);
    record.map_mode = options ? options->Text() : "";
    record.move_count = root["moves"].Number();

    // The constructor reads the options out of map_mode, which is why the level starts as a
    // partial record. The remaining fields are set on the level directly.
    MapData level{record};
    // `options` is safe to dereference inside: without it map_mode is empty, and empty text has no
    // part that could get lost.
    if (const std::string stored = level.GetParamJsonFormat(); !Survives(record.map_mode, stored, ','))
        options->Fail(fmt::format(R"(would be stored as "{}")", stored));
    level.scorePoint = root["stars"].Numbers<3>();
    if (const auto difficulty = root.Find("difficulty"))
        level.bonusOpenConditionLevel = difficulty->Number();
    if (const auto stars = root.Find("starsToOpen"))
        level.bonusOpenConditionStarCount = stars->Number();
    ReadGoals(root, level);
    return level;
}

} // namespace

LevelRecords LevelFile::Read(std::string_view text, int gid, int width)
{
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Rethrown so that callers have a single error type to catch. The key is empty because no
        // value has been reached yet.
        throw LevelFileError("", error.what());
    }
    const Node root{json, ""};
    root.AllowOnly({"mode", "moves", "stars", "goals", "options", "difficulty", "starsToOpen", "boards"});
    const MapData level = ReadLevelFields(root, gid);
    // One shift for the whole level keeps its boards aligned with each other.
    const int shift = ColumnShift(root["boards"], level, width);

    LevelRecords records{PacketGameLevelData(level), {}};
    for (const Node& board : root["boards"].Items())
        records.maps.emplace_back(gid, ++records.level.map_count, level.target,
                                  BoardReader(level.target, width, shift).Read(board));
    return records;
}
