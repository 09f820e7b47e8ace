#pragma once

#include "engine/core/Clock.h"
#include "platform/Preferences.h"
#include "shell/Utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// How the player's state keeps dates. A moment is stored as Unix seconds of the date as read, without converting a
// zone, or as ISO text; a text that cannot be read back counts as missing.
namespace PlayerDataStore {

// Counts and levels stop at the ends of int rather than wrap round.
inline int SaturatedSum(int value, int amount)
{
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + amount, Limits::min(), Limits::max()));
}

inline int UtcUnixNow()
{
    return Utils::ConvertToTimestamp(Clock::UtcNow());
}

inline int LocalUnixNow()
{
    return Utils::ConvertToTimestamp(Clock::Now());
}

inline std::optional<DateTime> GetDate(const Preferences& store, std::string_view key)
{
    return DateTime::Parse(store.GetString(key));
}

inline void SetDate(Preferences& store, std::string_view key, DateTime value)
{
    store.SetString(key, value.ToString());
}

// A local date from its stored Unix seconds, with the fallback when the key is missing.
inline DateTime GetLocalTime(const Preferences& store, std::string_view key, DateTime fallback)
{
    if (!store.HasKey(key))
        return fallback;
    return Utils::UnixTimeStampToDateTime(store.GetInt(key, Utils::ConvertToTimestamp(fallback)));
}

inline void SetLocalTime(Preferences& store, std::string_view key, DateTime value)
{
    store.SetInt(key, Utils::ConvertToTimestamp(value));
}

} // namespace PlayerDataStore
