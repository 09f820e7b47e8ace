/*
 * Fills the product tables from a fixed catalogue, starts the store and carries one purchase from
 * request to payout. OnCreate copies the ids and prices and calls Initialize, whose listener
 * routes the store's answers back to this object. m_Controller stays null until OnInitialized, and
 * no price or purchase is served before that. BuyProduct records the chosen index, the in-flight
 * flag and the buyer's two actions, then asks the store. ProcessPurchase or OnPurchaseFailed later
 * matches the answer against that record, clears the flag and runs the fitting action.
 */
#include "services/store/IAPManager.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetSeams.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "popups/shops/PopupShopCoin.h"
#include "services/ads/AdNetworkManager.h"
#include "services/analytics/VAppEvent.h"
#include "services/store/SimulatedStoreDialog.h"
#include "shell/Utils.h"
#include "shell/ui/UIManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

REGISTER_COMPONENT(IAPManager);

namespace {

// One row of the catalogue. The price is text in US cents, so "499" stands for 4.99 dollars. A
// row's position is its product index everywhere, so rows and StoreProductType must change
// together; a missing row would still compile and leave a null id, which OnCreate cannot copy into
// a string.
struct CatalogueEntry {
    const char* id;
    const char* cents;
};

// Indexed by StoreProductType.
constexpr std::array<CatalogueEntry, IAPManager::kProductCount> kCatalogue{{
    {"qelno_jewel_1", "499"},
    {"qelno_jewel_2", "999"},
    {"qelno_jewel_3", "1499"},
    {"qelno_jewel_4", "2499"},
    {"qelno_jewel_5", "4999"},
    {"qelno_jewel_6", "9999"},
    {"qelno_bundle_1", "999"},
    {"qelno_bundle_2", "1999"},
    {"qelno_bundle_3", "2999"},
    {"qelno_bundle_4", "4999"},
    {"qelno_bundle_5", "9999"},
    {"qelno_starter_pack", "199"},
    {"qelno_piggy_bank_400", "399"},
    {"qelno_piggy_bank_700", "799"},
    {"qelno_piggy_bank_1000", "1299"},
    {"qelno_special_offer_1", "899"},
    {"qelno_special_offer_2", "1499"},
    {"qelno_special_offer_3", "2499"},
    {"qelno_special_offer_4", "2499"},
    {"qelno_heart_charge_2hour", "199"},
    {"qelno_event_episode_coin_pack", "499"},
    {"qelno_season_event_pack_1", "499"},
    {"qelno_season_event_pack_2", "999"},
    {"qelno_season_event_pack_3", "1999"},
}};

struct CurrencySymbol {
    std::string_view code;
    std::string_view symbol;
};

constexpr std::array<CurrencySymbol, 25> kCurrencySymbols{{
    {"USD", "$"},  {"EUR", "€"},  {"GBP", "£"},  {"HKD", "HK$"}, {"JPY", "¥"},  {"MOP", "$"},  {"KRW", "₩"},
    {"AUD", "A$"}, {"CAD", "C$"}, {"CNY", "元"}, {"NZD", "NZ$"}, {"SGD", "S$"}, {"INR", "₹"},  {"BRL", "R$"},
    {"THB", "฿"},  {"IDR", "Rp"}, {"PHP", "₱"},  {"SAR", "﷼"},   {"MYR", "RM"}, {"SEK", "kr"}, {"NOK", "kr"},
    {"MXN", "$"},  {"RUB", "₽"},  {"ZAR", "R"},  {"TRY", "₺"},
}};

// A decimal number, or nothing when the text is not one.
std::optional<double> ParseNumber(std::string_view text)
{
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed: "499" gives 499, while "499c" stops early and gives
    // nothing instead of a partial number.
    if (error != std::errc{} || stop != end || text.empty())
        return std::nullopt;
    return value;
}

// Two decimals whatever the currency, so 4.5 becomes "4.50". The buffer cuts anything longer than
// 47 characters.
std::string FormatPrice(double price)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

} // namespace

void IAPManager::OnCreate()
{
    // Registers this object as the current instance, so that Existing and Instance find it from
    // here on.
    MonoSingleton::OnCreate();
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        productIds[i] = kCatalogue[i].id;
        priceDollar[i] = kCatalogue[i].cents;
    }
    // Every platform of the game counts as a phone here.
    Initialize();
    // A start that failed gets another try when the network is back.
    NetSeams::Instance().restartFailedStore = [] {
        // Existing is used because a retry must not create a manager. IsStoreInitFailed is set
        // only once an attempt has failed, and Initialize clears it, so an attempt still under way
        // is not started twice.
        if (IAPManager* const store = Existing(); store && !store->IsStoreInitialized && store->IsStoreInitFailed)
            store->Initialize();
    };
}

