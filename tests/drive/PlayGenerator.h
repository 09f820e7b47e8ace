#pragma once

#include <cstdint>
#include <string>

// Makes a level file of a board for the automated player to play: the number is the seed, so one number always gives
// one board. The boards mix, at random, the blockers and layers that a level file can hold, rails, tunnels, specials,
// generators and drop directions, and each has a goal that its board can reach.
std::string GenerateBoard(std::uint64_t number);

// "generated-0017.json".
std::string GeneratedBoardName(int number);
