/*
 * Turns small text pictures into boards in a running match and reads boards back as pictures, so
 * that a test can compare the two. A picture goes through LevelText into level JSON, through
 * SetLevelText into MapData::main, and from there onto the board, straight away in Lay or by the
 * level's own start in Start. Blast chains the steps: lay, paint, set off, wait, read back.
 * Pictures list their top row first while the board counts y upward from 0, so crossing over flips
 * with height - 1 - row. Much of the state is static and outlives a single test.
 */
#include "chips/specials/SpecialsFixture.h"

#include "board/ContentAssistant.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "match/AnimationAssistant.h"
#include "match/ControlAssistant.h"
#include "match/MatchSeams.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/LevelSettling.h"

namespace {

constexpr std::string_view kColours = "ROYGBP";
constexpr std::string_view kNames[] = {"EffBomb",     "EffHBomb",     "EffVBomb",
                                       "EffBombMake", "EffHBombMake", "EffVBombMake"};
constexpr std::string_view kRemoves[] = {"EffSimpleRemove", "EffBombRemove", "EffHBombRemove", "EffVBombRemove"};

// Each entry brings its own leading comma, so a list has to open with an entry written out without
// one; a list that began with PoolEntry would not be valid JSON.
std::string PoolEntry(std::string_view name)
{
    return R"(, {"template": "@)" + std::string{name} + R"("})";
}

std::string BlockTemplates()
{
    std::string list = R"({"template": "@EffSimpleR"})";
    // The red chip already opened the list, so substr(1) starts at 'O' and red is not listed
    // twice.
    for (const char colour : kColours.substr(1))
        list += PoolEntry(std::string{"EffSimple"} + colour);
    // Six families with six colours and one NC entry each: 6 * 7 = 42 entries.
    for (const std::string_view name : kNames) {
        for (const char colour : kColours)
            list += PoolEntry(std::string{name} + colour);
        list += PoolEntry(std::string{name} + "NC");
    }
    for (const std::string_view name : {"EffRainbow", "EffCandyNC", "CandyChip", "EffRainbowMake", "EffCandyMakeNC"})
        list += PoolEntry(name);
    return list;
}

std::string EffectTemplates()
{
    std::string list = R"({"template": "@EffCandyRemoveNC"})";
    for (const std::string_view name : kRemoves) {
        for (const char colour : kColours)
            list += PoolEntry(std::string{name} + colour);
        // The plain chip's remove effect is listed in colours only; the three bomb effects also
        // get an NC entry.
        if (name != "EffSimpleRemove")
            list += PoolEntry(std::string{name} + "NC");
    }
    return list;
}

// The cell text of a picture's letter at (x, y): plain chips in four colours that never line up three.
std::string CellText(char letter, int x, int y)
{
    // For a plain chip the colour steps by 1 along a row and by 2 up a column: (0, 0) gives N1,
    // (1, 0) gives N2 and (0, 1) gives (0 + 2) % 4 + 1 = N3. Two plain neighbours therefore never
    // share a colour. Only lower-case letters have a case here, so a caller lowers the marks
    // first; an unknown letter throws instead of laying a wrong board.
    switch (letter) {
    case '#': return "0";
    case '.': return "N" + std::to_string((x + 2 * y) % 4 + 1);
    case '*': return CellText('.', x, y) + ":J";
    case 'b': return "N1B";
    case 'h': return "N1H";
    case 'v': return "N1V";
    case 'l': return "N0L";
    case 'w': return "N0W";
    default: throw std::invalid_argument(std::string{"no cell for '"} + letter + "'");
    }
}

// The way back from CellText, without colour or jelly. A chip of some other type reads as '?',
// which CellText does not accept and no expected picture contains, so it shows up as a mismatch.
char Letter(const Chip& chip)
{
    switch (chip.chipType) {
    case ChipType::SimpleChip: return '.';
    case ChipType::HBomb: return 'h';
    case ChipType::VBomb: return 'v';
    case ChipType::SimpleBomb: return 'b';
    case ChipType::RainbowBomb: return 'w';
    case ChipType::CandyChip: return 'l';
    default: return '?';
    }
}

} // namespace

