#include "platform/Settings.h"

#include "platform/Http.h"
#include "platform/SystemLanguage.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace {

// Gives what the value must be when it is not that, else nothing. It never quotes the value, which may be a secret.
using Check = std::string (*)(const std::string& value);

std::string AnyText(const std::string&)
{
    return {};
}

std::string WholeAddress(const std::string& value)
{
    return value.empty() || Http::IsAllowedUrl(value) ? "" : "an https address (plain http is for loopback only)";
}

std::string Host(const std::string& value)
{
    return WholeAddress(Settings::Url(value, "/")).empty() ? "" : "a host name (plain http is for loopback only)";
}

template <std::size_t Length>
std::string Key(const std::string& value)
{
    return value.size() == Length ? "" : fmt::format("{} bytes long", Length);
}

std::string Language(const std::string& value)
{
    return value.empty() || ParseSystemLanguage(value) ? "" : "the code of one of the game's languages";
}

struct TextSetting {
    std::string_view key;
    std::string Settings::* member;
    Check check = AnyText;
};

constexpr TextSetting kTexts[] = {
    {"gameServerHost", &Settings::gameServerHost, Host},
    {"editorServerHost", &Settings::editorServerHost, Host},
    {"blockSearchHost", &Settings::blockSearchHost, Host},
    {"countryLookupHost", &Settings::countryLookupHost, Host},
    {"appEventHost", &Settings::appEventHost, Host},
    {"crossPromotionHost", &Settings::crossPromotionHost, Host},
    {"crashReportHost", &Settings::crashReportHost, Host},
    {"storePageHost", &Settings::storePageHost, Host},
    {"iosStoreHost", &Settings::iosStoreHost, Host},
    {"supportHost", &Settings::supportHost, Host},
    {"fanPageUrl", &Settings::fanPageUrl, WholeAddress},
    {"messengerWebhookUrl", &Settings::messengerWebhookUrl, WholeAddress},
    {"iosAppId", &Settings::iosAppId},
    {"pushAppId", &Settings::pushAppId},
    {"appEventToken", &Settings::appEventToken},
    {"countryLookupKey", &Settings::countryLookupKey},
    {"crashReportAppId", &Settings::crashReportAppId},
    {"crashReportApiKey", &Settings::crashReportApiKey},
    {"crossPromotionAppKey", &Settings::crossPromotionAppKey},
    {"supportAccessKey", &Settings::supportAccessKey},
    {"supportSecretKey", &Settings::supportSecretKey},
    {"adSdkKey", &Settings::adSdkKey},
    {"interstitialAdUnitId", &Settings::interstitialAdUnitId},
    {"rewardedAdUnitId", &Settings::rewardedAdUnitId},
    {"tableKey", &Settings::tableKey, Key<32>},
    {"protocolKey", &Settings::protocolKey, Key<24>},
    {"preferenceKey", &Settings::preferenceKey, Key<32>},
    {"language", &Settings::language, Language},
};

struct ModeSetting {
    std::string_view key;
    ServiceMode Settings::* member;
};

constexpr ModeSetting kModes[] = {
    {"store", &Settings::store},
    {"advertisements", &Settings::advertisements},
    {"social", &Settings::social},
    {"push", &Settings::push},
};

void Assign(Settings& settings, const std::string& key, const nlohmann::json& value)
{
    const auto require = [&key](bool holds, std::string_view expectation) {
        if (!holds)
            throw SettingsError(fmt::format("\"{}\" must be {}", key, expectation));
    };
    if (const auto* text = std::ranges::find(kTexts, key, &TextSetting::key); text != std::end(kTexts)) {
        require(value.is_string(), "a text");
        settings.*text->member = value.get<std::string>();
        const std::string unmet = text->check(settings.*text->member);
        require(unmet.empty(), unmet);
    } else if (const auto* mode = std::ranges::find(kModes, key, &ModeSetting::key); mode != std::end(kModes)) {
        require(value == "simulated" || value == "absent", R"("simulated" or "absent")");
        settings.*mode->member = value == "absent" ? ServiceMode::Absent : ServiceMode::Simulated;
    } else if (key == "offline") {
        require(value.is_boolean(), "true or false");
        settings.offline = value.get<bool>();
    } else {
        // Quoted as JSON, so that a line break in the key cannot break the line.
        throw SettingsError(nlohmann::json(key).dump() + " is not a setting");
    }
}

} // namespace

Settings& Settings::Current()
{
    static Settings current;
    return current;
}

Settings Settings::Load(const std::filesystem::path& file)
{
    // A few dozen keys: anything far longer, such as a device that never ends, is not a settings file.
    constexpr std::size_t kLongestFile = std::size_t{1} << 20;
    std::ifstream input{file, std::ios::binary};
    std::string text(kLongestFile + 1, '\0');
    input.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (!input && !input.eof())
        throw SettingsError(file.string() + ": the settings file cannot be read");
    text.resize(static_cast<std::size_t>(input.gcount()));
    if (text.size() > kLongestFile)
        throw SettingsError(file.string() + ": the settings file is longer than 1 MiB");
    try {
        return Parse(text);
    } catch (const SettingsError& error) {
        throw SettingsError(file.string() + ": " + error.what());
    }
}

Settings Settings::Parse(std::string_view json)
{
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& error) {
        // The parser's own message quotes the text, which may hold a secret.
        const auto line = std::ranges::count(json.substr(0, error.byte - 1), '\n') + 1;
        throw SettingsError(fmt::format("line {} is not valid JSON", line));
    } catch (const nlohmann::json::out_of_range&) {
        throw SettingsError("a number is out of range");
    }
    if (!document.is_object())
        throw SettingsError("the settings must be one JSON object");
    Settings settings;
    for (const auto& [key, value] : document.items())
        Assign(settings, key, value);
    return settings;
}

std::string Settings::Url(std::string_view host, std::string_view path)
{
    if (host.empty())
        return {};
    const bool hasScheme = host.find("://") != std::string_view::npos;
    if (host.ends_with('/'))
        host.remove_suffix(1);
    return fmt::format("{}{}{}", hasScheme ? "" : "https://", host, path);
}
