/*
 * Runs the lobby scene: it gets the episode's room loaded, then decides which offers, notices and
 * rewards greet the player and which buttons show. OnStart sets the buttons from stored state, and
 * OnSceneShow is the entry sequence: it settles an expired event episode, waits for the room, runs
 * the checks in a fixed order and lets the window manager show what they queued. The per-frame
 * methods then only refresh the countdowns and the play button, and the press handlers open
 * windows or switch the room through BuildUpManager. Support rewards take a path of their own,
 * from a server reply to a routine on the interface manager, with a stored set of paid notices
 * that prevents a second payment.
 */
#include "meta/lobby/SceneLobby.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "meta/SeasonEventData.h"
#include "meta/build/EpisodeBundle.h"
#include "meta/events/Countdown.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/tables/GameDataLoadManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupManager.h"
#include "popups/episode/PopupSelectEpisode.h"
#include "popups/season/PopupEventEpisodeInfo.h"
#include "popups/season/PopupSeasonEventPackageShop.h"
#include "popups/season/PopupSeasonEventShop.h"
#include "popups/shops/PopupRewardItems.h"
#include "services/ads/AdNetworkManager.h"
#include "services/store/IAPManager.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/ui/UIManager.h"
#include "shell/widgets/UpdateCurrency.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

REGISTER_COMPONENT(SceneLobby);

using KXBuildUp::BuildUpManager;

namespace {

// Both keys name values already stored on players' devices. Under a changed key the old value is
// no longer found, so the fan page button would come back and the winning streak notice would show
// a second time.
constexpr std::string_view kClickFanPage = "ClickFanPage";
constexpr std::string_view kFirstWinningStreakEventInfo = "FirstWinningStreakEventInfo";

bool IsPlayingSeasonEvent()
{
    return SeasonEventData::IsPlayingSeasonEvent();
}

// A window of the lobby: "queued" ones wait in the lobby's queue, which the window manager prunes and shows at the
// end of the entry sequence. Null when the game has no such window.
Popup* CreatePopup(PopupType type, bool queued)
{
    return PopupManager::Instance()->Create(type, queued);
}

void OpenPopup(PopupType type, bool queued)
{
    if (Popup* const popup = CreatePopup(type, queued))
        popup->BaseOpen();
}

// The notice of an event episode, showing that episode.
Popup* OpenEventEpisodeInfo(PopupType type, int episodeNo)
{
    // The popup is queued, so opening it here only places it in line for the end of the entry
    // sequence. It is returned so that the caller can still attach an OK action, and it is null
    // when the window does not exist.
    auto* const popup = PopupManager::Instance()->Create<PopupEventEpisodeInfo>(type, true);
    if (popup)
        popup->Open(episodeNo);
    return popup;
}

void OpenSeasonPackageSale()
{
    if (auto* const sale =
            PopupManager::Instance()->Create<PopupSeasonEventPackageShop>(PopupType::PopupSeasonEventPackageSale))
        sale->Open();
}

void OpenEpisodeList(KXBuildUp::SelectEpisodeType tab)
{
    // The tab is a static of the window's class and is set before the window is created, so the
    // window finds the right tab however early it reads it.
    KXBuildUp::PopupSelectEpisode::CurrentEpisodeType = tab;
    if (Popup* const popup = CreatePopup(PopupType::PopupSelectEpisode, false)) {
        popup->SetBlocking(false, true);
        popup->BaseOpen();
    }
}

// Makes the player's level current and opens the start window for it.
void OpenGameStart(bool queued)
{
    const int level = PlayerDataManager::Instance()->CurrentLevelNo;
    // The level's map is replaced by a freshly made one before the window opens, so nothing of the
    // last played level is left in it. This happens even when the window cannot be created.
    MapData::main = std::make_shared<MapData>(level);
    if (auto* const popup = PopupManager::Instance()->Create<PopupGameStart>(PopupType::PopupGameStart, queued))
        popup->Open(level);
}

// The support notices whose rewards this device has paid, kept until the server no longer lists them: a notice whose
// report was lost on the way is listed again at the next start, and is then reported again, not paid again.
constexpr std::string_view kPaidNoticesKey = "PaidUserNotices";

std::set<int> PaidNotices()
{
    // With exceptions turned off, a text that is not valid JSON gives a discarded value instead of
    // a throw. That value is not an array, so damaged storage reads as no paid notices, and array
    // entries that are not integers are skipped.
    const nlohmann::json stored =
        nlohmann::json::parse(Preferences::Obscured().GetString(kPaidNoticesKey), nullptr, false);
    std::set<int> paid;
    if (stored.is_array())
        for (const nlohmann::json& nid : stored)
            if (nid.is_number_integer())
                paid.insert(nid.get<int>());
    return paid;
}

void StorePaidNotices(const std::set<int>& paid)
{
    // An empty set removes the key instead of storing an empty array; PaidNotices gives an empty
    // set for either.
    if (paid.empty())
        Preferences::Obscured().DeleteKey(kPaidNoticesKey);
    else
        Preferences::Obscured().SetString(kPaidNoticesKey, nlohmann::json(paid).dump());
}

// Each reward waits until no window is open, then shows, is granted and noted as paid in the same frame, and is
// reported so that the server stops listing it. Runs on the interface manager, which outlives the lobby.
Routine GiveCustomerServiceRewards(std::vector<PackageDataUserCSRewardData> notices)
{
    // The routine owns its list, as the parameter is taken by value, and so does not depend on the
    // server reply that it came from. With 4 already paid and the notices 4 and 7 listed, 4 is
    // only reported, while 7 waits for a free screen, is paid, leaves {4, 7} in the store and is
    // then reported.
    for (const PackageDataUserCSRewardData& notice : notices) {
        // A notice that is already paid skips the wait, because it shows no window and only needs
        // its report.
        while (!PaidNotices().contains(notice.nid) &&
               PopupManager::Instance()->CurrentPopupType != PopupType::PopupNone)
            co_await NextFrame{};
        // The insertion is the test for payment: it fails for a number already in the set, so a
        // notice listed twice is paid once. The set is read afresh from the store for each notice,
        // so it includes those paid earlier in this loop.
        if (std::set<int> paid = PaidNotices(); paid.insert(notice.nid).second) {
            if (auto* const window = PopupManager::Instance()->Create<PopupRewardItems>(PopupType::PopupRewardItems))
                window->OpenUserCSReward(static_cast<ServerItemIndex>(notice.item_idx), notice.item_count,
                                         notice.message);
            PlayerDataManager::Instance()->RewardServerItem(static_cast<ServerItemIndex>(notice.item_idx),
                                                            notice.item_count, AppEventManager::ItemEarnedBy::CS_Reward,
                                                            -1, true);
            // There must be no co_await between the grant and this line. If the routine were
            // suspended there and not resumed, the reward would be granted without being noted,
            // and would be paid again the next time the server lists it.
            StorePaidNotices(paid);
        }
        // This is reached for paid and newly paid notices alike, which is how a report that was
        // lost earlier gets repeated.
        NetRequestUserCSReward::RequestRewarded(notice.nid);
        co_await NextFrame{};
    }
}

} // namespace

