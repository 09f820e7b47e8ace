#include "drive/PlayGenerator.h"

#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"

#include <fmt/core.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr int kWidth = MapData::TYPE_A_MAX_WIDTH;
constexpr int kHeight = MapData::MaxHeight;
constexpr int kColours = MapData::MaxBlockColor;
// A board whose text the level reader refuses is made plainer, cell by cell, this many times at most.
constexpr int kMostRepairs = 40;

// A piece that takes a whole cell, in place of a chip. Each stops what falls.
struct Piece {
    // The cell's text; "{c}" is a colour from 1 to 6, "{n}" a number from 1 to 3.
    std::string_view text;
    int weight;
};

// Every blocker that a level file can place on a cell, digging blocks among them.
constexpr Piece kPieces[] = {
    {"O2.{n}", 6}, {"O3.{c}", 2},  {"O4", 2},           {"O5", 1},         {"O6:O6.{n}.{n}", 2}, {"O7", 1},
    {"O9", 1},     {"O10", 1},     {"O11.{c}.H{n}", 2}, {"O12", 1},        {"O13.{c}:{n}", 2},   {"O20.{n}", 2},
    {"O22", 1},    {"O23.{n}", 2}, {"O8.H{n}", 1},      {"O8.H{n}.C1", 1}, {"O8.H{n}.B{n}", 1},  {"O8.G{n}.T1", 1},
};

// A layer that holds the cell's chip where it is.
constexpr std::string_view kHolders[] = {"O1", "O21.{n}"};

// The families of pieces and layers that the board cannot build yet, such as "O13". They are left out of every board
// until they exist, so that a board tests what is there.
constexpr std::array<std::string_view, 0> kNotYet{};

// The specials and collected chips that a cell can start with.
constexpr std::string_view kChips[] = {"N{c}H", "N{c}V", "N{c}B", "N0W",   "N0L",
                                       "N0R",   "N0O",   "N0C",   "N{c}S", "N{c}M{n}"};

