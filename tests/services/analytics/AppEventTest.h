/*
 * Puts the state that analytics events read into one known condition before a test and clears part
 * of it again afterwards. A test triggers an event, takes it from the recording with Last and
 * compares it through ExpectParameters. The clock, preferences, seams and level table outlive a
 * single test, so the constructor sets them itself instead of relying on what ran before.
 */
#pragma once

#include "engine/core/Clock.h"
#include "leveldata/MapData.h"
#include "platform/Preferences.h"
#include "platform/Social.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/analytics/AppEventManager.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Parameters that an event must carry, with their values.
using ExpectedParameters = std::vector<std::pair<std::string, SocialEventValue>>;

// A player on level 12 with a little of everything, on a Monday afternoon of the virtual clock, with the analytics
// recorded. No frame runs unless a test asks, so the player's state stays as set here.
class AppEventTest : public EngineTest {
protected:
    static inline const DateTime kNow{2026, 3, 9, 14, 47, 0};
    static constexpr int kLevel = 12;

    AppEventTest()
    {
        Clock::UseVirtual(kNow);
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        AppEventSeams::Instance() = {};
        AppEventManager::m_TempBox = AppEventTempBox{};
        GlobalSetting::ConfigData = {};
        ServerDataTable::MAX_LEVEL = 40;
        PacketGameLevelData jelly;
        jelly.gid = kLevel;
        jelly.game_mode = static_cast<int>(GoalTarget::Jelly);
        // The table holds one entry, keyed by the level the player stands on, so a lookup of level
        // 12 finds a Jelly level.
        MapData::dicServerGameData() = {{kLevel, jelly}};

        player = PlayerDataManager::Instance();
        player->Coin(120);
        player->SoftCoin(30);
        player->HeartCount(4);
        player->CurrentLevelNo = kLevel;
        player->IsFirstAppInstall = false;
        player->lastLoginDateTime = kNow.AddDays(-2);
        // Login time equals the current time, so time since login starts at zero until a test
        // moves the clock.
        AppEventManager::Instance()->startTimeAfterLogin = Utils::ConvertToTimestamp(kNow);
    }

    ~AppEventTest() override
    {
        MapData::dicServerGameData().clear();
        AppEventSeams::Instance() = {};
        Clock::UseReal();
    }

    // An empty recording fails the test without stopping it, so a static blank event stands in to
    // keep the reference valid.
    const SocialEvent& Last() const
    {
        EXPECT_FALSE(recording.Events().empty());
        static const SocialEvent none;
        return recording.Events().empty() ? none : recording.Events().back();
    }

    // Checks a subset: parameters beyond the expected ones pass unnoticed, and a missing key does
    // not stop the remaining comparisons.
    static void ExpectParameters(const SocialEvent& event, const ExpectedParameters& expected)
    {
        for (const auto& [key, value] : expected) {
            const auto found = event.parameters.find(key);
            if (found == event.parameters.end())
                ADD_FAILURE() << event.name << " lacks " << key;
            else
                EXPECT_EQ(found->second, value) << event.name << " " << key;
        }
    }

    // Built before the constructor body runs, so it already exists while the player is being set
    // up.
    Social::Recording recording;
    PlayerDataManager* player = nullptr;
};
