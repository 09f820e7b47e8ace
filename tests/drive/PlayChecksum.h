#pragma once

#include <cstdint>

// A running 64-bit FNV-1a hash of numbers, the same on every machine.
class PlayChecksum final {
public:
    void Fold(std::int64_t value)
    {
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= static_cast<std::uint64_t>(value >> (8 * byte)) & 0xFFu;
            hash *= kPrime;
        }
    }
    void Fold(std::uint64_t value) { Fold(static_cast<std::int64_t>(value)); }
    void Fold(int value) { Fold(static_cast<std::int64_t>(value)); }
    std::uint64_t Value() const { return hash; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::uint64_t hash = 0xCBF29CE484222325ull;
};
