#pragma once

#include <exception>
#include <functional>
#include <string_view>

enum class LogType { Log, Warning, Error, Exception };

// The one log of the process. Warnings and worse go to standard error; listeners hear everything.
class Log final {
public:
    // `where` names the hook, routine or callback that an exception left; it is empty for other types.
    using Listener = std::function<void(LogType type, std::string_view message, std::string_view where)>;

    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Write(LogType type, std::string_view message, std::string_view where = {});

    // Returns the key for Unsubscribe. What a listener logs itself is not handed to listeners again.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int key);

    // Runs game code from the engine: an exception is logged and goes no further.
    template <class Body>
    static void Guard(std::string_view where, Body&& body)
    {
        try {
            body();
        } catch (const std::exception& error) {
            Write(LogType::Exception, error.what(), where);
        }
    }
};
