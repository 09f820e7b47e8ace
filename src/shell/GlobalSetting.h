#pragma once

#include <string>

enum class StoreMarket { Unknown = 0, GooglePlay = 1, AppStore = 2, AmazonStore = 3, OneStore = 4, Canvas = 5 };

// The app's version, and the forms derived from it.
struct ConfigJson {
    // "major.minor".
    std::string AppContentVersion = "1.0.0";
    // "major.minor.patch".
    std::string AppVersion = "1.0.0";
    // major * 100000.
    int AppVersionCode = 0;
    // major * 100000 + minor * 100 + patch.
    int AppVersionNumber = 100000;
};

// The frame rates, the store that this build is for, and the version, which the first scene loads once.
class GlobalSetting final {
public:
    static inline ConfigJson ConfigData;
    static constexpr int FPS = 50;
    static constexpr int LOW_FPS = 30;
    static constexpr StoreMarket storeMarket = StoreMarket::GooglePlay;

    // A missing or malformed resource leaves ConfigData as it is.
    static void LoadConfigData();
};
