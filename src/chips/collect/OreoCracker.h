#pragma once

#include "chips/Chip.h"

// A cracker that falls like a chip and is never crushed. The moment it reaches an exit cell, even in passing, it counts
// for the cracker goal and goes back to the pool "Blocks"; nothing flies.
class OreoCracker final : public Chip {
public:
    static void Describe(Fields<OreoCracker>& fields);

    void OnCreate() override;
    void OnFrame() override;

private:
    Routine Collect();
};
