#pragma once

#include "chips/Chip.h"
#include "ingame/blockers/BlockInterface.h"

#include <string_view>

// A blocker that only counts its hits, standing in for the kinds that the factory makes.
class CountingBlock final : public BlockInterface {
public:
    static void Describe(Fields<CountingBlock>& fields);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override { ++initialized; }
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return nearHit; }

    int hits = 0;
    int initialized = 0;
    int lastFromCrushId = -2;
    bool nearHit = false;
    // The numbers a pastry bag takes from its cell.
    int makeTurnCount = 0;
    int makeChocolateCount = 0;
};

// A line bomb that does nothing but stand for its kind, so that a crush can turn it.
class StandInLineBomb final : public Chip {
public:
    static void Describe(Fields<StandInLineBomb>& fields);

    void OnCreate() override;

    bool horizontal = true;
};

// Registers test templates under registry keys, in place of the kinds' own.
void RegisterInBoard(std::string_view key, std::string_view templateJson);
