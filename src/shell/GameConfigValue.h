#pragma once

#include <array>
#include <string>
#include <string_view>

// The app's identity and endpoints. What differs between deployments comes from the settings, and is empty without.
class GameConfigValue final {
public:
    static constexpr std::string_view BundleName = "com.velmora.kx.plumvista";
    static constexpr std::string_view KXCrossPromotionAppID = "QR-ZN";
    static constexpr std::string_view amazonADKey{};
    // The episode bundles that count as being among the app's own files.
    static constexpr std::array<std::string_view, 3> listStreamingAssetFiles{"ep-007", "ep-009", "ep-010"};

    // Base addresses that end with a slash. With no host they are empty, and requests fail without a socket.
    static std::string GameServerURL();
    static std::string MapPrivateURL();

    static const std::string& iOSAppID();
    static const std::string& PushServiceAppID();
    static const std::string& VelmoraAppEventToken();
};
