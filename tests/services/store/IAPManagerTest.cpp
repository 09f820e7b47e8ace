/*
 * Tests the purchase service over the simulated store, from the product list through buying,
 * cancelling and failing to a purchase left over from an interrupted run. A purchase is started
 * with an action to run on success, the store is given its answer, and a few frames later the
 * action, the player's totals and the store's pending list are compared. Store and settings are
 * global and are reset around each test. Plain tests of price texts and product kinds need no
 * store.
 */
#include "services/store/IAPManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "platform/Store.h"
#include "popups/PopupTest.h"
#include "shell/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

using Product = IAPManager::StoreProductType;

// The purchase service over the simulated store, with the window manager for the failure window.
class IAPManagerTest : public PopupTest {
protected:
    IAPManagerTest()
    {
        // The store is reset before the service is fetched, and the two frames let the start
        // finish; the tests rely on a store that is ready.
        Store::Reset();
        store = IAPManager::Instance();
        RunFrames(2);
    }

    ~IAPManagerTest() override
    {
        Store::Reset();
        Settings::Current() = {};
    }

    // Buys the product and answers the store's question; true when the buyer's action ran.
    bool Buy(Product product, Store::SimulatedAnswer answer)
    {
        // The action writes to this local, so it has to run within the three frames before the
        // return.
        bool granted = false;
        EXPECT_TRUE(store->BuyProduct(product, [&granted](const PurchaseEventArgs&) { granted = true; }, {}));
        EXPECT_NE(Store::AwaitingAnswer(), nullptr);
        Store::Answer(answer);
        RunFrames(3);
        return granted;
    }

    static bool Veil() { return UIManager::Instance()->IsModalLoading; }

    Ref<IAPManager> store;
};

TEST_F(IAPManagerTest, TheSimulatedStoreListsEveryProductAtItsPrice)
{
    ASSERT_TRUE(store->IsStoreInitialized);
    EXPECT_EQ(Store::Products().size(), 24u);
    EXPECT_EQ(store->GetProductPrice(Product::Coin1), "$4.99");
    EXPECT_EQ(store->GetProductPrice(Product::CoinPackage_5), "$99.99");
    EXPECT_EQ(store->GetProductPrice(Product::HeartCharge2Hour), "$1.99");
    EXPECT_EQ(store->GetProductPrice(Product::SeasonEventPack3), "$19.99");
    EXPECT_TRUE(store->AvailableToPurchaseProduct(Product::SeasonEventPack3));
}

TEST_F(IAPManagerTest, APurchaseGrantsOnceAndCountsItsPrice)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    ASSERT_TRUE(Buy(Product::CoinPackage_3, Store::SimulatedAnswer::Buy));
    // The total is a float, so it is compared within a small tolerance.
    EXPECT_NEAR(player.PayTotalDollar, 29.99f, 1e-4f);
    EXPECT_EQ(player.LastPayUnixTimeStamp, 1773144000);
    // Once the goods are granted the purchase is confirmed, so the store no longer holds it.
    EXPECT_TRUE(Store::PendingPurchases().empty());
    EXPECT_FALSE(store->m_PurchaseInProgress);
    // The totals reach the preferences, for the next run.
    EXPECT_NEAR(Preferences::Plain().GetFloat("P_Total"), 29.99f, 1e-4f);
    // Total and time are written under their own keys and must match the values in memory.
    EXPECT_EQ(Preferences::Plain().GetInt("P_Date"), 1773144000);
}

TEST_F(IAPManagerTest, CancellingOrFailingGrantsNothingAndLiftsTheVeil)
{
    EXPECT_FALSE(Buy(Product::Coin2, Store::SimulatedAnswer::Cancel));
    EXPECT_FALSE(Veil());
    // Cancelling is the player's own choice and opens no window; the failure below does.
    EXPECT_EQ(manager->Current(), nullptr);

    EXPECT_FALSE(Buy(Product::Coin2, Store::SimulatedAnswer::Fail));
    EXPECT_FALSE(Veil());
    ASSERT_NE(manager->Current(), nullptr);
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupInAppPurchaseFailed);
    EXPECT_EQ(PlayerDataManager::Instance()->PayTotalDollar, 0.f);
}

TEST_F(IAPManagerTest, ASecondPurchaseWaitsForTheFirst)
{
    int first = 0;
    int second = 0;
    ASSERT_TRUE(store->BuyProduct(Product::Coin1, [&first](const PurchaseEventArgs&) { ++first; }, {}));
    // The second call is turned away with false and is not queued: its action never runs, and the
    // total holds only the 4.99 of the first.
    EXPECT_FALSE(store->BuyProduct(Product::Coin6, [&second](const PurchaseEventArgs&) { ++second; }, {}));
    Store::Answer(Store::SimulatedAnswer::Buy);
    RunFrames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_NEAR(PlayerDataManager::Instance()->PayTotalDollar, 4.99f, 1e-4f);
}

