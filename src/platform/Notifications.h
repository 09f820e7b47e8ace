#pragma once

#include "engine/core/DateTime.h"

#include <string>
#include <vector>

// One reminder for the player, shown by the desktop at its local time.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    // Local time.
    DateTime due;
    // Shown again a day later instead of being forgotten once shown.
    bool reschedule = false;

    bool operator==(const LocalNotification&) const = default;
};

// The local-notification service. Scheduled reminders are kept with the preferences, so that they outlive a restart;
// one that falls due while the game runs out of focus is shown through the desktop's notification service, its words
// as plain text. Nothing runs once the game has quit, so nothing is shown then. Until it is connected to the desktop,
// as in tests, nothing is shown at all, unless a Recording listens.
class Notifications final {
public:
    // The one channel of the game's reminders. Until then every other call does nothing.
    static void Initialize(const std::string& channelId, const std::string& name, const std::string& description);
    static bool IsInitialized();

    // Replaces a pending reminder with the same id.
    static void Schedule(LocalNotification notification);
    static void Cancel(int id);
    // Takes the shown reminders off the desktop.
    static void DismissAllDelivered();
    // By id.
    static std::vector<LocalNotification> Pending();

    // Whether the game's window has the focus; reminders are shown only while it has not.
    static void SetFocused(bool focused);
    // Shows the reminders that are due; it runs at the start of every frame.
    static void Poll();

    // While one exists, shown reminders come here instead of reaching the desktop.
    class Recording final {
    public:
        Recording();
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

        const std::vector<LocalNotification>& Shown() const { return shown; }
        // Reminders still on the desktop.
        int Delivered() const { return delivered; }

    private:
        friend class Notifications;

        std::vector<LocalNotification> shown;
        int delivered = 0;
    };

    // Forgets the channel and the focus for a fresh run of the game; the kept reminders stay.
    static void Reset();
};
