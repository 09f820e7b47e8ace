/*
 * Serves the parts of the interface that outlast a single scene: the loading cover, the currency
 * bar, input blocking, booster cancelling, reward sprites and the main characters. OnCreate fills
 * the hooks through which the player data reaches this layer, and OnStart brings up the outside
 * services and sets IsInit, before which OnPause does nothing. Pause and resume work as a pair to
 * measure how long the player was away. The cover, the bar and the input block each keep a flag,
 * so that repeated calls have no further effect.
 */
#include "shell/ui/UIManager.h"

#include "engine/animation/Figure.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ingame/pools/GamePools.h"
#include "meta/SeasonEventData.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/tables/MarketVersionChecker.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/ads/AdNetworkManager.h"
#include "services/analytics/AppEventManager.h"
#include "services/analytics/VAppEvent.h"
#include "services/store/IAPManager.h"
#include "shell/GameConfigValue.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/ui/UIModalLoading.h"
#include "shell/widgets/UpdateCurrency.h"
#include "shell/widgets/UpdateHeart.h"

#include <fmt/core.h>

REGISTER_COMPONENT(UIManager);

namespace {

constexpr std::string_view kPushTagLevel = "Level";
constexpr std::string_view kBarStripPath = "Canvas/Bar";

// Sets the flag that holds back the display of one currency. Items other than these three have no
// such flag and are ignored.
void HoldCurrency(ServerItemIndex currency, bool hold)
{
    switch (currency) {
    case ServerItemIndex::Coin: UIManager::holdOnUpdateCoin = hold; break;
    case ServerItemIndex::SoftCoin: UIManager::holdOnUpdateSoftCoin = hold; break;
    case ServerItemIndex::SeasonEventCoin: UIManager::holdOnUpdateSeasonEventCoin = hold; break;
    default: break;
    }
}

// The template of a main character: "MainChar_1" or "MainChar_2", or the season event's costume.
std::string MainCharTemplateName(int charNo)
{
    return SeasonEventData::GetSpawnedMainCharName(charNo);
}

// "Idle01" and the like; 0 picks one of the first `variants` at random.
std::string NumberedAnimation(std::string_view name, int animationNo, int variants)
{
    // A number that is given is used as it stands, padded to two digits: "Idle" with 2 gives
    // "Idle02". With 0 and three variants the result is one of "Idle01" to "Idle03".
    const int number = animationNo != 0 ? animationNo : Random::Looks().Range(1, variants + 1);
    return fmt::format("{}{:02}", name, number);
}

} // namespace

void UIManager::Describe(Fields<UIManager>& f)
{
    f.Field("modalLoading", &UIManager::modalLoading);
    f.Field("updateCoin", &UIManager::updateCoin);
    f.Field("updateSoftCoin", &UIManager::updateSoftCoin);
    f.Field("updateSeasonEventCoin", &UIManager::updateSeasonEventCoin);
    f.Field("CoinCurrencyCamera", &UIManager::CoinCurrencyCamera);
    f.Field("ButtonCoin", &UIManager::ButtonCoin);
    f.Field("ObjSoftCoin", &UIManager::ObjSoftCoin);
    f.Field("ObjSeasonEventCoin", &UIManager::ObjSeasonEventCoin);
    f.Field("spriteBGMaskPortrait", &UIManager::spriteBGMaskPortrait);
    f.Field("SpriteRewardItemType", &UIManager::SpriteRewardItemType);
    f.Field("SpriteRewardItemTypeOneColor", &UIManager::SpriteRewardItemTypeOneColor);
    f.Field("ObjCoinCurrencyPanel", &UIManager::ObjCoinCurrencyPanel);
    f.Field("ObjTopBarHeart", &UIManager::ObjTopBarHeart);
    f.Field("FontDefault", &UIManager::FontDefault);
    f.Field("PrefabGetCoinEffect1", &UIManager::PrefabGetCoinEffect1);
    f.Field("PrefabGetCoinEffect2", &UIManager::PrefabGetCoinEffect2);
    f.Field("PrefabGetCoinEffect3", &UIManager::PrefabGetCoinEffect3);
    f.Field("PrefabGetSoftCoinEffect1", &UIManager::PrefabGetSoftCoinEffect1);
    f.Field("PrefabGetSoftCoinEffect2", &UIManager::PrefabGetSoftCoinEffect2);
    f.Field("PrefabGetSoftCoinEffect3", &UIManager::PrefabGetSoftCoinEffect3);
    f.Field("PrefabSeasonEventCoinEffect1", &UIManager::PrefabSeasonEventCoinEffect1);
    f.Field("PrefabGetSeasonEventCoinEffect2", &UIManager::PrefabGetSeasonEventCoinEffect2);
    f.Field("PrefabGetSeasonEventCoinEffect3", &UIManager::PrefabGetSeasonEventCoinEffect3);
    f.Field("ObjAdViewByCoinShopTag", &UIManager::ObjAdViewByCoinShopTag);
    f.Field("SpriteSeasonEventCoinHalloween", &UIManager::SpriteSeasonEventCoinHalloween);
    f.Field("SpriteSeasonEventCoinChristmas", &UIManager::SpriteSeasonEventCoinChristmas);
    f.Operation("OnPressAddCoin", &UIManager::OnPressAddCoin);
    f.Operation("OffPopupShopCoin", &UIManager::OffPopupShopCoin);
    f.Operation("OnPressHeartShop", &UIManager::OnPressHeartShop);
}