// Ties names to members and handlers. The names are plain strings, so renaming a C++ member does
// not change them, and whatever refers to a field or operation by its name depends on these
// staying as they are.
void SceneLobby::Describe(Fields<SceneLobby>& f)
{
    f.Base<SceneClass>();
    f.Field("TextCurrentLevel", &SceneLobby::TextCurrentLevel);
    f.Field("ObjPlayButton", &SceneLobby::ObjPlayButton);
    f.Field("ObjPiggyBankButtonNormal", &SceneLobby::ObjPiggyBankButtonNormal);
    f.Field("ObjPiggyBankButtonFull", &SceneLobby::ObjPiggyBankButtonFull);
    f.Field("ObjSpecialOfferButton", &SceneLobby::ObjSpecialOfferButton);
    f.Field("ObjStarterPackButton", &SceneLobby::ObjStarterPackButton);
    f.Field("TextPiggyBankJewelCount", &SceneLobby::TextPiggyBankJewelCount);
    f.Field("TextSpecialOfferRemainTime", &SceneLobby::TextSpecialOfferRemainTime);
    f.Field("TextStarterPackRemainTime", &SceneLobby::TextStarterPackRemainTime);
    f.Field("ObjFacebookLifeButton", &SceneLobby::ObjFacebookLifeButton);
    f.Field("ObjRewardLikeFanPage", &SceneLobby::ObjRewardLikeFanPage);
    f.Field("ObjSeasonEventSale", &SceneLobby::ObjSeasonEventSale);
    f.Field("ObjSeasonEventShop", &SceneLobby::ObjSeasonEventShop);
    f.Field("TextSeasonEventSaleRemainTime", &SceneLobby::TextSeasonEventSaleRemainTime);
    f.Field("TextSeasonEventShopRemainTime", &SceneLobby::TextSeasonEventShopRemainTime);
    f.Field("ObjSeasonEventSaleNotiIcon", &SceneLobby::ObjSeasonEventSaleNotiIcon);
    f.Operation("OnPressStartLevel", &SceneLobby::OnPressStartLevel);
    f.Operation("OnPressSelectEpisode", &SceneLobby::OnPressSelectEpisode);
    f.Operation("OnPressShowBlueprint", &SceneLobby::OnPressShowBlueprint);
    f.Operation("OnPressPiggyBank", &SceneLobby::OnPressPiggyBank);
    f.Operation("OnPressStarterPack", &SceneLobby::OnPressStarterPack);
    f.Operation("OnPressSpecialOffer", &SceneLobby::OnPressSpecialOffer);
    f.Operation("OnPressLikeFanPage", &SceneLobby::OnPressLikeFanPage);
    f.Operation("OnPressKXCP", &SceneLobby::OnPressKXCP);
    f.Operation("OnPressEnterEventEpisode", &SceneLobby::OnPressEnterEventEpisode);
    f.Operation("OnPressExitEventEpisode", &SceneLobby::OnPressExitEventEpisode);
    f.Operation("OnPressSeasonEventShop", &SceneLobby::OnPressSeasonEventShop);
    f.Operation("OnPressSeasonEventSale", &SceneLobby::OnPressSeasonEventSale);
}

