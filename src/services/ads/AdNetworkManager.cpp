/*
 * Connects the game to the advertisement adapter: it hands out callbacks for rewarded videos,
 * polls the adapter each frame and paces interstitials. A rewarded video starts in
 * ShowRewardAVIAd, which stores the caller's handler; its outcome comes back through
 * UpdateCheckState in OnFrame and reaches that handler in HandleShowResult. Interstitials are
 * asked for when a level is left, and pass on a count of plays or on time played, which are reset
 * together. AdNetworkInit has to run before an adapter exists, and until then the calls that need
 * one do nothing or answer false.
 */
#include "services/ads/AdNetworkManager.h"

#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "match/GameMain.h"
#include "platform/Ads.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/IRVManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "popups/RewardedVideo.h"
#include "services/ads/AdNetworkAppLovin.h"
#include "services/ads/SimulatedAdCard.h"
#include "services/analytics/VAppEvent.h"
#include "shell/ui/UIManager.h"

#include <utility>

REGISTER_COMPONENT(AdNetworkManager);
REGISTER_COMPONENT(AVITutorialMain);

namespace {

// Both parameters are taken by value, so they live in the coroutine's own frame and the call is
// still there after the wait.
Routine CallLater(float seconds, std::function<void()> call)
{
    co_await UnscaledSeconds{seconds};
    call();
}

} // namespace

void AdNetworkManager::OnCreate()
{
    MonoSingleton::OnCreate();
    InstallSeams();
}

// The static callbacks are emptied before the adapter goes, so popups find no callback instead of
// one for a dead manager.
void AdNetworkManager::OnDestroy()
{
    RewardedVideo::canView = {};
    RewardedVideo::show = {};
    PopupAdLoading::isRewardedVideoReady = {};
    adNetwork.reset();
}

// The callbacks outlive this call in static storage, so they hold a Ref and test it each time they
// run. A manager that is gone answers false, or shows nothing.
void AdNetworkManager::InstallSeams()
{
    const Ref<AdNetworkManager> self{this};
    RewardedVideo::canView = [self](int checkReady) { return self && self->CanViewRewardedAd(checkReady != 0); };
    RewardedVideo::show = [self](std::function<void()> onCompleted) {
        if (!self)
            return;
        // The popup's callback takes no argument, so the earned flag is tested here and
        // onCompleted runs only for a video watched to its reward.
        self->ShowRewardAVIAd([onCompleted = std::move(onCompleted)](bool earned) {
            if (earned && onCompleted)
                onCompleted();
        });
    };
    PopupAdLoading::isRewardedVideoReady = [self] { return self && self->IsRewardedVideoReady(); };
}

void AdNetworkManager::AdNetworkInit()
{
    if (isInit)
        return;
    adCheckTime = 0;
    // Set before the service mode is tested, so it says that set-up has run and not that an
    // adapter exists. OnFrame therefore tests both.
    isInit = true;
    if (Settings::Current().advertisements == ServiceMode::Absent)
        return;
    const Ref<AdNetworkManager> self{this};
    adNetwork = std::make_unique<AdNetworkAppLovin>([self](float seconds, std::function<void()> call) {
        if (self)
            self->ScheduleCall(seconds, std::move(call));
    });
    adNetwork->Init();
}

void AdNetworkManager::ScheduleCall(float seconds, std::function<void()> call)
{
    StartRoutine(CallLater(seconds, std::move(call)));
}

void AdNetworkManager::OnFrame()
{
    // Polled before UpdateCheckState, so a flag that a callback sets during the poll is handled in
    // this same frame.
    Ads::Poll();
    // Made once it is first needed, when the language sheets are surely in place.
    if (Ads::Showing())
        SimulatedAdCard::Ensure();
    if (isInit && adNetwork)
        HandleShowResult(adNetwork->UpdateCheckState());
    // The interstitial's timer runs only while a level is being played.
    if (GameMain::main && GameMain::main->isPlaying)
        UpdateAdTime();
}

// The loading veil comes down before the handler runs, so whatever the handler opens is not
// covered by it. A close without the reward only lifts the veil: the handler is not called and no
// rewarded impression is reported.
void AdNetworkManager::HandleShowResult(AdNetworkState state)
{
    switch (state) {
    case AdNetworkState::Closed: UIManager::Instance()->HideLoading(); break;
    case AdNetworkState::Rewarded:
        UIManager::Instance()->HideLoading();
        Velmora::Analytics::VAppEvent::ReportAdImpression(Velmora::Analytics::AdType::rewarded);
        if (eventAdClose)
            eventAdClose(true);
        break;
    case AdNetworkState::None:
    case AdNetworkState::Failed: break;
    }
}

// The new handler replaces the one from an earlier request, and it is stored before the video can
// start. With a video ready, the veil goes up and the video shows at once; otherwise a load is
// requested and the loading popup opens, whose OK button tests readiness again.
void AdNetworkManager::ShowRewardAVIAd(CloseHandler closeHandler)
{
    eventAdClose = std::move(closeHandler);
    if (!adNetwork)
        return;
    if (adNetwork->IsRewardedVideoReady()) {
        UIManager::Instance()->ShowLoading();
        adNetwork->ShowRewardedVideo();
        return;
    }
    adNetwork->RequestRewardedVideo();
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupAdLoading)) {
        const Ref<AdNetworkManager> self{this};
        popup->SetOKEvent([self] {
            // The veil goes up only for a video that will show, so that its close takes it down again.
            if (self && self->adNetwork && self->adNetwork->IsRewardedVideoReady()) {
                UIManager::Instance()->ShowLoading();
                self->adNetwork->ShowRewardedVideo();
            }
        });
        popup->BaseOpen();
    }
}

