#pragma once

#include "engine/core/Clock.h"
#include "platform/Preferences.h"
#include "platform/Social.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "shell/Utils.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <string_view>

// A player's device on the virtual clock, with empty stores and the analytics recorded. Start and Restart run the
// start-up load as a launch of the app would; the stores stay as they are across a restart.
class PlayerDataTest : public EngineTest {
protected:
    static inline const DateTime kFirstLaunch{2026, 3, 10, 12, 0, 0};

    PlayerDataTest()
    {
        Clock::UseVirtual(kFirstLaunch);
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        PlayerDataManager::deviceID.clear();
        PlayerDataSeams::Instance() = {};
    }

    ~PlayerDataTest() override
    {
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
    }

    PlayerDataManager& Start()
    {
        player = Make<PlayerDataManager>();
        RunFrames();
        return *player;
    }

    PlayerDataManager& Restart()
    {
        DestroyNow(Ref<GameObject>{player->GetObject()});
        return Start();
    }

    static void AwaySeconds(double seconds) { Clock::Advance(seconds); }

    int CountEvents(std::string_view name) const
    {
        return static_cast<int>(std::ranges::count(events.Events(), name, &SocialEvent::name));
    }

    // The named parameter of the last event of that name; -1 when there is none.
    int LastEventInt(std::string_view name, std::string_view parameter) const
    {
        for (auto event = events.Events().rbegin(); event != events.Events().rend(); ++event) {
            if (event->name != name)
                continue;
            const auto found = event->parameters.find(parameter);
            if (found != event->parameters.end() && std::holds_alternative<int>(found->second))
                return std::get<int>(found->second);
            return -1;
        }
        return -1;
    }

    Social::Recording events;
    Ref<PlayerDataManager> player;
};