void UIManager::OnCreate()
{
    MonoSingleton::OnCreate();
    // The player data calls these hooks and so needs no knowledge of this class. The season event
    // crosses as a plain int for the same reason.
    PlayerDataSeams::Instance().holdOnUpdateCurrency = HoldCurrency;
    PlayerDataSeams::Instance().currentSeasonEvent = [] {
        return static_cast<int>(SeasonEventData::CurrentSeasonEvent());
    };
}

void UIManager::OnStart()
{
    // From here on OnPause takes notice of pauses.
    IsInit = true;
    PlayerDataSeams::Instance().sendPushTag(std::string{kPushTagLevel},
                                            std::to_string(PlayerDataManager::Instance()->CurrentLevelNo));
    if (ObjCoinCurrencyPanel)
        ObjCoinCurrencyPanel->SetActive(false);
    // Puts the strip straight at its hidden height, without a slide, if the bar counts as shown.
    HideCoinCurrencyMenuLayer(false);
    if (ObjAdViewByCoinShopTag)
        ObjAdViewByCoinShopTag->SetActive(false);
    Velmora::Analytics::VAppEvent::Initialize(GameConfigValue::VelmoraAppEventToken(), "");
    // The store starts at once, so that a purchase left unconfirmed by the last run is handed over again.
    IAPManager::Instance();
    AdNetworkManager::Instance()->AdNetworkInit();
}

// The pause notes the time; the resume compares it with now and decides whether a new session has
// begun.
void UIManager::OnPause(bool paused)
{
    if (!IsInit)
        return;
    if (paused) {
        AppEventManager::m_TempBox.remotePushAs = AppEventManager::SessionStartedAs::Resumed;
        // Taken in UTC, so that a change of time zone while the game is paused does not alter the
        // measured length.
        appPauseLastTime = Clock::UtcNow();
        IsAppPause = true;
        return;
    }
    // A resume without a recorded pause has no start time to measure from.
    if (!IsAppPause)
        return;
    // Stored on each resume that follows a recorded pause, however short the pause was.
    PlayerDataManager::SetSessionStartDateTimeString();
    const TimeSpan away = Clock::UtcNow() - appPauseLastTime;
    // With a limit of 30 minutes, a pause of 29 goes on with the same session, while one of 150
    // reports a new session after 2 hours, the fraction being cut off.
    if (away.TotalMinutes() >= ServerDataTable::Instance()->SessionTimeMinute) {
        PlayerDataManager::Instance()->IsFirstSession = false;
        AppEventManager::SendAppEventPlayerSessionStart(static_cast<int>(away.TotalHours()),
                                                        AppEventManager::SessionStartedAs::Resumed);
        AppEventManager::SendAppEventPlayerADSource();
        PlayerDataManager::SetSessionEndDateTimeString();
    }
    // Marks the pause as dealt with, so a second resume in a row stops at the check above. The two
    // calls after it run whatever the length of the pause.
    IsAppPause = false;
    NetRequestResume::Request();
    AppEventManager::CheckSingularD1();
}

