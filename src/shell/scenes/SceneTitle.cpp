/*
 * Takes the player from start-up to the lobby. OnStart begins the table load and the
 * CheckingAssets routine, which waits for the tables, moves a finished player on to a new episode
 * and then hands over to downloadAssetBundle or loadStreamingAssetBundle. Both leave the bundle in
 * BuildUpManager::cachedAssetbundle. They share retryCount, which picks the next fallback and
 * decides whether the start button waits for a press or OnPressGameStart is called directly.
 */
#include "shell/scenes/SceneTitle.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Preferences.h"
#include "platform/Reachability.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/GameDataLoadManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/analytics/AppEventCommonParameters.h"
#include "services/analytics/AppEventManager.h"
#include "services/analytics/VAppEvent.h"
#include "shell/BuildNumber.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "shell/bundles/AssetBundleManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/scenes/TitlePopups.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(SceneTitle);

namespace {

using KXBuildUp::BuildUpManager;

constexpr std::string_view kLastLoginTimeKey = "LastLoginTime";
constexpr std::string_view kTitleMusic = "Title";

// Session starts with no stored time to measure from.
constexpr int kFirstLaunchHours = -1;
// Sent in place of an hour count when the stored session end lies a whole minute or more in the
// future.
constexpr int kClockSetBackHours = -101;
constexpr int kNoSessionStoredHours = -100;

ServerDataTable& Table()
{
    return *ServerDataTable::Instance();
}

PlayerDataManager& Player()
{
    return *PlayerDataManager::Instance();
}

std::string TrueOrFalse(bool value)
{
    return value ? "True" : "False";
}

// The episode to try after a second failed download. An event episode has no episode before it, so the player's
// story episode serves; and no step hands out an episode beyond the one the player has reached.
int PreviousEpisode(int playing, int current)
{
    // Playing 9 with 12 reached gives 8. Playing episode 1 gives 0, which the lower bound lifts
    // back to 1.
    const int previous = BuildUpManager::IsEventEpisode(playing) ? current : playing - 1;
    return std::max(1, std::min(previous, current));
}

// The episode after a third failure: the highest one shipped with the game that the player has reached.
int ShippedEpisode(int playing, int current)
{
    // If five episodes were shipped, playing 9 with 7 reached gives 5, and with only 3 reached it
    // gives 3.
    const int shipped = playing >= ServerDataTable::MAX_LOCAL_EPISODE ? ServerDataTable::MAX_LOCAL_EPISODE : playing;
    return std::max(1, std::min(shipped, current));
}

std::optional<DateTime> StoredDate(const std::string& text)
{
    // An empty text means that nothing was stored, and lets SendSessionEvents fall through to its
    // next source.
    if (text.empty())
        return std::nullopt;
    return DateTime::Parse(text);
}

void SendSessionStart(int hours)
{
    AppEventManager::SendAppEventPlayerSessionStart(hours, AppEventManager::SessionStartedAs::Relaunched);
}

} // namespace

void SceneTitle::Describe(Fields<SceneTitle>& f)
{
    f.Base<SceneClass>();
    f.Field("TextVersion", &SceneTitle::TextVersion);
    f.Field("TextInfo", &SceneTitle::TextInfo);
    f.Field("GameStartButton", &SceneTitle::GameStartButton);
    f.Field("ObjButtonTestUpdateReady", &SceneTitle::ObjButtonTestUpdateReady);
    f.Operation("OnPressGameStart", &SceneTitle::OnPressGameStart);
}

void SceneTitle::OnStart()
{
    if (ObjButtonTestUpdateReady)
        ObjButtonTestUpdateReady->SetActive(false);
    if (TextVersion)
        TextVersion->SetText(fmt::format("Ver : {}-{}.{}", GlobalSetting::ConfigData.AppVersion,
                                         BuildNumber::GetJenkinsBuildVersion(), BuildNumber::GetGitLashHash()));
    if (GameStartButton)
        GameStartButton->GetObject().SetActive(false);

    // The early return keeps the rest of the title from starting: no table load, no routine, and a
    // start button that stays hidden.
    if (Player().IsForceUpdate) {
        TitlePopups::OpenForceUpdate();
        return;
    }
    // Begun before CheckingAssets, which polls IsDone to learn when this load has ended.
    GameDataLoadManager::Instance()->StartLoadData();
    SoundManager::PlayMusic(kTitleMusic);
    if (const Ref<GameObject> bar = UIManager::Instance()->ObjCoinCurrencyPanel)
        bar->SetActive(true);
    StartRoutine(CheckingAssets());
    Velmora::Analytics::VAppEvent::ReportProgress(0);
}

