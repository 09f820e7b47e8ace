#pragma once

#include <cstdint>

// A stream of random numbers that is the same on every machine for one seed. There are three streams, so that a new
// sparkle or a change of frame rate does not alter which chips drop.
class Random final {
public:
    // Everything that decides play: colours, shuffles, targets.
    static Random& Rules();
    // The draws that gravity makes in every frame.
    static Random& Gravity();
    // Particles, shakes and idle animations.
    static Random& Looks();
    static void SeedAll(std::uint64_t seed);

    explicit Random(std::uint64_t seed = 0) : state(seed) {}

    // In [0, 1].
    float Value();
    // In [min, max); min when the range is empty.
    int Range(int min, int max);
    // In [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }

private:
    std::uint64_t Next();

    std::uint64_t state;
};
