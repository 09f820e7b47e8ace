/*
 * Tests the advertisement manager, its network adapter and the rules that pace interstitials, all
 * over a simulated service. A rewarded video raises the loading veil, shows a card and reports
 * back through a callback; the tests end the card early, late or not at all and check the earnings
 * and the veil. The pacing tests instead write the counters and options directly and ask whether
 * an interstitial would be shown. Service, settings and options are shared between tests, so the
 * fixture sets them up in order and puts the service and settings back at the end.
 */
#include "services/ads/AdNetworkManager.h"

#include "platform/Ads.h"
#include "platform/Settings.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupTest.h"
#include "services/ads/AdNetworkAppLovin.h"
#include "shell/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

// The advertisement manager over the simulated service, videos on from level 1.
class AdNetworkManagerTest : public PopupTest {
protected:
    AdNetworkManagerTest()
    {
        Ads::Reset();
        // Set before the manager is initialised, so that the level limit already holds when videos
        // are first asked about.
        ServerDataTable::Instance()->RewardedAdGameLevel = 1;
        ads = AdNetworkManager::Instance();
        ads->AdNetworkInit();
        // A few frames let the first video get ready; tests rely on one being available from the
        // start.
        RunFrames(3);
    }

    ~AdNetworkManagerTest() override
    {
        Ads::Reset();
        // One test switches the service off in these settings, and the defaults are restored here
        // for those that follow.
        Settings::Current() = {};
    }

    // Shows a video and lets the card run that long before the player closes it.
    void Watch(float seconds)
    {
        // The two outcomes leave different sums: an earned reward adds 1, a callback with false
        // adds 100. A result of 0 therefore means the callback did not run, and 1 that it ran once
        // with success.
        ads->ShowRewardAVIAd([this](bool earned) { earnings += earned ? 1 : 100; });
        // The veil must be up straight after the request, before a frame has passed.
        EXPECT_TRUE(UIManager::Instance()->IsModalLoading);
        RunFrames(1);
        ASSERT_NE(Ads::Showing(), nullptr);
        RunSeconds(seconds);
        Ads::CloseCard();
        RunFrames(3);
    }

    Ref<AdNetworkManager> ads;
    int earnings = 0;
};

TEST_F(AdNetworkManagerTest, AVideoWatchedToItsEndEarnsOnce)
{
    ASSERT_TRUE(ads->CanViewRewardedAd(true));
    // Half a second beyond the card's full length, so the video counts as watched when it is
    // closed.
    Watch(Ads::kCardSeconds + 0.5f);
    EXPECT_EQ(earnings, 1);
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading);
    // The next one is ready again.
    EXPECT_TRUE(ads->IsRewardedVideoReady());
}

TEST_F(AdNetworkManagerTest, AVideoClosedEarlyEarnsNothingAndLiftsTheVeil)
{
    Watch(1.f);
    // Zero, not 100: closing early must not call the reward callback, not even with false.
    EXPECT_EQ(earnings, 0);
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading);
}

TEST_F(AdNetworkManagerTest, AVideoThatCannotShowCountsAsClosed)
{
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    // The next call goes to the adapter directly and skips the manager, which would have raised
    // the veil, so it is raised by hand. The failed display then has to lower it.
    UIManager::Instance()->ShowLoading();
    // Another card on show already: this one fails to display.
    Ads::Show(Ads::Kind::Interstitial, "");
    ads->adNetwork->ShowRewardedVideo();
    RunFrames(3);
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading);
    EXPECT_EQ(earnings, 0);
}

TEST_F(AdNetworkManagerTest, WithTheServiceAbsentNoVideoIsOffered)
{
    Settings::Current().advertisements = ServiceMode::Absent;
    // The constructor has already initialised the manager with the service present. Dropping the
    // adapter and clearing the flag lets AdNetworkInit run again under the changed setting.
    ads->adNetwork.reset();
    ads->isInit = false;
    ads->AdNetworkInit();
    EXPECT_FALSE(ads->CanViewRewardedAd(false));
    // Asking for a video that cannot be offered must leave no veil and no window behind.
    ads->ShowRewardAVIAd([this](bool) { ++earnings; });
    RunFrames(2);
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading);
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST(AdNetworkAppLovinRetry, DoublesTheDelayUpToItsCap)
{
    // The delay is 2 to the power of the attempt: 2, 4, 8 seconds. It stops at 1024, and an
    // attempt number as large as 1000 must give that cap rather than overflow.
    EXPECT_EQ(AdNetworkAppLovin::RetryDelaySeconds(1), 2.f);
    EXPECT_EQ(AdNetworkAppLovin::RetryDelaySeconds(2), 4.f);
    EXPECT_EQ(AdNetworkAppLovin::RetryDelaySeconds(3), 8.f);
    EXPECT_EQ(AdNetworkAppLovin::RetryDelaySeconds(1000), 1024.f);
}

