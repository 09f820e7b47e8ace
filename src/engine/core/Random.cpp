/*
 * Holds the three streams and draws from them with integer arithmetic.
 */
#include "engine/core/Random.h"

#include <initializer_list>

namespace {

// Different seeds keep the streams apart even before SeedAll is called.
Random rules{1};
Random gravity{2};
Random looks{3};

} // namespace

Random& Random::Rules()
{
    return rules;
}
Random& Random::Gravity()
{
    return gravity;
}
Random& Random::Looks()
{
    return looks;
}

void Random::SeedAll(std::uint64_t seed)
{
    Random source{seed};
    // The order of this list decides which stream gets which seed, so changing it changes every
    // seeded run.
    for (Random* stream : {&rules, &gravity, &looks})
        *stream = Random{source.Next()};
}

float Random::Value()
{
    // A float holds 24 bits exactly, so both 0 and 1 can come out.
    constexpr std::uint64_t kLargest = (1U << 24U) - 1;
    return static_cast<float>(Next() & kLargest) / static_cast<float>(kLargest);
}

int Random::Range(int min, int max)
{
    // An empty range draws nothing and leaves the stream where it was.
    if (max <= min)
        return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

// SplitMix64.
std::uint64_t Random::Next()
{
    std::uint64_t z = state += 0x9E3779B97F4A7C15U;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31U);
}
