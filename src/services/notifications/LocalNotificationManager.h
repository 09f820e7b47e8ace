#pragma once

#include "engine/core/DateTime.h"
#include "shell/MonoSingleton.h"

#include <string>
#include <string_view>

// The ids of the game's reminders on the device.
enum class LocalNotificationID {
    HeartFull = 100,
    RetentionD1 = 101,
    RetentionD3 = 102,
    RetentionD7 = 103,
    EventEpisodeStart = 104,
    EventEpisodeExpiredAlarm = 105,
};

// Schedules the reminders that bring the player back: hearts full again, the three retention reminders while the
// game is out of focus, and the two around event episodes. It stands in the first scene and lives for the whole run;
// the player's state reaches it, and the push service's tags, through its seams. Every operation does nothing until
// the player's state has set up the notification channel.
class LocalNotificationManager final : public MonoSingleton<LocalNotificationManager> {
public:
    static constexpr int kEventEpisodeStartHours = 72;
    static constexpr int kEventEpisodeExpiredAlarmHours = 90;

    static void Describe(Fields<LocalNotificationManager>& f);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;

    // `deliveryTime` is local time.
    static void SetLocalNotification(LocalNotificationID id, const std::string& title, const std::string& body,
                                     DateTime deliveryTime, bool reschedule);
    static void SetRetentionLocalNotification();
    static void CancelRetentionLocalNotification();
    static void SetNewEventEpisodeLocalNotification();
    static void CancelNewEventEpisodeLocalNotification();
    static void SetEventEpisodeExpiredAlarmLocalNotification();
    static void CancelEventEpisodeExpiredAlarmLocalNotification();

private:
    static void Schedule(LocalNotificationID id, std::string_view titleKey, std::string_view bodyKey,
                         DateTime deliveryTime);
    static void Cancel(LocalNotificationID id);
};