Routine SceneTitle::CheckingAssets()
{
    if (TextInfo)
        TextInfo->SetText("Checking Data");
    co_await NextFrame{};

    // Stays at 0 when offline, so the checks below log a missing network and not a timeout. In
    // both cases the title goes on without waiting for the tables any longer.
    float waited = 0.f;
    const bool offline = Reachability::Status() == NetStatus::Offline;
    if (!offline)
        while (!GameDataLoadManager::IsDone && waited < kTableCheckSeconds) {
            waited += Time::Delta();
            co_await NextFrame{};
        }
    if (waited >= kTableCheckSeconds)
        Utils::CrashReportLog("[Server table] load timeout");
    else if (offline)
        Utils::CrashReportLog("[Server table] network offline");

    PlayerDataManager& player = Player();
    // A player who had cleared everything moves on by one when the game has gained an episode:
    // from 7 to 8 if MAX_EPISODE is now 8 or more. At the last episode the flag stays set, ready
    // for a later rise of the limit.
    if (player.AllClearedEpisode && player.CurrentEpisodeNo < ServerDataTable::MAX_EPISODE) {
        const int old = player.CurrentEpisodeNo;
        Log::Info(fmt::format("Updated episode -> change to next episode : {} -> {}", old, old + 1));
        // Cleared together with the step, so that another visit to the title in this run does not
        // advance the player again.
        player.AllClearedEpisode = false;
        player.CurrentEpisodeNo = old + 1;
        player.PlayingEpisodeNo = player.CurrentEpisodeNo;
        player.SaveCurrentEpisodeNo();
    }

    initAssetBundleManager();
    // Read after the step above, since that may have moved the player past the episodes that come
    // with the game.
    if (player.PlayingEpisodeNo > ServerDataTable::MAX_LOCAL_EPISODE) {
        co_await downloadAssetBundle();
        co_await NextFrame{};
    } else {
        co_await loadStreamingAssetBundle();
    }
}

void SceneTitle::initAssetBundleManager()
{
    // Replaces the shared loader. A download that is still running holds its own shared pointer,
    // so the old loader lives until that routine lets go of it.
    BuildUpManager::Abm = std::make_shared<AssetBundleManager>();
    BuildUpManager::Abm->Initialize(Table().EpisodeBundleFilePath, {});
}

Routine SceneTitle::downloadAssetBundle()
{
    PlayerDataManager& player = Player();
    // On a repeat the text goes back to 0%, and the loader is rebuilt only if it never became
    // ready; a working one is used again.
    if (retryCount > 0) {
        Log::Info(fmt::format("retryLoadBundle {} - Abm.Initialized = {}", player.PlayingEpisodeNo,
                              TrueOrFalse(BuildUpManager::Abm && BuildUpManager::Abm->IsInitialized())));
        if (TextInfo)
            TextInfo->SetText("Downloading data : 0%");
        if (!BuildUpManager::Abm || !BuildUpManager::Abm->IsInitialized())
            initAssetBundleManager();
    }

    // A loader whose initialisation failed would never be ready: that counts as a failed download.
    const std::shared_ptr<AssetBundleManager> loader = BuildUpManager::Abm;
    while (!loader->IsInitialized() && !loader->IsInitializeFailed())
        co_await NextFrame{};

    bool failed = loader->IsInitializeFailed();
    if (!failed) {
        const std::shared_ptr<const AssetBundleManager::Request> request =
            loader->LoadBundle(BuildUpManager::GetEpisodeBundleName(player.PlayingEpisodeNo));
        while (!request->IsDone()) {
            // The cast cuts the fraction off, so a progress of 0.427 shows as 42%.
            if (TextInfo)
                TextInfo->SetText(fmt::format("Downloading data : {}%", static_cast<int>(request->Progress() * 100.f)));
            co_await NextFrame{};
        }
        failed = request->IsFailed();
        if (!failed) {
            BuildUpManager::cachedAssetbundle = request->Bundle();
            // The first attempt leaves the start to the player. After a failure the player has
            // already waited and answered a window, so the lobby is opened without another press.
            if (retryCount == 0)
                ShowStartButton();
            else
                OnPressGameStart();
            co_return;
        }
    }

    // Reported before the count goes up, so the first failure is sent with 0, the second with 1.
    AppEventManager::SendAppEventDebugFailedLoadAssetBundleAtTitleScreen(player.PlayingEpisodeNo, retryCount);
    // The count before this failure picks the fallback. With five shipped episodes and a player
    // who plays and has reached 9, the first failure opens the window and tries 9 again, the
    // second tries 8, and the third loads 5 from the game's own files. The ladder ends there,
    // because loading from those files does not raise the count.
    const int failedBefore = retryCount++;
    if (failedBefore == 0) {
        // The routine ends here. The window's answer starts a new one through
        // RetryDownloadAfterConnectionLost.
        TitlePopups::OpenConnectionLost({this, [this] { RetryDownloadAfterConnectionLost(); }});
        co_return;
    }
    if (failedBefore == 1) {
        player.PlayingEpisodeNo = PreviousEpisode(player.PlayingEpisodeNo, player.CurrentEpisodeNo);
        // The lower episode may itself be a shipped one, which needs no download.
        if (player.PlayingEpisodeNo > ServerDataTable::MAX_LOCAL_EPISODE)
            co_await downloadAssetBundle();
        else
            co_await loadStreamingAssetBundle();
        co_return;
    }
    player.PlayingEpisodeNo = ShippedEpisode(player.PlayingEpisodeNo, player.CurrentEpisodeNo);
    co_await loadStreamingAssetBundle();
}

