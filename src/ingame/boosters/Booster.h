#pragma once

// A booster the player owns in counts and spends during a level, or before it. Each booster button of the in-game
// display carries one; its kind is also the index of the player's booster counts.
class Booster {
public:
    enum class BoosterType {
        Hammer = 0,
        CandyPack = 1,
        Shuffle = 2,
        HBomb = 3,
        VBomb = 4,
        PrePlusMove = 5,
        PreHBomb = 6,
        PreSimpleBomb = 7,
        Max = 8,
        Move5 = 9,
        Move1 = 10,
        NONE = 11,
    };

    BoosterType boosterType = BoosterType::NONE;
};
