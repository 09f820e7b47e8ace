/*
 * Tests the check of the app's version against the one on the store page, with a loopback server
 * as the store. Checked sets the app version, starts a fresh checker and pumps HTTP and frames
 * until the result is in; the tests then read the state, the parsed version and the banner count.
 * The page handler captures the fixture and runs apart from the test, so page is set before
 * Checked is called and asked is atomic.
 */
#include "playerdata/tables/MarketVersionChecker.h"

#include "leveldata/LevelDataSeams.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "playerdata/net/NetSeams.h"
#include "shell/GameConfigValue.h"
#include "shell/GlobalSetting.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <atomic>

namespace {

using State = MarketVersionChecker::VersionState;

// A store page that shows the version the test sets, and a banner that counts its openings.
class StoreVersion : public EngineTest {
protected:
    StoreVersion()
    {
        server.Get("/store/apps/details", [this](const httplib::Request& in, httplib::Response& out) {
            asked = in.get_param_value("id") == GameConfigValue::BundleName;
            out.set_content(R"(<div class="x">Current Version</div><span class="a"><div class="b"><span class="c">)" +
                                page + "</span></div></span>",
                            "text/html");
        });
        Settings::Current().storePageHost = server.Start();
        NetSeams::Instance().openUpdateBanner = [this] { ++banners; };
    }

    ~StoreVersion() override
    {
        // The handler reads page and sets asked, which are destroyed before server because they
        // are declared after it, so the server must stop here first.
        server.Stop();
        Settings::Current() = {};
        NetSeams::Instance() = {};
        LevelDataSeams::Instance() = {};
        GlobalSetting::ConfigData = {};
    }

    MarketVersionChecker& Checked(const std::string& app)
    {
        GlobalSetting::ConfigData.AppVersion = app;
        MarketVersionChecker& checker = *Make<MarketVersionChecker>();
        checker.Initialize();
        Http::AwaitAll();
        Platform::BeginFrame();
        RunFrames(2);
        return checker;
    }

    LoopbackServer server;
    std::string page;
    std::atomic<bool> asked = false;
    int banners = 0;
};

TEST_F(StoreVersion, ComparesThePartsAsNumbers)
{
    struct Case {
        const char* app;
        const char* store;
        State state;
    };
    // Compared as text, 1.10.0 would come before 1.2.3; as numbers 10 exceeds 2, so the app is
    // old. Spaces are ignored, and a store version of two parts or none gives no state.
    for (const Case& c :
         {Case{"1.2.3", "1.10.0", State::OldVersion}, Case{"1.2.3", " 1.2.3 ", State::EqualMarketVersion},
          Case{"1.3.0", "1.2.9", State::None}, Case{"1.2.3", "1.3", State::None},
          Case{"1.2.3", "2.x.0", State::OldVersion}, Case{"1.2.3", "Varies with device", State::None}}) {
        banners = 0;
        page = c.store;
        const MarketVersionChecker& checker = Checked(c.app);
        EXPECT_TRUE(asked);
        EXPECT_EQ(checker.CurrentVersionState, c.state) << c.app << " against " << c.store;
        EXPECT_EQ(banners, c.state == State::OldVersion ? 1 : 0) << c.store;
    }
    // page still holds the last case, whose spaces are gone from the parsed version.
    EXPECT_EQ(Checked("1.2.3").GetStoreVersion(), "Varieswithdevice");
}

TEST_F(StoreVersion, NothingWithoutAPageOrInTheEditor)
{
    page = "9.9.9";
    // The server is still running here, so asked staying false shows that the editor made no
    // request.
    LevelDataSeams::Instance().isEditorScene = [] { return true; };
    EXPECT_EQ(Checked("1.0.0").GetStoreVersion(), std::nullopt);
    EXPECT_FALSE(asked);

    LevelDataSeams::Instance() = {};
    server.Stop();
    const MarketVersionChecker& checker = Checked("1.0.0");
    EXPECT_EQ(checker.GetStoreVersion(), std::nullopt);
    EXPECT_EQ(checker.CurrentVersionState, State::None);
    EXPECT_EQ(banners, 0);
}

} // namespace
