#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// Which form stands in for an outside service: a marked in-game dialog, or nothing at all.
enum class ServiceMode { Simulated, Absent };

// What is wrong with a settings file, as one line that names the file and the key.
class SettingsError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything that differs between deployments. The file is one JSON object whose keys are these members' names, all
// optional. The defaults give a whole game that sends nothing anywhere.
struct Settings {
    // The packer enciphers the default tables with this key.
    static constexpr std::string_view kDefaultTableKey = "pV7!orchard-Lane#42_plum.Vista+k";

    // The settings in force. Platform::Start assigns them; tests may change them at will.
    static Settings& Current();
    // Both throw SettingsError.
    static Settings Load(const std::filesystem::path& file);
    static Settings Parse(std::string_view json);

    // Joins a host setting and a path that starts with "/". A bare host gets "https://"; an empty host gives an empty
    // address, which Http fails without opening a socket and Desktop::OpenUrl refuses.
    static std::string Url(std::string_view host, std::string_view path);

    // Hosts: "example.org", "https://example.org:8443" or, for loopback only, "http://127.0.0.1:8080".
    std::string gameServerHost;
    // The level editor's server; the game server when empty.
    std::string editorServerHost;
    std::string blockSearchHost;
    std::string countryLookupHost;
    std::string appEventHost;
    std::string crossPromotionHost;
    std::string crashReportHost;
    std::string storePageHost;
    std::string iosStoreHost;
    std::string supportHost;

    // Whole addresses.
    std::string fanPageUrl;
    std::string messengerWebhookUrl;

    std::string iosAppId;
    std::string pushAppId;
    std::string appEventToken;
    std::string countryLookupKey;
    std::string crashReportAppId;
    std::string crashReportApiKey;
    // The game's key at the cross-promotion service.
    std::string crossPromotionAppKey = "QR-ZN";
    std::string supportAccessKey;
    std::string supportSecretKey;
    std::string adSdkKey = "Qw3rTy7uIoP_aSdF9gHjK2lZxCv-BnM4qWe8RtYu1IoPaS5dFgH0jKlZ6xCvBn_Mq2We7RtY3uIo9PaSdF4gHj";
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;

    // 32 bytes.
    std::string tableKey{kDefaultTableKey};
    // 24 bytes.
    std::string protocolKey = "Plum-Vista.wire/key#2468";
    // 32 bytes. A save cannot be read with another key than the one that wrote it.
    std::string preferenceKey = "jam&Jelly.in-the_Pantry/7531+pV!";

    // A locale ("pt_BR", "ko") or a column of the language sheets ("kr", "tw"); the system's when empty.
    std::string language;
    bool offline = false;

    // "simulated" or "absent".
    ServiceMode store = ServiceMode::Simulated;
    ServiceMode advertisements = ServiceMode::Simulated;
    ServiceMode social = ServiceMode::Simulated;
    ServiceMode push = ServiceMode::Simulated;
};
