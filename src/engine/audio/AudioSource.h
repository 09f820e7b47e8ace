#pragma once

#include <cstdint>

// A handle to one play of a sound effect. It is a plain value that owns nothing: it tests false when nothing was played
// and once the effect has ended or been stopped, and using it then does nothing.
class AudioSource final {
public:
    AudioSource() = default;

    // Also true while the effect waits out its delay.
    bool IsPlaying() const;
    explicit operator bool() const { return IsPlaying(); }
    // The end callback of a stopped effect is not run.
    void Stop() const;

    bool operator==(const AudioSource&) const = default;

private:
    friend class SoundManager;
    explicit AudioSource(std::uint64_t playId) : id{playId} {}

    std::uint64_t id = 0;
};
