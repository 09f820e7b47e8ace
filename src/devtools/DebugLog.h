#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

// Log lines marked with a colour, for telling one developer's lines from another's.
class DebugColor final {
public:
    static void LogWQ(std::string_view message) { Log::Info(Coloured("green", message)); }
    static void LogWZ(std::string_view message) { Log::Info(Coloured("blue", message)); }
    static void LogQZW(std::string_view message) { Log::Info(Coloured("purple", message)); }

    static std::string Coloured(std::string_view colour, std::string_view message)
    {
        return fmt::format("<color={}>{}</color>", colour, message);
    }
};

// The game's log under the names its code calls.
class Debug final {
public:
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif

    static void Log(std::string_view message) { ::Log::Info(message); }
    static void LogWarning(std::string_view message) { ::Log::Warning(message); }
    static void LogError(std::string_view message) { ::Log::Error(message); }

    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args)
    {
        ::Log::Info(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args)
    {
        ::Log::Warning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args)
    {
        ::Log::Error(fmt::format(format, std::forward<Args>(args)...));
    }

    // A line over the world, in debug builds; the game draws no depth, so depthTest changes nothing.
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::White(), float duration = 0.f,
                         bool depthTest = true);
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::White(), float duration = 0.f,
                        bool depthTest = true)
    {
        DrawLine(start, start + direction, color, duration, depthTest);
    }
    // Stops in the debugger when one is attached; otherwise only a log line says where it would have.
    static void Break();

    static void Assert(bool condition)
    {
        if (!condition)
            throw std::runtime_error("Assertion failed");
    }
    // The message form checks nothing.
    static void Assert(bool, std::string_view) {}
};
