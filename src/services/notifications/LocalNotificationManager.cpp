/*
 * Connects the player's state to the device's notifications and times the reminders. OnCreate puts
 * this class's functions into PlayerDataSeams and OnDestroy puts the defaults back, so other code
 * reaches the reminders through those seams. Reminders with localized texts go through Schedule,
 * which looks up the texts and hands them to SetLocalNotification; callers that have their own
 * texts enter at SetLocalNotification. Focus changes drive the retention reminders, while the
 * event episode reminders are set and cancelled on request.
 */
#include "services/notifications/LocalNotificationManager.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "platform/Notifications.h"
#include "platform/Push.h"
#include "playerdata/PlayerDataSeams.h"
#include "shell/localization/LocalizingStringManager.h"

#include <array>

REGISTER_COMPONENT(LocalNotificationManager);

namespace {

// One retention reminder: its id, its delay in days from the moment the player leaves, and the
// keys of its texts.
struct Retention {
    LocalNotificationID id;
    int days;
    std::string_view titleKey;
    std::string_view bodyKey;
};

// The number in each key is the same delay in hours: 1 day is 24, 3 days are 72 and 7 days are
// 168. Setting and cancelling both walk this table, so a new row is handled by both.
constexpr std::array kRetention{
    Retention{LocalNotificationID::RetentionD1, 1, "LOCAL_PUSH_RETENTION_24_TITLE", "LOCAL_PUSH_RETENTION_24_DESC"},
    Retention{LocalNotificationID::RetentionD3, 3, "LOCAL_PUSH_RETENTION_72_TITLE", "LOCAL_PUSH_RETENTION_72_DESC"},
    Retention{LocalNotificationID::RetentionD7, 7, "LOCAL_PUSH_RETENTION_168_TITLE", "LOCAL_PUSH_RETENTION_168_DESC"},
};

} // namespace

void LocalNotificationManager::Describe(Fields<LocalNotificationManager>& /*f*/) {}

void LocalNotificationManager::OnCreate()
{
    MonoSingleton::OnCreate();
    PlayerDataSeams& seams = PlayerDataSeams::Instance();
    seams.isNotificationServiceInitialized = &Notifications::IsInitialized;
    seams.initNotificationService = &Notifications::Initialize;
    seams.dismissAllNotifications = &Notifications::DismissAllDelivered;
    // The id arrives as a plain number and is cast unchecked, so callers must use the values of
    // LocalNotificationID, such as 100 for HeartFull. Reminders set this way pass false for
    // reschedule.
    seams.setLocalNotification = [](int id, const std::string& title, const std::string& text, DateTime due) {
        SetLocalNotification(static_cast<LocalNotificationID>(id), title, text, due, false);
    };
    seams.cancelLocalNotification = &Notifications::Cancel;
    seams.setRetentionLocalNotification = &SetRetentionLocalNotification;
    seams.setNewEventEpisodeLocalNotification = &SetNewEventEpisodeLocalNotification;
    seams.cancelNewEventEpisodeLocalNotification = &CancelNewEventEpisodeLocalNotification;
    seams.setEventEpisodeExpiredAlarmLocalNotification = &SetEventEpisodeExpiredAlarmLocalNotification;
    seams.cancelEventEpisodeExpiredAlarmLocalNotification = &CancelEventEpisodeExpiredAlarmLocalNotification;
    seams.sendPushTag = &Push::SendTag;
}

// Copies the defaults from a newly made PlayerDataSeams, so that no call leads here after the
// manager is gone. Just the seams that OnCreate sets are restored; a seam added there needs its
// line here too.
void LocalNotificationManager::OnDestroy()
{
    PlayerDataSeams& seams = PlayerDataSeams::Instance();
    const PlayerDataSeams fresh;
    seams.isNotificationServiceInitialized = fresh.isNotificationServiceInitialized;
    seams.initNotificationService = fresh.initNotificationService;
    seams.dismissAllNotifications = fresh.dismissAllNotifications;
    seams.setLocalNotification = fresh.setLocalNotification;
    seams.cancelLocalNotification = fresh.cancelLocalNotification;
    seams.setRetentionLocalNotification = fresh.setRetentionLocalNotification;
    seams.setNewEventEpisodeLocalNotification = fresh.setNewEventEpisodeLocalNotification;
    seams.cancelNewEventEpisodeLocalNotification = fresh.cancelNewEventEpisodeLocalNotification;
    seams.setEventEpisodeExpiredAlarmLocalNotification = fresh.setEventEpisodeExpiredAlarmLocalNotification;
    seams.cancelEventEpisodeExpiredAlarmLocalNotification = fresh.cancelEventEpisodeExpiredAlarmLocalNotification;
    seams.sendPushTag = fresh.sendPushTag;
}

