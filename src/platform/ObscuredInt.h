#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// An int that does not lie in memory as itself, so that a memory scanner cannot find the coin count by its value.
// It converts to and from int freely. Its own sums saturate.
class ObscuredInt final {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): it stands in for int.
    ObscuredInt(int value = 0) : mask(NextMask()), masked(static_cast<std::uint32_t>(value) ^ mask) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    operator int() const { return Value(); }
    int Value() const { return static_cast<int>(masked ^ mask); }

    ObscuredInt& operator+=(int amount) { return Add(amount); }
    ObscuredInt& operator-=(int amount) { return Add(-std::int64_t{amount}); }
    ObscuredInt& operator++() { return Add(1); }
    ObscuredInt& operator--() { return Add(-1); }

private:
    // Not drawn from the game's random streams, which must not depend on how many values were stored.
    static std::uint32_t NextMask()
    {
        static std::uint32_t state = 0x5eed1e55;
        state = state * 1664525 + 1013904223;
        return state;
    }

    ObscuredInt& Add(std::int64_t amount)
    {
        using Limits = std::numeric_limits<int>;
        return *this = static_cast<int>(std::clamp<std::int64_t>(Value() + amount, Limits::min(), Limits::max()));
    }

    std::uint32_t mask;
    std::uint32_t masked;
};

// Lets fmt print it as a number.
inline int format_as(ObscuredInt number)
{
    return number.Value();
}
