#pragma once

#include "ingame/blockers/BlockInterface.h"

class SlotGravity;

// Chocolate bars over a cell that lock its chip in place. One hit breaks them and counts the jail goal: a crush of the
// cell, a booster on it, or any crush of the locked chip, which stays and is free to fall once the bars are gone. A
// match beside the jail leaves it whole. Jails come from the level or are shot by a pastry bag during play.
class ChocolateJail final : public BlockInterface {
public:
    static void Describe(Fields<ChocolateJail>& f);

    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return false; }
    void OnDestroy() override;

    // The bars go half a second after the break, and the cell takes its chip's gravity back.
    Routine delayCrush();

    static constexpr float kBreakSeconds = 0.5f;
    static constexpr float kCrushEffectSeconds = 1.35f;

    // The cell's gravity step, switched off while the jail stands.
    Ref<SlotGravity> gravity;

private:
    Routine StaggeredIdle(std::shared_ptr<AnimationProperty> prop);
};