void IAPManager::OnFrame()
{
    Store::Poll();
    // Made once it is first needed, when the language sheets are surely in place.
    if (Store::AwaitingAnswer())
        SimulatedStoreDialog::Ensure();
}

void IAPManager::OnDestroy()
{
    // A lambda that does nothing keeps the hook callable after this manager is gone.
    NetSeams::Instance().restartFailedStore = [] {};
    Store::Reset();
}

// May run again after a failure: it resets the three state flags, rebuilds the product list and
// registers a fresh listener.
void IAPManager::Initialize()
{
    if (!builder) {
        builder = true;
        IOSCanMakePayments = true;
    }
    Initializing = true;
    IsStoreInitialized = false;
    IsStoreInitFailed = false;
    std::vector<StoreProductDefinition> products;
    for (std::size_t i = 0; i < productIds.size(); ++i) {
        // A price that does not parse is passed as 0 cents, and the product stays in the list.
        const std::optional<double> cents = ParseNumber(priceDollar[i]);
        products.push_back({productIds[i], cents ? static_cast<int>(*cents) : 0});
    }
    // The callbacks hold a Ref and test it before use, so one that arrives when the manager no
    // longer exists does nothing.
    const Ref<IAPManager> self{this};
    StoreListener listener;
    listener.onInitialized = [self] {
        if (self)
            self->OnInitialized();
    };
    listener.onInitializeFailed = [self](StoreInitFailure reason) {
        if (self)
            self->OnInitializeFailed(reason);
    };
    listener.processPurchase = [self](const StoreProduct& product) {
        // Without a manager nobody can grant the goods, so the purchase is left pending and not
        // reported as complete.
        return self ? self->ProcessPurchase({product}) : PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const StoreProduct& product, StorePurchaseFailure reason) {
        if (self)
            self->OnPurchaseFailed(product, reason);
    };
    Store::Initialize(std::move(products), std::move(listener));
}

void IAPManager::OnInitialized()
{
    // Both objects hold no data, so one shared instance of each is enough, and the raw pointers to
    // them stay valid for the rest of the run.
    static const StoreController controller;
    static const AppleStoreExtensions extensions;
    IsStoreInitFailed = false;
    Initializing = false;
    IsStoreInitialized = true;
    m_Controller = &controller;
    m_AppleExtensions = &extensions;
    // Selecting index 0 grants nothing by itself, since ProcessPurchase also requires
    // m_PurchaseInProgress.
    if (m_Controller->HasProducts())
        m_SelectedItemIndex = 0;
}

// Leaves the state that the restartFailedStore hook looks for: not initialised, and failed.
void IAPManager::OnInitializeFailed(StoreInitFailure /*reason*/)
{
    Initializing = false;
    IsStoreInitialized = false;
    IsStoreInitFailed = true;
}

// Null before the store is initialised and for an index outside 0 to 23, so callers must test the
// result.
const StoreProduct* IAPManager::GetProduct(int storeIdIndex) const
{
    if (!m_Controller || storeIdIndex < 0 || storeIdIndex >= kProductCount)
        return nullptr;
    return m_Controller->WithID(productIds[static_cast<std::size_t>(storeIdIndex)]);
}

std::string IAPManager::GetProductPrice(int storeIdIndex) const
{
    const StoreProduct* product = GetProduct(storeIdIndex);
    return product ? product->localizedPriceString : std::string{};
}

bool IAPManager::AvailableToPurchaseProduct(int storeIdIndex) const
{
    const StoreProduct* product = GetProduct(storeIdIndex);
    return product && product->availableToPurchase;
}

// Puts a space between a one-character symbol and the number: "$4.99" becomes "$ 4.99". Text that
// starts with a digit, or whose second character is not a digit, such as "HK$38", comes back
// unchanged.
std::string IAPManager::GetPrettyLocalizedPriceString(const std::string& text)
{
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (text.empty() || isDigit(text[0]))
        return text;
    // The first character may be a symbol of several bytes, such as the won sign.
    std::size_t first = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx. The won sign takes three bytes, so first
    // moves from 1 to 3 and the symbol is not split.
    while (first < text.size() && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80)
        ++first;
    if (first >= text.size() || !isDigit(text[first]))
        return text;
    return text.substr(0, first) + " " + text.substr(first);
}

