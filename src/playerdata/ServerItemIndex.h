#pragma once

#include <cstdint>

// What a reward grants. The server's customer-service notices and the shop catalogue use the same numbers, so the
// values are fixed; the gaps are numbers that were never given out.
enum class ServerItemIndex : std::int32_t {
    None = 0,
    Coin = 1,
    BoosterHammer = 7,
    BoosterCandyPack = 8,
    BoosterShuffle = 16,
    BoosterHBomb = 17,
    BoosterVBomb = 18,
    PreBoosterPlusMove = 19,
    PreBoosterHBomb = 20,
    PreBoosterSimpleBomb = 21,
    SoftCoin = 22,
    UnlimitHeartHour = 23,
    Heart = 24,
    UnlimitHeartMinute = 25,
    SeasonEventCoin = 26,
    Max = 27,
};
