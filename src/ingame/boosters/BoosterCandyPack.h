#pragma once

#include "ingame/boosters/Booster.h"

class Chip;

// The candy pack: it drops on the touched cell and sets off a blast in growing rings around it. What may not be
// destroyed on that cell waits aside and comes back when the blast is over.
class BoosterCandyPack final : public Booster {
public:
    // The pack drops from this far above its cell.
    static constexpr float kDropHeight = 107.f;
    static constexpr float kLandSeconds = 0.16f;
    static constexpr float kOpenSeconds = 2.14f;
    static constexpr float kPackSeconds = 1.f;

    static void Describe(Fields<BoosterCandyPack>& f);

    void ForceStart() override;
    void UseBooster(bool isTutorial) override;
    void CancelBooster() override;

    Ref<GameObject> packTemplate;

protected:
    Routine ActOn(Ref<Slot> cell) override;
};