void SceneLobby::OnCreate()
{
    SceneClass::OnCreate();
    // The first scene lends the characters; a lobby opened on its own brings its own pool of them.
    if (!GamePools::PoolChar())
        Templates::Instantiate(GamePools::kChar, Ref<Transform>{&GetTransform()});
}

void SceneLobby::OnStart()
{
    ShowCurrentLevel();
    UpdatePiggyBankButtonState();
    if (ObjFacebookLifeButton)
        ObjFacebookLifeButton->SetActive(ServerDataTable::Instance()->EnableFacebookLikeButton);
    if (ObjRewardLikeFanPage)
        ObjRewardLikeFanPage->SetActive(!Preferences::Obscured().GetBool(kClickFanPage, false));

    // The answer is kept for the buttons here and for the countdown in each frame. The entry
    // sequence and CheckSeason ask SeasonEventData again instead of using this copy.
    isPlayingSeasonEvent = IsPlayingSeasonEvent();
    for (const Ref<GameObject>& button : {ObjSeasonEventShop, ObjSeasonEventSale})
        if (button)
            button->SetActive(isPlayingSeasonEvent);
    if (ObjSeasonEventSaleNotiIcon)
        ObjSeasonEventSaleNotiIcon->SetActive(isPlayingSeasonEvent && AlarmFreeSeasonEventSaleNotification &&
                                              PopupSeasonEventShop::CanRecvFreeItem());

    // These flags are statics and outlive a scene, so a hold left set by earlier play is released
    // here, before the lobby shows the currencies.
    UIManager::holdOnUpdateCoin = false;
    UIManager::holdOnUpdateSoftCoin = false;
    UIManager::holdOnUpdateSeasonEventCoin = false;
}

