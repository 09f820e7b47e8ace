#pragma once

#include "chips/Chip.h"
#include "engine/render/Sprite.h"

#include <vector>

class SpriteRenderer;

// A clock that shows a number of moves. It rests like a chip but never matches; a crush of its cell or a match beside
// it takes it, and it flies to the comb counter and gives the player its moves. It is a chip of the pool "Blocks"; the
// factory sets its number as it makes it.
class ClockChip final : public Chip {
public:
    static void Describe(Fields<ClockChip>& fields);

    void OnCreate() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    bool CanBeCrushedByNearSlot() const override { return true; }
    bool IsMatchable() const override { return false; }
    void OnClick() override { Chip::OnClick(); }
    Routine DestroyChipFunction() override;

    // From 1 to the number of pictures in `_numberSource`; it makes the chip the clock kind of that number.
    void SetMoveCnt(int value);

    Ref<SpriteRenderer> image;
    std::vector<Sprite> _numberSource;
    int moveCnt = 0;
};
