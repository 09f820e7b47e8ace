#pragma once

#include <algorithm>
#include <cmath>
#include <span>

// Turns the final mix down for a moment when many effects add up to more than full scale, which would crackle.
// The sound device owns it, and only the device's thread uses it.
class Limiter final {
public:
    void Apply(std::span<float> interleavedStereo)
    {
        for (std::size_t i = 0; i + 1 < interleavedStereo.size(); i += 2) {
            float& left = interleavedStereo[i];
            float& right = interleavedStereo[i + 1];
            envelope = std::max({kCeiling, envelope * kRelease, std::abs(left), std::abs(right)});
            left *= kCeiling / envelope;
            right *= kCeiling / envelope;
        }
    }

private:
    static constexpr float kCeiling = 0.98f;
    // Recovers 6 dB in about 0.15 s.
    static constexpr float kRelease = 0.9999f;

    float envelope = kCeiling;
};