// The retention reminders exist only while the player is away: set at each departure, timed from it, and taken back
// at each return.
void LocalNotificationManager::OnFocus(bool focused)
{
    // The notification layer learns of the change first, before any reminder is set or withdrawn.
    Notifications::SetFocused(focused);
    if (!focused) {
        SetRetentionLocalNotification();
        return;
    }
    if (Notifications::IsInitialized())
        Notifications::DismissAllDelivered();
    // Dismissing clears what was already delivered; this takes back the reminders that are still
    // to come.
    CancelRetentionLocalNotification();
}

// Withdraws any reminder with the same id before scheduling, so that setting one again replaces it
// and does not add a second.
void LocalNotificationManager::SetLocalNotification(LocalNotificationID id, const std::string& title,
                                                    const std::string& body, DateTime deliveryTime, bool reschedule)
{
    if (!Notifications::IsInitialized())
        return;
    Notifications::Cancel(static_cast<int>(id));
    Notifications::Schedule({static_cast<int>(id), title, body, deliveryTime, reschedule});
}

void LocalNotificationManager::Schedule(LocalNotificationID id, std::string_view titleKey, std::string_view bodyKey,
                                        DateTime deliveryTime)
{
    // SetLocalNotification makes the same check, but testing here avoids looking up texts that
    // would not be used.
    if (!Notifications::IsInitialized())
        return;
    const LocalizingStringManager& texts = *LocalizingStringManager::Instance();
    // The texts are resolved now, so a pending reminder keeps the language it was scheduled in
    // until it is set again.
    SetLocalNotification(id, texts.GetLangValue(titleKey), texts.GetLangValue(bodyKey), deliveryTime, false);
}

void LocalNotificationManager::Cancel(LocalNotificationID id)
{
    Notifications::Cancel(static_cast<int>(id));
}

void LocalNotificationManager::SetRetentionLocalNotification()
{
    if (!Notifications::IsInitialized())
        return;
    CancelRetentionLocalNotification();
    // The time is read once, so all the reminders count from the same moment. Leaving at noon on 1
    // March gives noon on 2, 4 and 8 March.
    const DateTime now = Clock::Now();
    for (const Retention& reminder : kRetention)
        Schedule(reminder.id, reminder.titleKey, reminder.bodyKey, now.AddDays(reminder.days));
}

void LocalNotificationManager::CancelRetentionLocalNotification()
{
    for (const Retention& reminder : kRetention)
        Cancel(reminder.id);
}

void LocalNotificationManager::SetNewEventEpisodeLocalNotification()
{
    // This cancel runs even when Schedule returns early because notifications are not set up.
    Cancel(LocalNotificationID::EventEpisodeStart);
    // The delay counts from this call, not from a date of the episode: 72 hours is three days
    // later.
    Schedule(LocalNotificationID::EventEpisodeStart, "LOCAL_PUSH_EVENT_START_TITLE", "LOCAL_PUSH_EVENT_START_DESC",
             Clock::Now().AddHours(kEventEpisodeStartHours));
}

void LocalNotificationManager::CancelNewEventEpisodeLocalNotification()
{
    Cancel(LocalNotificationID::EventEpisodeStart);
}

void LocalNotificationManager::SetEventEpisodeExpiredAlarmLocalNotification()
{
    Cancel(LocalNotificationID::EventEpisodeExpiredAlarm);
    // Also counted from the call: 90 hours is three days and 18 hours later.
    Schedule(LocalNotificationID::EventEpisodeExpiredAlarm, "LOCAL_PUSH_EVENT_END_12_TITLE",
             "LOCAL_PUSH_EVENT_END_12_DESC", Clock::Now().AddHours(kEventEpisodeExpiredAlarmHours));
}

void LocalNotificationManager::CancelEventEpisodeExpiredAlarmLocalNotification()
{
    Cancel(LocalNotificationID::EventEpisodeExpiredAlarm);
}
