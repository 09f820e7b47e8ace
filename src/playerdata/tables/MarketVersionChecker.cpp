/*
 * Learns the version on the store page and ranks the game's own against it. Initialize records the
 * bundle id, the version and the addresses, then starts Fetch, which passes the version it finds
 * through versionReady to UpdateVersionState. The app version must be in place before that
 * comparison runs. A missing address, a failed request or a page without a match ends Fetch early,
 * with no comparison and no banner.
 */
#include "playerdata/tables/MarketVersionChecker.h"

#include "engine/scene/Fields.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/records/RecordText.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "playerdata/net/NetSeams.h"
#include "shell/GameConfigValue.h"
#include "shell/GlobalSetting.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <cctype>

REGISTER_COMPONENT(MarketVersionChecker);

namespace {

// Major, minor and patch; nothing for a text of fewer than three parts.
std::optional<std::array<int, 3>> VersionParts(std::string_view version)
{
    const auto parts = RecordText::Split(version, '.');
    if (parts.size() < 3)
        return std::nullopt;
    // Compared as numbers, so that "1.10.0" ranks above "1.9.0". A fourth part is ignored.
    return std::array{RecordText::Number(parts[0]), RecordText::Number(parts[1]), RecordText::Number(parts[2])};
}

} // namespace

void MarketVersionChecker::Initialize()
{
    appBundleId = GameConfigValue::BundleName;
    currentVersion = GlobalSetting::ConfigData.AppVersion;
    const Settings& settings = Settings::Current();
    AndroidUrl = Settings::Url(settings.storePageHost, "/store/apps/details?id=");
    iOSUrl = Settings::Url(settings.iosStoreHost, "/lookup?bundleId=");
    if (!LevelDataSeams::Instance().isEditorScene())
        StartRoutine(Fetch());
}

Routine MarketVersionChecker::Fetch()
{
    storeVersion.clear();
    // Without a store address there is no page to read.
    if (AndroidUrl.empty())
        co_return;
    const HttpResponse page = co_await Http::Send(HttpRequest::Get(AndroidUrl + appBundleId));
    std::string found;
    if (!page.Arrived() || !RE2::PartialMatch(page.body, AndroidRegex, &found))
        co_return;
    // isspace is defined for the values of unsigned char, hence the parameter's type; a plain char
    // may be negative.
    std::erase_if(found, [](unsigned char c) { return std::isspace(c) != 0; });
    versionReady(found);
}

void MarketVersionChecker::versionReady(const std::string& version)
{
    // Both fields must be set before UpdateVersionState, which reads them.
    storeVersion = version;
    storeVersionReady = true;
    UpdateVersionState();
}

void MarketVersionChecker::UpdateVersionState()
{
    CurrentVersionState = VersionState::None;
    if (!storeVersionReady)
        return;
    const auto store = VersionParts(storeVersion);
    const auto app = VersionParts(currentVersion);
    if (!store || !app)
        return;
    // The first part that differs decides: store 1.4.0 against app 1.3.9 stops at 4 and 3 and
    // opens the banner, whatever the patch. A game ahead of the store returns with None.
    for (std::size_t i = 0; i < 3; ++i) {
        if ((*store)[i] < (*app)[i])
            return;
        if ((*app)[i] < (*store)[i]) {
            CurrentVersionState = VersionState::OldVersion;
            NetSeams::Instance().openUpdateBanner();
            return;
        }
    }
    CurrentVersionState = VersionState::EqualMarketVersion;
}

std::optional<std::string> MarketVersionChecker::GetStoreVersion() const
{
    return storeVersionReady ? std::optional{storeVersion} : std::nullopt;
}
