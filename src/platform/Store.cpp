/*
 * Simulates an in-app store whose results reach the listener through a queue that Poll empties on
 * later frames. Initialize queues FinishInitialisation, which builds the product list and queues
 * again the purchases left unconfirmed in the preferences. InitiatePurchase parks one product in
 * `awaiting`; Answer then either queues a failure or writes the purchase to the preferences and
 * queues its delivery. Deliver hands it to the game and removes it from the preferences only on
 * Complete. The session's state sits in one State object, while the pending list and the serial
 * outlive it.
 */
#include "platform/Store.h"

#include "engine/core/Time.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>

namespace {

// Purchases paid for and not confirmed, and the number of the last transaction, live in the plain preferences, so
// that they commit in the same frame as the goods that the game grants for them.
constexpr std::string_view kPendingKey = "SimulatedStore.Pending";
constexpr std::string_view kSerialKey = "SimulatedStore.Serial";

struct Answer {
    // The frame on which the answer was queued; Poll holds it back until the frame count has
    // passed this.
    std::int64_t postedFrame = 0;
    std::function<void()> deliver;
};

struct State {
    StoreListener listener;
    std::vector<StoreProduct> products;
    std::vector<StoreProductDefinition> definitions;
    bool initialized = false;
    // The single purchase in progress, from InitiatePurchase until Answer; while it is set,
    // further purchases fail.
    std::optional<StoreProduct> awaiting;
    std::deque<Answer> answers;
};

State& Current()
{
    static State state;
    return state;
}

bool Simulated()
{
    return Settings::Current().store == ServiceMode::Simulated;
}

void Post(std::function<void()> deliver)
{
    Current().answers.push_back({Time::FrameCount(), std::move(deliver)});
}

// Both parts are integers, so no rounding occurs: 499 gives "$4.99", and 1205 gives "$12.05"
// because the cents are padded to two digits.
std::string PriceText(int cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "$%d.%02d", cents / 100, cents % 100);
    return text;
}

std::vector<StoreProduct> LoadPending()
{
    std::vector<StoreProduct> pending;
    // With exceptions turned off, unreadable text parses to a discarded value, which is not an
    // array and so counts as no purchases.
    const nlohmann::json list =
        nlohmann::json::parse(Preferences::Plain().GetString(kPendingKey, "[]"), nullptr, false);
    if (!list.is_array())
        return pending;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object() || !entry.contains("id") || !entry.contains("transaction"))
            continue;
        StoreProduct product;
        product.id = entry.value("id", "");
        product.transactionId = entry.value("transaction", "");
        pending.push_back(std::move(product));
    }
    return pending;
}

// Writes only the id and the transaction. Price and receipt are not kept: AsPurchase rebuilds them
// from the current product list when the purchase is handed over again.
void SavePending(const std::vector<StoreProduct>& pending)
{
    nlohmann::json list = nlohmann::json::array();
    for (const StoreProduct& product : pending)
        list.push_back({{"id", product.id}, {"transaction", product.transactionId}});
    Preferences::Plain().SetString(kPendingKey, list.dump());
}

// The listed product with its purchase's transaction and receipt.
StoreProduct AsPurchase(const StoreProduct& listed, std::string transactionId)
{
    StoreProduct purchase = listed;
    purchase.transactionId = std::move(transactionId);
    purchase.receipt =
        nlohmann::json{{"Store", "Simulated"}, {"TransactionID", purchase.transactionId}, {"ProductID", purchase.id}}
            .dump();
    return purchase;
}

void Deliver(const StoreProduct& purchase)
{
    State& state = Current();
    // Without a handler the purchase stays in the preferences, to be queued again by a later
    // FinishInitialisation.
    if (!state.listener.processPurchase)
        return;
    if (state.listener.processPurchase(purchase) == PurchaseProcessingResult::Complete)
        Store::ConfirmPendingPurchase(purchase.transactionId);
}

// Queues the failure instead of calling the listener directly, so that the caller of
// InitiatePurchase or Answer never hears it from inside its own call. The listener is looked up at
// delivery, and the product is captured by value because the list may have changed by then.
void Fail(const StoreProduct& product, StorePurchaseFailure reason)
{
    Post([product, reason] {
        if (const auto& failed = Current().listener.onPurchaseFailed)
            failed(product, reason);
    });
}

void FinishInitialisation()
{
    State& state = Current();
    state.products.clear();
    for (const StoreProductDefinition& definition : state.definitions) {
        StoreProduct product;
        product.id = definition.id;
        product.localizedPriceString = PriceText(definition.usCents);
        product.localizedPrice = definition.usCents / 100.0;
        product.isoCurrencyCode = "USD";
        product.availableToPurchase = true;
        state.products.push_back(std::move(product));
    }
    // Set before the listener is called and before the loop below, since Product returns null
    // until then. A kept purchase whose id is no longer listed is not delivered, but stays in the
    // preferences.
    state.initialized = true;
    if (state.listener.onInitialized)
        state.listener.onInitialized();
    // Purchases that were paid for but never confirmed are handed over again, each on a frame of its own.
    for (const StoreProduct& kept : LoadPending())
        if (const StoreProduct* listed = Store::Product(kept.id))
            Post([purchase = AsPurchase(*listed, kept.transactionId)] { Deliver(purchase); });
}

} // namespace