enum class Fall { Down, Up, Left, Right };
constexpr std::array<std::array<int, 2>, 4> kFallSteps{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
constexpr std::array<std::string_view, 4> kFallTokens{"", "DU", "DL", "DR"};
constexpr std::array<std::string_view, 4> kLockedFallTokens{"DDL", "DUL", "DLL", "DRL"};

// The walls of a tunnel, by its number: top, bottom, left, right.
constexpr std::array<std::array<bool, 4>, 7> kTunnelWalls{{{false, false, false, false},
                                                           {true, true, false, false},
                                                           {false, false, true, true},
                                                           {true, false, false, true},
                                                           {true, false, true, false},
                                                           {false, true, true, false},
                                                           {false, true, false, true}}};

// A split-mix stream: small, and the same on every machine.
class Chance final {
public:
    explicit Chance(std::uint64_t seed) : state(seed * 0x2545F4914F6CDD1Dull + 1) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From `low` to `high`, both included.
    int Between(int low, int high)
    {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool OneIn(int count) { return Between(1, count) == 1; }
    bool Percent(int percent) { return Between(1, 100) <= percent; }
    template <class T>
    const T& Of(std::span<const T> items)
    {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

private:
    std::uint64_t state;
};

bool IsLeftOut(std::string_view text)
{
    const std::string_view family = text.substr(0, text.find_first_of(".:{"));
    return std::ranges::find(kNotYet, family) != kNotYet.end();
}

struct Cell {
    bool exists = true;
    // "R", "E", a chip such as "N3H", or a piece's text.
    std::string first = "R";
    bool stopsFalls = false;
    std::vector<std::string> layers;
    Fall fall = Fall::Down;
    bool fallLocked = false;
    bool wallAbove = false;
    bool wallRight = false;
    int tunnel = 0;
    bool onRail = false;
    bool generator = false;

    std::string Text() const
    {
        if (!exists)
            return "0";
        std::string text = first;
        for (const std::string& layer : layers)
            text += ":" + layer;
        return text;
    }
};

class Board final {
public:
    explicit Board(std::uint64_t number) : chance(number) {}

    std::string Make();

private:
    Cell& At(int x, int y) { return cells[static_cast<std::size_t>(y * kWidth + x)]; }
    const Cell& At(int x, int y) const { return cells[static_cast<std::size_t>(y * kWidth + x)]; }
    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }

    std::string Fill(std::string_view pattern);
    void PlaceCells();
    void PlaceRail();
    void BreakFallCycles();
    bool Walled(int x, int y, int nx, int ny) const;
    std::optional<std::array<int, 2>> FallsTo(int x, int y) const;
    std::optional<std::array<int, 2>> PointsTo(int x, int y) const;
    void PlaceGenerators();
    void WriteLayers();
    nlohmann::json Level() const;

    Chance chance;
    std::array<Cell, kWidth * kHeight> cells{};
    std::array<int, kColours> colours{};
    Fall boardFall = Fall::Down;
    std::vector<nlohmann::json> drops;
};

std::string Board::Fill(std::string_view pattern)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.substr(i, 3) == "{c}") {
            int colour = chance.Between(1, kColours);
            while (colours[static_cast<std::size_t>(colour - 1)] == 0)
                colour = colour % kColours + 1;
            text += std::to_string(colour);
            i += 2;
        } else if (pattern.substr(i, 3) == "{n}") {
            text += std::to_string(chance.Between(1, 3));
            i += 2;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

void Board::PlaceCells()
{
    std::vector<const Piece*> pieces;
    for (const Piece& piece : kPieces)
        if (!IsLeftOut(piece.text))
            for (int i = 0; i < piece.weight; ++i)
                pieces.push_back(&piece);
    std::vector<std::string_view> holders;
    std::ranges::copy_if(kHolders, std::back_inserter(holders), [](std::string_view text) { return !IsLeftOut(text); });

    const int holes = chance.Between(0, 12);
    const int blockers = chance.Between(0, 18);
    const int specials = chance.Between(0, 8);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Cell& cell = At(x, y);
            if (chance.Percent(holes)) {
                cell.exists = false;
                continue;
            }
            if (!pieces.empty() && chance.Percent(blockers)) {
                cell.first = Fill(chance.Of(std::span<const Piece* const>{pieces})->text);
                cell.stopsFalls = true;
            } else if (chance.Percent(specials)) {
                cell.first = Fill(chance.Of(std::span<const std::string_view>{kChips}));
            } else if (chance.Percent(3)) {
                cell.first = "E";
            } else if (chance.Percent(8)) {
                cell.first = Fill("N{c}");
            }
            const bool holdsChip = !cell.stopsFalls && cell.first != "E";
            if (holdsChip && !holders.empty() && chance.Percent(5)) {
                cell.layers.push_back(Fill(chance.Of(std::span<const std::string_view>{holders})));
                cell.stopsFalls = true;
            }
            if (chance.Percent(8))
                cell.layers.emplace_back("J");
            if (!IsLeftOut("B") && chance.Percent(5))
                cell.layers.emplace_back(chance.OneIn(2) ? "B1" : "B2");
            if (chance.Percent(2))
                cell.layers.emplace_back("MK");
            if (chance.Percent(2))
                cell.layers.emplace_back("SAFE");
            if (!IsLeftOut("YARN") && chance.Percent(2))
                cell.layers.push_back(Fill("YARN.{n}"));
            if (!IsLeftOut("RBN") && chance.Percent(1))
                cell.layers.push_back(Fill("RBN0{n}.{n}"));
            // Layers that other kinds of level use; where the reader will not keep them, the cell is made plainer.
            if (chance.Percent(1))
                cell.layers.emplace_back(chance.OneIn(2) ? "BDS" : "BDE");
            cell.wallAbove = chance.Percent(3);
            cell.wallRight = chance.Percent(3);
            if (!cell.stopsFalls && chance.Percent(3))
                cell.tunnel = chance.Between(1, 6);
            cell.fall = boardFall;
            if (chance.Percent(8))
                cell.fall = static_cast<Fall>(chance.Between(0, 3));
            cell.fallLocked = chance.Percent(4);
        }
}

// A loop around a rectangle, each cell pointing at the next; now and then one left open.
void Board::PlaceRail()
{
    const int left = chance.Between(0, kWidth - 3);
    const int bottom = chance.Between(0, kHeight - 3);
    const int right = chance.Between(left + 1, std::min(kWidth - 1, left + 5));
    const int top = chance.Between(bottom + 1, std::min(kHeight - 1, bottom + 5));
    std::vector<std::array<int, 2>> loop;
    for (int x = left; x < right; ++x)
        loop.push_back({x, bottom});
    for (int y = bottom; y < top; ++y)
        loop.push_back({right, y});
    for (int x = right; x > left; --x)
        loop.push_back({x, top});
    for (int y = top; y > bottom; --y)
        loop.push_back({left, y});
    const bool open = chance.OneIn(5);
    const bool picture = chance.OneIn(2);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        if (open && i + 1 == loop.size())
            break;
        const auto [x, y] = loop[i];
        const auto [nx, ny] = loop[(i + 1) % loop.size()];
        Cell& cell = At(x, y);
        cell.exists = true;
        cell.onRail = true;
        std::string rail = fmt::format("RAIL{}{}", nx, ny);
        if (picture)
            rail += fmt::format("{:02}", chance.Between(0, 9));
        cell.layers.push_back(rail);
    }
}

