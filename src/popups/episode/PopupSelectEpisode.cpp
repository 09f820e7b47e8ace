#include "popups/episode/PopupSelectEpisode.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollSnap.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "meta/events/Countdown.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "shell/Utils.h"
#include "shell/bundles/AssetBundleManager.h"
#include "shell/localization/LocalizingStringManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace KXBuildUp {

REGISTER_COMPONENT(ItemsSelectEpisode);
REGISTER_COMPONENT(ItemsSelectEventEpisode);
REGISTER_COMPONENT(PopupSelectEpisode);

namespace {

constexpr float kTabSlideFromY = 400.f;
constexpr float kTabSlideSeconds = 0.4f;
constexpr Vector2 kHiddenView{0.f, -2000.f};

ServerDataTable& Table()
{
    return *ServerDataTable::Instance();
}

std::string Words(std::string_view key)
{
    return LocalizingStringManager::Instance()->GetLangValue(key);
}

void SetShown(const Ref<GameObject>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// A sprite of an atlas drawn by a raw image: the page, cut to the sprite's rectangle.
void ShowSprite(const Ref<RawImage>& image, const Sprite& sprite)
{
    if (!image || !sprite)
        return;
    const Vector2 low = sprite.UV({0.f, 0.f});
    const Vector2 high = sprite.UV({1.f, 1.f});
    image->SetTexture(sprite.Page());
    image->SetUVRect({low.x, 1.f - low.y, high.x - low.x, low.y - high.y});
}

bool IsEventEpisodeRunning(int episodeNo)
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    return player.IsPlayingEventEpisode && episodeNo == player.CurrentEventEpisodeNo;
}

// The loader of downloaded bundles, made on first need.
std::shared_ptr<AssetBundleManager> Loader()
{
    if (!BuildUpManager::Abm)
        BuildUpManager::Abm = std::make_shared<AssetBundleManager>();
    return BuildUpManager::Abm;
}

// Whether the loader has the bundle at hand: kept from a download, or, for a loader without an address, among the
// game's own files, which it serves without downloading.
bool IsHeld(const AssetBundleManager& loader, std::string_view name)
{
    if (loader.IsCached(name))
        return true;
    return loader.IsInitialized() && loader.BaseAddress().empty() && AssetBundleManager::HasStreamingBundle(name);
}

void OpenConnectionLost()
{
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupConnectionLost))
        popup->BaseOpen();
}

} // namespace

void ItemsSelectEpisode::Describe(Fields<ItemsSelectEpisode>& f)
{
    f.Field("IsComingSoonPanel", &ItemsSelectEpisode::IsComingSoonPanel);
    f.Field("ImageBG", &ItemsSelectEpisode::ImageBG);
    f.Field("ImageChar", &ItemsSelectEpisode::ImageChar);
    f.Field("TextTitle", &ItemsSelectEpisode::TextTitle);
    f.Field("TextDesc", &ItemsSelectEpisode::TextDesc);
    f.Field("ButtonEnter", &ItemsSelectEpisode::ButtonEnter);
    f.Field("ButtonText", &ItemsSelectEpisode::ButtonText);
    f.Field("ObjLocked", &ItemsSelectEpisode::ObjLocked);
    f.Field("ObjCleared", &ItemsSelectEpisode::ObjCleared);
    f.Operation("OnPressEnter", &ItemsSelectEpisode::OnPressEnter);
}

void ItemsSelectEpisode::SetButtonText(std::string_view key)
{
    if (ButtonText)
        Popup::SetOwnText(ButtonText, Words(key));
}

