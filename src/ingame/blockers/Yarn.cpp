/*
 * Plays out hits on a button and the unravelling that follows the last one. BlockCrush lowers the
 * level at once and leaves effects, sounds and waits to ButtonRoutine. When the level reaches
 * zero, an UnravelRoutine starts for each straight side, clears its cell and passes the unravel on
 * to the linked yarn, until it meets a button that still has levels or finds no link. The maps of
 * pictures and links shrink as this goes on. DestroyBlock may be reached by several routines, but
 * acts once.
 */
#include "ingame/blockers/Yarn.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "ingame/blockers/RibbonEffects.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

#include <array>

REGISTER_COMPONENT(Yarn);

namespace {

constexpr std::array kStraightSides{Side::Top, Side::Bottom, Side::Right, Side::Left};
constexpr float kVerticalTurn = 270.f;
constexpr float kLevel3FinishSeconds = 1.433f;

Side Opposite(Side side)
{
    switch (side) {
    case Side::Top: return Side::Bottom;
    case Side::Bottom: return Side::Top;
    case Side::Right: return Side::Left;
    case Side::Left: return Side::Right;
    default: return Side::Null;
    }
}

Vector3 ThreadPosition(Side side)
{
    switch (side) {
    case Side::Top: return {0.f, Yarn::kThreadOffset, 0.f};
    case Side::Bottom: return {0.f, -Yarn::kThreadOffset, 0.f};
    case Side::Right: return {Yarn::kThreadOffset, 0.f, 0.f};
    case Side::Left: return {-Yarn::kThreadOffset, 0.f, 0.f};
    default: return {};
    }
}

SpawnStringEffectType ButtonEffect(int level, bool finish)
{
    using Kind = SpawnStringEffectType;
    if (finish && level == 2)
        return Kind::RemoveClothButtonHP2Finish;
    if (finish && level == 3)
        return Kind::RemoveClothButtonHP3Finish;
    // A finish at level 1 has no kind of its own and falls through to here; level 2 adds 1 to the
    // HP1 kind.
    return static_cast<Kind>(static_cast<int>(Kind::RemoveClothButtonHP1) + std::clamp(level, 1, 3) - 1);
}

} // namespace

void Yarn::Describe(Fields<Yarn>& f)
{
    f.Base<BlockInterface>();
    f.Field("clothButtonLevel", &Yarn::clothButtonLevel);
}

void Yarn::Initialize()
{
    if (slot)
        slot->gravity = false;
}

void Yarn::CreateYarn(Side side)
{
    if (dicYarnImg.contains(side) || !ContentAssistant::main)
        return;
    const Ref<GameObject> image = ContentAssistant::main->GetItem("YarnImg");
    Transform& placed = image->GetTransform();
    placed.SetParent(GetTransform(), false);
    placed.SetLocalPosition(ThreadPosition(side));
    // Threads to the left and right stay unturned: Left sits at (-17, 0) with no turn, Top at (0,
    // 17) turned by 270 degrees.
    placed.SetLocalRotation(side == Side::Top || side == Side::Bottom ? kVerticalTurn : 0.f);
    dicYarnImg[side] = image;
}

void Yarn::SetSideYarn(Side side, Yarn* yarn)
{
    if (yarn && !dicYarn.contains(side))
        dicYarn[side] = yarn;
}

void Yarn::CreateClothButton(int level)
{
    if (level < 1 || level > kMaxButtonLevel)
        return;
    // The level is taken even if no picture can be made, so hits count regardless of what is
    // shown.
    clothButtonLevel = level;
    if (dicClothButton.contains(level) || !ContentAssistant::main)
        return;
    const Ref<GameObject> button = ContentAssistant::main->GetItem("ribbon_0" + std::to_string(level) + "_before");
    button->GetTransform().SetParent(GetTransform(), false);
    button->GetTransform().SetLocalPosition({});
    dicClothButton[level] = button;
}

void Yarn::BlockCrush(int /*fromCrushId*/, int /*subId*/)
{
    if (clothButtonLevel <= 0)
        return;
    const int removed = clothButtonLevel;
    if (const auto kept = dicClothButton.find(removed); kept != dicClothButton.end()) {
        if (kept->second)
            Destroy(kept->second);
        dicClothButton.erase(kept);
    }
    // Lowered before the routine starts, because ButtonRoutine tells the last hit by a level of
    // zero.
    --clothButtonLevel;
    StartRoutine(ButtonRoutine(removed));
}

