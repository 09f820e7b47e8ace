#pragma once

#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Frame.h"

#include <string>
#include <utility>
#include <vector>

// While it lives, the sound manager runs on the game's packed sounds and this notes what a player would hear.
// It is for tests without an Application, which starts and steps the manager itself; those use SetObserver.
class HeardSounds final {
public:
    explicit HeardSounds(SoundManager::Output output = SoundManager::Output::Silent)
    {
        static bool attached = false;
        if (!std::exchange(attached, true))
            Frame::Attach(FramePhase::Input, [] { SoundManager::Step(Time::UnscaledDelta()); });
        SoundManager::Start(Resources::Root(), output);
        SoundManager::SetObserver([this](SoundManager::Kind, std::string_view name) { names.emplace_back(name); });
    }
    HeardSounds(const HeardSounds&) = delete;
    HeardSounds& operator=(const HeardSounds&) = delete;
    ~HeardSounds() { SoundManager::Shutdown(); }

    // The clips and music sets that began since the last call.
    std::vector<std::string> Take() { return std::exchange(names, {}); }

private:
    std::vector<std::string> names;
};
