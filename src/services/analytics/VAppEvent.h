#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace Velmora::Analytics {

enum class AdType { rewarded = 0, interstitial = 1 };

// The request records, written as JSON in field order, the base's fields first.
namespace Data {

struct BaseRequest {
    std::string token;
    std::string device_id;
    std::string custom_user_id;
    std::string event_name;
};

struct InitializeReq : BaseRequest {
    std::string event_params;
};

struct ProgressData {
    int step = 0;
};

struct ProgressReq : BaseRequest {
    ProgressData event_params;
};

struct AdImpressionData {
    std::string type;
};

struct AdImpressionReq : BaseRequest {
    AdImpressionData event_params;
};

struct InappPurchaseData {
    std::string order_id;
    std::string product_id;
    std::string currency_code;
    std::string currency_price;
    std::string receipt;
};

struct InappPurchaseReq : BaseRequest {
    InappPurchaseData event_params;
};

std::string ToJson(const InitializeReq& request);
std::string ToJson(const ProgressReq& request);
std::string ToJson(const AdImpressionReq& request);
std::string ToJson(const InappPurchaseReq& request);

} // namespace Data

// The client of the maker's own event service: the app's start, progress milestones, advertisement impressions and
// purchases, each one JSON object posted to the `appEventHost` setting and forgotten. Nothing is queued or retried:
// a report made offline, before Initialize or without a token is lost. Initialize makes the one instance, on an
// object of its own that no scene change destroys.
class VAppEvent final : public Component {
public:
    static constexpr std::string_view kPath = "/index.php";

    // The event service's address; empty when no host is set, and then every post fails without a socket.
    static std::string baseURL();
    static inline Ref<VAppEvent> Instance;
    static inline std::string token;
    static inline std::string uid;

    // Also posts the start report, even with an empty token.
    static void Initialize(std::string_view token, std::string_view uid);
    static void ReportProgress(int step);
    static void ReportAdImpression(AdType type);
    static void ReportInAppPurchase(std::string_view order_id, std::string_view product_id,
                                    std::string_view currency_code, std::string_view currency_price,
                                    std::string_view receipt);
    static bool CheckUsable();

    // The base's fields of every report.
    static Data::BaseRequest MakeBase(std::string_view eventName);

private:
    static void Send(std::string json);
    Routine Post(std::string json);
};

} // namespace Velmora::Analytics
