/*
 * Chooses the colours of chips, both for the first fill of a board and for later drops. Weights
 * are expanded into a bag that repeats each colour id as often as its weight says, and a draw
 * picks one entry at random. The bag is filled by InitForGamePlay or by the first draw that finds
 * it empty. A second kind of draw ranks the colours and picks by the weights of IngameSettings,
 * falling back to the bag when its conditions are not met. All draws take their numbers from
 * Random::Rules().
 */
#include "engine/core/Random.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"

#include <algorithm>
#include <numeric>

namespace {

// Larger weights are scaled down together, so that a damaged one cannot ask for a bag of gigabytes.
constexpr int kLargestWeight = 10000;
constexpr int kMostRerolls = 100;
// With the default weights the bag has 100 entries, so 20 more give the added colour 20 chances in
// 120.
constexpr int kAddedColorCopies = 20;
constexpr int kAddedColorDropWeight = 30;
constexpr int kColorWhenWeightsFallShort = 1;

// The vector must not be empty, as there would be no valid index; callers check or fill it first.
int PickFrom(const std::vector<int>& values)
{
    return values[Random::Rules().Range(0, static_cast<int>(values.size()))];
}

// Summing as float keeps the mission share in NeedsTuning from being an integer division.
float Sum(std::span<const int> values)
{
    return std::accumulate(values.begin(), values.end(), 0.f);
}

bool HasBringDownGoal(const MapData& level)
{
    return std::ranges::any_of(level.collectBlocks, [](const MapDataCollectBlock& goal) {
        const CollectBlockType kind = goal.GetCollectBlockType();
        return goal.count > 0 && (kind == CollectBlockType::BringDown || kind == CollectBlockType::OreoCracker);
    });
}

bool NeedsTuning(int remainCount, std::span<const int> totalMission, std::span<const int> currentMission,
                 int specialCount)
{
    const auto& level = MapData::main;
    const auto& window = IngameSettings::Relevance_MovePer();
    // Rules out both divisions by zero below, and a window too short for its two bounds.
    if (!level || level->moveCount == 0 || Sum(totalMission) == 0 || window.size() < 2)
        return false;
    const float movesLeft = static_cast<float>(remainCount) / static_cast<float>(level->moveCount);
    // The window runs from high to low and excludes both ends: 6 of 30 moves left is 0.2, which
    // lies inside a window of 0.3 and 0.1.
    return window[0] > movesLeft && movesLeft > window[1] &&
           Sum(currentMission) / Sum(totalMission) >= IngameSettings::Relevance_MissionPer() &&
           specialCount <= IngameSettings::SpecialBlock_LimitCount() && !HasBringDownGoal(*level);
}

// The first index at which the running sum of the weights reaches the roll.
std::optional<std::size_t> IndexReaching(std::span<const float> weights, int roll)
{
    // With weights 40, 30, 20, 10 and a roll of 65 the sums are 40 and 70, so index 1 is chosen. A
    // roll above the total gives no index.
    float sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= static_cast<float>(roll))
            return i;
    }
    return std::nullopt;
}

void AddColorToSpecialDrops(LevelDataSeams::SpecialDrops& tables)
{
    std::vector<int> codes(MapData::MaxBlockColor);
    std::iota(codes.begin(), codes.end(), 1);
    for (const auto& [cell, table] : tables) {
        for (const MapDataDropProbBlock& entry : table.dropBlocks) {
            // A colour counts as present if any table can drop it. Entries with colour 0 remove
            // nothing, as the codes start at 1.
            if (entry.prob > 0)
                std::erase(codes, entry.chipColor);
        }
    }
    if (codes.empty())
        return;
    const int code = PickFrom(codes);
    for (auto& [cell, table] : tables) {
        table.totalProb += kAddedColorDropWeight;
        // Colour code 4 goes to entry 3, and each table receives the same new colour. The total
        // grows by the same weight as the entry.
        table.dropBlocks[code - 1] = {ChipType::SimpleChip, code, kAddedColorDropWeight};
    }
}

} // namespace

void MapBoardData::GenerateRandomList(std::vector<int>& bag, std::span<const int> weights)
{
    int divisor = 1;
    for (const int weight : weights) {
        // A weight of 40000 gives a divisor of 4. The division rounds down, so 19999 gives 1 and
        // stays whole.
        if (weight > kLargestWeight)
            divisor = std::max(divisor, weight / kLargestWeight);
    }
    bag.clear();
    for (int i = 0; i < std::ssize(weights); ++i) {
        // A small positive weight keeps at least one entry after scaling, so its colour does not
        // vanish from play.
        if (weights[i] > 0)
            bag.insert(bag.end(), std::max(1, weights[i] / divisor), i);
    }
}

void MapBoardData::FillColorBag()
{
    // Falling back to the default weights when none is positive ensures that the bag is never left
    // empty for PickFrom.
    GenerateRandomList(dropRandomChipColor, GetChipCount() > 0 ? dropBlockProb : kDefaultColorWeights);
}

int MapBoardData::GetChipCount() const
{
    return static_cast<int>(std::ranges::count_if(dropBlockProb, [](int weight) { return weight > 0; }));
}

std::vector<int> MapBoardData::GetActiveColorIndex() const
{
    std::vector<int> ids;
    for (int id = 0; id < MapData::MaxBlockColor; ++id) {
        if (dropBlockProb[id] > 0)
            ids.push_back(id);
    }
    return ids;
}

int MapBoardData::GetRandomChip()
{
    if (dropRandomChipColor.empty())
        FillColorBag();
    // The drawn entry stays in the bag, so the chances do not change from draw to draw.
    return PickFrom(dropRandomChipColor);
}

