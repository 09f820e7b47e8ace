/*
 * Makes a line bomb in the touched cell and sets it off at once; the row and column kinds share
 * all of this and differ only in their type and direction. The base's target loop hands over the
 * cell, the cell is cleared, and the bomb takes its place. Nothing here waits, so the blast is
 * started and the use booked in one go.
 */
#include "ingame/boosters/BoosterLineBomb.h"

#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/scene/Fields.h"
#include "ingame/boosters/BoosterKeptChip.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(BoosterHBomb);
REGISTER_COMPONENT(BoosterVBomb);

void BoosterLineBomb::Describe(Fields<BoosterLineBomb>& f)
{
    f.Base<Booster>();
}

void BoosterHBomb::Describe(Fields<BoosterHBomb>& f)
{
    f.Base<BoosterLineBomb>();
}

void BoosterVBomb::Describe(Fields<BoosterVBomb>& f)
{
    f.Base<BoosterLineBomb>();
}

void BoosterHBomb::ForceStart()
{
    boosterType = BoosterType::HBomb;
    Booster::ForceStart();
}

void BoosterVBomb::ForceStart()
{
    boosterType = BoosterType::VBomb;
    Booster::ForceStart();
}

void BoosterLineBomb::UseBooster(bool isTutorial)
{
    PressBoardBooster(isTutorial, SFXIndex::GameItemButtonClickCandyBomb);
}

void BoosterLineBomb::CancelBooster()
{
    CancelBoardBooster();
}

Routine BoosterLineBomb::ActOn(Ref<Slot> cell)
{
    // A rainbow bomb would swallow the line bomb; the booster stays unspent.
    if (const Ref<Chip> chip = cell->GetChip(); chip && chip->chipType == ChipType::RainbowBomb) {
        CancelBooster();
        co_return;
    }
    // Play is stopped only after the rainbow check, so the cancel above has nothing to restore.
    GameMain::main->isPlaying = false;
    SetShown(selectEffect, false);
    SoundSFX::Play(SFXIndex::GameItemUseHammer);
    Fire(*cell);
    FinishUse();
}

void BoosterLineBomb::Fire(Slot& cell)
{
    BoosterKeptChip kept;
    // The colour has to be taken as the cell is cleared, before the bomb exists. A chip with id 3
    // gives a bomb of colour 3; a cell with a blocker gives 0.
    const int colour = kept.Clear(cell);
    const Ref<GameObject> made = horizontal ? SpawnStringBlock::GetSpawnBlockObjectHBomb(colour)
                                            : SpawnStringBlock::GetSpawnBlockObjectVBomb(colour);
    const Ref<Chip> bomb = made ? made->GetComponent<Chip>() : nullptr;
    if (bomb) {
        cell.SetChip(bomb);
        bomb->GetTransform().SetLocalPosition({});
    }
    // A cell that takes no chip leaves the bomb unplaced; it goes back unused.
    if (bomb && bomb->Cell() == &cell)
        bomb->DestroyChip(-1, Side::Null, true, false);
    else if (made && GamePools::IsEnablePoolGameBlocks())
        GamePools::PoolGameBlocks()->Despawn(made);
    // A held chip returns last, since the bomb had to have the cell to itself.
    kept.PutBack(cell);
}
