/*
 * Strikes one touched cell with the hammer and gives some blockers an extra reaction to the blow.
 * The press selects the hammer, the target check filters cells, and the strike routine crushes the
 * accepted one. A flag shared by the whole class goes up with the selection and must come down on
 * every way out: strike, cancel or destruction.
 */
#include "ingame/boosters/BoosterMagicHammer.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/blockers/CandyFactory.h"
#include "ingame/blockers/GreenSlime.h"
#include "ingame/blockers/PastryBag.h"
#include "ingame/boosters/BoosterEffects.h"
#include "ingame/score/ScoreType.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(BoosterMagicHammer);

void BoosterMagicHammer::Describe(Fields<BoosterMagicHammer>& f)
{
    f.Base<Booster>();
    f.Field("hammerTemplate", &BoosterMagicHammer::hammerTemplate);
}

void BoosterMagicHammer::OnDestroy()
{
    // The flag is static and outlives the button, so a hammer destroyed while selected has to
    // lower it. One that is not selected leaves it alone.
    if (onSelect)
        isMagicHammerUsing = false;
    Booster::OnDestroy();
}

void BoosterMagicHammer::ForceStart()
{
    boosterType = BoosterType::Hammer;
    if (!hammerTemplate)
        hammerTemplate = BoosterEffects::Template("Eff_item_hammer");
    Booster::ForceStart();
}

void BoosterMagicHammer::UseBooster(bool isTutorial)
{
    PressBoardBooster(isTutorial, SFXIndex::GameItemButtonClickHammer);
    // The target loop has set the selection by now when it started.
    if (onSelect)
        isMagicHammerUsing = true;
}

void BoosterMagicHammer::CancelBooster()
{
    CancelBoardBooster();
    isMagicHammerUsing = false;
}

// A blocker alone decides for its cell, and the chip under it is not looked at. Without a blocker
// there must be a chip, so an empty cell is refused, as are the two chip types named below.
bool BoosterMagicHammer::CheckCanCrush(const Slot* cell)
{
    if (!cell || !cell->canBeCrush)
        return false;
    if (const BlockInterface* const blocker = cell->block.Get())
        return blocker->EnableBoosterHammer();
    const Ref<Chip> chip = cell->GetChip();
    return chip && chip->chipType != ChipType::BringDown && chip->chipType != ChipType::CandyChip;
}

Routine BoosterMagicHammer::ActOn(Ref<Slot> cell)
{
    GameMain::main->isPlaying = false;
    const Ref<GameObject> hammer = BoosterEffects::PlaceOnCell(hammerTemplate, *cell, 0.f);
    co_await Seconds{kStrikeDelay};
    // Half a second has passed since the touch, so both the cell and the board are tested again.
    if (cell && BoardManager::main) {
        BoardManager::main->SlotCrush(cell->x, cell->y, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Null,
                                      false, -1, false, false);
        SoundSFX::Play(SFXIndex::GameItemUseHammer);
        // The extras look at the blocker the cell has after the crush; if none is left, they do
        // nothing.
        BlockerExtras(*cell);
    }
    SetShown(selectEffect, false);
    // The flag stays up through the crush and the extras, because blockers read it there.
    isMagicHammerUsing = false;
    if (hammer)
        Destroy(Ref<Entity>{*hammer}, kHammerSeconds);
    FinishUse();
}

void BoosterMagicHammer::BlockerExtras(Slot& cell)
{
    BlockInterface* const blocker = cell.block.Get();
    if (!blocker)
        return;
    const IBlockType kind = blocker->blockType;
    // The range test needs the six factory values to stay next to each other and in order in the
    // enum.
    if (kind >= IBlockType::CandyFactory_1 && kind <= IBlockType::CandyFactory_6) {
        if (auto* const factory = dynamic_cast<CandyFactory*>(blocker))
            factory->SpewCandyByBooster(BoosterType::Hammer);
    } else if (kind == IBlockType::PastryBag) {
        if (auto* const bag = dynamic_cast<PastryBag*>(blocker))
            bag->CrushByBooster(BoosterType::Hammer);
    } else if (kind == IBlockType::GreenSlime) {
        if (auto* const slime = dynamic_cast<GreenSlimeParent*>(blocker))
            slime->CrushByBooster(BoosterType::Hammer);
    }
}
