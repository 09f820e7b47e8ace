#pragma once

#include "platform/Store.h"
#include "services/analytics/AppEventManager.h"
#include "shell/MonoSingleton.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

// What the store hands over when a purchase went through: the product with its transaction and receipt.
struct PurchaseEventArgs {
    StoreProduct purchasedProduct;
};

// The store's controller as the game sees it once the store is initialised.
struct StoreController {
    const StoreProduct* WithID(std::string_view id) const { return Store::Product(id); }
    bool HasProducts() const { return !Store::Products().empty(); }
    void InitiatePurchase(std::string_view id) const { Store::InitiatePurchase(id); }
    void ConfirmPendingPurchase(std::string_view transactionId) const { Store::ConfirmPendingPurchase(transactionId); }
};

// The extensions of the Apple platform, used by the restore of purchases only.
struct AppleStoreExtensions {
    void RestoreTransactions(const std::function<void(bool)>& done) const { done(true); }
};

// The game's one client of the in-app purchase service. It holds the catalogue, starts the service at its creation,
// answers price questions for the shop rows and offer windows, and runs one purchase at a time, handing the completed
// purchase to the buyer's success action, which grants the goods. A purchase that the store hands over without a
// buyer waiting for it (late, repeated, or kept from an earlier run) stays with the store, unconfirmed. Every product
// is consumable. It is made at start-up and lives for the whole run.
class IAPManager final : public MonoSingleton<IAPManager> {
public:
    enum class StoreProductType {
        Coin1,
        Coin2,
        Coin3,
        Coin4,
        Coin5,
        Coin6,
        CoinPackage_1,
        CoinPackage_2,
        CoinPackage_3,
        CoinPackage_4,
        CoinPackage_5,
        StarterPack,
        PiggyBankStep1,
        PiggyBankStep2,
        PiggyBankStep3,
        SpecialOffer1,
        SpecialOffer2,
        SpecialOffer3,
        SpecialOffer4,
        HeartCharge2Hour,
        EventEpisodeCoinPack,
        SeasonEventPack1,
        SeasonEventPack2,
        SeasonEventPack3,
    };
    static constexpr int kProductCount = 24;

    using PurchaseSuccess = std::function<void(const PurchaseEventArgs&)>;
    using PurchaseFail = std::function<void(StorePurchaseFailure)>;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Initialize();
    void OnInitialized();
    void OnInitializeFailed(StoreInitFailure reason);

    const StoreProduct* GetProduct(int storeIdIndex) const;
    const StoreProduct* GetProduct(StoreProductType type) const { return GetProduct(static_cast<int>(type)); }
    std::string GetProductPrice(int storeIdIndex) const;
    std::string GetProductPrice(StoreProductType type) const { return GetProductPrice(static_cast<int>(type)); }
    bool AvailableToPurchaseProduct(int storeIdIndex) const;
    bool AvailableToPurchaseProduct(StoreProductType type) const
    {
        return AvailableToPurchaseProduct(static_cast<int>(type));
    }
    static std::string GetPrettyLocalizedPriceString(const std::string& text);
    static std::string GetOrgPriceByDiscount(const StoreProduct* product, int saleRate);
    static std::string GetCurrencySymbol(const std::string& isoCode);

    // False, and nothing asked of the store, without a controller or while another purchase is in flight.
    bool BuyProduct(int storeIdIndex, PurchaseSuccess success, PurchaseFail fail);
    bool BuyProduct(StoreProductType type, PurchaseSuccess success, PurchaseFail fail)
    {
        return BuyProduct(static_cast<int>(type), std::move(success), std::move(fail));
    }
    bool BuyProduct(const std::string& productId, PurchaseSuccess success, PurchaseFail fail);

    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent);
    void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason);
    void OnEventPurchaseFailed(StorePurchaseFailure reason);

    void SendAppEventPurchased(AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup,
                               StoreProductType storeProductType, int userCoinBefore, int getCoin);
    static AppEventManager::CoinPurchasedProductType CoinPurchasedKind(StoreProductType storeProductType);
    // The price of the catalogue in US dollars; 0 when its text is not a number.
    float PriceDollar(StoreProductType storeProductType) const;

    void RestorePurchases();
    void OnTransactionsRestored(bool /*success*/) {}
    void OnDeferred(const StoreProduct& /*product*/) {}

    std::array<std::string, kProductCount> productIds;
    std::array<std::string, kProductCount> priceDollar;
    const StoreController* m_Controller = nullptr;
    const AppleStoreExtensions* m_AppleExtensions = nullptr;
    int m_SelectedItemIndex = -1;
    bool m_PurchaseInProgress = false;
    PurchaseSuccess actionPurchaseSuccess;
    PurchaseFail actionPurchaseFail;
    bool IOSCanMakePayments = true;
    bool Initializing = false;
    bool IsStoreInitialized = false;
    bool IsStoreInitFailed = false;
    bool builder = false;

private:
    void CompletePurchase(const PurchaseEventArgs& purchaseEvent);
    int IndexOf(std::string_view productId) const;
};

constexpr std::string_view EnumNames(IAPManager::StoreProductType)
{
    return "Coin1 Coin2 Coin3 Coin4 Coin5 Coin6 CoinPackage_1 CoinPackage_2 CoinPackage_3 CoinPackage_4 CoinPackage_5 "
           "StarterPack PiggyBankStep1 PiggyBankStep2 PiggyBankStep3 SpecialOffer1 SpecialOffer2 SpecialOffer3 "
           "SpecialOffer4 HeartCharge2Hour EventEpisodeCoinPack SeasonEventPack1 SeasonEventPack2 SeasonEventPack3";
}