bool AdNetworkManager::IsRewardedVideoReady() const
{
    return adNetwork && adNetwork->IsRewardedVideoReady();
}

// A RewardedAdGameLevel of 0 turns rewarded videos off for everyone, low-tier countries included.
// The level limits are inclusive: with a limit of 20, level 20 may watch and level 19 may not.
// With checkRewardedVideoReady false, an adapter is enough and its video may still be loading.
bool AdNetworkManager::CanViewRewardedAd(bool checkRewardedVideoReady) const
{
    if (IRVManager::Instance()->CurrentNetStatus() == NetStatus::Offline)
        return false;
    const ServerDataTable& options = *ServerDataTable::Instance();
    if (options.RewardedAdGameLevel == 0)
        return false;
    if (!adNetwork || (checkRewardedVideoReady && !adNetwork->IsRewardedVideoReady()))
        return false;
    const int level = PlayerDataManager::Instance()->CurrentLevelNo;
    if (LowTierInterstitialCountryAD)
        return level >= options.LowTierCountryRewardedAdGameLevel;
    return level >= options.RewardedAdGameLevel;
}

// The play that just ended is counted first, so it helps to reach the threshold. The low-tier rule
// is tried next and, when it passes, skips both the payer test and the steps. Otherwise a player
// with a purchase is refused even with force, and force skips only the level steps.
bool AdNetworkManager::ShowInterstitialAdAtGameOut(AppEventManager::AdAccessedBy adAccessedBy, bool force)
{
    IncreaseGamePlayCountForAD();
    const ServerDataTable& options = *ServerDataTable::Instance();
    const int level = PlayerDataManager::Instance()->CurrentLevelNo;
    const bool lowTierShow = LowTierInterstitialCountryAD && level > options.LowTierCountryInterstitialAdGameLevel &&
                             (GamePlayCountForAD >= options.LowTierCountryInterstitialAdGameClearCount ||
                              adCheckTime >= static_cast<float>(options.LowTierCountryInterstitialAdTimeIntervalSec));
    if (!lowTierShow) {
        if (PlayerDataManager::Instance()->PayCount > 0)
            return false;
        if (!force) {
            // The highest step below the level sets the count. With steps at 20, 50 and 100, level
            // 60 uses Step2 and level 20 gets no interstitial, as the comparisons are strict.
            int threshold = 0;
            if (level > options.InterstitialAdGameLevelStep3)
                threshold = options.InterstitialAdGameClearCountStep3;
            else if (level > options.InterstitialAdGameLevelStep2)
                threshold = options.InterstitialAdGameClearCountStep2;
            else if (level > options.InterstitialAdGameLevelStep1)
                threshold = options.InterstitialAdGameClearCountStep1;
            else
                return false;
            // Too few plays end the matter up to Step3; above it, enough time played can stand in
            // for them. With a count of 3 and an interval of 300 seconds, 2 plays and 310 seconds
            // pass above Step3 but not below.
            if (GamePlayCountForAD < threshold) {
                if (level <= options.InterstitialAdGameLevelStep3)
                    return false;
                if (adCheckTime < static_cast<float>(options.InterstitialAdTimeIntervalSec))
                    return false;
            }
        }
    }
    ResetAdTime();
    AppEventManager::SendAppEventShowIntetstitialAD(adAccessedBy);
    Velmora::Analytics::VAppEvent::ReportAdImpression(Velmora::Analytics::AdType::interstitial);
    ShowInterstitalAd();
    return true;
}

void AdNetworkManager::ShowInterstitalAd()
{
    if (!adNetwork)
        return;
    if (adNetwork->IsInterstitialReady())
        adNetwork->ShowInterstitial();
    else
        adNetwork->RequestInterstitial();
}

// Plays at or below Step1 are not counted, so a player who passes that level starts from 0.
void AdNetworkManager::IncreaseGamePlayCountForAD()
{
    if (PlayerDataManager::Instance()->CurrentLevelNo > ServerDataTable::Instance()->InterstitialAdGameLevelStep1)
        ++GamePlayCountForAD;
}

void AdNetworkManager::UpdateAdTime()
{
    adCheckTime += Time::Delta();
}

// Both values are cleared together because either can let an interstitial through; one left
// standing could admit the next too early.
void AdNetworkManager::ResetAdTime()
{
    adCheckTime = 0;
    GamePlayCountForAD = 0;
}

void AdNetworkManager::CreateBanner()
{
    if (adNetwork)
        adNetwork->CreateBanner();
}

void AdNetworkManager::ShowBanner()
{
    if (adNetwork)
        adNetwork->ShowBanner();
}

void AdNetworkManager::HideBanner()
{
    if (adNetwork)
        adNetwork->HideBanner();
}

void AdNetworkManager::DestoryBanner()
{
    if (adNetwork)
        adNetwork->DestroyBanner();
}
