#pragma once

#include "services/ads/IAdNetwork.h"
#include "services/analytics/AppEventManager.h"
#include "shell/MonoSingleton.h"

#include <functional>
#include <memory>
#include <string>

// The one component that the game asks for advertisements. It owns the adapter, polls it once a frame so that
// rewards are granted inside the frame, and decides when an interstitial may interrupt the player between levels,
// by the server's options. The pacing (time of play and plays since the last interstitial or purchase) lives in
// memory only. It is made at start-up and lives for the whole run. With the service absent it has no adapter, and
// no video is ever offered.
class AdNetworkManager final : public MonoSingleton<AdNetworkManager> {
public:
    using CloseHandler = std::function<void(bool earned)>;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void AdNetworkInit();
    void HandleShowResult(AdNetworkState state);
    void ShowRewardAVIAd(CloseHandler closeHandler);
    bool IsRewardedVideoReady() const;
    bool CanViewRewardedAd(bool checkRewardedVideoReady) const;
    bool ShowInterstitialAdAtGameOut(AppEventManager::AdAccessedBy adAccessedBy, bool force = false);
    void ShowInterstitalAd();
    void IncreaseGamePlayCountForAD();
    void UpdateAdTime();
    void ResetAdTime();
    void CreateBanner();
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();

    CloseHandler eventAdClose;
    std::unique_ptr<IAdNetwork> adNetwork;
    bool isInit = false;
    bool LowTierInterstitialCountryAD = false;
    float adCheckTime = 0;
    int GamePlayCountForAD = 0;

private:
    void ScheduleCall(float seconds, std::function<void()> call);
    void InstallSeams();
};

// Another network's identifiers, kept for a later switch of networks; nothing creates it.
struct AdNetworkAdMob {
    std::string ApplicationId;
    std::string BannerId;
    std::string InterstitialPrefix;
    std::string RewardedPrefix;
};

// The tutorial of the advertisement flow: an empty component.
class AVITutorialMain final : public MonoSingleton<AVITutorialMain> {};