int MapBoardData::GetRandomChip(int remainCount, ColorCounts stageColorMaps, std::span<const int> totalMission,
                                std::span<const int> currentMission, int specialCount)
{
    if (!NeedsTuning(remainCount, totalMission, currentMission, specialCount)) {
        IngameSettings::SetIsAutoRelevanceAction(false);
        return GetRandomChip();
    }

    const int roll = Random::Rules().Range(0, 100);
    const std::vector<int> active = GetActiveColorIndex();
    // Colours in play that have no chips yet join at the end. Given ids 2 and 0 with 0 to 3
    // active, the order becomes 2, 0, 1, 3, and index 2 means colour 1.
    for (const int id : active) {
        if (std::ranges::count(stageColorMaps, id, &ColorCounts::value_type::first) == 0)
            stageColorMaps.emplace_back(id, 0);
    }
    const auto index =
        IndexReaching(active.size() >= 5 ? IngameSettings::Random5ColorInc() : IngameSettings::RandomColorInc(), roll);
    if (!index)
        return kColorWhenWeightsFallShort;

    // There may be more weights than colours, and colourless chips are counted under -1.
    const bool isColor = *index < stageColorMaps.size() && stageColorMaps[*index].first >= 0;
    IngameSettings::SetIsAutoRelevanceAction(isColor);
    return isColor ? stageColorMaps[*index].first : GetRandomChip();
}

int MapBoardData::GetRandomChipExceptOneColor(int exceptColorId)
{
    if (dropRandomChipColor.empty())
        FillColorBag();
    const auto isExcepted = [=](int id) { return id == exceptColorId; };
    // If the bag held nothing but the excepted colour, the loop below would never end.
    if (dropRandomChipColor.size() == 1 || std::ranges::all_of(dropRandomChipColor, isExcepted))
        return exceptColorId;
    int id = GetRandomChip();
    while (isExcepted(id))
        id = GetRandomChip();
    return id;
}

int MapBoardData::GetRandomBringDown() const
{
    const auto& level = MapData::main;
    return level && !level->dropRandomBringDown.empty() ? PickFrom(level->dropRandomBringDown) : 0;
}

void MapBoardData::AddChipTypeInRandomList()
{
    std::vector<int> missing;
    for (int id = 0; id < MapData::MaxBlockColor; ++id) {
        if (std::ranges::count(dropRandomChipColor, id) == 0)
            missing.push_back(id);
    }
    // The extra copies live in the bag alone; dropBlockProb is unchanged, so refilling the bag
    // loses them.
    if (!missing.empty())
        dropRandomChipColor.insert(dropRandomChipColor.end(), kAddedColorCopies, PickFrom(missing));

    if (auto* tables = LevelDataSeams::Instance().liveSpecialDrops(); tables && !tables->empty())
        AddColorToSpecialDrops(*tables);
}

void MapBoardData::FirstChipGeneration()
{
    const auto forEachCell = [this](auto visit) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                visit(x, y, chips(x, y));
        }
    };
    // The order of the checks matters: a blocker that holds a chip turns the -1 set just before
    // into 0, which asks for a random colour.
    forEachCell([this](int x, int y, int& chip) {
        const IBlockType kind = blocks(x, y);
        if (!slots(x, y) || IsOccupiedByBlock(x, y))
            chip = -1;
        if (MapData::IsBlockTypeIncludingChip(kind) && chip == -1)
            chip = 0;
        // The distance from the first kind is the colour code: three steps above gives code 3,
        // which ends as id 2. The first kind itself gives 0, so its colour is drawn.
        if (MapData::IsNumberChocolate(kind) && inOrder(x, y) == 1)
            chip = static_cast<int>(kind) - static_cast<int>(IBlockType::NumberChocolate);
    });
    // Fixed colours are all in place by now, so the match check sees them on every side.
    // Conversion to ids has to wait, or codes and ids would be compared with each other.
    forEachCell([this](int x, int y, int chip) {
        if (chip == 0)
            NewRandomChipFirstGeneration(x, y, true);
    });
    // Colour codes become ids. 9 and 10 are markers rather than colours.
    forEachCell([](int, int, int& chip) {
        if (chip > 0 && chip != 9 && chip != 10)
            --chip;
    });
}

void MapBoardData::NewRandomChipFirstGeneration(int x, int y, bool unmatching)
{
    chips(x, y) = GetRandomChip() + 1;
    // With a single colour in the bag no reroll could help, so after the limit a match is
    // accepted.
    for (int rerolls = 0; unmatching && rerolls < kMostRerolls && CompletesMatch(x, y); ++rerolls)
        chips(x, y) = GetRandomChip() + 1;
}

bool MapBoardData::CompletesMatch(int x, int y) const
{
    // Cells outside the board read as 0, which never equals a code of 1 or more. With ids, colour
    // 0 would match the board's edge.
    const auto same = [&](int dx, int dy) { return GetChip(x + dx, y + dy) == chips(x, y); };
    // The cell can be at the end of a row of three or in its middle.
    const auto line = [&](int dx, int dy) { return same(dx, dy) && (same(2 * dx, 2 * dy) || same(-dx, -dy)); };
    const auto square = [&](int dx, int dy) { return same(dx, 0) && same(0, dy) && same(dx, dy); };
    return line(0, 1) || line(1, 0) || line(0, -1) || line(-1, 0) || square(-1, 1) || square(1, 1) || square(-1, -1) ||
           square(1, -1);
}
