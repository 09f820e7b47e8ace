#pragma once

#include "chips/specials/BlastingSpecial.h"

#include <array>
#include <utility>

// The area bomb, made by an L or T match. When destroyed it crushes the cells around it: a diamond of radius two at
// once in coloured play, and in the one-colour mode, half a second later, a 5 x 5 square without its corners (3 x 3
// when a rainbow combination sets it off). Each cell is crushed from the bomb's side, which decides how a line bomb
// in range turns, and jelly spreads outward along each arm. A pooled chip: it goes back to the Blocks pool after its
// blast.
class SimpleBomb final : public BlastingSpecial {
public:
    SimpleBomb();

    using Offset = std::pair<int, int>;

    static void Describe(Fields<SimpleBomb>& fields);

    // The one-colour blast, centre first.
    static const std::array<Offset, 21>& GetCrushList();
    // The one-colour blast when a rainbow combination sets the bomb off.
    static const std::array<Offset, 9>& GetRainbowCrushList();

    void OnCreate() override;
    void OnTakenFromPool() override;
    Routine DestroyChipFunction() override;

    void SetSimpleBombRainbowEffect(bool value) { isRainbowEffect = value; }
    // Whether (x, y) holds a rainbow bomb that the one-colour blast spares.
    static bool IsRainbowBom(int x, int y);
    static Side FindRollingDirection(int x, int y) { return SpecialRules::FindRollingDirection(x, y); }
    void SlotCrush(int x, int y, int offsetX, int offsetY);

    bool isBiggerBomb = false;
    bool isPaintJelly = false;
    bool isPaintJellyRoot = false;
    bool isRainbowEffect = false;

private:
    Ref<GameObject> MakeEffect() override;
    void CrushArms(int sx, int sy);
};
