#pragma once

#include "services/ads/IAdNetwork.h"

#include <functional>
#include <memory>
#include <string>

// The adapter over the platform's advertisement service. The service's callbacks only set flags and schedule
// retries; the manager polls the flags once a frame, so that rewards are granted inside the game's frame. A load or
// display problem asks again after a delay that doubles with each problem in a row, up to a cap.
class AdNetworkAppLovin final : public IAdNetwork {
public:
    // The delay after n problems in a row is 2^n seconds, n at most this.
    static constexpr int kMaxRetryExponent = 10;

    // Schedules a call after a delay; the manager runs it as a routine of its own.
    using Scheduler = std::function<void(float seconds, std::function<void()> call)>;

    explicit AdNetworkAppLovin(Scheduler scheduler);
    ~AdNetworkAppLovin() override;
    AdNetworkAppLovin(const AdNetworkAppLovin&) = delete;
    AdNetworkAppLovin& operator=(const AdNetworkAppLovin&) = delete;

    void Init() override;
    void CreateBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RequestInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialReady() override;
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;
    bool IsRewardedVideoReady() override;
    AdNetworkState UpdateCheckState() override;

    static float RetryDelaySeconds(int attempt);

    bool IsSdkInitialized() const { return sdkInitialized; }

    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    int rewardedRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    bool created = false;
    bool readyRewardedVideoClosed = false;
    bool readyRewardedVideoReward = false;
    bool readyInterstitalClosed = false;

private:
    void OnSdkInitialized();
    void RetryInterstitial();
    void RetryRewarded();

    Scheduler scheduler;
    bool sdkInitialized = false;
    // Set to false when the adapter goes, so that a scheduled retry does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