bool Board::Walled(int x, int y, int nx, int ny) const
{
    const Cell& from = At(x, y);
    const Cell& to = At(nx, ny);
    const auto& fromWalls = kTunnelWalls[static_cast<std::size_t>(from.tunnel)];
    const auto& toWalls = kTunnelWalls[static_cast<std::size_t>(to.tunnel)];
    if (ny < y)
        return to.wallAbove || fromWalls[1] || toWalls[0];
    if (ny > y)
        return from.wallAbove || fromWalls[0] || toWalls[1];
    if (nx < x)
        return to.wallRight || fromWalls[2] || toWalls[3];
    return from.wallRight || fromWalls[3] || toWalls[2];
}

std::optional<std::array<int, 2>> Board::FallsTo(int x, int y) const
{
    const Cell& cell = At(x, y);
    if (!cell.exists || cell.stopsFalls)
        return std::nullopt;
    const auto [dx, dy] = kFallSteps[static_cast<std::size_t>(cell.fall)];
    const int nx = x + dx;
    const int ny = y + dy;
    if (!Inside(nx, ny) || !At(nx, ny).exists || At(nx, ny).stopsFalls || Walled(x, y, nx, ny))
        return std::nullopt;
    return std::array{nx, ny};
}

// The cell that this one's drop direction points at, whatever stands in the way: a wall may go with its cell and a
// blocker may be broken, and the falls must not form a loop then either.
std::optional<std::array<int, 2>> Board::PointsTo(int x, int y) const
{
    const auto [dx, dy] = kFallSteps[static_cast<std::size_t>(At(x, y).fall)];
    if (!At(x, y).exists || !Inside(x + dx, y + dy) || !At(x + dx, y + dy).exists)
        return std::nullopt;
    return std::array{x + dx, y + dy};
}

// Following the drop directions from any cell must come to an end. A cell that falls the board's way cannot close a
// loop with others that do, so each loop loses a cell of another way until none is left.
void Board::BreakFallCycles()
{
    for (bool changed = true; changed;) {
        changed = false;
        for (int start = 0; start < kWidth * kHeight && !changed; ++start) {
            std::vector<std::array<int, 2>> path{{start % kWidth, start / kWidth}};
            for (std::optional<std::array<int, 2>> next; (next = PointsTo(path.back()[0], path.back()[1]));) {
                const auto seen = std::ranges::find(path, *next);
                if (seen == path.end()) {
                    path.push_back(*next);
                    continue;
                }
                const auto turned = std::find_if(
                    seen, path.end(), [&](const auto& cell) { return At(cell[0], cell[1]).fall != boardFall; });
                At((*turned)[0], (*turned)[1]).fall = boardFall;
                changed = true;
                break;
            }
        }
    }
}

// A cell into which nothing falls gets a generator, so that no part of the board waits for chips for ever.
void Board::PlaceGenerators()
{
    std::array<bool, kWidth * kHeight> fed{};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (const auto next = FallsTo(x, y))
                fed[static_cast<std::size_t>((*next)[1] * kWidth + (*next)[0])] = true;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Cell& cell = At(x, y);
            if (!cell.exists || cell.stopsFalls || fed[static_cast<std::size_t>(y * kWidth + x)])
                continue;
            cell.generator = true;
            if (chance.OneIn(6)) {
                std::string weights;
                for (int colour = 1; colour <= kColours; ++colour)
                    if (colours[static_cast<std::size_t>(colour - 1)] > 0)
                        weights += fmt::format("N{}-30 ", colour);
                cell.layers.emplace_back("GS");
                drops.push_back({{"cell", {x, y}}, {"chips", weights + Fill("N{c}H-2 N0W-1")}});
            } else {
                cell.layers.emplace_back("G");
                if (chance.OneIn(5))
                    drops.push_back({{"cell", {x, y}}, {"chips", Fill("0 N{c} N{c}V 0 N0L")}});
            }
        }
}

void Board::WriteLayers()
{
    for (Cell& cell : cells) {
        if (!cell.exists)
            continue;
        if (cell.fallLocked)
            cell.layers.emplace_back(kLockedFallTokens[static_cast<std::size_t>(cell.fall)]);
        else if (cell.fall != Fall::Down)
            cell.layers.emplace_back(kFallTokens[static_cast<std::size_t>(cell.fall)]);
        if (cell.wallAbove)
            cell.layers.emplace_back("WH");
        if (cell.wallRight)
            cell.layers.emplace_back("WV");
        if (cell.tunnel > 0)
            cell.layers.push_back(fmt::format("TN{}", cell.tunnel));
    }
}

