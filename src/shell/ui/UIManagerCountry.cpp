/*
 * Settles which country the player is in and switches on the rules that depend on it. A code kept
 * in the obscured preferences is used at once; otherwise a routine asks a lookup service, stores
 * the answer and then joins the same path. Both ways end in CheckCountryCompleted, which matches
 * the code against lists in the server data table, so that table must be loaded before the check
 * starts.
 */
#include "platform/Http.h"
#include "platform/HttpRequest.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/ads/AdNetworkManager.h"
#include "services/promotion/KXCrossPromotion.h"
#include "shell/LocationData.h"
#include "shell/ui/UIManager.h"

#include <fmt/core.h>

namespace {

constexpr std::string_view kCountryCodeKey = "CountryCode";
constexpr std::string_view kCountryLookupPath = "/json/?fields=49155&key={}";

// The result is a view into the caller's text, so it lives no longer than that text. Text of
// nothing but blanks gives an empty view.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void UIManager::CheckCountryCode()
{
    const std::string stored = Preferences::Obscured().GetString(kCountryCodeKey);
    if (!stored.empty()) {
        CheckCountryCompleted(stored);
        return;
    }
    StartRoutine(RequestCountryCode());
}

Routine UIManager::RequestCountryCode()
{
    const Settings& settings = Settings::Current();
    const HttpResponse reply = co_await Http::Send(HttpRequest::Get(
        Settings::Url(settings.countryLookupHost, fmt::format(kCountryLookupPath, settings.countryLookupKey))));
    if (!reply.Succeeded())
        co_return;
    const LocationData location = LocationData::FromJson(reply.body);
    // A failed request or a reply without a code stores nothing, so the next CheckCountryCode asks
    // again.
    if (location.countryCode.empty())
        co_return;
    Preferences::Obscured().SetString(kCountryCodeKey, location.countryCode);
    CheckCountryCompleted(location.countryCode);
}

void UIManager::CheckCountryCompleted(const std::string& code)
{
    countryCode = code;
    const ServerDataTable& options = *ServerDataTable::Instance();
    AdNetworkManager::Instance()->LowTierInterstitialCountryAD = ContainsCountryList(code, options.LowTierCountryList);
    // This list names exceptions: a country on it gets no cross-promotion data, and an empty list
    // excludes nobody.
    if (!ContainsCountryList(code, options.KXCrossPromotionExceptionCountryList))
        KXCrossPromotion::Instance()->LoadData();
}

bool UIManager::ContainsCountryList(std::string_view code, std::string_view list)
{
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // Without a further comma the count is npos and substr takes the whole rest, so the last
        // item is compared too. For "US, KR" and the code "KR", "US" fails, then " KR" is trimmed
        // and matches. Letter case counts.
        if (Trim(list.substr(0, comma)) == code)
            return true;
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return false;
}