void ItemsSelectEpisode::FillCommon(int episode, bool downloadable)
{
    episodeNo = episode;
    if (ButtonText && Device::Language() == SystemLanguage::Korean) {
        Transform& place = ButtonText->GetTransform();
        place.SetLocalPosition(place.LocalPosition() + Vector3{0.f, 4.f, 0.f});
    }
    SetButtonText(downloadable ? "BUTTON_DOWNLOAD" : "SELECT_EPISODE_BUTTON_ENTER");
    const auto& episodes = Table().m_dicTableEpisode;
    const auto row = episodes.find(episode);
    if (row == episodes.end())
        return;
    if (TextTitle)
        Popup::SetOwnText(TextTitle, row->second.GetLocalizedTitle());
    if (TextDesc)
        Popup::SetOwnText(TextDesc, row->second.GetLocalizedDesc());
    if (BuildUpManager* const buildUp = BuildUpManager::Existing()) {
        buildUp->StartRoutine(buildUp->LoadEpisodeImage(ImageBG, episode, DownloadEpisodeImageType::TitleImage));
        buildUp->StartRoutine(buildUp->LoadEpisodeImage(ImageChar, episode, DownloadEpisodeImageType::CharImage));
    }
}

void ItemsSelectEpisode::SetItem(int episode)
{
    const std::shared_ptr<AssetBundleManager>& loader = BuildUpManager::Abm;
    const bool downloadable = episode > ServerDataTable::MAX_LOCAL_EPISODE && loader && loader->IsInitialized() &&
                              !IsHeld(*loader, BuildUpManager::GetEpisodeBundleName(episode));
    FillCommon(episode, downloadable);
    const int current = PlayerDataManager::Instance()->CurrentEpisodeNo;
    SetShown(ObjLocked, episode > current);
    SetShown(ObjCleared, episode < current);
}

void ItemsSelectEpisode::SetComingSoon(const Sprite& client, const Sprite& bg)
{
    IsComingSoonPanel = true;
    episodeNo = 0;
    if (TextTitle) {
        LocalizingStringManager::Instance()->SetFont(TextTitle);
        Popup::SetOwnText(TextTitle, "Coming Soon");
    }
    if (TextDesc)
        Popup::SetOwnText(TextDesc, Words("EPISODE_UPDATE_TEXT"));
    ShowSprite(ImageChar, client);
    ShowSprite(ImageBG, bg);
    SetShown(ObjLocked, true);
    SetShown(ObjCleared, false);
    if (ButtonEnter)
        ButtonEnter->GetObject().SetActive(false);
}

void ItemsSelectEpisode::OnPressEnter()
{
    if (IsComingSoonPanel || downloading || episodeNo <= 0)
        return;
    BuildUpManager* const buildUp = BuildUpManager::Existing();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    PopupManager& popups = *PopupManager::Instance();
    if (!buildUp)
        return;
    if (buildUp->EpisodeNo == episodeNo) {
        popups.Close();
        return;
    }
    // A story episode opens only once the ones before it are finished.
    if (!BuildUpManager::IsEventEpisode(episodeNo) && episodeNo > player.CurrentEpisodeNo)
        return;
    if (!BuildUpManager::IsEventEpisode(episodeNo) && episodeNo <= ServerDataTable::MAX_LOCAL_EPISODE) {
        popups.Close();
        BuildUpManager::UnloadCachedBundle();
        player.PlayingEpisodeNo = episodeNo;
        buildUp->StartRoutine(buildUp->ReloadEpisodeBundle(episodeNo));
        return;
    }
    StartRoutine(checkEpisodeBundleFile(episodeNo));
}

void ItemsSelectEpisode::EnterFromBundle(int episode, std::shared_ptr<AssetBundle> bundle)
{
    BuildUpManager* const buildUp = BuildUpManager::Existing();
    if (!buildUp)
        return;
    BuildUpManager::UnloadCachedBundle();
    PopupManager::Instance()->Close();
    PlayerDataManager::Instance()->PlayingEpisodeNo = episode;
    BuildUpManager::cachedAssetbundle = bundle;
    buildUp->LoadEpisodeDataFromAssetBundle(episode, std::move(bundle));
}