// The entry sequence, whose order matters. The expired event is settled first because it changes
// which room is loaded. CheckFirstEntry may start the starter pack that CheckOffers looks at, and
// CheckOffers may start the offer whose button UpdateSpecialProductButtonState shows. The queue is
// shown after the checks, and firstLobby is cleared last because CheckLoss still reads it.
Routine SceneLobby::OnSceneShow()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    UIManager& ui = *UIManager::Instance();
    BuildUpManager& buildUp = *BuildUpManager::Instance();

    Time::SetTargetFrameRate(GlobalSetting::FPS);
    // The season type is refreshed before the question on the next line, so that the answer fits
    // the present moment.
    SeasonEventData::RefreshCurrentSeasonEventType();
    if (IsPlayingSeasonEvent() && ui.updateSeasonEventCoin)
        if (Transform* const holder = ui.updateSeasonEventCoin->GetTransform().Parent())
            holder->GetObject().SetActive(true);
    ui.SetCoinCurrencyMenuLayer(false);

    // The playing episode goes back to the story and the event's bundle is dropped. With no cached
    // bundle, the branch below then loads the story episode's bundle instead of building the event
    // room again.
    if (player.IsPlayingEventEpisode && player.IsExpiredEventEpisode()) {
        player.EndEventEpisode(false);
        OpenEventEpisodeInfo(PopupType::PopupEventEpisodeInfoExpired, player.CurrentEventEpisodeNo);
        player.PlayingEpisodeNo = player.CurrentEpisodeNo;
        BuildUpManager::UnloadCachedBundle();
    }

    if (!BuildUpManager::cachedAssetbundle) {
        co_await buildUp.ReloadEpisodeBundle(player.PlayingEpisodeNo);
    } else {
        // The room's pictures are decoded by other threads while the frames, and the closed cover, go on.
        const std::shared_ptr<AssetBundle> bundle = BuildUpManager::cachedAssetbundle;
        // The local shared pointer keeps the bundle alive across this wait even if the static one
        // is reset meanwhile. The static is read again afterwards, and if it has become empty, the
        // room fetches its bundle itself.
        co_await BuildUpManager::PrefetchRoomPictures(player.PlayingEpisodeNo, bundle);
        buildUp.LoadEpisodeDataFromAssetBundle(player.PlayingEpisodeNo, BuildUpManager::cachedAssetbundle);
    }
    // Loading from a cached bundle gives nothing to wait on, so a frame passes before the checks
    // below, which read the openingStoryDue flag that the room sets when it loads.
    co_await NextFrame{};

    ShowCurrentLevel();
    player.LoadLastDailyBonusDate();

    if (firstLobby)
        CheckFirstEntry();
    else
        CheckLaterEntry();
    CheckOffers();
    CheckWinningStreakInfo();
    CheckLoss();
    UpdateSpecialProductButtonState();
    CheckEventEpisodeStart();
    CheckEventCoinPack();
    // The opening story closes every window when it ends, so a season notice opened now would be lost.
    if (buildUp.openingStoryDue) {
        // The flag is used up here, so that a later entry does not hold the season notice back
        // again unless a new opening story is due.
        buildUp.openingStoryDue = false;
        // Started on its own and not awaited, so that the rest of the entry, including the showing
        // of the queued windows, does not wait for the story to end.
        StartRoutine(SeasonAfterOpening());
    } else {
        CheckSeason();
    }

    PopupManager::Instance()->ShowArrangedPopupAtLobby();
    firstLobby = false;
}

// Puts the level number in place of the first "{0}" of the localized label: "Level {0}" at level
// 12 gives "Level 12". A text without the placeholder is replaced by the number alone, so the
// level can be read in any case. Called again after the room has loaded, to show the number as it
// is then.
void SceneLobby::ShowCurrentLevel()
{
    if (!TextCurrentLevel)
        return;
    std::string label = LocalizingStringManager::Instance()->GetLangValue("LOBBY_LEVEL");
    const std::string number = std::to_string(PlayerDataManager::Instance()->CurrentLevelNo);
    if (const auto at = label.find("{0}"); at != std::string::npos)
        label.replace(at, 3, number);
    else
        label = number;
    TextCurrentLevel->SetText(label);
}

// Work for the first lobby of a run only. The reward request is answered later, through
// WaitNetworkUserCSReward, so nothing in the entry sequence waits for the server.
void SceneLobby::CheckFirstEntry()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    UIManager& ui = *UIManager::Instance();
    if (GlobalSetting::ConfigData.AppVersionNumber < ServerDataTable::Instance()->StoreUpdateAlarmVersion)
        ui.UpdateStoreVersionCheck();
    NetRequestUserCSReward::Request(
        {this, [this](const ResPacketUserCSReward* reply) { WaitNetworkUserCSReward(reply); }});
    // The starting point for CheckLaterEntry, which compares its day with the current one to
    // decide whether the checked data must be refreshed.
    lastCheckDataDateTime = Clock::Now();
    // The coin shop's tag tells of coins for a video while the day's allowance lasts and a video can be shown.
    if (ui.ObjAdViewByCoinShopTag)
        ui.ObjAdViewByCoinShopTag->SetActive(player.RemainAdViewByCoinShop > 0 &&
                                             AdNetworkManager::Instance()->CanViewRewardedAd(false));
    ui.CheckCountryCode();

    // The comparison is strict: the player must be past the given level, not on it. A pack that is
    // already running is left alone, so its end time is not moved.
    if (player.CurrentLevelNo > kStarterPackFromLevel && !player.IsStarterPackAvailable())
        player.StartStarterPack();
}