void SceneTitle::RetryDownloadAfterConnectionLost()
{
    // The window's callback is no routine and cannot await the download, so it is started as a
    // routine of its own.
    StartRoutine(downloadAssetBundle());
}

Routine SceneTitle::loadStreamingAssetBundle()
{
    BuildUpManager::cachedAssetbundle =
        AssetBundleManager::LoadStreamingBundle(BuildUpManager::GetEpisodeBundleName(Player().PlayingEpisodeNo));
    co_await NextFrame{};
    ShowStartButton();
    // The count is above 0 only when failed downloads led here, and then the lobby opens by
    // itself.
    if (retryCount > 0)
        OnPressGameStart();
}

void SceneTitle::ShowStartButton()
{
    if (TextInfo)
        TextInfo->GetObject().SetActive(false);
    if (GameStartButton)
        GameStartButton->GetObject().SetActive(true);
}

// Runs on a press of the button, and also directly from the load routines after a failed download,
// so it must not rely on the button having been shown.
void SceneTitle::OnPressGameStart()
{
    SoundSFX::Play(SFXIndex::ButtonClick);
    Preferences& store = Preferences::Plain();
    const int lastLogin = store.GetInt(kLastLoginTimeKey);
    // Compared before the new login time overwrites the old one below. A stored value of 0 or less
    // counts as no earlier login and sends nothing.
    if (lastLogin > 0 && AppEventCommonParameters::IsDifferentDay(Utils::UnixTimeStampToDateTime(lastLogin)))
        AppEventManager::SendAppEventDailyPlayerStatus();
    store.SetInt(kLastLoginTimeKey, Utils::ConvertToTimestamp(Clock::Now()));
    UIManager::Instance()->HideLoading();
    SceneControlManager* const scenes = SceneControlManager::Instance();
    // Must come before SetSessionStartDateTimeString, because SendSessionEvents may measure from
    // the stored start, which that call replaces.
    if (scenes->CurrentSceneType == SceneType::Title)
        SendSessionEvents();
    PlayerDataManager::SetSessionStartDateTimeString();
    scenes->LoadScene(SceneType::Lobby, SceneChangeEffect::Color);
}

// Measures from the best time available: none on a first install, then the stored session end,
// then the stored session start, and failing both it sends a fixed code. The ad source event
// follows in each of these cases.
void SceneTitle::SendSessionEvents()
{
    const DateTime now = Clock::Now();
    const ServerDataTable& table = Table();
    const auto sessionStart = [&](std::optional<DateTime> since) {
        // Whole minutes, cut toward zero: a clock a few seconds behind is not a clock set back.
        const double minutes = std::trunc((now - *since).TotalMinutes());
        // An absence shorter than SessionTimeMinute counts as the same session and sends nothing.
        // With a limit of 30, 20 minutes are silent and 95 minutes send 1 hour.
        if (minutes < 0)
            SendSessionStart(kClockSetBackHours);
        else if (minutes >= table.SessionTimeMinute)
            SendSessionStart(static_cast<int>((now - *since).TotalHours()));
    };

    if (Player().IsFirstAppInstall) {
        AppEventManager::SendAppEventPlayerSessionStart(kFirstLaunchHours,
                                                        AppEventManager::SessionStartedAs::First_Launch);
    } else if (const std::optional<DateTime> end = StoredDate(PlayerDataManager::GetSessionEndDateTimeString())) {
        sessionStart(end);
    } else if (const std::optional<DateTime> start = StoredDate(PlayerDataManager::GetSessionStartDateTimeString())) {
        // Unlike the stored end, a start time in the future has no code of its own: the negative
        // count stays below a positive limit, and no session start is sent.
        const double minutes = std::trunc((now - *start).TotalMinutes());
        if (minutes >= table.SessionTimeMinute)
            SendSessionStart(static_cast<int>((now - *start).TotalHours()));
    } else {
        SendSessionStart(kNoSessionStoredHours);
    }
    AppEventManager::SendAppEventPlayerADSource();
}
