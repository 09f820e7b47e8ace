#pragma once

#include <string_view>
#include <vector>

// Stereo sound in memory, and the steps that turn a raw performance into a finished clip. Levels are in decibels
// below full scale.
class Recording final {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    explicit Recording(std::vector<float> interleaved) : samples{std::move(interleaved)} {}
    static Recording FromBytes(std::string_view floats);
    std::string_view Bytes() const;

    double Seconds() const;
    float Peak() const;
    // The mean level of the loudest stretch of this length.
    float Loudness(double windowSeconds) const;

    // Drops the quiet before and after the sound, and whatever lies past `maxSeconds`, fading the end out.
    void Trim(double maxSeconds);
    // Adds what rings on past the loop's end to its start, where it is heard when the loop repeats.
    void FoldIntoLoop(double loopSeconds);
    void Amplify(float decibels);

    // Throws std::runtime_error when the sound cannot be heard or reaches full scale.
    void RefuseSilentOrClipped() const;

private:
    std::vector<float> samples;
};