void SceneLobby::CheckLaterEntry()
{
    if (lastCheckDataDateTime.Day() != Clock::Now().Day())
        GameDataLoadManager::Instance()->RefreshCheckData();
    if (PopupGameClear::OpenPiggyBankPopup) {
        // The flag is a request left by the level-clear window. It is cleared before the window is
        // queued, so one request gives one piggy bank window.
        PopupGameClear::OpenPiggyBankPopup = false;
        OpenPopup(PopupType::PopupPiggyBank, true);
    }
}

// Offers at most one thing per entry, the starter pack before the special offer. While a pack is
// available and has not been shown, the special offer is not considered. Once showedStarterPack is
// set, the next entry takes the first branch. If the store cannot sell the pack now, nothing is
// shown and the flag stays unset, so a later entry tries again.
void SceneLobby::CheckOffers()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    if (showedStarterPack || !player.IsStarterPackAvailable()) {
        // The check for an empty list comes first, as front() on an empty vector is undefined. The
        // result also guards the front() call in the branch below.
        const bool firstOfferOpen =
            !player.specialOfferSaveDatas.empty() && !player.specialOfferSaveDatas.front().AlreadyPurchased;
        // The first offer starts only while the player stands exactly on this level, with no
        // losing streak, no other offer running and the offer not yet bought.
        if (player.GetAvailableSpecialOfferIndex() == -1 && player.lastLevelStreakFailCount == 0 &&
            player.CurrentLevelNo == kFirstSpecialOfferLevel && firstOfferOpen) {
            // The offer's time starts before its window is created, so it runs, and its button can
            // appear, even when there is no window to show.
            player.specialOfferSaveDatas.front().Start();
            if (Popup* const popup = CreatePopup(PopupType::PopupSpecialOffer, true))
                popup->BaseOpen();
        }
    } else if (IsStarterPackForSale()) {
        showedStarterPack = true;
        OpenPopup(PopupType::PopupStarterPack, true);
    }
}

void SceneLobby::CheckWinningStreakInfo()
{
    Preferences& store = Preferences::Obscured();
    if (!PlayerDataManager::Instance()->IsEnableWinningStreakEvent() ||
        !store.GetBool(kFirstWinningStreakEventInfo, true))
        return;
    // The notice is shown once: it is used up only when its window exists to show it.
    Popup* const popup = CreatePopup(PopupType::PopupWinningStreakInfo, true);
    if (!popup)
        return;
    store.SetBool(kFirstWinningStreakEventInfo, false);
    // The start window is opened unqueued: the player answers this notice after the entry sequence
    // has shown its queue, so a queued window would be left waiting.
    popup->SetOKEvent([] { OpenGameStart(false); });
    popup->BaseOpen();
}

// Follows up a lost level. The start window is queued for another try, and a player left without
// hearts gets the heart window queued before it. The heart window is left out in the first lobby
// of a run and while hearts are unlimited.
void SceneLobby::CheckLoss()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    const bool lost = GameMain::lastGamePlayStatus == LastGamePlayStatus::Failed;
    if (!firstLobby && lost && player.HeartCount() == 0 && !player.IsUnlimitHeart())
        OpenPopup(PopupType::PopupHeartCharge2Hour, true);
    if (lost) {
        // The loss is used up here. If it stayed set, every later entry would offer the level
        // again, even when the player had not played in between.
        GameMain::lastGamePlayStatus = LastGamePlayStatus::NonPlay;
        OpenGameStart(true);
    }
}

void SceneLobby::CheckEventEpisodeStart()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // An event episode needs the story to be past its first episode. With no event episode so far
    // (0) one may start at once; otherwise the player's state must allow the next. For example,
    // story episode 2 with event number 0 gets through, and the next number is then 10001.
    if (player.CurrentEpisodeNo <= 1 || (player.CurrentEventEpisodeNo != 0 && !player.CanPlayNextEpisode()))
        return;
    // An episode that the table does not have has no room, texts or levels to play.
    if (!BuildUpManager::ExistNextEventEpisode())
        return;
    // The number is set before the start and before the notice, which shows the episode by this
    // number. PlayingEpisodeNo is not touched: the player stays in the present room, and the
    // notice's OK button only opens the episode list on its event tab.
    player.CurrentEventEpisodeNo = BuildUpManager::NextEventEpisodeNo();
    player.StartEventEpisode();
    BuildUpManager& buildUp = *BuildUpManager::Instance();
    if (buildUp.ButtonEnterEventEpisode)
        buildUp.ButtonEnterEventEpisode->SetActive(true);
    if (Popup* const popup = OpenEventEpisodeInfo(PopupType::PopupEventEpisodeInfoEnter, player.CurrentEventEpisodeNo))
        popup->SetOKEvent([] { OpenEpisodeList(KXBuildUp::SelectEpisodeType::Event); });
}