SpecialsFixture::SpecialsFixture()
{
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
    LevelDataSeams::Instance() = {};
    IngameSettings::Instance() = {};
    MatchSeams::startLevel = [](GameMain&) {};
    // The player's data loads the shipped options as it starts; the tests' own settings go over them.
    PlayerDataManager::Instance();
    // The options have to be written after this frame; set earlier, they would be overwritten by
    // the shipped ones.
    RunFrames(1);
    ServerDataTable& options = *ServerDataTable::Instance();
    options.Is2x2UsedAbled = true;
    options.IsEmptySpaceSwapAbled = true;
    options.DynamicBalancingOnOff = false;
    SetOneColour(false);
    // A fixed seed makes each test draw the same random numbers on every run.
    Random::SeedAll(1);
    // The pools come before the match and the board, whose chips and effects are spawned from them
    // by these template names.
    Build(R"({"name": "Pools", "children": [
        {"name": "Blocks", "components": {"Pool": {"name": "Blocks", "templates": [)" +
          BlockTemplates() + R"(]}}},
        {"name": "GameEffect", "components": {"Pool": {"name": "GameEffect", "templates": [)" +
          EffectTemplates() + R"(]}}}]})");
    Build(R"({"name": "Camera", "components": {"Camera": {"main": true}}})");
    level = Make<GameMain>();
    Make<AnimationAssistant>();
    Make<ControlAssistant>();
    Templates::Instantiate("BoardContent");
    board = Templates::Instantiate("BoardManager")->GetComponent<BoardManager>();
}

// Runs before the base class tears the engine down, so the option table can still be reached. The
// start hook, the map and the one-colour option are static and would otherwise carry over into the
// next test.
SpecialsFixture::~SpecialsFixture()
{
    MatchSeams::startLevel = {};
    MapData::main = std::make_shared<MapData>();
    SetOneColour(false);
}

void SpecialsFixture::SetOneColour(bool on)
{
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = on;
}

std::string SpecialsFixture::LevelText(const Level& level)
{
    std::string text = R"({"mode": ")" + level.mode + R"(", "moves": )" + std::to_string(level.moves) +
                       R"(, "goals": )" + level.goals + R"(, "stars": [100, 200, 300], "boards": [{)" +
                       R"("colours": [25, 25, 25, 25, 0, 0], "rows": [)";
    // The JSON always holds MaxHeight rows of full width, with the picture in the bottom left
    // corner and holes around it. For a picture of 3 rows, i = MaxHeight - 3 gives row 0 at y = 2,
    // and the last i gives row 2 at y = 0. Smaller i give a negative row, which is all holes.
    const int height = static_cast<int>(level.picture.size());
    for (int i = 0; i < MapData::MaxHeight; ++i) {
        const int row = i - (MapData::MaxHeight - height);
        std::string cells;
        for (int x = 0; x < MapData::TYPE_B_MAX_WIDTH; ++x) {
            // The two branches differ in value category, so the result is a temporary string;
            // binding it to the const reference keeps it alive to the end of the loop body.
            const std::string& line = row >= 0 ? level.picture[static_cast<std::size_t>(row)] : std::string{};
            const char letter = x < static_cast<int>(line.size())
                                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(line[x])))
                                    : '#';
            cells += (x ? " " : "") + CellText(letter, x, height - 1 - row);
        }
        text += (i ? ", \"" : "\"") + cells + "\"";
    }
    return text + "]}]}";
}

namespace {

// Reads the text into records and replaces MapData::main with a new map holding one board for each
// record; LevelText writes a single board.
void SetLevelText(const std::string& text)
{
    const LevelRecords records = LevelFile::Read(text, 1, MapData::TYPE_B_MAX_WIDTH);
    auto made = std::make_shared<MapData>(records.level);
    for (const PacketGameMapData& map : records.maps)
        made->listBoardData.push_back(std::make_shared<MapBoardData>(map));
    MapData::main = made;
}

} // namespace

void SpecialsFixture::Lay(const Level& level)
{
    SetLevelText(LevelText(level));
    board->StartBoard();
    // Puts the cells at full size by hand, since no intro runs here to do it.
    for (const Ref<Slot>& cell : board->Cells())
        cell->GetTransform().SetLocalScale(Vector3::One());
    RunFrames(2);
}

// A parameter called level, as in Lay, would hide the GameMain member that the body needs.
void SpecialsFixture::Start(const Level& text)
{
    SetLevelText(LevelText(text));
    level->StartProto(MapData::main);
    RunUntilLevelBegins(*level);
    Settle();
}

void SpecialsFixture::Settle(float limitSeconds)
{
    SettleLevel(*level, limitSeconds);
}

// The whole picture is scanned before anything is set off, so all jelly is down when the first
// blast starts. Marks then go off from the top row down, left to right, with no frame between
// them.
std::vector<std::string> SpecialsFixture::Blast(const Level& layout, float seconds)
{
    Lay(layout);
    const std::vector<std::string>& picture = layout.picture;
    const int height = static_cast<int>(picture.size());
    int width = 0;
    std::vector<std::pair<int, int>> marked;
    for (int row = 0; row < height; ++row) {
        const std::string& line = picture[static_cast<std::size_t>(row)];
        width = std::max(width, static_cast<int>(line.size()));
        for (int x = 0; x < static_cast<int>(line.size()); ++x) {
            // The board lays its first jelly when the level starts; a laid board paints it at once.
            if (line[x] == '*')
                Cell(x, height - 1 - row).PaintJelly(false);
            if (std::isupper(static_cast<unsigned char>(line[x])))
                marked.emplace_back(x, height - 1 - row);
        }
    }
    // Has to be set before the first crush, or chips from above could fill the emptied cells and
    // hide the result. Blast leaves it set.
    level->isLockDrop = true;
    for (const auto [x, y] : marked)
        SetOff(x, y);
    RunSeconds(seconds);
    return Picture(width, height);
}

void SpecialsFixture::SetOff(int x, int y)
{
    // The crush carries Side::Null, so no direction comes with it: a horizontal line bomb set off
    // this way clears its own row.
    board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Null, false, -1, false, false);
}

std::vector<std::string> SpecialsFixture::Picture(int width, int height) const
{
    std::vector<std::string> rows;
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Slot* const cell = board->GetSlot(x, y);
            const Chip* const chip = cell ? cell->GetChip().Get() : nullptr;
            // The hole is tested first, because a missing cell also leaves chip null and would
            // otherwise read as 'x'.
            row += !cell ? '#' : chip ? Letter(*chip) : 'x';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> SpecialsFixture::Jelly(int width, int height) const
{
    std::vector<std::string> rows;
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Slot* const cell = board->GetSlot(x, y);
            row += !cell ? '#' : cell->IsPaintedJelly ? 'j' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

Slot& SpecialsFixture::Cell(int x, int y)
{
    // A hole has no slot, so asking for one throws with its coordinates. ChipAt inherits this: it
    // gives null for an empty cell but throws for a hole.
    Slot* const cell = board->GetSlot(x, y);
    if (!cell)
        throw std::runtime_error("no cell at " + std::to_string(x) + ", " + std::to_string(y));
    return *cell;
}

Chip* SpecialsFixture::ChipAt(int x, int y)
{
    return Cell(x, y).GetChip().Get();
}
