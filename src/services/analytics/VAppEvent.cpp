/*
 * Turns each game event into one JSON text and posts it from a routine on the single VAppEvent
 * component. Initialize stores the token and user id that later reports copy through MakeBase.
 * Each Report method then checks CheckUsable, fills a request record, has ToJson write it, and
 * passes the text to Send, which starts Post. Callers get no result back, because the work after
 * Send runs in that routine.
 */
#include "services/analytics/VAppEvent.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

namespace Velmora::Analytics {

REGISTER_COMPONENT(VAppEvent);

namespace {

using Json = nlohmann::ordered_json;

Json Base(const Data::BaseRequest& request)
{
    return Json{{"token", request.token},
                {"device_id", request.device_id},
                {"custom_user_id", request.custom_user_id},
                {"event_name", request.event_name}};
}

// Adds event_params last, and ordered_json keeps that order in the text. The replace handler puts
// a substitute character in place of invalid UTF-8, where the default handler would throw, so a
// malformed id or receipt cannot stop a report.
std::string Dump(Json json, Json params)
{
    json["event_params"] = std::move(params);
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string_view NameOf(AdType type)
{
    return type == AdType::rewarded ? "rewarded" : "interstitial";
}

} // namespace

namespace Data {

std::string ToJson(const InitializeReq& request)
{
    // Here event_params is written as a JSON string, while the other reports write an object, such
    // as {"step":3} for step 3.
    return Dump(Base(request), request.event_params);
}

std::string ToJson(const ProgressReq& request)
{
    return Dump(Base(request), Json{{"step", request.event_params.step}});
}

std::string ToJson(const AdImpressionReq& request)
{
    return Dump(Base(request), Json{{"type", request.event_params.type}});
}

std::string ToJson(const InappPurchaseReq& request)
{
    const InappPurchaseData& data = request.event_params;
    return Dump(Base(request), Json{{"order_id", data.order_id},
                                    {"product_id", data.product_id},
                                    {"currency_code", data.currency_code},
                                    {"currency_price", data.currency_price},
                                    {"receipt", data.receipt}});
}

} // namespace Data

std::string VAppEvent::baseURL()
{
    return Settings::Url(Settings::Current().appEventHost, kPath);
}

void VAppEvent::Initialize(std::string_view newToken, std::string_view newUid)
{
    if (!Instance)
        Instance = GameObject::Create("VappEvent")->AddComponent<VAppEvent>();
    // Both values must be stored before MakeBase runs, since it copies them into the request. A
    // second call keeps the instance, replaces both and posts another start report.
    token = newToken;
    uid = newUid;
    Data::InitializeReq request{MakeBase("user_engagement")};
    Send(Data::ToJson(request));
}

void VAppEvent::ReportProgress(int step)
{
    if (!CheckUsable())
        return;
    Data::ProgressReq request{MakeBase("progress")};
    request.event_params.step = step;
    Send(Data::ToJson(request));
}

void VAppEvent::ReportAdImpression(AdType type)
{
    if (!CheckUsable())
        return;
    Data::AdImpressionReq request{MakeBase("ad_impression")};
    request.event_params.type = NameOf(type);
    Send(Data::ToJson(request));
}

void VAppEvent::ReportInAppPurchase(std::string_view order_id, std::string_view product_id,
                                    std::string_view currency_code, std::string_view currency_price,
                                    std::string_view receipt)
{
    if (!CheckUsable())
        return;
    Data::InappPurchaseReq request{MakeBase("inapp_purchase")};
    // The values fill InappPurchaseData by position. All five are strings, so a swapped pair would
    // still compile and reach the service under the wrong names.
    request.event_params = {std::string{order_id}, std::string{product_id}, std::string{currency_code},
                            std::string{currency_price}, std::string{receipt}};
    Send(Data::ToJson(request));
}

bool VAppEvent::CheckUsable()
{
    return Instance && !token.empty();
}

Data::BaseRequest VAppEvent::MakeBase(std::string_view eventName)
{
    return {token, Device::UniqueIdentifier(), uid, std::string{eventName}};
}

void VAppEvent::Send(std::string json)
{
    // Post takes the text by value, so its coroutine owns the string after Send has returned.
    if (Instance)
        Instance->StartRoutine(Instance->Post(std::move(json)));
}

// The reply, and any failure, are of no use to the game, so they are dropped.
Routine VAppEvent::Post(std::string json)
{
    if (Reachability::Status() == NetStatus::Offline)
        co_return;
    co_await Http::Send(HttpRequest::Json(baseURL(), std::move(json)));
}

} // namespace Velmora::Analytics