void SceneLobby::CheckEventCoinPack()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    // Offers the coin pack in the last day of an event episode that is being played, if it has not
    // been shown yet. With 30 hours left the condition fails; with 23 hours left it holds.
    if (player.IsPlayingEventEpisode && BuildUpManager::IsEventEpisode(player.PlayingEpisodeNo) &&
        !player.IsShowedEventCoinPack && (player.CurrentEventEpisodeEndDateTime - Clock::Now()).Days() < 1)
        OpenPopup(PopupType::PopupEventEpisodeCoinPack, true);
}

// A new season's notice goes before the package sale, so one call opens at most one of them. Both
// are opened unqueued, because this also runs from SeasonAfterOpening, after the queue of the
// entry sequence has been shown.
void SceneLobby::CheckSeason()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    if (player.IsNewSeasonEvent()) {
        OpenPopup(PopupType::PopupSeasonEventOpenAlarm, false);
    } else if (IsPlayingSeasonEvent() && seasonEventPackageOpen && !player.IsReceivedSeasonEventSpecialBonus &&
               IsStoreInitialized()) {
        OpenSeasonPackageSale();
        // Cleared so that the sale does not open by itself at each entry; the season sale button
        // still opens it.
        seasonEventPackageOpen = false;
    }
}

Routine SceneLobby::SeasonAfterOpening()
{
    // A short calm covers the pauses between the opening's parts, such as the clean-up before its story.
    constexpr float kQuietSeconds = 1.2f;
    // Counts unbroken calm time. A window, a show or a build tutorial sets it back to zero, so 1.0
    // seconds of calm followed by a window means that the full 1.2 seconds must pass again.
    float quiet = 0.f;
    while (quiet < kQuietSeconds) {
        co_await NextFrame{};
        // The manager is looked up again in each frame, as it lives and dies with the lobby scene.
        // Without one there is no show or tutorial to wait for, and only an open window counts.
        const BuildUpManager* const buildUp = BuildUpManager::Existing();
        const bool calm = PopupManager::Instance()->CurrentPopupType == PopupType::PopupNone &&
                          (!buildUp || (!buildUp->IsShowRunning() && !buildUp->IsBuildTutorialActive()));
        quiet = calm ? quiet + Time::Delta() : 0.f;
    }
    CheckSeason();
}

void SceneLobby::OnFrame()
{
    UpdateOfferCountdown();
    UpdateSeasonCountdown();
}

// After the windows' routines and tweens of the frame, so that the button comes back in the frame its cover goes.
void SceneLobby::OnAfterFrame()
{
    UpdatePlayButton();
}

// With no store manager the pack counts as not for sale, so CheckOffers does not open a window for
// something that cannot be bought.
bool SceneLobby::IsStarterPackForSale()
{
    const IAPManager* const store = IAPManager::Instance();
    return store && store->AvailableToPurchaseProduct(IAPManager::StoreProductType::StarterPack);
}

bool SceneLobby::IsStoreInitialized()
{
    const IAPManager* const store = IAPManager::Instance();
    return store && store->IsStoreInitialized;
}

void SceneLobby::UpdatePlayButton()
{
    const PopupManager* const popups = PopupManager::Instance();
    const Popup* const top = popups ? popups->Current() : nullptr;
    const bool covered = top && top->GetObject().IsActiveInHierarchy();
    // The button is wrong exactly when its own state equals `covered`: active under a window, or
    // hidden with none. Only then is it switched, so SetActive is not called in frames where
    // nothing changed. A current window that is not active in the hierarchy does not count as a
    // cover.
    if (ObjPlayButton && ObjPlayButton->IsActiveSelf() == covered)
        ObjPlayButton->SetActive(!covered);
}

