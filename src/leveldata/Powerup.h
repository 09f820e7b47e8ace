#pragma once

// The special or item that the chip factory puts on a cell.
enum class Powerup {
    None,
    SimpleBomb,
    CrossBomb,
    RainbowBomb,
    ColorHBomb,
    ColorVBomb,
    ColorDiagonalRBomb,
    ColorDiagonalLBomb,
    ColorRandomLineBomb,
    Plus5Move,
    CandyChip,
    BringDownObject,
    Chameleon,
    OreoCracker,
    CombObject,
    HorseObject,
    ClockObject_1,
    ClockObject_2,
    ClockObject_3,
    ClockObject_4,
    ClockObject_5,
};
