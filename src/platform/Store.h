#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One product as the store sells it: its localised price, and for a purchase the transaction and the receipt.
struct StoreProduct {
    std::string id;
    std::string localizedPriceString;
    // The price as a number in the player's currency.
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    bool availableToPurchase = true;
    // Empty outside a purchase.
    std::string transactionId;
    std::string receipt;
};

// What the game asks the store to sell: the product id and its price in US cents. The simulated form prices the
// product by it; a real store knows its prices itself.
struct StoreProductDefinition {
    std::string id;
    int usCents = 0;
};

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class StorePurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The answer of the game to a delivered purchase: Complete once its goods are granted, Pending to keep it with the
// store, which hands it over again at the next start.
enum class PurchaseProcessingResult { Complete, Pending };

// Who hears the store. Every answer comes on a later frame than the call that asked for it, through Poll.
struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(StoreInitFailure)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const StoreProduct&)> processPurchase;
    std::function<void(const StoreProduct&, StorePurchaseFailure)> onPurchaseFailed;
};

// The in-app purchase service. The `store` setting chooses the form. The simulated one sells every product it is
// given for no money at all: each purchase waits for the player's answer in a dialog that says so (Buy, Cancel or
// Fail). It keeps each bought purchase in the preferences until the game confirms it, and hands the unconfirmed ones
// over again once initialised, so that a purchase outlives a crash between payment and goods. The absent form never
// initialises and fails every purchase.
class Store final {
public:
    enum class SimulatedAnswer { Buy, Cancel, Fail };

    // Starts initialisation with these products; the listener hears the result.
    static void Initialize(std::vector<StoreProductDefinition> products, StoreListener listener);
    static bool IsInitialized();
    // The listed product with this id, or null: always null before initialisation.
    static const StoreProduct* Product(std::string_view id);
    static const std::vector<StoreProduct>& Products();
    // Asks to buy a listed product. The answer is one call of processPurchase or onPurchaseFailed.
    static void InitiatePurchase(std::string_view id);
    // The game has granted the goods of a purchase left pending: the store forgets it.
    static void ConfirmPendingPurchase(std::string_view transactionId);
    // Purchases paid for and not yet confirmed.
    static std::vector<StoreProduct> PendingPurchases();

    // Delivers the answers that are due. The purchase service calls it once a frame.
    static void Poll();

    // The simulated form's question to the player: the product that waits for an answer, or null.
    static const StoreProduct* AwaitingAnswer();
    static void Answer(SimulatedAnswer answer);

    // Forgets the listener, the products and the undelivered answers, for a fresh run of the game. Purchases kept in
    // the preferences stay.
    static void Reset();
};