// Writes the time left on the visible offer button and hides the button when its time is up or its
// offer is gone. It never turns a button on; UpdateSpecialProductButtonState does that, and shows
// at most one of the two, which is why one branch per frame is enough.
void SceneLobby::UpdateOfferCountdown()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    if (ObjStarterPackButton && ObjStarterPackButton->IsActiveSelf()) {
        const int seconds = SecondsLeft(player.starterPackEndDateTime);
        if (!player.IsStarterPackAvailable() || seconds <= 0)
            ObjStarterPackButton->SetActive(false);
        else if (TextStarterPackRemainTime)
            TextStarterPackRemainTime->SetText(Utils::ConvertToTimeFormatString(seconds, false));
    } else if (ObjSpecialOfferButton && ObjSpecialOfferButton->IsActiveSelf()) {
        const int index = player.GetAvailableSpecialOfferIndex();
        // The index is checked against both ends before use: -1 stands for no offer, and an index
        // beyond the list also gives null. A null offer counts as zero seconds left and hides the
        // button.
        const SpecialOfferSaveData* const offer =
            index >= 0 && index < static_cast<int>(player.specialOfferSaveDatas.size())
                ? &player.specialOfferSaveDatas[static_cast<std::size_t>(index)]
                : nullptr;
        const int seconds = offer ? SecondsLeft(offer->EndDateTime) : 0;
        if (!offer || offer->AlreadyPurchased || seconds <= 0)
            ObjSpecialOfferButton->SetActive(false);
        else if (TextSpecialOfferRemainTime)
            TextSpecialOfferRemainTime->SetText(Utils::ConvertToTimeFormatString(seconds, false));
    }
}

void SceneLobby::UpdateSeasonCountdown()
{
    if (!isPlayingSeasonEvent)
        return;
    const std::string remain = SeasonEventData::GetRemainTime();
    if (TextSeasonEventShopRemainTime)
        TextSeasonEventShopRemainTime->SetText(remain);
    // Once the special bonus has been received, the sale has nothing left to offer and its button
    // goes. The shop's time was already written above, so the early return skips only the text of
    // the hidden button.
    if (PlayerDataManager::Instance()->IsReceivedSeasonEventSpecialBonus && ObjSeasonEventSale &&
        ObjSeasonEventSale->IsActiveSelf()) {
        ObjSeasonEventSale->SetActive(false);
        return;
    }
    if (TextSeasonEventSaleRemainTime)
        TextSeasonEventSaleRemainTime->SetText(remain);
}

void SceneLobby::OnSceneHideStart() {}

void SceneLobby::OnSceneHideEnd()
{
    UIManager& ui = *UIManager::Instance();
    // The currency menu and the video tag belong to the interface manager, which outlives the
    // lobby, so they would stay on screen in the next scene if they were not put away here.
    ui.HideCoinCurrencyMenuLayer(false);
    if (ui.ObjAdViewByCoinShopTag)
        ui.ObjAdViewByCoinShopTag->SetActive(false);
}

void SceneLobby::OnPressStartLevel()
{
    // The tutorial hand that points at this button has done its work, so it goes before the start
    // window opens.
    BuildUpManager::Instance()->SetActiveTutorial(1, false);
    OpenGameStart(false);
}

void SceneLobby::OnPressSelectEpisode()
{
    // The tab follows the room that is shown, not the stored playing episode. Event numbers lie
    // above 10000, so room 10001 opens the event tab and room 3 the normal one.
    OpenEpisodeList(BuildUpManager::IsEventEpisode(BuildUpManager::Instance()->EpisodeNo)
                        ? KXBuildUp::SelectEpisodeType::Event
                        : KXBuildUp::SelectEpisodeType::Normal);
}

void SceneLobby::OnPressShowBlueprint()
{
    // The callback is empty because nothing in the lobby has to follow the show.
    BuildUpManager::Instance()->StartAnimateEpisodeBlueprintEffect(nullptr);
}

void SceneLobby::OnPressPiggyBank()
{
    OpenPopup(PopupType::PopupPiggyBank, false);
}

void SceneLobby::OnPressStarterPack()
{
    // Availability is asked again at the press, since the pack's time can run out while its button
    // is still on screen.
    if (PlayerDataManager::Instance()->IsStarterPackAvailable())
        OpenPopup(PopupType::PopupStarterPack, false);
}

