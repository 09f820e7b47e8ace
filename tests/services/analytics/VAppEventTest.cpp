/*
 * Runs VAppEvent against a local HTTP server and checks the JSON bodies that arrive there.
 * Initialize posts a start report of its own, so the expected counts include it. The tests then
 * make the server fail, take the game offline or clear the host, and check which reports still go
 * out. Posts separates the steps by waiting for running transfers and emptying the list.
 */
#include "services/analytics/VAppEvent.h"

#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <mutex>

namespace {

using Velmora::Analytics::AdType;
using Velmora::Analytics::VAppEvent;

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

class VAppEventTest : public EngineTest {
protected:
    VAppEventTest()
    {
        // The handler runs on the server's own threads, so the list of bodies is guarded by the
        // mutex here and in Posts.
        server.Post("/index.php", [this](const httplib::Request& in, httplib::Response& out) {
            const std::scoped_lock lock{mutex};
            // A body with another content type is not recorded, so the counts in the tests also
            // depend on this header.
            if (in.get_header_value("Content-Type") == "application/json")
                bodies.push_back(in.body);
            // The body is already stored at this point, so a request answered with 500 still
            // counts as one that arrived.
            if (failing)
                out.status = 500;
            out.body = "{}";
        });
        Settings::Current().appEventHost = server.Start();
    }

    // The token is static and would otherwise carry over into the next test, as would the host,
    // which points at this fixture's server.
    ~VAppEventTest() override
    {
        Settings::Current() = {};
        VAppEvent::token.clear();
    }

    // The bodies that reached the service since the last call, once every transfer has ended, in any order.
    std::vector<std::string> Posts()
    {
        Http::AwaitAll();
        Platform::BeginFrame();
        const std::scoped_lock lock{mutex};
        return std::exchange(bodies, {});
    }

    // A report as the service reads it: the base's members first, then the event's own.
    static std::string Report(std::string_view event, const nlohmann::ordered_json& params)
    {
        // The ordered type keeps members as written, whereas plain json would sort the keys. As
        // the bodies are compared as text, the order of the members is checked too.
        const nlohmann::ordered_json report{{"token", kToken},
                                            {"device_id", Device::UniqueIdentifier()},
                                            {"custom_user_id", ""},
                                            {"event_name", event},
                                            {"event_params", params}};
        return report.dump();
    }

    std::mutex mutex;
    std::vector<std::string> bodies;
    bool failing = false;
    // Declared last and so destroyed first, while the mutex and the list its handler uses still
    // exist.
    LoopbackServer server;
};

TEST_F(VAppEventTest, PostsEachReportAsOneJsonObject)
{
    VAppEvent::ReportProgress(0);
    EXPECT_TRUE(Posts().empty()) << "a report before Initialize is lost";

    VAppEvent::Initialize(kToken, "");
    VAppEvent::ReportProgress(4);
    VAppEvent::ReportAdImpression(AdType::interstitial);
    VAppEvent::ReportInAppPurchase("GPA.1", "coin_pack_1", "EUR", "4.99", "receipt-text");
    // Four bodies are expected: the start report and the three reports after it. Transfers may
    // finish in any order, so the order of arrival is left open.
    EXPECT_THAT(Posts(), testing::UnorderedElementsAre(Report("user_engagement", ""), Report("progress", {{"step", 4}}),
                                                       Report("ad_impression", {{"type", "interstitial"}}),
                                                       Report("inapp_purchase", {{"order_id", "GPA.1"},
                                                                                 {"product_id", "coin_pack_1"},
                                                                                 {"currency_code", "EUR"},
                                                                                 {"currency_price", "4.99"},
                                                                                 {"receipt", "receipt-text"}})));
    EXPECT_EQ(VAppEvent::Instance->GetObject().Name(), "VappEvent");
}

TEST_F(VAppEventTest, FailuresAreSwallowedAndNothingIsRetried)
{
    VAppEvent::Initialize("", "");
    VAppEvent::ReportProgress(2);
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u) << "without a token only the start report goes out";
    EXPECT_EQ(nlohmann::json::parse(posts[0])["token"], "");

    failing = true;
    VAppEvent::Initialize(kToken, "");
    VAppEvent::ReportProgress(3);
    // The start report and step 3 both get a 500. A count of exactly two shows that neither was
    // posted again.
    EXPECT_EQ(Posts().size(), 2u);

    failing = false;
    Settings::Current().offline = true;
    VAppEvent::ReportProgress(5);
    EXPECT_TRUE(Posts().empty());
    // Going back online and asking once more would reveal a report that had been queued while
    // offline.
    Settings::Current().offline = false;
    EXPECT_TRUE(Posts().empty()) << "a report made offline is not sent later";

    // With a token but no host, a report is dropped quietly as well.
    Settings::Current().appEventHost.clear();
    VAppEvent::ReportProgress(6);
    EXPECT_TRUE(Posts().empty());
}

} // namespace
