#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A value of an app event's parameter: a count, an amount, or a text.
using SocialEventValue = std::variant<int, float, std::string>;
using SocialEventParameters = std::map<std::string, SocialEventValue, std::less<>>;

// One entry of the social network's app-event log.
struct SocialEvent {
    std::string name;
    std::optional<float> valueToSum;
    SocialEventParameters parameters;

    bool operator==(const SocialEvent&) const = default;
};

// The social network's app-event log, where analytics go. The `social` setting chooses the form: the simulated one
// keeps the log in a file of the data folder, capped in size, and the absent one never becomes ready, so that every
// event is dropped.
class Social final {
public:
    // The simulated log keeps at most this much in its current file, and as much again in the one before it.
    static constexpr std::size_t kEventLogCapBytes = 256 * 1024;

    // Begins initialising; the log is ready at the start of a later frame. Calling it again does nothing.
    static void Initialize();
    static bool IsInitialized();
    // Logs an event; one logged before the log is ready is lost.
    static void LogAppEvent(const SocialEvent& event);

    // The simulated log's files in the data folder, newest first; the older one is made when the newer one is full.
    static std::vector<std::filesystem::path> EventLogFiles();

    // While one exists, the log is ready and keeps its events here in place of the form that the settings choose.
    class Recording final {
    public:
        Recording();
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

        const std::vector<SocialEvent>& Events() const { return events; }
        void Clear() { events.clear(); }

    private:
        friend class Social;

        std::vector<SocialEvent> events;
    };

    // Forgets that the log was started, for a fresh run of the game.
    static void Reset();
};