// Leaves the time that SceneTitle::SendSessionEvents looks for first at the next start, to work
// out how long the player was away.
void UIManager::OnQuit()
{
    // The frame's commit stores it with everything else.
    PlayerDataManager::SetSessionEndDateTimeString();
}

// The flag is no counter: after two calls to ShowLoading a single HideLoading takes the cover
// away.
void UIManager::ShowLoading()
{
    if (IsModalLoading)
        return;
    IsModalLoading = true;
    if (modalLoading)
        modalLoading->FadeIn(nullptr);
}

// May be called with no cover up, as SceneTitle::OnPressGameStart does without asking; it then
// returns at once.
void UIManager::HideLoading()
{
    if (!IsModalLoading)
        return;
    IsModalLoading = false;
    if (modalLoading)
        modalLoading->FadeOut(nullptr);
}

Ref<GameObject> UIManager::BarObject() const
{
    // The panel carries the bar's camera and canvas, which cover the screen; only the strip inside them slides.
    if (!ObjCoinCurrencyPanel)
        return {};
    // A missing strip gives an empty reference, like a missing panel, and the callers test for it
    // before they move anything.
    const Ref<Transform> strip = ObjCoinCurrencyPanel->GetTransform().Find(kBarStripPath);
    return strip ? Ref<GameObject>{strip->GetObject()} : Ref<GameObject>{};
}

// Shows the bar and slides it in, either at its usual depth or above the popups. Calling it again
// while the bar is shown is how the depth is changed.
void UIManager::SetCoinCurrencyMenuLayer(bool isPopupOverLayer)
{
    if (SceneControlManager::Instance()->OldSceneType == SceneType::MapTool)
        return;
    if (CoinCurrencyCamera) {
        // The camera cannot work under an inactive parent, so the parent is switched on first.
        if (const Transform* parent = CoinCurrencyCamera->GetTransform().Parent())
            parent->GetObject().SetActive(true);
        CoinCurrencyCamera->depth = static_cast<float>(isPopupOverLayer ? kBarDepthOverPopups : kBarDepth);
    }
    isActiveCoinCurrencyMenuLayer = true;
    if (const Ref<GameObject> bar = BarObject()) {
        // Ends a slide that is still running, which would otherwise pull the strip towards the
        // hidden height at the same time.
        Tweens::Kill(bar->GetComponent<RectTransform>());
        Tweens::AnchoredMoveYTo(bar->GetComponent<RectTransform>(), kBarShownY, kBarSlideSeconds)
            .SetEase(Ease::OutQuad);
    }
}

void UIManager::HideCoinCurrencyMenuLayer(bool slide)
{
    // A repeated hide returns here, so a slide already under way is not started afresh.
    if (!isActiveCoinCurrencyMenuLayer)
        return;
    isActiveCoinCurrencyMenuLayer = false;
    const Ref<GameObject> bar = BarObject();
    if (!bar)
        return;
    const Ref<RectTransform> place = bar->GetComponent<RectTransform>();
    if (!place)
        return;
    if (slide) {
        Tweens::Kill(place);
        Tweens::AnchoredMoveYTo(place, kBarHiddenY, kBarSlideSeconds).SetEase(Ease::InQuad);
    } else {
        // Only the height changes; the strip keeps its horizontal place.
        place->SetAnchoredPosition({place->AnchoredPosition().x, kBarHiddenY});
    }
}

bool UIManager::IsCoinCurrencyMenuLayerOverPopup() const
{
    // The exact comparison of floats holds because SetCoinCurrencyMenuLayer writes the depth from
    // the same constant by the same conversion. Without a camera the answer is false.
    return CoinCurrencyCamera && CoinCurrencyCamera->depth == static_cast<float>(kBarDepthOverPopups);
}

// Blocks input and remembers that it was blocked here. If input was already off, nothing is
// recorded, and EnableEventSystem then leaves it off for whoever switched it off.
void UIManager::DisableEventSystem()
{
    if (!EventSystem::IsEnabled())
        return;
    EventSystem::Disable();
    currentEventSystem = true;
}

void UIManager::EnableEventSystem()
{
    // Calls are not counted: one enable undoes any number of disables, and an enable with no
    // disable before it does nothing.
    if (!currentEventSystem)
        return;
    currentEventSystem = false;
    EventSystem::Enable();
}

