/*
 * Reads the app version from a bundled JSON resource and derives its numeric forms.
 */
#include "shell/GlobalSetting.h"

#include "shell/Utils.h"

#include <nlohmann/json.hpp>
#include <re2/re2.h>

#include <limits>

void GlobalSetting::LoadConfigData()
{
    const nlohmann::json version =
        Utils::JsonToDict(Utils::GetResourcesStringFile("config.json.android"))["AppVersion"];
    if (!version.is_string())
        return;

    // Filled apart from ConfigData, so that an early return never leaves a half-updated version.
    // "1.2.3" gives content version "1.2", code 100000 and number 100203.
    ConfigJson config{.AppVersion = version.get<std::string>()};
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;
    if (!RE2::FullMatch(config.AppVersion, R"(((\d{1,9})\.(\d{1,9}))\.(\d{1,9}))", &config.AppContentVersion, &major,
                        &minor, &patch))
        return;

    const std::int64_t code = major * 100000;
    const std::int64_t number = code + minor * 100 + patch;
    // Nine digits per part fit the 64-bit sums but can exceed an int.
    if (number > std::numeric_limits<int>::max())
        return;
    config.AppVersionCode = static_cast<int>(code);
    config.AppVersionNumber = static_cast<int>(number);
    ConfigData = config;
}