Routine ItemsSelectEpisode::checkEpisodeBundleFile(int episode)
{
    downloading = true;
    const std::shared_ptr<AssetBundleManager> loader = Loader();
    if (!loader->IsInitialized()) {
        loader->Initialize(Table().EpisodeBundleFilePath, {});
        while (!loader->IsInitialized() && !loader->IsInitializeFailed())
            co_await NextFrame{};
    }

    std::shared_ptr<AssetBundle> bundle;
    bool wasCached = false;
    if (loader->IsInitialized()) {
        const std::string name = BuildUpManager::GetEpisodeBundleName(episode);
        wasCached = IsHeld(*loader, name);
        const std::shared_ptr<const AssetBundleManager::Request> request = loader->LoadBundle(name);
        while (!request->IsDone()) {
            if (!wasCached)
                Popup::SetOwnText(ButtonText, fmt::format("{}%", static_cast<int>(request->Progress() * 100.f)));
            co_await NextFrame{};
        }
        bundle = request->Bundle();
    }
    downloading = false;

    // A loader that could not start counts as a download that failed.
    if (!bundle) {
        SetButtonText("BUTTON_DOWNLOAD");
        OpenConnectionLost();
        co_return;
    }
    if (!wasCached) {
        // The first press only fills the cache; the next one enters.
        SetButtonText("SELECT_EPISODE_BUTTON_ENTER");
        co_return;
    }
    EnterFromBundle(episode, std::move(bundle));
}

void ItemsSelectEventEpisode::Describe(Fields<ItemsSelectEventEpisode>& f)
{
    f.Base<ItemsSelectEpisode>();
    f.Field("ObjExpired", &ItemsSelectEventEpisode::ObjExpired);
    f.Field("TextRemainEventTime", &ItemsSelectEventEpisode::TextRemainEventTime);
}

void ItemsSelectEventEpisode::SetItem(int episode)
{
    const std::shared_ptr<AssetBundleManager>& loader = BuildUpManager::Abm;
    const bool downloadable = !loader || !IsHeld(*loader, BuildUpManager::GetEpisodeBundleName(episode));
    FillCommon(episode, downloadable);
    SetShown(ObjCleared, false);
    SetShown(ObjExpired, false);
    counting = false;
    if (TextRemainEventTime)
        TextRemainEventTime->GetObject().SetActive(false);

    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const bool past = episode < player.CurrentEventEpisodeNo ||
                      (episode == player.CurrentEventEpisodeNo && !player.IsPlayingEventEpisode);
    if (past) {
        const bool finished = Preferences::Obscured().GetBool(BuildUpManager::EndKey(episode), false);
        SetShown(ObjCleared, finished);
        SetShown(ObjExpired, !finished);
        if (ButtonEnter)
            ButtonEnter->GetObject().SetActive(finished);
    } else if (IsEventEpisodeRunning(episode)) {
        counting = true;
        if (TextRemainEventTime)
            TextRemainEventTime->GetObject().SetActive(true);
        OnFrame();
    }
}

void ItemsSelectEventEpisode::OnFrame()
{
    if (!counting || !TextRemainEventTime)
        return;
    TextRemainEventTime->SetText(
        Utils::ConvertToTimeFormatString2(SecondsLeft(PlayerDataManager::Instance()->CurrentEventEpisodeEndDateTime)));
}

