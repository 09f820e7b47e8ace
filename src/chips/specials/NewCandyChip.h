#pragma once

#include "chips/specials/BlastingSpecial.h"

#include <array>
#include <utility>

// The small candy, made by a 2 x 2 box match: half a second after it is destroyed it crushes its own cell and its
// four straight neighbours, sparing rainbow bombs. A pooled chip: it goes back to the Blocks pool after its blast.
class NewCandyChip final : public BlastingSpecial {
public:
    NewCandyChip();

    using Offset = std::pair<int, int>;

    static void Describe(Fields<NewCandyChip>& fields);

    static const std::array<Offset, 5>& GetCrushList();

    void OnCreate() override;
    Routine DestroyChipFunction() override;

    // Whether (x, y) holds a rainbow bomb, which the candy always spares.
    static bool IsRainbowBom(int x, int y);
    static Side FindRollingDirection(int x, int y) { return SpecialRules::FindRollingDirection(x, y); }
    void SlotCrush(int x, int y, int offsetX, int offsetY);

    bool isBiggerBomb = false;
    bool isPaintJelly = false;
    bool isPaintJellyRoot = false;

private:
    Ref<GameObject> MakeEffect() override;
};
