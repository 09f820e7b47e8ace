/*
 * Once a frame, checks whether a chip has settled on this cell and, if so, asks the animation
 * assistant to move it to the target cell. Start-up turns the numeric target into a cell and flags
 * that cell; without it the frame step does nothing.
 */
#include "board/SlotTeleport.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"

REGISTER_COMPONENT(SlotTeleport);

namespace {

constexpr int kTargetColumns = 12;
// How near its cell a chip must be to count as come to rest there.
constexpr float kArrivedDistance = 0.5f;

} // namespace

void SlotTeleport::Describe(Fields<SlotTeleport>& fields)
{
    fields.Field("delay", &SlotTeleport::delay);
    fields.Field("targetID", &SlotTeleport::targetID);
}

int2 SlotTeleport::ConvertIDtoPosition(int teleportID)
{
    // Ids start at 1: 1 gives (0, 0), 12 gives (11, 0) and 13 gives (0, 1).
    return {(teleportID - 1) % kTargetColumns, (teleportID - 1) / kTargetColumns};
}

void SlotTeleport::OnStart()
{
    slot = GetComponent<Slot>();
    Initialize();
}

void SlotTeleport::Initialize()
{
    // Cleared first, so that a rerun whose id finds no cell keeps no old target.
    target = {};
    if (targetID <= 0 || !BoardManager::main)
        return;
    const int2 at = ConvertIDtoPosition(targetID);
    Slot* cell = BoardManager::main->GetSlot(at.x, at.y);
    if (!cell)
        return;
    target = cell;
    cell->teleportTarget = true;
}

void SlotTeleport::OnFrame()
{
    if (!target || !slot || !GameMain::main || !GameMain::main->CanIGravity() || slot->block || target->GetChip() ||
        !AnimationAssistant::main)
        return;
    const Ref<Chip> chip = slot->GetChip();
    if (!chip || !chip->canMove)
        return;
    if ((chip->GetTransform().Position() - slot->GetTransform().Position()).Length() > kArrivedDistance)
        return;
    const auto now = static_cast<float>(Time::Now());
    if (now - lastTime < delay)
        return;
    lastTime = now;
    AnimationAssistant::main->TeleportChip(chip, target);
}