void Store::Initialize(std::vector<StoreProductDefinition> products, StoreListener listener)
{
    State& state = Current();
    state.listener = std::move(listener);
    state.definitions = std::move(products);
    // Hides the old products at once; Product gives null until the queued FinishInitialisation has
    // run.
    state.initialized = false;
    state.products.clear();
    if (!Simulated()) {
        Post([] {
            if (const auto& failed = Current().listener.onInitializeFailed)
                failed(StoreInitFailure::PurchasingUnavailable);
        });
        return;
    }
    Post(FinishInitialisation);
}

bool Store::IsInitialized()
{
    return Current().initialized;
}

// The pointer leads into the product list, so it is good only until Initialize,
// FinishInitialisation or Reset replaces that list. Callers that need the product for longer copy
// it, as InitiatePurchase does.
const StoreProduct* Store::Product(std::string_view id)
{
    const State& state = Current();
    if (!state.initialized)
        return nullptr;
    const auto found =
        std::ranges::find_if(state.products, [id](const StoreProduct& product) { return product.id == id; });
    return found == state.products.end() ? nullptr : &*found;
}

const std::vector<StoreProduct>& Store::Products()
{
    return Current().products;
}

void Store::InitiatePurchase(std::string_view id)
{
    State& state = Current();
    const StoreProduct* listed = Product(id);
    // Stands in for a product that is not listed, so that the failure still tells the listener
    // which id was asked for.
    StoreProduct asked;
    asked.id = std::string{id};
    if (!Simulated() || !state.initialized) {
        Fail(listed ? *listed : asked, StorePurchaseFailure::PurchasingUnavailable);
        return;
    }
    if (!listed || !listed->availableToPurchase) {
        Fail(asked, StorePurchaseFailure::ProductUnavailable);
        return;
    }
    if (state.awaiting) {
        Fail(*listed, StorePurchaseFailure::ExistingPurchasePending);
        return;
    }
    // Nothing is queued yet: the purchase rests here until Answer is called.
    state.awaiting = *listed;
}

void Store::ConfirmPendingPurchase(std::string_view transactionId)
{
    std::vector<StoreProduct> pending = LoadPending();
    // An unknown or already confirmed transaction removes nothing and skips the write, so
    // confirming twice does no harm.
    const auto removed = std::erase_if(
        pending, [transactionId](const StoreProduct& product) { return product.transactionId == transactionId; });
    if (removed > 0)
        SavePending(pending);
}

std::vector<StoreProduct> Store::PendingPurchases()
{
    return LoadPending();
}

void Store::Poll()
{
    State& state = Current();
    const std::int64_t frame = Time::FrameCount();
    // Only answers posted on an earlier frame; an answer may post another, which waits for the next frame.
    while (!state.answers.empty() && state.answers.front().postedFrame < frame) {
        // Moved out and popped before the call, because the answer may post another or call Reset,
        // which replaces the queue. The queue is in order of posting, so checking the front is
        // enough: an answer posted on frame 10 goes out on frame 11 at the earliest.
        std::function<void()> deliver = std::move(state.answers.front().deliver);
        state.answers.pop_front();
        deliver();
    }
}

const StoreProduct* Store::AwaitingAnswer()
{
    const State& state = Current();
    return state.awaiting ? &*state.awaiting : nullptr;
}

void Store::Answer(SimulatedAnswer answer)
{
    State& state = Current();
    if (!state.awaiting)
        return;
    // Empties the slot first, so that a second Answer does nothing and a new purchase can begin.
    const StoreProduct product = *std::exchange(state.awaiting, std::nullopt);
    switch (answer) {
    case SimulatedAnswer::Cancel: Fail(product, StorePurchaseFailure::UserCancelled); return;
    case SimulatedAnswer::Fail: Fail(product, StorePurchaseFailure::PaymentDeclined); return;
    case SimulatedAnswer::Buy: break;
    }
    // The purchase is kept before it is handed over, in the same frame's commit as nothing else: from here on it
    // is paid for, and a crash before the goods are granted hands it over again at the next start.
    const int serial = Preferences::Plain().GetInt(kSerialKey, 0) + 1;
    // The serial is kept across runs so that transaction ids do not repeat: the first is
    // "simulated-1", the next "simulated-2". ConfirmPendingPurchase removes by this id alone, so a
    // repeated one would remove another purchase too.
    Preferences::Plain().SetInt(kSerialKey, serial);
    const StoreProduct purchase = AsPurchase(product, "simulated-" + std::to_string(serial));
    std::vector<StoreProduct> pending = LoadPending();
    pending.push_back(purchase);
    SavePending(pending);
    Post([purchase] { Deliver(purchase); });
}

void Store::Reset()
{
    // Assigns in place, so that references to the state, such as the one Poll holds, stay valid. A
    // purchase still waiting for the player's answer is dropped as well.
    Current() = State{};
}
