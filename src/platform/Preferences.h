#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A key-value store of the player's state. Reads and writes touch memory only; at the end of the frame the changes of
// both stores go to disk in one transaction, so a price and what it bought are stored together or not at all. That is
// why there is no flush. A value that cannot be read as the type asked for counts as missing.
class Preferences final {
public:
    static Preferences& Plain();
    // Keys and values are enciphered on disk. For everything of value.
    static Preferences& Obscured();

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

private:
    friend class PreferenceFile;

    template <class Number>
    std::optional<Number> GetNumber(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> changedKeys;
};