int UIManager::AddCancelBoosterListener(EventCancelBooster listener)
{
    // Ids count upwards and are not handed out again, so an old id cannot remove a newer listener.
    const int id = nextCancelBoosterId++;
    eventCancelBooster.emplace(id, std::move(listener));
    return id;
}

void UIManager::RemoveCancelBoosterListener(int id)
{
    eventCancelBooster.erase(id);
}

void UIManager::CancelBooster()
{
    // Copied, since a listener may remove itself.
    const auto listeners = eventCancelBooster;
    // A listener that another one removes during this loop is still called this once, because the
    // copy keeps it.
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener();
}

Sprite UIManager::GetServerRewardItemTypeSprite(ServerItemIndex itemIndex) const
{
    // Only a running season event has a coin of its own.
    if (itemIndex == ServerItemIndex::SeasonEventCoin)
        return SeasonEventData::GetSeasonEventCoinSprite();
    const std::vector<Sprite>& sprites =
        ServerDataTable::Instance()->IsSpecialIlexColorAbled ? SpriteRewardItemTypeOneColor : SpriteRewardItemType;
    // Items count from 1 and the sprites from 0, so item 1 takes sprite 0. The sprite lists must
    // therefore keep the order of the item numbers. Item 0 and items past the end of the list get
    // an empty sprite.
    const int index = static_cast<int>(itemIndex) - 1;
    if (index < 0 || index >= static_cast<int>(sprites.size()))
        return {};
    return sprites[static_cast<std::size_t>(index)];
}

void UIManager::ShakeStartTopBarHeartIcon()
{
    if (ObjTopBarHeart)
        ObjTopBarHeart->ShakeStartIcon();
}

void UIManager::ShakeStopTopBarHeartIcon()
{
    if (ObjTopBarHeart)
        ObjTopBarHeart->ShakeStopIcon();
}

Ref<GameObject> UIManager::GetSpawnedMainChar(int charNo)
{
    // Callers must expect an empty reference when the character pool does not exist.
    const Ref<Pool> pool = GamePools::PoolChar();
    if (!pool)
        return {};
    return pool->Spawn(MainCharTemplateName(charNo));
}

// Spawns a character under the given parent and starts its animation. The result is empty when
// nothing could be spawned.
Ref<Transform> UIManager::SetMainChar(int charNo, Ref<Transform> parent, std::string_view expression, int animationNo)
{
    const Ref<GameObject> character = GetSpawnedMainChar(charNo);
    if (!character)
        return {};
    Transform& place = character->GetTransform();
    place.SetParent(parent, false);
    place.SetAsFirstSibling();
    // A pooled character may still carry the place and scale of its last use, so both are set
    // afresh here.
    if (const Ref<RectTransform> rect = character->GetComponent<RectTransform>())
        rect->SetAnchoredPosition({0.f, 0.f});
    place.SetLocalScale({1.f, 1.f, 1.f});
    SetMainCharAnimation(charNo, character->GetComponent<Figure>(), expression.empty() ? "STATIC" : expression,
                         animationNo);
    return place;
}

// Expressions are matched exactly, capitals included: "HAPPY" with 2 plays "Smile02". An unknown
// expression leaves the current animation running. "STATIC" ignores the number.
void UIManager::SetMainCharAnimation(int /*charNo*/, Ref<Figure> charObj, std::string_view expression, int animationNo)
{
    if (!charObj)
        return;
    if (expression == "STATIC")
        charObj->SetAnimation("Normal", true);
    else if (expression == "NORMAL")
        charObj->SetAnimation(NumberedAnimation("Idle", animationNo, 3), true);
    else if (expression == "HAPPY")
        charObj->SetAnimation(NumberedAnimation("Smile", animationNo, 3), true);
    else if (expression == "AMAZING")
        charObj->SetAnimation(NumberedAnimation("Surprised", animationNo, 2), true);
}

// Builds the address of the game's store page from the host in the settings and the game's bundle
// name.
std::string UIManager::StoreURL()
{
    return Settings::Url(Settings::Current().storePageHost,
                         fmt::format("/store/apps/details?id={}", GameConfigValue::BundleName));
}

// Each call creates a new object with its own checker and points VersionChecker at it before the
// check is initialised.
void UIManager::UpdateStoreVersionCheck()
{
    VersionChecker = GameObject::Create("MarketVersionChecker")->AddComponent<MarketVersionChecker>();
    VersionChecker->Initialize();
}