TEST_F(IAPManagerTest, APurchaseNobodyWaitsForStaysWithTheStore)
{
    // Paid for, and the game gone before the goods were granted.
    ASSERT_TRUE(store->BuyProduct(Product::StarterPack, {}, {}));
    // No frame runs between the answer and the reset, so the game never gets to handle the paid
    // purchase, yet the store must still list it.
    Store::Answer(Store::SimulatedAnswer::Buy);
    Store::Reset();
    ASSERT_EQ(Store::PendingPurchases().size(), 1u);

    // The next run is handed it again, with no buyer waiting: it is neither granted nor lost.
    store->m_PurchaseInProgress = false;
    // The same manager object plays the part of the next run, which is why its in-progress flag
    // was cleared by hand.
    store->Initialize();
    RunFrames(4);
    ASSERT_TRUE(store->IsStoreInitialized);
    EXPECT_EQ(PlayerDataManager::Instance()->PayTotalDollar, 0.f);
    ASSERT_EQ(Store::PendingPurchases().size(), 1u);
    EXPECT_EQ(Store::PendingPurchases()[0].id, "qelno_starter_pack");

    // Nor does it take the action of a later purchase of another product.
    EXPECT_TRUE(Buy(Product::Coin1, Store::SimulatedAnswer::Buy));
    EXPECT_NEAR(PlayerDataManager::Instance()->PayTotalDollar, 4.99f, 1e-4f);
    // Coin1 was granted and confirmed, so the one still pending is the starter pack.
    EXPECT_EQ(Store::PendingPurchases().size(), 1u);
}

TEST_F(IAPManagerTest, WithTheStoreAbsentNothingCanBeBought)
{
    Settings::Current().store = ServiceMode::Absent;
    // The mode is changed before the reset and the new start, so both see the store as absent.
    Store::Reset();
    store->Initialize();
    RunFrames(2);
    EXPECT_TRUE(store->IsStoreInitFailed);
    // Drops the controller, so nothing from the fixture's earlier start can serve the purchase or
    // the price.
    store->m_Controller = nullptr;
    EXPECT_FALSE(store->BuyProduct(Product::Coin1, [](const PurchaseEventArgs&) {}, {}));
    EXPECT_FALSE(Veil());
    EXPECT_EQ(store->GetProductPrice(Product::Coin1), "");
}

TEST(IAPManagerPrices, ReadAsTheShopShowsThem)
{
    struct Case {
        const char* text;
        const char* pretty;
    };
    // A space is put between a leading currency sign and the digits. Texts that begin with a
    // digit, a lone sign and empty text come back unchanged.
    for (const Case& row : {Case{"$4.99", "$ 4.99"}, Case{"9,99 €", "9,99 €"}, Case{"499", "499"},
                            Case{"₩5,900", "₩ 5,900"}, Case{"", ""}, Case{"$", "$"}})
        EXPECT_EQ(IAPManager::GetPrettyLocalizedPriceString(row.text), row.pretty) << row.text;

    StoreProduct product;
    product.localizedPriceString = "$4.99";
    product.localizedPrice = 4.99;
    product.isoCurrencyCode = "USD";
    // Works back from the reduced price: 4.99 at 50 percent off gives 4.99 / 0.5 = 9.98, shown as
    // 9.99.
    EXPECT_EQ(IAPManager::GetOrgPriceByDiscount(&product, 50), "$ 9.99");
    product.isoCurrencyCode = "CHF";
    // For this currency the code itself stands in front of the amount.
    EXPECT_EQ(IAPManager::GetOrgPriceByDiscount(&product, 50), "CHF 9.99");
    EXPECT_EQ(IAPManager::GetOrgPriceByDiscount(nullptr, 50), "");
}

TEST(IAPManagerPrices, ReportEachProductUnderItsKind)
{
    using Kind = AppEventManager::CoinPurchasedProductType;
    // Coin6 is reported under the shared kind for regular packs, while packages and season packs
    // have kinds of their own.
    EXPECT_EQ(IAPManager::CoinPurchasedKind(Product::Coin6), Kind::Regular_Coin_Pack);
    EXPECT_EQ(IAPManager::CoinPurchasedKind(Product::CoinPackage_3), Kind::CoinPackage_3);
    EXPECT_EQ(IAPManager::CoinPurchasedKind(Product::SeasonEventPack3), Kind::SeasonEventPack3);
}

} // namespace

namespace {

TEST_F(IAPManagerTest, TheSimulatedStoreAsksThePlayerAndSaysNoMoneyIsInvolved)
{
    ASSERT_TRUE(store->BuyProduct(Product::Coin1, [](const PurchaseEventArgs&) {}, {}));
    // No answer is given to the store, so its dialog stays open while these frames show it.
    RunFrames(3);
    const Ref<GameObject> dialog = GameObject::Find("SimulatedStoreDialog");
    ASSERT_TRUE(dialog);
    const Ref<Transform> card = dialog->GetTransform().Find("Panel/Card");
    ASSERT_TRUE(card);
    // Finding the card is not enough, because an object can exist while it or a parent is hidden.
    ASSERT_TRUE(card->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(card->Find("Note")->GetObject().GetComponent<Text>()->GetText(),
              "No money is involved: this store only pretends to sell.");
    EXPECT_EQ(card->Find("Price")->GetObject().GetComponent<Text>()->GetText(), "$4.99");
}

} // namespace
