#pragma once

#include "ingame/boosters/Booster.h"

class Chip;

// The line boosters: the touched cell becomes a line bomb of its chip's colour that goes off at once along its row
// (BoosterHBomb) or its column (BoosterVBomb). A rainbow bomb on the cell turns the booster down without spending it.
class BoosterLineBomb : public Booster {
public:
    static void Describe(Fields<BoosterLineBomb>& f);

    void UseBooster(bool isTutorial) override;
    void CancelBooster() override;

protected:
    explicit BoosterLineBomb(bool horizontal) : horizontal(horizontal) {}

    Routine ActOn(Ref<Slot> cell) override;

private:
    void Fire(Slot& cell);

    bool horizontal;
};

class BoosterHBomb final : public BoosterLineBomb {
public:
    BoosterHBomb() : BoosterLineBomb(true) {}

    static void Describe(Fields<BoosterHBomb>& f);

    void ForceStart() override;
};

class BoosterVBomb final : public BoosterLineBomb {
public:
    BoosterVBomb() : BoosterLineBomb(false) {}

    static void Describe(Fields<BoosterVBomb>& f);

    void ForceStart() override;
};