// Works out the price before a discount from the discounted one. With a price of 4.99, the text
// "$4.99" and a saleRate of 50, before is 9.98, whole is 9 and the suffix is ".99", so the result
// shows 9.99, not 9.98. A rate of 100 or more would divide by zero or turn the price negative, and
// gives an empty text.
std::string IAPManager::GetOrgPriceByDiscount(const StoreProduct* product, int saleRate)
{
    if (!product || saleRate >= 100)
        return {};
    const float before = static_cast<float>(product->localizedPrice) * 100.f / static_cast<float>(100 - saleRate);
    const int whole = static_cast<int>(before);
    const std::string& text = product->localizedPriceString;
    const std::size_t dot = text.rfind('.');
    const std::string suffix = dot == std::string::npos ? std::string{} : text.substr(dot);
    return GetCurrencySymbol(product->isoCurrencyCode) + " " + Utils::GetCurrencyNumberString(whole) + suffix;
}

// A code that is not in the table stands for itself, so "CHF" is shown as "CHF".
std::string IAPManager::GetCurrencySymbol(const std::string& isoCode)
{
    for (const CurrencySymbol& entry : kCurrencySymbols)
        if (entry.code == isoCode)
            return std::string{entry.symbol};
    return isoCode;
}

bool IAPManager::BuyProduct(int storeIdIndex, PurchaseSuccess success, PurchaseFail fail)
{
    // A second purchase would take the first one's action, and the first one's goods would be lost.
    if (m_PurchaseInProgress)
        return false;
    UIManager::Instance()->ShowLoading();
    // The loading display is already up at this point, so a refusal has to take it down again.
    if (!m_Controller || storeIdIndex < 0 || storeIdIndex >= kProductCount) {
        UIManager::Instance()->HideLoading();
        return false;
    }
    // The index, the flag and both actions must be in place before InitiatePurchase, because the
    // store's answer is checked against them and ignored if they do not match.
    m_SelectedItemIndex = storeIdIndex;
    m_PurchaseInProgress = true;
    actionPurchaseSuccess = std::move(success);
    actionPurchaseFail = std::move(fail);
    m_Controller->InitiatePurchase(productIds[static_cast<std::size_t>(storeIdIndex)]);
    return true;
}

// Unlike the overload by index, this one does not show the loading display. An id outside the
// catalogue is refused.
bool IAPManager::BuyProduct(const std::string& productId, PurchaseSuccess success, PurchaseFail fail)
{
    const int index = IndexOf(productId);
    if (!m_Controller || m_PurchaseInProgress || index < 0)
        return false;
    m_SelectedItemIndex = index;
    m_PurchaseInProgress = true;
    actionPurchaseSuccess = std::move(success);
    actionPurchaseFail = std::move(fail);
    m_Controller->InitiatePurchase(productId);
    return true;
}

int IAPManager::IndexOf(std::string_view productId) const
{
    for (std::size_t i = 0; i < productIds.size(); ++i)
        if (productIds[i] == productId)
            return static_cast<int>(i);
    return -1;
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const PurchaseEventArgs& purchaseEvent)
{
    // Only the purchase that a buyer waits for is granted; any other stays with the store, unconfirmed.
    const bool awaited = m_PurchaseInProgress && m_SelectedItemIndex >= 0 &&
                         purchaseEvent.purchasedProduct.id == productIds[static_cast<std::size_t>(m_SelectedItemIndex)];
    if (!awaited)
        return PurchaseProcessingResult::Pending;
    // Cleared before the success action runs, so that the action can itself start another
    // purchase.
    m_PurchaseInProgress = false;
    CompletePurchase(purchaseEvent);
    // Reported only after CompletePurchase has run the success action, so the store confirms a
    // purchase whose goods were handed out.
    return PurchaseProcessingResult::Complete;
}

