#pragma once

#include <string_view>

// The idle animations that board pieces play while the board rests.
enum class IdleAnimationType {
    None,
    Pause,
    Crow,
    MagicalCrow,
    ChocolateJail,
    PastryBag,
    RescueFriend,
    Chameleon,
    ColorHVBomb,
    SimpleBomb,
    Rainbow,
    SmallCandy,
    GingermanUnderTile,
    MIlk,
    ToffeewayExit,
    BringdownEntryExit,
    RailPortal,
    BoardLine,
    Hint,
};

constexpr std::string_view EnumNames(IdleAnimationType)
{
    return "None Pause Crow MagicalCrow ChocolateJail PastryBag RescueFriend Chameleon ColorHVBomb SimpleBomb Rainbow "
           "SmallCandy GingermanUnderTile MIlk ToffeewayExit BringdownEntryExit RailPortal BoardLine Hint";
}

// One queued idle animation, shared by every piece that plays it in one turn.
struct AnimationProperty {
    // Pieces started so far in this turn.
    int aniCount = 0;
    bool isLoop = false;
    // How often each chosen piece plays it in a turn.
    int numOfAni = 1;
    // How many pieces play it in a turn; -1 for all of them.
    int numOfAniObj = -1;
    float time = 0.f;
};
