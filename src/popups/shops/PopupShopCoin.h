#pragma once

#include "engine/render/Sprite.h"
#include "popups/Popup.h"
#include "popups/shops/ShopRecords.h"
#include "services/analytics/AppEventManager.h"

#include <array>
#include <vector>

class ItemsShopCoin;
class ItemsShopCoinByAD;
class ItemsShopCoinPackage;

// The coin shop. Its short page offers the packs that suit what the player has spent so far, and a few coins for a
// video while the day's allowance lasts; its expanded page offers every pack. Each row buys for itself.
class PopupShopCoin final : public Popup {
public:
    enum class CoinShopType {
        Regular,
        PushOpened,
        DoubleCoin,
        StepDoubleCoin,
        CoinSaleEvent,
        StepSalePackage,
        GameOver
    };
    enum class SaleType { Normal, BestValue, MostPopular };

    static constexpr float kRowGrowSeconds = 0.13f;
    static constexpr float kRowStepSeconds = 0.1f;

    static void Describe(Fields<PopupShopCoin>& f);

    void OnStart() override;
    void OnEventClose() override;
    void OnPressGoType2();

    // The rows of the short page for what the player has spent, in US dollars.
    struct ShortPage {
        std::vector<int> packages;
        std::vector<int> coins;
    };
    static ShortPage ShortPageBySpend(float payTotalDollar);

    // The open shop that holds a row, if any; the rows note their step of the purchase in it.
    static PopupShopCoin* Holding(const Component& row);

    static inline bool isNewUser = false;
    static inline AppEventManager::CoinShopPageExpandedType pageExpandedType =
        AppEventManager::CoinShopPageExpandedType::Unexpanded;

    AppEventManager::AdCompletedStepReached adCompletedStepReached = AppEventManager::AdCompletedStepReached::None;
    int buyingItemListIndex = 0;
    AppEventManager::PurchaseReachedStep purchaseReachedStep = AppEventManager::PurchaseReachedStep::PopupOpened;
    PurchaseEventArgs purchaseEvent;
    Ref<GameObject> ObjMainType1;
    Ref<GameObject> ObjMainType2;
    CoinShopType coinShopType = CoinShopType::Regular;
    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup = AppEventManager::PurchaseTypeOfPopup::Regual_Coin_Store;
    int stepDoubleCoinItemIndex = 0;
    std::vector<Ref<ItemsShopCoin>> shopCoinScriptType1;
    std::vector<Ref<ItemsShopCoin>> shopCoinScriptType2;
    std::vector<Ref<ItemsShopCoinPackage>> shopCoinPackageScriptType1;
    std::vector<Ref<ItemsShopCoinPackage>> shopCoinPackageScriptType2;
    std::vector<Sprite> SpriteCoinIcons;
    std::vector<Sprite> SpriteCoinPackageIcons;
    Ref<ItemsShopCoinByAD> shopCoinByAD;
    std::array<ShopCoinData, 6> shopCoinData{
        ShopCoinData{0, 200, IAPManager::StoreProductType::Coin1, 0},
        ShopCoinData{1, 450, IAPManager::StoreProductType::Coin2, 11},
        ShopCoinData{2, 700, IAPManager::StoreProductType::Coin3, 14},
        ShopCoinData{3, 1300, IAPManager::StoreProductType::Coin4, 23},
        ShopCoinData{4, 3000, IAPManager::StoreProductType::Coin5, 33},
        ShopCoinData{5, 8000, IAPManager::StoreProductType::Coin6, 50},
    };
    static const std::array<ShopCoinPackageData, 5> shopCoinPackageData;

private:
    void BuildShortPage();
    void BuildExpandedPage();
    Sprite CoinIcon(std::size_t index) const;
    Sprite PackageIcon(std::size_t index) const;
};
