#pragma once

#include "chips/combos/BombMixEffect.h"

#include <array>
#include <utility>

// Two line bombs: the full row and the full column through the cell, swept outward one cell per 0.02 s. The small
// candy with a line bomb plays the same routine.
class HVBombMixEffect : public BombMixEffect {
public:
    static void Describe(Fields<HVBombMixEffect>& fields);

    void StartMixEffect() override;
    Routine RemoveHLine(int sx, int sy, bool isPaintJelly);
    Routine RemoveVLine(int sx, int sy, bool isPaintJelly);

    bool isCompleteHLine = false;
    bool isCompleteVLine = false;
    int sx = 0;
    int sy = 0;

private:
    Routine MixEffect();
};

// An area bomb with a line bomb: a band three cells wide along the line bomb's way (both ways in the one-colour mode).
class SimpleHBombMixEffect : public BombMixEffect {
public:
    static void Describe(Fields<SimpleHBombMixEffect>& fields);

    void StartMixEffect() override;
    Routine RemoveLineH(bool isPaintJelly);
    Routine RemoveLineV(bool isPaintJelly);

protected:
    // Sweeps the three rows (or columns) through the cell outward, waiting `stepSeconds` after every distance.
    Routine Band(bool horizontal, bool isPaintJelly, float stepSeconds, bool* done);
    int sx = 0;
    int sy = 0;

private:
    Routine MixEffect();
};

class SimpleVBombMixEffect : public SimpleHBombMixEffect {
public:
    static void Describe(Fields<SimpleVBombMixEffect>& fields);

    void StartMixEffect() override;

private:
    Routine MixEffect();
};

// Two area bombs: a 5 by 5 square, or a disc of radius 3 in the one-colour mode.
class SimpleSimpleMixEffect : public BombMixEffect {
public:
    static void Describe(Fields<SimpleSimpleMixEffect>& fields);

    static const std::array<std::pair<int, int>, 37>& GetCrushList(int x, int y);
    static Side FindRollingDirection(int x, int y);

    void StartMixEffect() override;

    int sx = 0;
    int sy = 0;

private:
    Routine MixEffect();
};
