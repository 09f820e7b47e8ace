#include "platform/Preferences.h"

#include <fmt/core.h>

#include <charconv>

Preferences& Preferences::Plain()
{
    static Preferences store;
    return store;
}

Preferences& Preferences::Obscured()
{
    static Preferences store;
    return store;
}

template <class Number>
std::optional<Number> Preferences::GetNumber(std::string_view key) const
{
    const auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    const char* const last = found->second.data() + found->second.size();
    Number number{};
    const auto [end, error] = std::from_chars(found->second.data(), last, number);
    return error == std::errc{} && end == last ? std::optional{number} : std::nullopt;
}

bool Preferences::HasKey(std::string_view key) const
{
    return values.contains(key);
}

int Preferences::GetInt(std::string_view key, int fallback) const
{
    return GetNumber<int>(key).value_or(fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const
{
    return GetNumber<float>(key).value_or(fallback);
}

bool Preferences::GetBool(std::string_view key, bool fallback) const
{
    return GetInt(key, fallback ? 1 : 0) != 0;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const
{
    const auto found = values.find(key);
    return found == values.end() ? std::string{fallback} : found->second;
}

void Preferences::SetInt(std::string_view key, int value)
{
    SetString(key, std::to_string(value));
}

void Preferences::SetFloat(std::string_view key, float value)
{
    SetString(key, fmt::format("{}", value));
}

void Preferences::SetBool(std::string_view key, bool value)
{
    SetInt(key, value ? 1 : 0);
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    if (const auto found = values.find(key); found != values.end() && found->second == value)
        return;
    values.insert_or_assign(std::string{key}, std::string{value});
    changedKeys.emplace(key);
}

void Preferences::DeleteKey(std::string_view key)
{
    if (const auto found = values.find(key); found != values.end()) {
        changedKeys.emplace(key);
        values.erase(found);
    }
}

void Preferences::DeleteAll()
{
    for (const auto& [key, value] : values)
        changedKeys.insert(key);
    values.clear();
}