void IAPManager::CompletePurchase(const PurchaseEventArgs& purchaseEvent)
{
    // Copied first, because a success action that starts another purchase changes
    // m_SelectedItemIndex, and the sums and the report below must still concern this product.
    const std::size_t index = static_cast<std::size_t>(m_SelectedItemIndex);
    // Both stored actions are emptied before the call. Clearing them afterwards would wipe the
    // actions of a purchase begun inside it.
    PurchaseSuccess success = std::exchange(actionPurchaseSuccess, {});
    actionPurchaseFail = {};
    if (success)
        success(purchaseEvent);
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // The total grows by the catalogue's dollar price, not by the price in the player's currency:
    // "499" adds 4.99.
    if (const std::optional<double> cents = ParseNumber(priceDollar[index]))
        player.PayTotalDollar += static_cast<float>(*cents / 100.0);
    player.LastPayUnixTimeStamp = Utils::ConvertToTimestamp(Clock::UtcNow());
    player.SavePayInfo();
    AdNetworkManager::Instance()->ResetAdTime();
    const StoreProduct& product = purchaseEvent.purchasedProduct;
    // The report, in contrast, carries the localised price with its currency code.
    Velmora::Analytics::VAppEvent::ReportInAppPurchase(product.transactionId, productIds[index],
                                                       product.isoCurrencyCode, FormatPrice(product.localizedPrice),
                                                       product.receipt);
}

// A failure of any product other than the awaited one is ignored and leaves the current purchase
// running. A buyer's own fail action replaces the default handling in OnEventPurchaseFailed,
// including hiding the loading display and opening the popup.
void IAPManager::OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason)
{
    const bool awaited = m_PurchaseInProgress && m_SelectedItemIndex >= 0 &&
                         product.id == productIds[static_cast<std::size_t>(m_SelectedItemIndex)];
    if (!awaited)
        return;
    m_PurchaseInProgress = false;
    actionPurchaseSuccess = {};
    PurchaseFail fail = std::exchange(actionPurchaseFail, {});
    if (fail)
        fail(reason);
    else
        OnEventPurchaseFailed(reason);
}

void IAPManager::OnEventPurchaseFailed(StorePurchaseFailure reason)
{
    UIManager::Instance()->HideLoading();
    // The player chose to cancel, so no failure popup follows.
    if (reason == StorePurchaseFailure::UserCancelled)
        return;
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupInAppPurchaseFailed))
        popup->BaseOpen();
}

// Coin1 to Coin6 (0 to 5) are regular packs. Later products shift down by 5, so CoinPackage_1 (6)
// becomes kind 1 and CoinPackage_5 (10) becomes kind 5; results beyond Etc are capped to Etc. The
// mapping relies on the order of both enums.
AppEventManager::CoinPurchasedProductType IAPManager::CoinPurchasedKind(StoreProductType storeProductType)
{
    using Kind = AppEventManager::CoinPurchasedProductType;
    const int index = static_cast<int>(storeProductType);
    if (index < static_cast<int>(StoreProductType::CoinPackage_1))
        return Kind::Regular_Coin_Pack;
    const int kind = index - 5;
    return kind > static_cast<int>(Kind::Etc) ? Kind::Etc : static_cast<Kind>(kind);
}

float IAPManager::PriceDollar(StoreProductType storeProductType) const
{
    // The index is not range-checked, so the argument must be a real enumerator.
    const std::optional<double> cents = ParseNumber(priceDollar[static_cast<std::size_t>(storeProductType)]);
    return cents ? static_cast<float>(*cents / 100.0) : 0.f;
}

void IAPManager::SendAppEventPurchased(AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup,
                                       StoreProductType storeProductType, int userCoinBefore, int getCoin)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    const float price = PriceDollar(storeProductType);
    const AppEventManager::CoinPurchasedProductType kind = CoinPurchasedKind(storeProductType);
    const int level = player.CurrentLevelNo;
    if (getCoin > 0)
        AppEventManager::SendAppEventCoinPurchased(level, userCoinBefore, getCoin, price, kind);
    AppEventManager::SendAppEventPurchased(level, userCoinBefore, getCoin, price, kind,
                                           PopupShopCoin::pageExpandedType);
    if (!player.IsPayUser())
        AppEventManager::SendAppEventFirstTimePurchase(level, userCoinBefore, getCoin, price,
                                                       AppEventManager::CoinPurchasedProductType::Regular_Coin_Pack);
    // Despite its name, PurchaseFunnelStepElapsedTime holds a moment, not a length: subtracting it
    // from now gives the time span, sent in whole seconds.
    const TimeSpan shown = Clock::Now() - AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime;
    AppEventManager::SendAppEventPurchaseFunnelConfirmed(purchaseTypeOfPopup, userCoinBefore, price,
                                                         static_cast<int>(shown.TotalSeconds()));
    // Counted after the events, so that they are sent with this purchase not yet included in
    // PayCount.
    ++player.PayCount;
    player.SavePayInfo();
}

void IAPManager::RestorePurchases()
{
    // The game runs on no Apple platform, where alone the store restores transactions.
}
