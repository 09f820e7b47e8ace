#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "playerdata/EventPlayerData.h"
#include "playerdata/ServerItemIndex.h"
#include "shell/MonoSingleton.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Button;
class Camera;
class Canvas;
class Figure;
class GameObject;
class MarketVersionChecker;
class Transform;
class UIModalLoading;
class UpdateCoin;
class UpdateHeart;
class UpdateSeasonEventCoin;
class UpdateSoftCoin;

// The app-wide interface shell, placed in the first scene and alive for the whole run. It starts the services when
// the app starts, handles pause, resume and quit, turns the back key into the right action for the screen shown, owns
// the loading veil and the top currency bar, opens the shops from the bar, plays the flights that carry earned coins
// to their counters, puts the main characters into windows with an expression, and settles the player's country once.
class UIManager final : public MonoSingleton<UIManager> {
public:
    static void Describe(Fields<UIManager>& f);

    using EventCancelBooster = std::function<void()>;

    // The bar rests here when shown, and slides up to the hidden place over this long.
    static constexpr float kBarShownY = -50.f;
    static constexpr float kBarHiddenY = 80.f;
    static constexpr float kBarSlideSeconds = 0.5f;
    static constexpr int kBarDepth = 1;
    static constexpr int kBarDepthOverPopups = 13;

    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnFrame() override;

    // The loading veil.
    void ShowLoading();
    void HideLoading();

    // The top currency bar; it is hidden by sliding it up, never by deactivating it.
    void SetCoinCurrencyMenuLayer(bool isPopupOverLayer);
    void HideCoinCurrencyMenuLayer(bool slide);
    bool IsActiveCoinCurrencyMenuLayer() const { return isActiveCoinCurrencyMenuLayer; }
    bool IsCoinCurrencyMenuLayerOverPopup() const;

    // The bar's buttons and the close actions of the shops they open.
    void OnPopupShopCoin(Ref<Button> addButton);
    // The bar's add-coin button.
    void OnPressAddCoin() { OnPopupShopCoin(ButtonCoin); }
    void OffPopupShopCoin();
    void StarterPackCloseEventAfterShopCoinButtonPress();
    void OnPressHeartShop();

    void DisableEventSystem();
    void EnableEventSystem();

    int AddCancelBoosterListener(EventCancelBooster listener);
    void RemoveCancelBoosterListener(int id);
    void CancelBooster();

    const std::string& GetLocalizeFont() const { return FontDefault; }

    // The sprite of a reward; empty for an index without one.
    Sprite GetServerRewardItemTypeSprite(ServerItemIndex itemIndex) const;
    static bool IsNotchScreen() { return false; }

    void ShakeStartTopBarHeartIcon();
    void ShakeStopTopBarHeartIcon();

    // The flights of earned currency to the bar's counters. Their bodies belong to the currency flights.
    void ShowGetCoinEffect(Ref<Transform> parentTransform, Vector2 offset, std::function<void()> callBack, int getCoin);
    void ShowGetSoftCoinEffect(Ref<Transform> parentTransform, Vector2 offset, std::function<void()> callBack,
                               int getSoftCoin);
    void ShowGetSeasonEventCoinEffect(Ref<Transform> parentTransform, Vector2 offset, std::function<void()> callBack,
                                      int getSeasonEventCoin);
    void ShowGetCoinEffectToTarget(bool isSoftCoin, int effectCount, Vector3 fromViewPointPosition,
                                   Vector3 toViewPointPosition, Ref<Canvas> targetCanvas, float jumpPower,
                                   Ref<GameObject> targetTweenObject, bool enableEndSound,
                                   std::function<void()> callBack);

    // The main characters, from the character pool; empty when the pool or the template is missing.
    Ref<GameObject> GetSpawnedMainChar(int charNo);
    Ref<Transform> SetMainChar(int charNo, Ref<Transform> parent, std::string_view expression, int animationNo);
    void SetMainCharAnimation(int charNo, Ref<Figure> charObj, std::string_view expression, int animationNo);

    // Settles the player's country once per install: the stored code, or else a lookup, stored when it succeeds.
    void CheckCountryCode();
    // Keeps the code for the country rules of the advertisements and the cross-promotion.
    void CheckCountryCompleted(const std::string& code);
    // The store's page of this app, which the update windows open.
    static std::string StoreURL();
    void UpdateStoreVersionCheck();

    // Whether the list, items separated by commas, names the code exactly.
    static bool ContainsCountryList(std::string_view code, std::string_view list);

    Ref<UIModalLoading> modalLoading;
    Ref<UpdateCoin> updateCoin;
    Ref<UpdateSoftCoin> updateSoftCoin;
    Ref<UpdateSeasonEventCoin> updateSeasonEventCoin;
    Ref<Camera> CoinCurrencyCamera;
    Ref<Button> ButtonCoin;
    Ref<GameObject> ObjSoftCoin;
    Ref<GameObject> ObjSeasonEventCoin;
    Ref<Button> buttonAddCoin;
    Sprite spriteBGMaskPortrait;
    bool IsModalLoading = false;
    std::vector<Sprite> SpriteRewardItemType;
    std::vector<Sprite> SpriteRewardItemTypeOneColor;
    Ref<GameObject> ObjCoinCurrencyPanel;
    Ref<UpdateHeart> ObjTopBarHeart;
    // The font family of the interface's words.
    std::string FontDefault;
    bool IsAppPause = false;
    bool IsInit = false;
    std::map<int, int> localPushDic;
    Ref<GameObject> PrefabGetCoinEffect1;
    Ref<GameObject> PrefabGetCoinEffect2;
    Ref<GameObject> PrefabGetCoinEffect3;
    Ref<GameObject> PrefabGetSoftCoinEffect1;
    Ref<GameObject> PrefabGetSoftCoinEffect2;
    Ref<GameObject> PrefabGetSoftCoinEffect3;
    Ref<GameObject> PrefabSeasonEventCoinEffect1;
    Ref<GameObject> PrefabGetSeasonEventCoinEffect2;
    Ref<GameObject> PrefabGetSeasonEventCoinEffect3;
    Ref<GameObject> ObjAdViewByCoinShopTag;
    Sprite SpriteSeasonEventCoinHalloween;
    Sprite SpriteSeasonEventCoinChristmas;
    Ref<MarketVersionChecker> VersionChecker;
    // Each freezes its counter on the bar until a flight lets it go.
    static inline bool holdOnUpdateCoin = false;
    static inline bool holdOnUpdateSoftCoin = false;
    static inline bool holdOnUpdateSeasonEventCoin = false;
    bool shakeSelectedBooster = false;
    DateTime appPauseLastTime;
    bool isActiveCoinCurrencyMenuLayer = true;
    // Whether DisableEventSystem turned the pointers off.
    bool currentEventSystem = false;
    // Empty until the country is known; the advertisement and cross-promotion rules key on it.
    std::string countryCode;

private:
    void OnBackKey();
    Routine RequestCountryCode();
    // Waits a while for the purchase service to start, then opens the coin shop or says the connection is lost.
    Routine WaitForStore();
    Ref<GameObject> BarObject() const;

    std::map<int, EventCancelBooster> eventCancelBooster;
    int nextCancelBoosterId = 1;
};
