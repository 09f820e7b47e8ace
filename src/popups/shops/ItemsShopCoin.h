#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "popups/shops/ShopRecords.h"
#include "services/analytics/AppEventManager.h"

#include <vector>

class GameObject;
class Image;
class Text;
class Button;

// A coin row of the coin shop: coins for real money. The shop fills it once; a press buys its product, and the
// coins are granted when the store completes the purchase, even if the shop has closed by then.
class ItemsShopCoin final : public Component {
public:
    static void Describe(Fields<ItemsShopCoin>& f);

    void SetData(const ShopCoinData& data, const Sprite& spriteIcon, AppEventManager::PurchaseTypeOfPopup purchaseType);
    void OnPressPurchaseButton();

    // Grants a coin row's purchase; the effect flies from the row while it lives.
    static void OnPurchaseSuccess(Ref<ItemsShopCoin> row, ShopCoinData data,
                                  AppEventManager::PurchaseTypeOfPopup purchaseType);

    Ref<Text> TextCoinValue;
    Ref<Text> TextPrice;
    Ref<Image> ImageIcon;
    Vector2 CoinEffectOffset{0.f, 0.f};
    ShopCoinData shopCoinData;
    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup = AppEventManager::PurchaseTypeOfPopup::Regual_Coin_Store;
};

// A bundle row: coins and boosters for real money.
class ItemsShopCoinPackage final : public Component {
public:
    static void Describe(Fields<ItemsShopCoinPackage>& f);

    void OnStart() override;
    void SetData(const ShopCoinPackageData& data, const Sprite& spriteIcon, int coinShopType,
                 AppEventManager::PurchaseTypeOfPopup purchaseType);
    void OnPressPurchaseButton();

    static void OnPurchaseSuccess(Ref<ItemsShopCoinPackage> row, ShopCoinPackageData data,
                                  AppEventManager::PurchaseTypeOfPopup purchaseType);

    Ref<GameObject> objA;
    Ref<GameObject> objB;
    Ref<Text> TextName;
    Ref<Text> TextPrice;
    Ref<Image> ImageIcon;
    Ref<Text> TextRewardCoin;
    std::vector<Ref<Image>> ImageRewardItems;
    std::vector<Ref<Text>> TextRewardValue;
    Ref<Button> ButtonPurchase;
    Vector2 CoinEffectOffset{-82.f, 0.f};
    ShopCoinPackageData coinPackageData;
    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup = AppEventManager::PurchaseTypeOfPopup::Regual_Coin_Store;
    int coinShopType = 0;
};

// The row that pays a few coins for a rewarded video, while the day's allowance lasts.
class ItemsShopCoinByAD final : public Component {
public:
    static constexpr int RewardCoinCount = 10;

    static void Describe(Fields<ItemsShopCoinByAD>& f);

    void OnStart() override;
    void UpdateRemainADCount();
    void OnPressViewAD();
    void OnVideoClosed(bool earned);

    Ref<Text> TextRemainADCount;
    Ref<Text> TextCoinValue;
    Ref<Image> ImageIcon;
    Vector2 CoinEffectOffset{0.f, 0.f};
    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup =
        AppEventManager::PurchaseTypeOfPopup::VideoADFromCoinShop;
};
