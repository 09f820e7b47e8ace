#pragma once

#include "engine/core/DateTime.h"
#include "playerdata/ServerItemIndex.h"

#include <functional>
#include <string>

// The calls that the player's state makes to the interface, notifications and events above it. Their owners set them
// at start-up; each does nothing until then.
struct PlayerDataSeams {
    static PlayerDataSeams& Instance()
    {
        static PlayerDataSeams seams;
        return seams;
    }

    // Redraws the in-game booster counters while a level is shown.
    std::function<void()> updateTextBoosterCount = [] {};
    // The season event that runs now; 0 for none.
    std::function<int()> currentSeasonEvent = [] { return 0; };
    std::function<bool()> existNextEventEpisode = [] { return false; };
    // The top bar keeps showing the old balance of that currency until a coin-fly effect lets it go.
    std::function<void(ServerItemIndex currency, bool hold)> holdOnUpdateCurrency = [](ServerItemIndex, bool) {};
    // A tag of the push service, by which messages are aimed at players.
    std::function<void(const std::string& key, const std::string& value)> sendPushTag = [](auto&, auto&) {};

    // Local notifications. `due` is local time.
    std::function<bool()> isNotificationServiceInitialized = [] { return false; };
    std::function<void(const std::string& channelId, const std::string& name, const std::string& description)>
        initNotificationService = [](auto&, auto&, auto&) {};
    std::function<void()> dismissAllNotifications = [] {};
    std::function<void(int id, const std::string& title, const std::string& text, DateTime due)> setLocalNotification =
        [](int, auto&, auto&, DateTime) {};
    std::function<void(int id)> cancelLocalNotification = [](int) {};
    std::function<void()> setRetentionLocalNotification = [] {};
    std::function<void()> setNewEventEpisodeLocalNotification = [] {};
    std::function<void()> cancelNewEventEpisodeLocalNotification = [] {};
    std::function<void()> setEventEpisodeExpiredAlarmLocalNotification = [] {};
    std::function<void()> cancelEventEpisodeExpiredAlarmLocalNotification = [] {};
};
