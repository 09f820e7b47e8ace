#pragma once

#include <string>
#include <string_view>

// The season event that is running. None is scheduled, so texts get the full coin allowance and no names.
class SeasonEventData final {
public:
    // The key's text with {EVENTCOINCOUNT}, {EVENTCOIN} and {EVENTNAME} filled in.
    static std::string GetConvertedLocalizingString(std::string_view key);
};