void PopupSelectEpisode::Describe(Fields<PopupSelectEpisode>& f)
{
    f.Base<Popup>();
    f.Field("ObjBaseItem", &PopupSelectEpisode::ObjBaseItem);
    f.Field("ObjBaseEventItem", &PopupSelectEpisode::ObjBaseEventItem);
    f.Field("scrollSnap", &PopupSelectEpisode::scrollSnap);
    f.Field("scrollSnapEvent", &PopupSelectEpisode::scrollSnapEvent);
    f.Field("TextureComingSoonClient", &PopupSelectEpisode::TextureComingSoonClient);
    f.Field("TextureComingSoonBG", &PopupSelectEpisode::TextureComingSoonBG);
    f.Field("EpisodeToggleGroup", &PopupSelectEpisode::EpisodeToggleGroup);
    f.Field("ToggleNormalEpisode", &PopupSelectEpisode::ToggleNormalEpisode);
    f.Field("ToggleEventEpisode", &PopupSelectEpisode::ToggleEventEpisode);
    f.Field("RTViewNormalEpisode", &PopupSelectEpisode::RTViewNormalEpisode);
    f.Field("RTViewEventEpisode", &PopupSelectEpisode::RTViewEventEpisode);
    f.Field("ObjActiveTabNormal", &PopupSelectEpisode::ObjActiveTabNormal);
    f.Field("ObjDeactiveTabNormal", &PopupSelectEpisode::ObjDeactiveTabNormal);
    f.Field("ObjActiveTabEvent", &PopupSelectEpisode::ObjActiveTabEvent);
    f.Field("ObjDeactiveTabEvent", &PopupSelectEpisode::ObjDeactiveTabEvent);
    f.Field("nextPanel", &PopupSelectEpisode::nextPanel);
    f.Field("nextEventPanel", &PopupSelectEpisode::nextEventPanel);
    f.Operation("OnValueChangedNormalEpisodeType", &PopupSelectEpisode::OnValueChangedNormalEpisodeType);
    f.Operation("OnValueChangedEventEpisodeType", &PopupSelectEpisode::OnValueChangedEventEpisodeType);
}

void PopupSelectEpisode::OnStart()
{
    CreateNormalEpisodeView();
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const bool events = player.CurrentEventEpisodeNo > 0 && BuildUpManager::GetEventEpisodeCount() > 0;
    if (!events) {
        if (EpisodeToggleGroup)
            EpisodeToggleGroup->GetObject().SetActive(false);
        CurrentEpisodeType = SelectEpisodeType::Normal;
    } else {
        CreateEventEpisodeView();
        if (EpisodeToggleGroup)
            if (const Ref<RectTransform> tabs = EpisodeToggleGroup->GetObject().GetComponent<RectTransform>()) {
                const Vector2 rest = tabs->AnchoredPosition();
                tabs->SetAnchoredPosition({rest.x, kTabSlideFromY});
                Tweens::AnchoredMoveTo(tabs, rest, kTabSlideSeconds).SetEase(Ease::OutQuad);
            }
    }

    const Ref<PopupSelectEpisode> self{this};
    if (ToggleNormalEpisode)
        ToggleNormalEpisode->onValueChanged.AddListener(self, [self](bool on) {
            if (self)
                self->OnValueChangedNormalEpisodeType(on);
        });
    if (ToggleEventEpisode)
        ToggleEventEpisode->onValueChanged.AddListener(self, [self](bool on) {
            if (self)
                self->OnValueChangedEventEpisodeType(on);
        });
    if (CurrentEpisodeType == SelectEpisodeType::Event)
        OnValueChangedEventEpisodeType(true);
    else
        OnValueChangedNormalEpisodeType(true);
}

void PopupSelectEpisode::OnValueChangedNormalEpisodeType(bool enabled)
{
    if (!enabled) {
        if (RTViewNormalEpisode)
            RTViewNormalEpisode->SetAnchoredPosition(kHiddenView);
        return;
    }
    if (ToggleNormalEpisode)
        ToggleNormalEpisode->SetIsOnWithoutNotify(true);
    if (ToggleEventEpisode)
        ToggleEventEpisode->SetIsOnWithoutNotify(false);
    SetShown(ObjActiveTabNormal, true);
    SetShown(ObjDeactiveTabNormal, false);
    SetShown(ObjActiveTabEvent, false);
    SetShown(ObjDeactiveTabEvent, true);
    CurrentEpisodeType = SelectEpisodeType::Normal;
    if (RTViewNormalEpisode)
        RTViewNormalEpisode->SetAnchoredPosition({0.f, 0.f});
    if (RTViewEventEpisode)
        RTViewEventEpisode->SetAnchoredPosition(kHiddenView);
}

