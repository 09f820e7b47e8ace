#pragma once

#include "chips/Chip.h"

// A coloured goal chip that runs against the fall. At the end of every turn it changes places with the chip of the
// cell its own cell is fed from; at the top of its path it leaves the board uncounted. Destroyed by a match of its
// colour, a blast or a rainbow bomb, it flies to the horse goal. The chip factory lists every horse it makes in the
// board's horse list, and a horse leaves that list whenever it leaves the board.
class Horse final : public Chip {
public:
    static void Describe(Fields<Horse>& fields);

    void OnCreate() override;
    void OnReturnedToPool() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    void OnClick() override;
    Routine DestroyChipFunction() override;

    // One step upstream, or the escape at the top.
    void MoveHorse();
    // Takes the horse out of the board's horse list.
    void SelfRemove();
    // Whether its exchange of this turn is still to come or under way.
    bool IsSwitching() const { return switching; }

    static constexpr float kCollectHoldSeconds = 0.5f;
    // How long a horse waits at most for the horse upstream of it to move first.
    static constexpr float kQueueLimitSeconds = 2.f;

private:
    Routine SwitchWithUpstream(Ref<Slot> upstream);
    void Escape(int x, int y);

    bool switching = false;
};
