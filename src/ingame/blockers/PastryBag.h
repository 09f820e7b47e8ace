#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "ingame/boosters/Booster.h"

class Slot;
enum class SpawnStringEffectType;

// A pastry bag that stands on a cell for the whole level and, every few turns, shoots a drop of chocolate onto a
// random plain chip and locks it in a chocolate jail. A hit stuns it, so that it skips its next turn; the magic hammer
// crushes it for good, after which it stands still behind its crushed picture. It counts for no goal. It is made with
// the board and listed in the board's bags; its cell owns it until the board goes.
class PastryBag final : public BlockInterface {
public:
    static void Describe(Fields<PastryBag>& f);

    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    bool EnableBoosterHammer() const override { return !isCrushed; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return false; }

    // The end-of-turn action: the stun wears off, or the bag counts the turn and shoots when its count is full. It
    // ends when the shot has landed.
    Routine ShotChocolate();
    void CrushByBooster(Booster::BoosterType boosterType);

    int currentTurnCount = 0;
    Vector3 effectPosOffset{0.f, 0.f, -1.f};
    bool isCrushed = false;
    bool isStunned = false;
    // Read from the level; a shot makes one jail whatever it says.
    int makeChocolateCount = 1;
    // The turns it waits between two shots.
    int makeTurnCount = 1;
    Ref<GameObject> mObjCrushedEffect;
    Ref<GameObject> objCrushedEffect;
    Vector3 PosOffset{1.7f, 10.f, 0.f};
    RoutineHandle shotCoroutine;

private:
    Routine Stun();
    Routine DoShotChocolate();
    Routine ThrowChocolateDrop(Vector3 targetPos);
    Routine CrushByMagicHammer();
    // Ends a shown stun loop with its closing puff.
    Routine EndStunLoop();
    // The plain chips that a shot may jail.
    std::vector<Ref<Slot>> Targets() const;
    Ref<GameObject> PlaceEffect(SpawnStringEffectType kind, float returnAfter, bool asChild);
};
