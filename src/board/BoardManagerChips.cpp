/*
 * Makes the chips of the board and puts them into cells, swaps a cell's chip for a special, and
 * counts what lies on the board. The factories check the colour id, take an object from
 * SpawnStringBlock and pass it to PutChip, or to PutSpecial when it should show a creation effect.
 * AddPowerup picks a factory by power-up kind and afterwards gives the replaced chip back to the
 * pool. The two counts at the end feed the goal-dependent colour draw of GetNewSimpleChip.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "chips/collect/ClockChip.h"
#include "engine/core/Random.h"
#include "engine/resources/ContentNode.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"

namespace {

// The range matches the six entries of chipTypes, so an id that passes can index the colour names.
bool IsColor(int id)
{
    return id >= 0 && id <= 5;
}

bool IsSpecialKind(ChipType type)
{
    switch (type) {
    case ChipType::SimpleBomb:
    case ChipType::RainbowBomb:
    case ChipType::CrossBomb:
    case ChipType::HBomb:
    case ChipType::VBomb:
    case ChipType::DiagonalRBomb:
    case ChipType::DiagonalLBomb: return true;
    default: return false;
    }
}

} // namespace

// The shared last step of the factories: moves the object, names it and hands its chip to the
// cell. A null object gives an empty result and leaves the cell as it was; an empty name keeps the
// name the object already has.
Ref<Chip> BoardManager::PutChip(Ref<GameObject> object, int x, int y, Vector3 position, std::string name)
{
    if (!object)
        return {};
    object->GetTransform().SetPosition(position);
    if (!name.empty())
        object->SetName(std::move(name));
    const Ref<Chip> chip = object->GetComponent<Chip>();
    if (!chip)
        throw ContentError("The chip template \"" + object->Name() + "\" lacks a chip component");
    // A chip made for a place that is no cell stays outside the board.
    if (Slot* cell = GetSlot(x, y))
        cell->SetChip(chip);
    return chip;
}

// The effect and the muteki time come after PutChip, so the chip already stands in its place, and
// in its cell if there is one. Only chips made by a combination get defaultMutekiTime.
Ref<Chip> BoardManager::PutSpecial(Ref<GameObject> object, int x, int y, Vector3 position, std::string name,
                                   bool isCombination)
{
    const Ref<Chip> chip = PutChip(object, x, y, position, std::move(name));
    if (!chip)
        return {};
    chip->ShowCreateEffect();
    if (isCombination)
        chip->SetMutekiTime(defaultMutekiTime);
    return chip;
}

// An id outside 0 to 5 returns empty before an object is spawned, which also protects the lookup
// in chipTypes.
Ref<Chip> BoardManager::GetNewSimpleChip(int x, int y, Vector3 position, int id)
{
    if (!IsColor(id))
        return {};
    return PutChip(SpawnStringBlock::GetSpawnBlockObjectSimpleChip(id), x, y, position, "Chip_" + chipTypes[id]);
}

Ref<Chip> BoardManager::GetNewSimpleChip(int x, int y, Vector3 position)
{
    return GetNewSimpleChip(x, y, position, boardData->GetRandomChip());
}

// The goal-dependent draw needs a running level for its move and target counts. Without GameMain,
// or with `isRan` false, the colour comes from the plain draw instead.
Ref<Chip> BoardManager::GetNewSimpleChip(int x, int y, Vector3 position, bool isRan)
{
    int id = 0;
    if (isRan && GameMain::main) {
        const GameMain& level = *GameMain::main;
        id = boardData->GetRandomChip(level.moveCount, GetActiveBlockColorInc(),
                                      level.CountOfEachTargetCountOrigionValue, level.countOfEachTargetCount,
                                      GetSpecialBlock());
    } else {
        // The plain draw also switches the auto relevance setting off; the other branch leaves
        // that setting to the code it calls.
        IngameSettings::SetIsAutoRelevanceAction(false);
        id = boardData->GetRandomChip();
    }
    return GetNewSimpleChip(x, y, position, id);
}

// In colourless mode the id may be any value, since the fixed name is used and chipTypes is not
// indexed. Otherwise a value that is no colour makes nothing. The H and V bombs follow the same
// rule.
Ref<Chip> BoardManager::GetNewBomb(int x, int y, Vector3 position, int id, bool isCombination)
{
    const bool colourless = SpecialColorMode();
    if (!colourless && !IsColor(id))
        return {};
    return PutSpecial(SpawnStringBlock::GetSpawnBlockObjectSimpleBomb(id), x, y, position,
                      colourless ? "Bomb_NonColor" : "Bomb_" + chipTypes[id], isCombination);
}

Ref<Chip> BoardManager::GetNewColorHBomb(int x, int y, Vector3 position, int id, bool isCombination)
{
    const bool colourless = SpecialColorMode();
    if (!colourless && !IsColor(id))
        return {};
    return PutSpecial(SpawnStringBlock::GetSpawnBlockObjectHBomb(id), x, y, position,
                      colourless ? "ColorHBombNonColor" : "ColorHBomb" + chipTypes[id], isCombination);
}

Ref<Chip> BoardManager::GetNewColorVBomb(int x, int y, Vector3 position, int id, bool isCombination)
{
    const bool colourless = SpecialColorMode();
    if (!colourless && !IsColor(id))
        return {};
    return PutSpecial(SpawnStringBlock::GetSpawnBlockObjectVBomb(id), x, y, position,
                      colourless ? "ColorVBombNonColor" : "ColorVBomb" + chipTypes[id], isCombination);
}

Ref<Chip> BoardManager::GetNewRainbowBomb(int x, int y, Vector3 position, bool isCombination)
{
    return PutSpecial(SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowBomb), x, y, position,
                      "RainbowBomb", isCombination);
}

Ref<Chip> BoardManager::GetNewCandyChip(int x, int y, Vector3 position, bool isCombination)
{
    const Ref<GameObject> object = SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::SmallCandy);
    if (!object)
        return {};
    // The candy is put under the cell itself before PutSpecial positions it and hands it over. The
    // empty name passed below keeps the spawned object's own name.
    if (Slot* cell = GetSlot(x, y))
        object->GetTransform().SetParent(cell->GetTransform());
    return PutSpecial(object, x, y, position, {}, isCombination);
}

Ref<Chip> BoardManager::GetNewPlusMoveChip(int x, int y, Vector3 position, int id)
{
    if (!IsColor(id))
        return {};
    // A plain chip has no creation effect of its own, and the shared one would leave it unseen: it shows as it is.
    return PutChip(SpawnStringBlock::GetSpawnBlockObjectPlusMoveChip(id), x, y, position, "PMChip_" + chipTypes[id]);
}

// The count rises only when a chip was really made, and OreoCracker chips add to the same counter.
Ref<Chip> BoardManager::GetBringDownChip(int x, int y, Vector3 position)
{
    const Ref<Chip> chip = PutChip(SpawnStringBlock::GetSpawnBlockObjectBringDown(), x, y, position, "BringDownObject");
    if (chip && GameMain::main)
        ++GameMain::main->createdBringDownCount;
    return chip;
}

Ref<Chip> BoardManager::GetOreoCrackerChip(int x, int y, Vector3 position)
{
    const Ref<Chip> chip =
        PutChip(SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::OreoCracker), x, y, position, "Oreo");
    if (chip && GameMain::main)
        ++GameMain::main->createdBringDownCount;
    return chip;
}

Ref<Chip> BoardManager::GetCombChip(int x, int y, Vector3 position)
{
    return PutChip(SpawnStringBlock::GetSpawnBlockObjectComb(), x, y, position, "CombObject");
}

Ref<Chip> BoardManager::GetNewHorseChip(int x, int y, Vector3 position, int id)
{
    if (!IsColor(id))
        return {};
    const Ref<Chip> chip =
        PutChip(SpawnStringBlock::GetSpawnBlockObjectHorse(id), x, y, position, "Horse_" + chipTypes[id]);
    // The board's list of horses is filled here, in the order in which they are made.
    if (chip)
        listHorseBlock.push_back(chip);
    return chip;
}

// The id is a number of moves here, so values outside the colour range are accepted. Only the name
// treats it as a colour where it can: 1 gives "Clock_Orange" and 6 gives "Clock_6".
Ref<Chip> BoardManager::GetNewClockChip(int x, int y, Vector3 position, int id)
{
    const std::string name = "Clock_" + (IsColor(id) ? chipTypes[id] : std::to_string(id));
    const Ref<GameObject> object = SpawnStringBlock::GetSpawnBlockObjectClock();
    // The clock learns how many moves it gives before it takes its cell.
    if (object)
        if (const Ref<ClockChip> clock = object->GetComponent<ClockChip>())
            clock->SetMoveCnt(id);
    return PutChip(object, x, y, position, name);
}

// Returns the new chip, the old one when nothing was made, or empty when the cell is missing or
// has no place for a chip.
Ref<Chip> BoardManager::AddPowerup(int x, int y, Powerup p, int setChipId)
{
    Slot* cell = GetSlot(x, y);
    if (!cell || !cell->slotForChip)
        return {};
    // Read before a factory runs, because the factory puts its new chip into this same cell and
    // the old one is still needed for its colour and for the pool.
    const Ref<Chip> old = cell->GetChip();
    // With -1 an empty cell gets a drawn colour. An old chip whose id is no colour passes that id
    // on, and the factories that demand a colour then make nothing.
    if (setChipId == -1)
        setChipId = old ? old->id : boardData->GetRandomChip();
    const Vector3 at = cell->slotForChip->GetTransform().Position();

    Ref<Chip> made;
    switch (p) {
    case Powerup::SimpleBomb: made = GetNewBomb(x, y, at, setChipId, false); break;
    case Powerup::RainbowBomb: made = GetNewRainbowBomb(x, y, at, false); break;
    case Powerup::ColorHBomb: made = GetNewColorHBomb(x, y, at, setChipId, false); break;
    case Powerup::ColorVBomb: made = GetNewColorVBomb(x, y, at, setChipId, false); break;
    case Powerup::ColorRandomLineBomb:
        switch (Random::Rules().Range(0, 3)) {
        case 0: made = GetNewColorHBomb(x, y, at, setChipId, false); break;
        case 1: made = GetNewColorVBomb(x, y, at, setChipId, false); break;
        default: break;
        }
        break;
    case Powerup::Plus5Move: made = GetNewPlusMoveChip(x, y, at, setChipId); break;
    case Powerup::CandyChip: made = GetNewCandyChip(x, y, at, false); break;
    case Powerup::BringDownObject: made = GetBringDownChip(x, y, at); break;
    case Powerup::Chameleon:
        // A chameleon starts as a simple chip of the chosen colour and is converted once it is in
        // its cell.
        made = GetNewSimpleChip(x, y, at, setChipId);
        if (const Ref<SimpleChip> simple = made.As<SimpleChip>())
            simple->SetPowerupChameleon();
        break;
    case Powerup::OreoCracker: made = GetOreoCrackerChip(x, y, at); break;
    case Powerup::CombObject: made = GetCombChip(x, y, at); break;
    case Powerup::HorseObject: made = GetNewHorseChip(x, y, at, setChipId); break;
    case Powerup::ClockObject_1:
    case Powerup::ClockObject_2:
    case Powerup::ClockObject_3:
    case Powerup::ClockObject_4:
    case Powerup::ClockObject_5: made = GetNewClockChip(x, y, at, static_cast<int>(p) - 15); break;
    default: break;
    }

    // The factories give up before they touch the cell, so the old chip is still in place and is
    // the right answer.
    if (!made)
        return old;
    // Only an object that the pool itself reports as spawned goes back to it. The comparison with
    // `made` keeps the chip just placed from being despawned.
    if (old && old != made && GamePools::IsEnablePoolGameBlocks() &&
        GamePools::PoolGameBlocks()->IsSpawned(&old->GetObject()))
        GamePools::PoolGameBlocks()->Despawn(&old->GetObject());
    return made;
}

// Picks a random simple chip under the slot group and converts it in its own cell, keeping its
// colour through the -1. Without a slot group or a simple chip nothing happens.
void BoardManager::AddPowerup(Powerup p)
{
    if (!slotGroup)
        return;
    const std::vector<Ref<SimpleChip>> simples = slotGroup->GetComponentsInChildren<SimpleChip>();
    if (simples.empty())
        return;
    // The draw leaves out the last chip found, unless it is the only one.
    const int count = static_cast<int>(simples.size());
    // With five chips found, the indices 0 to 3 can be drawn. A single chip is taken directly,
    // since the range from 0 to 0 would leave nothing to draw.
    const Ref<SimpleChip>& picked = simples[count == 1 ? 0 : Random::Rules().Range(0, count - 1)];
    // A chip that belongs to no cell is passed over, and no second draw is made.
    if (const Slot* cell = picked->Cell())
        AddPowerup(cell->x, cell->y, p, -1);
}

// The list holds at most six entries, one per colour found, so a linear search is enough. A colour
// that is absent from the controllable cells has no entry rather than a zero.
std::vector<std::pair<int, int>> BoardManager::GetActiveBlockColorInc() const
{
    std::vector<std::pair<int, int>> counts;
    for (const Ref<Slot>& cell : cellList) {
        if (!cell->canBeControl || !cell->slotForChip)
            continue;
        const Chip* chip = cell->GetChip().Get();
        // Colourless chips are no colour of the board.
        if (!chip || !IsColor(chip->id))
            continue;
        const auto entry = std::ranges::find(counts, chip->id, &std::pair<int, int>::first);
        if (entry == counts.end())
            counts.emplace_back(chip->id, 1);
        else
            ++entry->second;
    }
    // The stable sort leaves equal counts in the order in which their colours were first met in
    // the cells. Ids met as 2, 4, 4, 2, 1 give (2, 2), (4, 2), (1, 1).
    std::ranges::stable_sort(counts, std::greater{}, &std::pair<int, int>::second);
    return counts;
}

// Counts by chip kind and not by colour, so a rainbow bomb is included here whatever its id.
int BoardManager::GetSpecialBlock() const
{
    int count = 0;
    for (const Ref<Slot>& cell : cellList)
        if (const Chip* chip = cell->GetChip().Get(); cell->canBeControl && chip && IsSpecialKind(chip->chipType))
            ++count;
    return count;
}