void PopupSelectEpisode::OnValueChangedEventEpisodeType(bool enabled)
{
    if (!enabled) {
        if (RTViewEventEpisode)
            RTViewEventEpisode->SetAnchoredPosition(kHiddenView);
        return;
    }
    if (ToggleEventEpisode)
        ToggleEventEpisode->SetIsOnWithoutNotify(true);
    if (ToggleNormalEpisode)
        ToggleNormalEpisode->SetIsOnWithoutNotify(false);
    SetShown(ObjActiveTabEvent, true);
    SetShown(ObjDeactiveTabEvent, false);
    SetShown(ObjActiveTabNormal, false);
    SetShown(ObjDeactiveTabNormal, true);
    CurrentEpisodeType = SelectEpisodeType::Event;
    if (RTViewEventEpisode)
        RTViewEventEpisode->SetAnchoredPosition({0.f, 0.f});
    if (RTViewNormalEpisode)
        RTViewNormalEpisode->SetAnchoredPosition(kHiddenView);
}

void PopupSelectEpisode::CreateNormalEpisodeView()
{
    if (!ObjBaseItem)
        return;
    const Ref<Transform> parent{ObjBaseItem->GetTransform().Parent()};
    const auto make = [&](std::string name) {
        const Ref<GameObject> card = Instantiate(ObjBaseItem, parent);
        card->SetName(std::move(name));
        card->SetActive(true);
        return card->GetComponent<ItemsSelectEpisode>();
    };
    for (const auto& [episode, row] : Table().m_dicTableEpisode) {
        if (BuildUpManager::IsEventEpisode(episode) || episode > ServerDataTable::MAX_EPISODE)
            continue;
        if (const Ref<ItemsSelectEpisode> card = make(fmt::format("Episode{}", episode))) {
            card->SetItem(episode);
            dicItems[episode] = card;
        }
    }
    if (const Ref<ItemsSelectEpisode> card = make("ComingSoon")) {
        card->SetComingSoon(TextureComingSoonClient, TextureComingSoonBG);
        dicItems[0] = card;
    }
    DestroyNow(ObjBaseItem);
    ObjBaseItem = {};

    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const BuildUpManager* const buildUp = BuildUpManager::Existing();
    const int loaded = buildUp ? buildUp->EpisodeNo : player.PlayingEpisodeNo;
    int panel = (BuildUpManager::IsEventEpisode(loaded) ? player.CurrentEpisodeNo.Value() : loaded) - 1;
    if (nextPanel)
        ++panel;
    if (scrollSnap)
        scrollSnap->SetStartingPanel(std::max(0, panel));
}

void PopupSelectEpisode::CreateEventEpisodeView()
{
    if (!ObjBaseEventItem)
        return;
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const Ref<Transform> parent{ObjBaseEventItem->GetTransform().Parent()};
    for (const auto& [episode, row] : Table().m_dicTableEpisode) {
        if (!BuildUpManager::IsEventEpisode(episode) || episode > player.CurrentEventEpisodeNo)
            continue;
        const Ref<GameObject> made = Instantiate(ObjBaseEventItem, parent);
        made->SetName(fmt::format("Episode{}", episode));
        made->SetActive(true);
        if (const Ref<ItemsSelectEventEpisode> card = made->GetComponent<ItemsSelectEventEpisode>()) {
            card->SetItem(episode);
            dicEventItems[episode] = card;
        }
    }
    DestroyNow(ObjBaseEventItem);
    ObjBaseEventItem = {};

    const BuildUpManager* const buildUp = BuildUpManager::Existing();
    const int loaded = buildUp ? buildUp->EpisodeNo : player.PlayingEpisodeNo;
    const int shown = BuildUpManager::IsEventEpisode(loaded) ? loaded : player.CurrentEventEpisodeNo.Value();
    int panel = BuildUpManager::ChangeToEventEpisodeOrder(shown) - 1;
    if (nextEventPanel)
        ++panel;
    if (scrollSnapEvent)
        scrollSnapEvent->SetStartingPanel(std::max(0, panel));
}

} // namespace KXBuildUp
