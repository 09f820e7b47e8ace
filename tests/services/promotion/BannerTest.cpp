/*
 * Opens banners through a BannerManager in a small scene and follows them as they slide in, wait
 * and slide out. OpenedBannerCount is static and rises with each opening, so the tests check it
 * together with the banners still found under the root. The last test follows the whole path from
 * a store page served locally, through the version check, to the update notice and its button.
 */
#include "engine/scene/GameObject.h"
#include "platform/Desktop.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "playerdata/net/NetSeams.h"
#include "playerdata/tables/MarketVersionChecker.h"
#include "services/promotion/BannerManager.h"
#include "shell/GlobalSetting.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"
#include "support/EngineTest.h"
#include "support/HeardSounds.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The banner manager as the first scene carries it, over the shipped banner templates.
class Banners : public EngineTest {
protected:
    Banners()
    {
        // The count outlives the scene, and a test may end with a banner still up, so it must
        // start from zero here.
        BannerManager::OpenedBannerCount = 0;
        NetSeams::Instance() = {};
        // Top is a strip along the canvas's upper edge, named by its path as the parent for the
        // banners.
        root = Build(R"({"name": "Banners", "components": {
            "BannerManager": {"PrefabBannerList": "@BannerList", "ParentPopupGroup": "Canvas/Top"}},
            "children": [{"name": "Canvas", "components": {"Canvas": {}}, "children": [
                {"name": "Top", "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1]}}}]}]})");
        banners = root->GetComponent<BannerManager>();
        RunFrames(1);
    }

    ~Banners() override
    {
        // The store host and the app version set by the last test are global and would otherwise
        // reach later tests.
        NetSeams::Instance() = {};
        Settings::Current() = {};
        GlobalSetting::ConfigData = {};
    }

    std::vector<Ref<Banner>> Shown() const { return root->GetComponentsInChildren<Banner>(); }

    Ref<GameObject> root;
    Ref<BannerManager> banners;
};

// The second notice opens 0.2 seconds after the first, so both count as open. At 0.7 seconds the
// first rests at its shown height, and by 3.7 seconds both are gone.
TEST_F(Banners, TwoNoticesInARowSlideInAndOutAndTheCountReturnsToZero)
{
    HeardSounds heard;
    Banner* const first = banners->Open(BannerType::BannerUpdate);
    RunSeconds(0.2f);
    Banner* const second = banners->Open(BannerType::BannerUpdate);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(BannerManager::OpenedBannerCount, 2);
    RunSeconds(0.5f);
    EXPECT_TRUE(first->isShowing);
    EXPECT_FLOAT_EQ(first->ObjectMainView->GetTransform().LocalPosition().y, -Banner::kFromY);
    RunSeconds(3.f);
    EXPECT_EQ(BannerManager::OpenedBannerCount, 0);
    EXPECT_TRUE(Shown().empty());
    std::vector<std::string> sounds = heard.Take();
    const auto count = [&sounds](SFXIndex index) {
        return std::ranges::count(sounds, std::string{SoundSFX::dicString().at(index)});
    };
    // One show and one hide sound per banner, so overlapping notices do not share or skip a sound.
    EXPECT_EQ(count(SFXIndex::SlidePopupShow), 2);
    EXPECT_EQ(count(SFXIndex::SlidePopupHide), 2);
}

TEST_F(Banners, ABannerToldToStayKeepsTheCountRaised)
{
    Banner* const banner = banners->Open(BannerType::BannerUpdate);
    ASSERT_NE(banner, nullptr);
    // Set right after opening, before any time passes. Five seconds is longer than two overlapping
    // banners need to come and go, so the banner is still there because of this flag.
    banner->stopShowDelay = true;
    RunSeconds(5.f);
    EXPECT_EQ(BannerManager::OpenedBannerCount, 1);
    EXPECT_EQ(Shown().size(), 1U);
    EXPECT_FLOAT_EQ(banner->ObjectMainView->GetTransform().LocalPosition().y, -Banner::kFromY);
    EXPECT_EQ(banners->Open(BannerType::Max), nullptr) << "a kind without a template";
}

TEST_F(Banners, EveryKindHasATemplateThatSlidesInAndOut)
{
    // Each kind gets three seconds, and the count must be back at zero before the next one opens.
    // The pointer is used only while the banner is showing; afterwards the checks go through the
    // count and the scene.
    for (const BannerType type : {BannerType::BannerUpdate, BannerType::GettingToken, BannerType::CompleteQuest}) {
        Banner* const banner = banners->Open(type);
        ASSERT_NE(banner, nullptr) << static_cast<int>(type);
        RunSeconds(1.f);
        EXPECT_TRUE(banner->isShowing) << static_cast<int>(type);
        RunSeconds(2.f);
        EXPECT_EQ(BannerManager::OpenedBannerCount, 0) << static_cast<int>(type);
        EXPECT_TRUE(Shown().empty()) << static_cast<int>(type);
    }
}

TEST_F(Banners, ANewerVersionInTheStoreRaisesTheUpdateNoticeWhichOpensTheStorePage)
{
    LoopbackServer store;
    store.Get("/store/apps/details", [](const httplib::Request&, httplib::Response& out) {
        out.set_content(R"(<div>Current Version</div><span><div><span>1.4.0</span></div></span>)", "text/html");
    });
    Settings::Current().storePageHost = store.Start();
    // Older than the 1.4.0 on the served page, which is what makes the check raise a notice.
    GlobalSetting::ConfigData.AppVersion = "1.3.9";
    UIManager::Instance()->UpdateStoreVersionCheck();
    // The page is fetched in the background: wait for the transfer to end, then run frames so that
    // the game can act on the answer and open the banner.
    Http::AwaitAll();
    Platform::BeginFrame();
    RunFrames(2);
    ASSERT_EQ(BannerManager::OpenedBannerCount, 1);
    const std::vector<Ref<Banner>> shown = Shown();
    ASSERT_EQ(shown.size(), 1U);
    // Shown hands out the base type, so the cast also proves that the banner is the update notice.
    auto* const notice = dynamic_cast<BannerUpdateNotification*>(shown.front().Get());
    ASSERT_NE(notice, nullptr);
    notice->PressGoToMarketButton();
    EXPECT_EQ(Desktop::LastOpenedUrl(), UIManager::StoreURL());
    // The page opened must lie on the configured host, here the local server.
    EXPECT_TRUE(Desktop::LastOpenedUrl().starts_with(Settings::Current().storePageHost));
    store.Stop();
}

} // namespace
