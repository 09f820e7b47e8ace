#pragma once

#include "ingame/boosters/Booster.h"

// The hammer: once selected, it crushes the one cell that the player touches, blocker and all, where the blocker lets
// it. A cell it may not strike shows the refusal mark, and the hammer stays selected.
class BoosterMagicHammer final : public Booster {
public:
    static constexpr float kStrikeDelay = 0.5f;
    static constexpr float kHammerSeconds = 0.8f;

    // True while a hammer is selected or striking: blockers tell a hammer blow from other crushes by it.
    static inline bool isMagicHammerUsing = false;

    static void Describe(Fields<BoosterMagicHammer>& f);

    void OnDestroy() override;

    void ForceStart() override;
    void UseBooster(bool isTutorial) override;
    void CancelBooster() override;

    static bool CheckCanCrush(const Slot* cell);

    Ref<GameObject> hammerTemplate;

protected:
    bool AcceptsTarget(Slot& cell) override { return CheckCanCrush(&cell); }
    Routine ActOn(Ref<Slot> cell) override;

private:
    static void BlockerExtras(Slot& cell);
};