void Yarn::PlayButtonEffect(int level, bool finish, float seconds)
{
    // Parented to the cell, not the yarn, since the effect can run 1.5 seconds while the yarn goes
    // after 0.7.
    if (slot)
        RibbonEffects::PlayUnder(ButtonEffect(level, finish), slot->GetTransform(), {0.f, 0.f, kEffectZ}, 0.f, false,
                                 seconds);
}

Routine Yarn::ButtonRoutine(int removedLevel)
{
    SoundSFX::PlayCap(SFXIndex::ClothButtonBreak);
    const bool spent = clothButtonLevel == 0;
    PlayButtonEffect(removedLevel, false, spent ? kLastHitEffectSeconds : kNextButtonSeconds);
    if (!spent) {
        co_await Seconds(kNextButtonSeconds);
        // Reads the level after the wait, not the one at the hit: two quick hits on level 3 leave
        // 1, so the first routine shows button 1 and the second finds it there. At zero the call
        // does nothing.
        CreateClothButton(clothButtonLevel);
        co_return;
    }
    co_await Seconds(kBreakFinalDelay);
    SoundSFX::PlayCap(SFXIndex::ClothButtonBreakFinal);
    for (const Side side : kStraightSides)
        RemoveYarnPath(side);
    co_await Seconds(kAfterUnravelSeconds);
}

void Yarn::RemoveYarnPath(Side side)
{
    StartRoutine(UnravelRoutine(side));
}

bool Yarn::RemoveThreadImage(Side side)
{
    const auto image = dicYarnImg.find(side);
    if (image == dicYarnImg.end())
        return false;
    if (image->second) {
        RibbonEffects::PlayAt(SpawnStringEffectType::RemoveYarn, image->second->GetTransform().Position(),
                              kThreadEffectSeconds);
        SoundSFX::PlayCap(SFXIndex::YarnBreak);
        Destroy(image->second);
    }
    dicYarnImg.erase(image);
    return true;
}

Routine Yarn::UnravelRoutine(Side side)
{
    const Side back = Opposite(side);
    co_await Seconds(kUnravelStepSeconds);
    if (RemoveThreadImage(side))
        co_await Seconds(kUnravelStepSeconds);

    const auto link = dicYarn.find(side);
    if (link == dicYarn.end())
        co_return;
    // The next yarn may have gone already when both ends of a thread unravel towards each other; this one still goes.
    const Ref<Yarn> next = link->second;
    // The half of the thread in the next cell goes now, so that the test for an empty dicYarnImg
    // below sees only the threads that still hold that button.
    if (next && !next->destroying)
        next->RemoveThreadImage(back);
    DestroyBlock();
    if (!next || next->destroying)
        co_return;
    // A thread cell carries the unravel on, at about 0.2 seconds per cell; a button with no
    // threads left is removed whole; one held by other threads only forgets its link back to this
    // destroyed cell.
    if (next->clothButtonLevel <= 0)
        next->RemoveYarnPath(side);
    else if (next->dicYarnImg.empty())
        next->StartRoutine(next->RemovalRoutine());
    else
        next->dicYarn.erase(back);
}

void Yarn::DestroyButtons()
{
    for (auto& [level, button] : dicClothButton)
        if (button)
            Destroy(button);
    dicClothButton.clear();
}

Routine Yarn::RemovalRoutine()
{
    DestroyButtons();
    const int level = clothButtonLevel;
    PlayButtonEffect(level, true, level >= kMaxButtonLevel ? kLevel3FinishSeconds : kLastHitEffectSeconds);
    // Zero makes BlockCrush ignore hits during the 0.7 seconds until the yarn goes; the effect
    // above needed the old level first.
    clothButtonLevel = 0;
    co_await Seconds(kBreakFinalDelay);
    SoundSFX::PlayCap(SFXIndex::ClothButtonBreakFinal);
    co_await Seconds(kRemovalDelay);
    DestroyBlock();
}

void Yarn::CrushClothButtonAllLevel()
{
    StartRoutine(CrushAllRoutine());
}

Routine Yarn::CrushAllRoutine()
{
    DestroyButtons();
    PlayButtonEffect(clothButtonLevel, false, kLastHitEffectSeconds);
    clothButtonLevel = 0;
    co_await Seconds(kBreakFinalDelay);
    SoundSFX::PlayCap(SFXIndex::ClothButtonBreakFinal);
    co_await Seconds(kRemovalDelay);
    DestroyBlock();
}

void Yarn::DestroyBlock()
{
    if (destroying)
        return;
    destroying = true;
    Crush();
    if (slot) {
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}
