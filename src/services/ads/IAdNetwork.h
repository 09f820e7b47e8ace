#pragma once

// What an adapter reports when the manager polls it. Failed is never produced.
enum class AdNetworkState { None = 0, Closed = 1, Failed = 2, Rewarded = 3 };

// One advertisement network as the advertisement manager drives it.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual void Init() = 0;
    virtual void CreateBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual AdNetworkState UpdateCheckState() = 0;
};
