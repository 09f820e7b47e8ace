#pragma once

#include "ingame/blockers/Crow.h"

// A crow that eats specials. At the end of each turn it first looks for a special chip beside it and eats it, so that
// the special vanishes without going off; only when there is none does it hop like a crow. It counts for the goal of
// magical crows, and otherwise lives as a crow does.
class MagicalCrow final : public Crow {
public:
    static void Describe(Fields<MagicalCrow>& f);

    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return false; }
    Routine RemoveCrow() override;
    Routine DoMoveCrow() override;

    // The two phases the other way round: the hop, then the attack from the new cell. The turn does not use it.
    Routine DoMoveNormal();

private:
    // Whether it found prey and ate it.
    Routine Attack(std::shared_ptr<bool> ate);
};
