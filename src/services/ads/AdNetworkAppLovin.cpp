/*
 * Turns the advertisement service's callbacks into flags and delayed reloads, and the flags into
 * one AdNetworkState per poll. Init registers the callbacks, and the first loads start once the
 * service reports that it is initialized. From then on interstitials and rewarded videos each go
 * round a loop of load, show, hide, wait and load again, with a retry counter of their own. Two
 * flags gather a rewarded video's outcome, and UpdateCheckState reads and clears them together
 * after the close.
 */
#include "services/ads/AdNetworkAppLovin.h"

#include "platform/Ads.h"
#include "platform/Settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

AdNetworkAppLovin::AdNetworkAppLovin(Scheduler scheduler) : scheduler(std::move(scheduler))
{
    const Settings& settings = Settings::Current();
    InterstitialAdUnitId = settings.interstitialAdUnitId;
    RewardedAdUnitId = settings.rewardedAdUnitId;
}

AdNetworkAppLovin::~AdNetworkAppLovin()
{
    *alive = false;
    // An empty listener replaces the one whose callbacks hold this. The flag is lowered first, so
    // a callback that arrives in between does nothing.
    Ads::Initialize(Settings::Current().adSdkKey, {});
}

// A negative attempt counts as 0 and the exponent stops at the cap: attempt 1 gives 2 seconds,
// attempt 3 gives 8, and attempt 10 or higher gives 1024.
float AdNetworkAppLovin::RetryDelaySeconds(int attempt)
{
    return std::ldexp(1.f, std::clamp(attempt, 0, kMaxRetryExponent));
}

void AdNetworkAppLovin::Init()
{
    using Kind = Ads::Kind;
    // Held weakly, so a callback does not keep the flag alive: the lock fails once the adapter is
    // destroyed, and the flag's value covers the time while its destructor still runs.
    const std::weak_ptr<bool> weak = alive;
    // Each callback finds the adapter only while it lives.
    Ads::Listener listener;
    listener.onInitialized = [this, weak] {
        if (const auto flag = weak.lock(); flag && *flag)
            OnSdkInitialized();
    };
    // A successful load ends the run of problems for its own kind only; the other kind keeps its
    // longer wait.
    listener.onLoaded = [this, weak](Kind kind) {
        if (const auto flag = weak.lock(); !flag || !*flag)
            return;
        (kind == Kind::Rewarded ? rewardedRetryAttempt : interstitialRetryAttempt) = 0;
    };
    listener.onLoadFailed = [this, weak](Kind kind) {
        if (const auto flag = weak.lock(); !flag || !*flag)
            return;
        if (kind == Kind::Interstitial)
            readyInterstitalClosed = true;
        kind == Kind::Rewarded ? RetryRewarded() : RetryInterstitial();
    };
    listener.onDisplayFailed = [this, weak](Kind kind) {
        if (const auto flag = weak.lock(); !flag || !*flag)
            return;
        // A rewarded video that cannot be shown counts as closed without its reward, so that the veil goes.
        if (kind == Kind::Rewarded)
            readyRewardedVideoClosed = true;
        kind == Kind::Rewarded ? RetryRewarded() : RetryInterstitial();
    };
    // An ordinary close takes the retry path too, since the next advertisement has to be loaded.
    // The last load set the counter to 0, so this wait is 2 seconds.
    listener.onHidden = [this, weak](Kind kind) {
        if (const auto flag = weak.lock(); !flag || !*flag)
            return;
        if (kind == Kind::Rewarded)
            readyRewardedVideoClosed = true;
        kind == Kind::Rewarded ? RetryRewarded() : RetryInterstitial();
    };
    listener.onRewardReceived = [this, weak] {
        if (const auto flag = weak.lock(); flag && *flag)
            readyRewardedVideoReward = true;
    };
    Ads::Initialize(Settings::Current().adSdkKey, std::move(listener));
}

void AdNetworkAppLovin::OnSdkInitialized()
{
    sdkInitialized = true;
    RequestInterstitial();
    RequestRewardedVideo();
}

void AdNetworkAppLovin::RetryInterstitial()
{
    // Raised before the delay is computed, so the first wait is 2^1 seconds and not 2^0.
    ++interstitialRetryAttempt;
    const std::weak_ptr<bool> weak = alive;
    scheduler(RetryDelaySeconds(interstitialRetryAttempt), [this, weak] {
        if (const auto flag = weak.lock(); flag && *flag)
            RequestInterstitial();
    });
}

void AdNetworkAppLovin::RetryRewarded()
{
    ++rewardedRetryAttempt;
    const std::weak_ptr<bool> weak = alive;
    scheduler(RetryDelaySeconds(rewardedRetryAttempt), [this, weak] {
        if (const auto flag = weak.lock(); flag && *flag)
            RequestRewardedVideo();
    });
}

void AdNetworkAppLovin::CreateBanner()
{
    // Before the SDK is initialized this returns with created still false, so a later call can
    // make the banner.
    if (created || !sdkInitialized)
        return;
    created = true;
    Ads::CreateBanner(BannerAdUnitId);
    Ads::ShowBanner();
}

void AdNetworkAppLovin::ShowBanner()
{
    Ads::ShowBanner();
}

void AdNetworkAppLovin::HideBanner()
{
    Ads::HideBanner();
}

void AdNetworkAppLovin::DestroyBanner()
{
    Ads::DestroyBanner();
}

void AdNetworkAppLovin::RequestInterstitial()
{
    Ads::Load(Ads::Kind::Interstitial, InterstitialAdUnitId);
}

void AdNetworkAppLovin::ShowInterstitial()
{
    if (IsInterstitialReady())
        Ads::Show(Ads::Kind::Interstitial, InterstitialAdUnitId);
    else
        RequestInterstitial();
}

bool AdNetworkAppLovin::IsInterstitialReady()
{
    return Ads::IsReady(Ads::Kind::Interstitial, InterstitialAdUnitId);
}

void AdNetworkAppLovin::RequestRewardedVideo()
{
    Ads::Load(Ads::Kind::Rewarded, RewardedAdUnitId);
}

void AdNetworkAppLovin::ShowRewardedVideo()
{
    // Unlike ShowInterstitial, this requests nothing when no video is ready; the manager makes
    // that request itself.
    if (IsRewardedVideoReady())
        Ads::Show(Ads::Kind::Rewarded, RewardedAdUnitId);
}

bool AdNetworkAppLovin::IsRewardedVideoReady()
{
    return Ads::IsReady(Ads::Kind::Rewarded, RewardedAdUnitId);
}

// The close is the trigger: a reward flag without a close yields None and stays set until the
// close arrives. A close with the reward gives Rewarded, a close alone gives Closed, and clearing
// both flags makes one close report once.
AdNetworkState AdNetworkAppLovin::UpdateCheckState()
{
    if (readyRewardedVideoClosed) {
        readyRewardedVideoClosed = false;
        const bool rewarded = std::exchange(readyRewardedVideoReward, false);
        RequestRewardedVideo();
        return rewarded ? AdNetworkState::Rewarded : AdNetworkState::Closed;
    }
    // A failed load has its delayed retry already; asking again here would load every frame.
    readyInterstitalClosed = false;
    return AdNetworkState::None;
}
