#pragma once

// The kind of a chip. A clock chip's value is 16 plus its moves; Empty marks a cell that a level keeps free of chips.
enum class ChipType {
    None,
    SimpleChip,
    BringDown,
    SimpleBomb,
    RainbowBomb,
    CrossBomb,
    HBomb,
    VBomb,
    DiagonalRBomb,
    DiagonalLBomb,
    MouseChip,
    CandyChip,
    ChamelonChip,
    OreoCracker,
    NumberChocolate,
    CombChip,
    HorseChip,
    ClockChip_1,
    ClockChip_2,
    ClockChip_3,
    ClockChip_4,
    ClockChip_5,
    ClockChip_6,
    Empty,
};
