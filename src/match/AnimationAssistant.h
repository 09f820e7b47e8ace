#pragma once

#include "engine/scene/Component.h"
#include "leveldata/ChipType.h"
#include "leveldata/Side.h"

class Chip;
class Slot;

// Carries out every exchange of chips between cells: the player's swap with its judgement, the combination of two
// swapped specials, the instant exchange of the shuffles, the animated exchange of moving pieces, the tap on a
// special, the shake of a refused chip and the teleport of a chip. One lives in the game scene, reached through main.
class AnimationAssistant final : public Component {
public:
    static inline Ref<AnimationAssistant> main;

    static void Describe(Fields<AnimationAssistant>& fields);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SwapTwoItem(Ref<Chip> a, Ref<Chip> b, Side swapDirection);
    void SwapTwoSlotItem(Ref<Slot> a, Ref<Slot> b, Side swapDirection);
    void SwitchTwoChip(Ref<Chip> a, Ref<Chip> b, Side swapDirection);
    void SwapTwoItemNow(Chip* a, Chip* b);
    void ClickSpecialItem(Ref<Chip> a);
    void ShakeChip(Ref<Chip> chip);
    void TeleportChip(Ref<Chip> chip, Ref<Slot> target);
    static bool IsSlotToChipType(const Slot* a, ChipType type);

    bool Swaping() const { return swaping; }
    void SetSwaping(bool value) { swaping = value; }

    bool forceSwap = false;
    float swapDuration = 0.2f;

private:
    Routine SwapTwoItemRoutine(Ref<Chip> a, Ref<Chip> b, Side swapDirection);
    Routine SwapTwoSlotItemRoutine(Ref<Slot> a, Ref<Slot> b, Side swapDirection);
    Routine SwitchTwoChipRoutine(Ref<Chip> a, Ref<Chip> b, Side swapDirection);
    Routine TeleportChipRoutine(Ref<Chip> chip, Ref<Slot> target);
    bool Refuses(const Chip* a, const Chip* b, bool testSwaping) const;
    void RecordTutorialMove(const Slot& a, const Slot& b) const;

    bool swaping = false;
};
