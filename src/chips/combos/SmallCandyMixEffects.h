#pragma once

#include "chips/combos/LineAreaMixEffects.h"
#include "chips/combos/RainbowMixEffects.h"

// A small candy with a line bomb: the row-and-column sweep of two line bombs.
class SmallCandyHVBombMixEffect final : public HVBombMixEffect {
public:
    static void Describe(Fields<SmallCandyHVBombMixEffect>& fields);
};

// A small candy with an area bomb: a band of three rows, then one of three columns.
class SmallCandySimpleBombMixEffect final : public SimpleHBombMixEffect {
public:
    static void Describe(Fields<SmallCandySimpleBombMixEffect>& fields);

    void StartMixEffect() override;

private:
    Routine MixEffect();
};

// A small candy with a rainbow bomb: the plain chips of one colour become small candies, and every small candy goes
// off.
class SmallCandyRainbowBombMixEffect final : public RainbowBombMixEffect {
public:
    static void Describe(Fields<SmallCandyRainbowBombMixEffect>& fields);

    void StartMixEffect() override;
};

// Two small candies: a 5 by 5 square without its corners, in one frame.
class SmallCandySmallCandyBombMixEffect final : public BombMixEffect {
public:
    static void Describe(Fields<SmallCandySmallCandyBombMixEffect>& fields);

    static const std::array<std::pair<int, int>, 21>& GetCrushList(int x, int y);
    static Side FindRollingDirection(int x, int y) { return SimpleSimpleMixEffect::FindRollingDirection(x, y); }

    void StartMixEffect() override;

    int sx = 0;
    int sy = 0;

private:
    Routine MixEffect();
};
