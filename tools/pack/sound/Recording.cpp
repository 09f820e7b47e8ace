/*
 * Measures and reshapes stereo sound held as one row of floats, left and right in turn. Lengths in
 * seconds become sample counts through SamplesIn, which yields whole left-right pairs, so cuts and
 * folds never swap the channels. The steps change the samples in place, while the measurements
 * leave them alone. Levels are compared in decibels and converted to a factor only where samples
 * are touched.
 */
#include "pack/sound/Recording.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace {

constexpr float kSilentPeak = -50.f;
constexpr float kClippedPeak = -0.1f;
// Relative to the peak: quieter than this counts as the quiet around a sound.
constexpr float kTrimFloor = -46.f;
constexpr double kFadedShare = 0.35;

float ToDecibels(double amplitude)
{
    // The lower bound stands in for silence, whose logarithm would be minus infinity; it comes out
    // as -200 dB.
    return static_cast<float>(20. * std::log10(std::max(amplitude, 1e-10)));
}

float ToAmplitude(float decibels)
{
    return std::pow(10.f, decibels / 20.f);
}

std::size_t SamplesIn(double seconds)
{
    // Rounded before doubling, so the count is always even: half a second is 22050 pairs, or 44100
    // samples.
    return static_cast<std::size_t>(std::llround(seconds * Recording::kRate)) * Recording::kChannels;
}

} // namespace

Recording Recording::FromBytes(std::string_view floats)
{
    // Bytes that do not fill a whole pair are dropped: 20 bytes give 4 floats.
    std::vector<float> samples(floats.size() / (sizeof(float) * kChannels) * kChannels);
    if (!samples.empty())
        std::memcpy(samples.data(), floats.data(), samples.size() * sizeof(float));
    return Recording{std::move(samples)};
}

std::string_view Recording::Bytes() const
{
    return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)};
}

double Recording::Seconds() const
{
    return static_cast<double>(samples.size()) / (kRate * kChannels);
}

float Recording::Peak() const
{
    float peak = 0.f;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return ToDecibels(peak);
}

// Slides a window over the sound, adding the square of the sample that enters and taking off the
// one that leaves. The largest sum gives the root mean square over both channels. A sound shorter
// than the window is still divided by the full window, as if silence followed it.
float Recording::Loudness(double windowSeconds) const
{
    const std::size_t window = SamplesIn(windowSeconds);
    double energy = 0.;
    double most = 0.;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        if (i >= window)
            energy -= samples[i - window] * samples[i - window];
        most = std::max(most, energy);
    }
    return ToDecibels(std::sqrt(most / static_cast<double>(window)));
}

void Recording::Trim(double maxSeconds)
{
    // The floor follows the sound's own peak: with a peak at -6 dB, whatever is at or below -52 dB
    // counts as quiet.
    const auto isAudible = [floor = ToAmplitude(Peak() + kTrimFloor)](float value) { return std::abs(value) > floor; };
    const auto first = std::ranges::find_if(samples, isAudible) - samples.begin();
    samples.erase(samples.begin(), samples.begin() + first / kChannels * kChannels);
    const auto end =
        static_cast<std::size_t>(samples.rend() - std::find_if(samples.rbegin(), samples.rend(), isAudible));
    samples.resize(std::min(end / kChannels * kChannels, SamplesIn(maxSeconds)));

    // Measured after the cuts, so the fade covers the last 35% of what is left: 30870 samples of a
    // one-second clip. It runs backwards from the end, where the factor is 0.
    const std::size_t fade = SamplesIn(Seconds() * kFadedShare);
    for (std::size_t i = 0; i < fade; ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(fade);
        samples[samples.size() - 1 - i] *= static_cast<float>(std::sin(share * std::numbers::pi / 2.));
    }
}

void Recording::FoldIntoLoop(double loopSeconds)
{
    const std::size_t length = SamplesIn(loopSeconds);
    if (length == 0)
        throw std::runtime_error{"a loop lasts at least a quarter note"};
    // The remainder wraps a long tail around as often as needed, and the even length keeps each
    // channel on itself: with length 8, sample 17 lands on 1.
    for (std::size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    // Also fills a recording that is shorter than the loop with silence.
    samples.resize(length);
}

void Recording::Amplify(float decibels)
{
    const float gain = ToAmplitude(decibels);
    for (float& sample : samples)
        sample *= gain;
}

void Recording::RefuseSilentOrClipped() const
{
    const float peak = Peak();
    if (peak < kSilentPeak)
        throw std::runtime_error{"the sound is silent"};
    if (peak > kClippedPeak)
        throw std::runtime_error{fmt::format("the sound clips: its peak is at {:.1f} dB", peak)};
}