void SceneLobby::OnPressSpecialOffer()
{
    if (PlayerDataManager::Instance()->GetAvailableSpecialOfferIndex() != -1)
        OpenPopup(PopupType::PopupSpecialOffer, false);
}

void SceneLobby::OnPressLikeFanPage()
{
    OpenPopup(PopupType::PopupLikeFanPage, false);
}

void SceneLobby::OnPressKXCP()
{
    OpenPopup(PopupType::PopupCrossPromotion, false);
}

void SceneLobby::OnPressEnterEventEpisode()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.PlayingEpisodeNo = player.CurrentEventEpisodeNo;
    // No bundle is passed, so the manager fetches the one of this episode. The cached bundle
    // belongs to the room being left and would not fit the new number. PlayingEpisodeNo is set
    // first, so that the player's state and the requested room agree.
    BuildUpManager::Instance()->LoadEpisodeDataFromAssetBundle(player.PlayingEpisodeNo, nullptr);
}

void SceneLobby::OnPressExitEventEpisode()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // The way back from the event room: the story episode becomes the playing one again, and the
    // event episode's own number is kept, so the player can return to it.
    player.PlayingEpisodeNo = player.CurrentEpisodeNo;
    BuildUpManager::Instance()->LoadEpisodeDataFromAssetBundle(player.PlayingEpisodeNo, nullptr);
}

void SceneLobby::OnPressSeasonEventShop()
{
    if (ObjSeasonEventSaleNotiIcon)
        ObjSeasonEventSaleNotiIcon->SetActive(false);
    // OnStart lights the icon only while this flag is set, so a player who has opened the shop is
    // not reminded again.
    AlarmFreeSeasonEventSaleNotification = false;
    OpenPopup(PopupType::PopupSeasonEventShop, false);
}

void SceneLobby::OnPressSeasonEventSale()
{
    OpenSeasonPackageSale();
}

void SceneLobby::UpdatePiggyBankButtonState()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    // Both buttons are hidden first and at most one is shown after that, so the normal and the
    // full one cannot appear together. With the piggy bank not enabled, both stay hidden.
    for (const Ref<GameObject>& button : {ObjPiggyBankButtonNormal, ObjPiggyBankButtonFull})
        if (button)
            button->SetActive(false);
    if (!player.IsEnablePiggyBank())
        return;
    const Ref<GameObject>& shown = player.IsPiggyBankFull() ? ObjPiggyBankButtonFull : ObjPiggyBankButtonNormal;
    if (shown)
        shown->SetActive(true);
    if (TextPiggyBankJewelCount)
        TextPiggyBankJewelCount->SetText(std::to_string(player.PiggyBankJewel));
}

void SceneLobby::UpdateSpecialProductButtonState()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    // Both start hidden, and the starter pack takes precedence: a running special offer has no
    // button while the pack is available.
    for (const Ref<GameObject>& button : {ObjSpecialOfferButton, ObjStarterPackButton})
        if (button)
            button->SetActive(false);
    if (player.IsStarterPackAvailable()) {
        if (ObjStarterPackButton)
            ObjStarterPackButton->SetActive(true);
    } else if (player.GetAvailableSpecialOfferIndex() != -1 && ObjSpecialOfferButton) {
        ObjSpecialOfferButton->SetActive(true);
    }
}

void SceneLobby::WaitNetworkUserCSReward(const ResPacketUserCSReward* reply)
{
    // A failed or empty reply says nothing about what the server still lists, so it must leave the
    // stored set alone. Pruning on it would forget paid notices and let them be paid again.
    if (!reply || reply->error_code != 0 || !reply->data)
        return;
    // What the server no longer lists, it has been told of.
    std::set<int> paid = PaidNotices();
    // Keeps the stored set from growing without end. With {3, 5} stored and 5 and 8 listed, 3 is
    // dropped, 5 stays and will only be reported again, and 8 is new and will be paid.
    std::erase_if(paid, [&](int nid) {
        return std::ranges::none_of(reply->data->user_notice, [nid](const auto& notice) { return notice.nid == nid; });
    });
    StorePaidNotices(paid);
    if (reply->data->user_notice.empty())
        return;
    // The list is copied into the routine, so the reply is needed only during this call. Started
    // on the lobby instead, the routine could be cut off by a change of scene while it waits for
    // windows to close.
    UIManager::Instance()->StartRoutine(GiveCustomerServiceRewards(reply->data->user_notice));
}
