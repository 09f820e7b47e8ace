/*
 * Builds a playable level out of pools, a camera, the assistants and the board, and turns short
 * row texts into level data. Lay and Start both go through SetLevel, which replaces MapData::main,
 * before the board is built from it. Lay then only builds the board, while Start runs the whole
 * opening of the level. Swap acts on the running board without waiting, and Picture turns the
 * result back into rows that a test can compare.
 */
#include "match/MatchFixture.h"

#include "board/ContentAssistant.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "ingame/pools/SpawnStringBlock.h"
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

#include <nlohmann/json.hpp>

REGISTER_COMPONENT(StandInSpecial);

namespace {

struct Special {
    SpawnStringBlockType type;
    ChipType kind;
    // Indexes the same colours as Letter's "ROYGBP", so 1 is orange; -1 stands for no colour.
    int id;
    int powerId;
};

// The specials that the tests' boards can make: orange ones, and the colourless two.
constexpr Special kSpecials[] = {
    {SpawnStringBlockType::HBombOrange, ChipType::HBomb, 1, 1},
    {SpawnStringBlockType::VBombOrange, ChipType::VBomb, 1, 1},
    {SpawnStringBlockType::BombOrange, ChipType::SimpleBomb, 1, 2},
    {SpawnStringBlockType::RainbowBomb, ChipType::RainbowBomb, -1, 3},
    {SpawnStringBlockType::SmallCandy, ChipType::CandyChip, -1, 1},
};

// Registers one template per special under its spawn name. This must happen before the pools are
// built, because the "Blocks" pool refers to these names.
void AddSpecialTemplates()
{
    nlohmann::json tree;
    for (const Special& special : kSpecials)
        tree[SpawnStringBlock::Get(special.type)] = {
            {"components",
             {{"SpriteRenderer", nlohmann::json::object()},
              {"StandInSpecial",
               {{"id", special.id}, {"powerId", special.powerId}, {"kind", static_cast<int>(special.kind)}}}}}};
    Templates::Add(tree);
}

char Letter(const Chip& chip)
{
    switch (chip.chipType) {
    // The clamp keeps the index inside the six letters: an id of -1 would print as 'R' and 6 as
    // 'P'.
    case ChipType::SimpleChip: return "ROYGBP"[std::clamp(chip.id, 0, 5)];
    case ChipType::HBomb: return 'h';
    case ChipType::VBomb: return 'v';
    case ChipType::SimpleBomb: return 'a';
    case ChipType::RainbowBomb: return 'r';
    case ChipType::CandyChip: return 'c';
    default: return '?';
    }
}

} // namespace

void StandInSpecial::Describe(Fields<StandInSpecial>& fields)
{
    // Brings in the fields of Chip, among them the id and powerId that the templates set; without
    // it only kind would be known.
    fields.Base<Chip>();
    fields.Field("kind", &StandInSpecial::kind);
}

void StandInSpecial::OnCreate()
{
    Chip::OnCreate();
    // Set after the base has run, so that nothing done there can overwrite the kind. The field is
    // an int because the template stores the enum as a number.
    chipType = static_cast<ChipType>(kind);
}