nlohmann::json Board::Level() const
{
    nlohmann::json rows = nlohmann::json::array();
    for (int y = kHeight - 1; y >= 0; --y) {
        std::vector<std::string> texts;
        for (int x = 0; x < kWidth; ++x)
            texts.push_back(At(x, y).Text());
        rows.push_back(fmt::format("{}", fmt::join(texts, " ")));
    }
    nlohmann::json board{{"rows", rows}, {"colours", colours}};
    if (!drops.empty())
        board["drops"] = drops;
    return board;
}

std::string Board::Make()
{
    const int colourCount = chance.Between(4, kColours);
    for (int colour = 0; colour < colourCount; ++colour)
        colours[static_cast<std::size_t>(colour)] = chance.Between(10, 30);
    std::ranges::rotate(colours, colours.begin() + chance.Between(0, kColours - 1));
    boardFall = chance.Percent(55) ? Fall::Down : static_cast<Fall>(chance.Between(1, 3));

    PlaceCells();
    if (chance.Percent(35))
        PlaceRail();
    BreakFallCycles();
    PlaceGenerators();
    WriteLayers();

    int goalColour = chance.Between(1, kColours);
    while (colours[static_cast<std::size_t>(goalColour - 1)] == 0)
        goalColour = goalColour % kColours + 1;
    const nlohmann::json level{{"mode", "Score"},
                               {"moves", chance.Between(15, 30)},
                               {"goals", {fmt::format("N{}:{}", goalColour, chance.Between(8, 25))}},
                               {"stars", {1000, 3000, 6000}},
                               {"boards", {Level()}}};
    return level.dump(2);
}

// The cell that the reader names in "cell (x, y) ...", if it names one.
std::optional<std::array<int, 2>> NamedCell(std::string_view message)
{
    const std::size_t at = message.find("cell (");
    if (at == std::string_view::npos)
        return std::nullopt;
    std::array<int, 2> cell{};
    const char* next = message.data() + at + 6;
    const char* const end = message.data() + message.size();
    for (int& coordinate : cell) {
        const auto [stop, error] = std::from_chars(next, end, coordinate);
        if (error != std::errc{})
            return std::nullopt;
        next = std::min(end, stop + 2);
    }
    if (cell[0] >= kWidth || cell[1] >= kHeight)
        return std::nullopt;
    return cell;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t stop = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

// The cell keeps only a random chip, what feeds it and the way it falls, or at a second refusal only the chip.
std::string Plainer(const std::string& cell)
{
    std::string plain = "R";
    for (const std::string& token : Split(cell, ':'))
        if (token == "G" || token == "GS" || (token.starts_with('D') && token.size() <= 3))
            plain += ":" + token;
    return plain == cell ? "R" : plain;
}

} // namespace

std::string GenerateBoard(std::uint64_t number)
{
    nlohmann::json level = nlohmann::json::parse(Board{number}.Make());
    // What the reader refuses is no board that anyone could make, so such a cell is made plainer.
    for (int repair = 0; repair < kMostRepairs; ++repair) {
        const std::string text = level.dump(2);
        try {
            LevelFile::Read(text, 1, MapData::TYPE_B_MAX_WIDTH);
            return text;
        } catch (const LevelFileError& error) {
            const std::optional<std::array<int, 2>> cell = NamedCell(error.what());
            if (!cell)
                throw std::runtime_error(
                    fmt::format("board {} is refused at {}: {}", number, error.Key(), error.what()));
            nlohmann::json& row = level["boards"][0]["rows"][static_cast<std::size_t>(kHeight - 1 - (*cell)[1])];
            std::vector<std::string> texts = Split(row.get<std::string>(), ' ');
            std::string& refused = texts.at(static_cast<std::size_t>((*cell)[0]));
            refused = Plainer(refused);
            row = fmt::format("{}", fmt::join(texts, " "));
            if (refused == "R" && level["boards"][0].contains("drops"))
                std::erase_if(level["boards"][0]["drops"].get_ref<nlohmann::json::array_t&>(),
                              [&](const nlohmann::json& drop) { return drop["cell"] == nlohmann::json(*cell); });
        }
    }
    throw std::runtime_error(fmt::format("board {} is still refused after {} repairs", number, kMostRepairs));
}

std::string GeneratedBoardName(int number)
{
    return fmt::format("generated-{:04}.json", number);
}
