/*
 * Carries out one hit on a board cell and what follows from it. SlotCrush tells the moving and
 * rotating areas, applies the floor effect that the level's goal calls for, scores and destroys
 * the chip, and then passes the hit to BlockCrush. BlockCrush damages the cell's own blocker or,
 * where there is none, may reach the four straight neighbours. Both refuse a cell whose canBeCrush
 * is off. The remaining methods look after chips whose destruction is held back and line a chip up
 * behind one that is falling.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/score/ScoreEffect.h"
#include "ingame/score/ScoreManager.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "shell/Utils.h"

#include <charconv>

namespace {

// Falls back to Score while no level is loaded, so callers can compare the goal without a null
// check.
GoalTarget LevelGoal()
{
    return MapData::main ? MapData::main->target : GoalTarget::Score;
}

bool IsCpuTurnOfVersus()
{
    return LevelGoal() == GoalTarget::RescueVS && GameMain::main && GameMain::main->currentTurn == VSTurn::CPU;
}

// A hit on a cell under these loses its reach to the neighbours.
bool StopsRadius(const BlockInterface& blocker)
{
    return blocker.blockType == IBlockType::ChocolateJail || blocker.blockType == IBlockType::GreenSlimeChild;
}

// Hits by specials and boosters flash the cell; a plain match does not.
bool FlashesCell(ScoreType scoreType)
{
    // The second test relies on the numeric order of ScoreType: moving an enumerator across 5
    // changes which hits flash.
    return scoreType == ScoreType::ChipCrushByItemBlock || static_cast<int>(scoreType) > 5;
}

// Whether a line bomb is hit along its own line, which sets it off as the crossing one.
std::optional<Powerup> TurnedLineBomb(const Chip& chip, Side crushDir)
{
    const bool sideways = crushDir == Side::Right || crushDir == Side::Left;
    const bool upright = crushDir == Side::Top || crushDir == Side::Bottom;
    // An HBomb hit from Left or Right becomes a ColorVBomb, while one hit from Top or Bottom stays
    // as it is. Side::Null matches neither pair and turns nothing.
    if (chip.chipType == ChipType::HBomb && sideways)
        return Powerup::ColorVBomb;
    if (chip.chipType == ChipType::VBomb && upright)
        return Powerup::ColorHBomb;
    return std::nullopt;
}

} // namespace

// The result speaks of the blocker alone: it is true when BlockCrush hit a blocker on this cell
// that was not yet being destroyed. Crushing a chip on a cell without a blocker still returns
// false.
bool BoardManager::SlotCrush(int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                             int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly, int subId,
                             bool isFake, bool IsExploded)
{
    // The areas hear of the hit before the canBeCrush test, so a refused hit, or one on a place
    // without a cell, reaches them too.
    if (boardData) {
        for (MapDataMovingSlot& area : boardData->listMovingSlot)
            area.CheckTriggerCrushSlot(x, y);
        for (MapDataRotationSlot& area : boardData->listRotationSlot)
            area.CheckTriggerCrushSlot(x, y);
    }

    Slot* cell = GetSlot(x, y);
    if (cell) {
        if (!cell->canBeCrush)
            return false;
        const Chip* chip = cell->GetChip().Get();
        // A blocker, a missing chip or a CombChip shields the floor: neither rock candy nor jelly
        // is touched by such a hit.
        if (const BlockInterface* blocker = cell->block.Get();
            blocker || !chip || chip->chipType == ChipType::CombChip) {
            if (blocker && StopsRadius(*blocker))
                radius = false;
        } else if (LevelGoal() == GoalTarget::RescueVS) {
            if (!IsCpuTurnOfVersus())
                cell->RockCandyCrush();
        } else if (LevelGoal() == GoalTarget::Jelly) {
            if (doPaintJelly)
                cell->PaintJelly(true);
        } else {
            cell->RockCandyCrush();
        }
        if (FlashesCell(scoreType))
            cell->ActionSlotEffect();
    }

    if (includeCrushChip && cell) {
        // A chip with isMuteki set gives no score and is not destroyed, yet the hit still goes on
        // to BlockCrush below.
        if (Chip* chip = cell->GetChip().Get(); chip && !chip->isMuteki) {
            // Scoring comes before the destruction because it needs the id of the chip that was
            // hit, which may be replaced or gone afterwards.
            SetScore(x, y, scoreType, chip->id, addScoreBlockCount);
            if (chip->GetObject().IsActiveInHierarchy()) {
                // In this mode line bombs are not turned, and it is the one branch where
                // IsExploded and isFake have an effect.
                if (SpecialColorMode()) {
                    if (!IsExploded)
                        chip->DestroyChip(fromCrushId, crushDir, false, isFake);
                } else {
                    // A line bomb that is already going off keeps going; turning it would set it off twice.
                    if (const std::optional<Powerup> turned = TurnedLineBomb(*chip, crushDir);
                        turned && !chip->destroing)
                        AddPowerup(x, y, *turned, -1);
                    // AddPowerup may have put another chip in the cell, so the chip is read again
                    // instead of using the earlier pointer.
                    if (Chip* target = cell->GetChip().Get())
                        target->DestroyChip(fromCrushId, crushDir, false, false);
                }
            }
        }
    }
    return BlockCrush(x, y, radius, fromCrushId, subId);
}

void BoardManager::DelaySlotCrush(float delay, int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                                  int addScoreBlockCount, int fromCrushId, Side crushDir, bool doPaintJelly, int subId)
{
    StartRoutine(DelaySlotCrushRoutine(delay, x, y, radius, scoreType, includeCrushChip, addScoreBlockCount,
                                       fromCrushId, crushDir, doPaintJelly, subId));
}

Routine BoardManager::DelaySlotCrushRoutine(float delay, int x, int y, bool radius, ScoreType scoreType,
                                            bool includeCrushChip, int addScoreBlockCount, int fromCrushId,
                                            Side crushDir, bool doPaintJelly, int subId)
{
    // The coordinates are kept, not the cell, so the hit lands on whatever stands at x, y once the
    // delay is over.
    co_await Seconds(delay);
    SlotCrush(x, y, radius, scoreType, includeCrushChip, addScoreBlockCount, fromCrushId, crushDir, doPaintJelly, subId,
              false, false);
}

void BoardManager::SetScore(int x, int y, ScoreType scoreType, int colorId, int addScoreBlockCount)
{
    if (IsCpuTurnOfVersus() || scoreType == ScoreType::None)
        return;
    const Slot* cell = GetSlot(x, y);
    GameMain* level = GameMain::main.Get();
    if (!cell || !level)
        return;
    // If the unit were 50 and baseBlockScore 10, two extra blocks at a combo of 3 would give (50 +
    // 2 * 10) * 3 = 210.
    int score = ScoreManager::ScoreUnitOf(scoreType);
    if (addScoreBlockCount > 0)
        score += addScoreBlockCount * ScoreManager::baseBlockScore;
    // A combo count of 0 still multiplies by 1, so the first match keeps its score. Bonus time
    // ignores the combo.
    if (!level->isBonusTime)
        score *= std::max(1, level->ComboCount);
    level->SetScore(level->score + score);
    const Vector3 at = cell->GetTransform().Position();
    ScoreEffect::SetScoreEffect(score, at.x, at.y, at.z, colorId);
}

bool BoardManager::BlockCrush(int x, int y, bool radius, int fromCrushId, int subId)
{
    Slot* cell = GetSlot(x, y);
    if (cell && !cell->canBeCrush)
        return false;
    BlockInterface* blocker = cell ? cell->block.Get() : nullptr;
    // A blocker takes the whole hit itself. Without one the neighbours are reached even if there
    // is no cell at x, y.
    if (!blocker && radius) {
        for (const Side side : Utils::straightSides) {
            const int nx = x + Utils::SideOffsetX(side);
            const int ny = y + Utils::SideOffsetY(side);
            Slot* near = GetSlot(nx, ny);
            if (near && !near->canBeCrush)
                continue;
            if (BlockInterface* nearBlocker = near ? near->block.Get() : nullptr;
                nearBlocker && nearBlocker->CanBeCrushedByNearSlot())
                nearBlocker->BlockCrush(fromCrushId, subId);
            // The chip is looked up after the neighbour's blocker was hit, so one neighbour can
            // have both react. It receives no crush id or direction from this hit.
            if (Chip* nearChip = near ? near->GetChip().Get() : nullptr; nearChip && nearChip->CanBeCrushedByNearSlot())
                nearChip->DestroyChip(-1, Side::Null, false, false);
        }
    }
    if (!blocker)
        return false;
    // Read before the hit, which may itself set the flag; a blocker already on its way out must
    // not be reported as hit anew.
    const bool wasDestroying = blocker->destroying;
    blocker->BlockCrush(fromCrushId, subId);
    return !wasDestroying;
}

bool BoardManager::CheckNotExploded(int x, int y) const
{
    for (const std::string& entry : _listCurrentNotExploded) {
        // Entries have the form column, underscore, row: "3_7" is split at index 1 and compared as
        // x = 3, y = 7. An entry without the mark or without readable numbers is skipped.
        const std::size_t mark = entry.find('_');
        if (mark == std::string::npos)
            continue;
        int ex = 0;
        int ey = 0;
        const char* begin = entry.data();
        const char* end = begin + entry.size();
        if (std::from_chars(begin, begin + mark, ex).ec != std::errc{} ||
            std::from_chars(begin + mark + 1, end, ey).ec != std::errc{})
            continue;
        if (ex == x && ey == y)
            return true;
    }
    return false;
}

void BoardManager::RemoveDelayDestroyChip()
{
    for (const Ref<Chip>& chip : _listWaitDestroyChip)
        // A held chip that the pool has lent out again belongs to another cell by now.
        if (chip && chip->IsSpecialClipHide())
            chip->ParentRemove();
    _listWaitDestroyChip.clear();
}

bool BoardManager::CheckCurrentStepNotDestoryChip(Ref<Chip> chip) const
{
    return std::ranges::find(_listCurrentNotExplodedChip, chip) != _listCurrentNotExplodedChip.end();
}

void BoardManager::ClearCurrentStepNotDestroy()
{
    RemoveCurrentStepNotChip();
    RemoveCurrentStepNotPostion();
}

void BoardManager::SetChipPositionNextDownChip(int x, int y)
{
    const Slot* cell = GetSlot(x, y);
    Chip* chip = cell ? cell->GetChip().Get() : nullptr;
    const Slot* below = cell ? cell->GetNearSlotDropDown() : nullptr;
    const Chip* falling = below ? below->GetChip().Get() : nullptr;
    if (!chip || !falling || !falling->move)
        return;
    // The offset points against the drop direction. For Down it is one slotoffset upwards, so a
    // chip falling at y = 2 with a slotoffset of 1 puts this one at y = 3.
    Vector3 behind;
    switch (cell->DropDir()) {
    case DropDirection::Down: behind = {0.f, slotoffset, 0.f}; break;
    case DropDirection::Right: behind = {-slotoffset, 0.f, 0.f}; break;
    case DropDirection::Left: behind = {slotoffset, 0.f, 0.f}; break;
    case DropDirection::Up: behind = {0.f, -slotoffset, 0.f}; break;
    }
    chip->GetTransform().SetPosition(falling->GetTransform().Position() + behind);
    // With the same velocity the two start out moving together, one cell apart.
    chip->velocity = falling->velocity;
}