MatchFixture::MatchFixture()
{
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
    LevelDataSeams::Instance() = {};
    IngameSettings::Instance() = {};
    // An empty start keeps the level from beginning by itself, so the test decides when through
    // Lay or Start.
    MatchSeams::startLevel = [](GameMain&) {};
    // The player's data loads the shipped options as it starts; the tests' own settings go over them.
    PlayerDataManager::Instance();
    RunFrames(1);
    ServerDataTable& options = *ServerDataTable::Instance();
    options.Is2x2UsedAbled = true;
    options.IsEmptySpaceSwapAbled = true;
    options.IsSpecialIlexColorAbled = false;
    options.DynamicBalancingOnOff = false;
    // A fixed seed makes random draws repeat from run to run, which the exact pictures and scores
    // in the tests rely on.
    Random::SeedAll(1);
    AddSpecialTemplates();
    std::string specials;
    // Every entry starts with a comma because the list is appended after the six plain chips in
    // the pool's JSON.
    for (const Special& special : kSpecials)
        specials += R"(, {"template": "@)" + SpawnStringBlock::Get(special.type) + R"("})";
    Build(R"({"name": "Pools", "children": [
        {"name": "Blocks", "components": {"Pool": {"name": "Blocks", "templates": [
            {"template": "@EffSimpleR"}, {"template": "@EffSimpleO"}, {"template": "@EffSimpleY"},
            {"template": "@EffSimpleG"}, {"template": "@EffSimpleB"}, {"template": "@EffSimpleP"})" +
          specials + R"(]}}},
        {"name": "GameEffect", "components": {"Pool": {"name": "GameEffect"}}}]})");
    Build(R"({"name": "Camera", "components": {"Camera": {"main": true}}})");
    level = Make<GameMain>();
    Make<AnimationAssistant>();
    Make<ControlAssistant>();
    Templates::Instantiate("BoardContent");
    board = Templates::Instantiate("BoardManager")->GetComponent<BoardManager>();
}

MatchFixture::~MatchFixture()
{
    MatchSeams::startLevel = {};
    MapData::main = std::make_shared<MapData>();
}

// Pastes goals and extra in as raw JSON, so both must be valid where they land; extra follows the
// rows inside the board object and needs its own leading comma.
std::string MatchFixture::LevelText(const Level& level)
{
    std::string text = R"({"mode": ")" + level.mode + R"(", "moves": )" + std::to_string(level.moves) +
                       R"(, "goals": )" + level.goals + R"(, "stars": [100, 200, 300], "boards": [{)" +
                       R"("colours": [25, 25, 25, 25, 0, 0], "rows": [)";
    // Hole rows fill the top, so the last given row is y 0. With three rows, the first of them
    // lands at y 2.
    const int empty = MapData::MaxHeight - static_cast<int>(level.rows.size());
    for (int i = 0; i < MapData::MaxHeight; ++i) {
        std::string row = i < empty ? "0" : level.rows[static_cast<std::size_t>(i - empty)];
        // Counts cells by their spaces, so cells must be parted by exactly one: "N2 N3" has one
        // space, counts as two cells and gets ten holes.
        for (int cells = static_cast<int>(std::ranges::count(row, ' ')) + 1; cells < 12; ++cells)
            row += " 0";
        text += (i ? ", \"" : "\"") + row + "\"";
    }
    return text + "]" + level.extra + "}]}";
}

void MatchFixture::SetLevel(const std::string& text)
{
    const LevelRecords records = LevelFile::Read(text, 1, MapData::TYPE_B_MAX_WIDTH);
    auto made = std::make_shared<MapData>(records.level);
    for (const PacketGameMapData& map : records.maps)
        made->listBoardData.push_back(std::make_shared<MapBoardData>(map));
    MapData::main = made;
}

void MatchFixture::Lay(const Level& text)
{
    SetLevel(LevelText(text));
    board->StartBoard();
    // As the intro leaves them.
    for (const Ref<Slot>& cell : board->Cells())
        cell->GetTransform().SetLocalScale(Vector3::One());
    // Two frames do not finish a long fall, and a generator's chip can still be on its way in;
    // tests about falling run more time themselves.
    RunFrames(2);
}

void MatchFixture::Start(const std::string& text)
{
    SetLevel(text);
    level->StartProto(MapData::main);
    RunUntilLevelBegins(*level);
    // Matches already on the board resolve here, before the test makes its first swap.
    Settle();
}

void MatchFixture::Settle(float limitSeconds)
{
    SettleLevel(*level, limitSeconds);
}

// A failed ASSERT leaves only this helper, and the calling test runs on. The other side must have
// a cell, so a swap over the board's edge fails here.
void MatchFixture::Swap(int x, int y, Side side)
{
    Chip* const a = ChipAt(x, y);
    Slot* const other = Cell(x, y)[side];
    ASSERT_NE(a, nullptr);
    ASSERT_NE(other, nullptr);
    AnimationAssistant::main->SwapTwoItem(a, other->GetChip(), side);
}

// Throws for a hole or a place off the board, so callers may use the reference unchecked and
// ChipAt returns null only for an empty cell.
Slot& MatchFixture::Cell(int x, int y)
{
    Slot* const cell = board->GetSlot(x, y);
    if (!cell)
        throw std::runtime_error("no cell at " + std::to_string(x) + ", " + std::to_string(y));
    return *cell;
}

Chip* MatchFixture::ChipAt(int x, int y)
{
    return Cell(x, y).GetChip().Get();
}

std::vector<std::string> MatchFixture::Picture() const
{
    const MapBoardData& data = *board->boardData;
    // Finds the highest and rightmost cell, to cut off the holes that LevelText added. Two rows of
    // three cells give top 1 and right 2, so two strings of three letters; a board without cells
    // gives a single blank. Holes on the left and below stay, so a letter's column is still its x.
    int top = 0;
    int right = 0;
    for (int x = 0; x < data.width; ++x)
        for (int y = 0; y < data.height; ++y)
            if (board->GetSlot(x, y)) {
                top = std::max(top, y);
                right = std::max(right, x);
            }
    std::vector<std::string> rows;
    for (int y = top; y >= 0; --y) {
        std::string row;
        for (int x = 0; x <= right; ++x) {
            const Slot* const cell = board->GetSlot(x, y);
            const Chip* const chip = cell ? cell->GetChip().Get() : nullptr;
            row += !cell ? ' ' : chip ? Letter(*chip) : '.';
        }
        rows.push_back(row);
    }
    return rows;
}
