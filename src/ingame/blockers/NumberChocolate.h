#pragma once

#include "chips/Chip.h"
#include "engine/render/Sprite.h"
#include "ingame/blockers/BlockInterface.h"

#include <vector>

class SpriteRenderer;

// A numbered chocolate bar in one of the chip colours, greyed out and unbreakable on its cell until its number is
// called. Then it gives its cell a number chip of its colour and leaves. Number 1 is called when play starts, and each
// number chip destroyed calls the next, so the bars come alive in order. The board's list of number chocolates holds
// the bars still waiting; a bar's cell owns it until it turns.
class NumberChocolateBlock final : public BlockInterface {
public:
    static constexpr int kNumbers = 9;
    static constexpr int kDefaultColor = 4;

    static void Describe(Fields<NumberChocolateBlock>& f);

    void Start() override;

    bool EnableBoosterHammer() const override { return false; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void Initialize(int id, int order);
    // Nothing breaks a bar.
    void BlockCrush(int /*fromCrushId*/, int /*subId*/) override {}
    bool CanBeCrushedByNearSlot() override { return true; }

    // Turns the bar into its chip when `order` is its number; a bar turns only once.
    void ActiveNumberChocolate(int order);

    int colorID = kDefaultColor;
    int inOrder = 1;
    Ref<SpriteRenderer> spriteRenderer;
    // The greyed bar of each number, 1 first.
    std::vector<Sprite> deactiveBlockSprites;
};

// The live form of a number chocolate: a chip of the bar's colour that carries its number. It falls and matches like a
// plain chip; destroying it counts the number chocolate goal and calls the next number. A pooled chip of "Blocks".
class NumberChocolateChip final : public Chip {
public:
    static constexpr int kColors = 6;
    static constexpr float kDestroyDelay = 0.1f;

    static void Describe(Fields<NumberChocolateChip>& f);

    void OnCreate() override;
    Routine DestroyChipFunction() override;

    void Initialize(int colour, int order);

    int colorID = NumberChocolateBlock::kDefaultColor;
    int inOrder = 1;
    Ref<SpriteRenderer> spriteRenderer;
    // Nine numbers for each of the six colours, red first: colour * 9 + number - 1.
    std::vector<Sprite> activeBlockSprites;
};
