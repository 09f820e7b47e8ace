#pragma once

// The goal mode of a level. Level records store the number.
enum class GoalTarget {
    NotAssign = -1,
    Score,
    BringDown,
    Toffeeway,
    RescueVS,
    RescueMouse,
    RescueGingerMan,
    BonusRoulette,
    BonusScore,
    Jelly,
    Digging,
    CollectCracker,
    CollectCandCracker,
    CollectChocotail,
    CollectLibstick,
    CollectComb,
    Max,
};
