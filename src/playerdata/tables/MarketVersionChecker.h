#pragma once

#include "shell/MonoSingleton.h"

#include <optional>
#include <string>

// Compares the game's version with the one on its public store page, and opens the update banner when the store has
// a newer one. The interface shell makes and initialises it; it reads the page once.
class MarketVersionChecker final : public Component {
public:
    enum class VersionState { None = 0, OldVersion = 1, EqualMarketVersion = 2 };

    // Records the bundle id and the version, and fetches the page unless the level editor is open.
    void Initialize();
    void versionReady(const std::string& version);
    void UpdateVersionState();
    // Nothing until a version was read.
    std::optional<std::string> GetStoreVersion() const;

    static inline std::string appBundleId;
    static inline std::string currentVersion;

    std::string AndroidRegex = R"(Current Version</div><span[^>]*?><div[^>]*?><span[^>]*?>(.*?)</span></div>)";
    std::string AndroidUrl;
    std::string iOSRegex = R"re("version"\s*:\s*"([^"]*)")re";
    std::string iOSUrl;
    std::string storeVersion;
    bool storeVersionReady = false;
    VersionState CurrentVersionState = VersionState::None;

private:
    Routine Fetch();
};