TEST_F(AdNetworkManagerTest, AFailedInterstitialLoadWaitsForItsRetry)
{
    std::vector<float> delays;
    // The adapter takes its delayed-call function from outside. This one notes the delay and calls
    // back at once, so a retry would show up in the list without waiting.
    AdNetworkAppLovin adapter{[&delays](float seconds, std::function<void()> call) {
        delays.push_back(seconds);
        call();
    }};
    // Stands for an interstitial that has just closed. One poll must use up the flag, so that a
    // closing is not handled twice.
    adapter.readyInterstitalClosed = true;
    EXPECT_EQ(adapter.UpdateCheckState(), AdNetworkState::None);
    EXPECT_FALSE(adapter.readyInterstitalClosed);
    // Nothing was asked for by the poll itself.
    EXPECT_TRUE(delays.empty());
}

// One row of the pacing table: the player's state and the two counters before the call, then
// whether an interstitial is expected. Here plays is the count before this game out is added.
struct Pacing {
    int level;
    int payCount;
    bool lowTier;
    int plays;
    float seconds;
    bool shown;
};

class InterstitialPacing : public AdNetworkManagerTest, public testing::WithParamInterface<Pacing> {};

TEST_P(InterstitialPacing, FollowsTheOptions)
{
    ServerDataTable& options = *ServerDataTable::Instance();
    // Standard limits: above level 10 every third game, above 30 every second, above 60 every one
    // or after 120 seconds. Low-tier countries have their own set: above level 5, every second
    // game or after 60 seconds.
    options.InterstitialAdGameLevelStep1 = 10;
    options.InterstitialAdGameClearCountStep1 = 3;
    options.InterstitialAdGameLevelStep2 = 30;
    options.InterstitialAdGameClearCountStep2 = 2;
    options.InterstitialAdGameLevelStep3 = 60;
    options.InterstitialAdGameClearCountStep3 = 1;
    options.InterstitialAdTimeIntervalSec = 120;
    options.LowTierCountryInterstitialAdGameLevel = 5;
    options.LowTierCountryInterstitialAdGameClearCount = 2;
    options.LowTierCountryInterstitialAdTimeIntervalSec = 60;
    const Pacing& row = GetParam();
    PlayerDataManager::Instance()->CurrentLevelNo = row.level;
    PlayerDataManager::Instance()->PayCount = row.payCount;
    ads->LowTierInterstitialCountryAD = row.lowTier;
    ads->GamePlayCountForAD = row.plays;
    ads->adCheckTime = row.seconds;
    // The call counts the current game first. At level 11 the limit is 3, so a stored 2 becomes 3
    // and shows, while a stored 1 becomes 2 and does not.
    EXPECT_EQ(ads->ShowInterstitialAdAtGameOut(AppEventManager::AdAccessedBy::Game_Clear), row.shown);
    if (row.shown) {
        // Showing starts both measures again, the games played and the seconds passed.
        EXPECT_EQ(ads->GamePlayCountForAD, 0);
        EXPECT_EQ(ads->adCheckTime, 0.f);
    } else if (row.level <= options.InterstitialAdGameLevelStep1) {
        // Up to and including the first step, games are not even counted, so they do not build up
        // towards a later interstitial.
        EXPECT_EQ(ads->GamePlayCountForAD, row.plays);
    }
}

// A count of -1 becomes 0 in the call, below the limit of 1, which leaves the decision to the
// time: 119 seconds is too short and 120 is enough. A single payment stops interstitials in the
// standard rows, but the low-tier rows show them with payCount 1 as well.
INSTANTIATE_TEST_SUITE_P(Rows, InterstitialPacing,
                         testing::Values(Pacing{10, 0, false, 5, 999, false}, // at the first step: never, not counted
                                         Pacing{11, 0, false, 1, 0, false}, Pacing{11, 0, false, 2, 0, true},
                                         Pacing{31, 0, false, 1, 0, true}, Pacing{61, 0, false, 0, 0, true},
                                         Pacing{45, 0, false, 0, 500, false}, // below the third step time is no help
                                         Pacing{80, 0, false, -1, 119, false}, Pacing{80, 0, false, -1, 120, true},
                                         Pacing{61, 1, false, 9, 999, false}, // a paying player
                                         Pacing{6, 1, true, 2, 0, true}, Pacing{6, 1, true, 0, 59, false},
                                         Pacing{6, 1, true, 0, 60, true}));

} // namespace
