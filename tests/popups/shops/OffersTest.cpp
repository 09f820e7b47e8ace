/*
 * Drives the offer windows against a simulated store and checks what the player receives. A test
 * first sets the balance or offer state it needs, then creates a window through the popup manager,
 * opens it and lets simulated time run. A purchase takes two steps: pressing the buy button raises
 * a question in the store, and Pay answers it and waits for the reward to arrive. Player data and
 * the store are reached through static access, so the fixture resets the store on both sides of a
 * test, and tests compare against balances they set or read themselves.
 */
#include "engine/ui/Text.h"
#include "platform/Store.h"
#include "popups/PopupCommon.h"
#include "popups/PopupTest.h"
#include "popups/shops/PopupEventEpisodeCoinPack.h"
#include "popups/shops/PopupPiggyBank.h"
#include "popups/shops/PopupSpecialOffer.h"
#include "popups/shops/PopupStarterPack.h"
#include "services/store/IAPManager.h"
#include "shell/sound/SoundSFX.h"
#include "support/HeardSounds.h"

#include <gtest/gtest.h>

namespace {

using Product = IAPManager::StoreProductType;

// The offer windows over the simulated store.
class OffersTest : public PopupTest {
protected:
    OffersTest()
    {
        // The reset comes before the manager is first asked for, so the manager meets a store with
        // nothing left from an earlier test.
        Store::Reset();
        // The returned instance is dropped; the call is made for its effect, and the second that
        // follows gives the manager time to run before a window opens.
        IAPManager::Instance();
        RunSeconds(1.f);
    }

    ~OffersTest() override { Store::Reset(); }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    template <class T>
    T* Show(PopupType type)
    {
        // EXPECT is used because a fatal gtest assertion cannot stand in a function that returns a
        // value.
        auto* const window = manager->Create<T>(type);
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Answers the store's question and lets the coins fly home.
    static void Pay()
    {
        // A fatal assertion leaves only this helper, not the test that called it. With no question
        // open, the answer below is skipped and the caller's balance checks then fail too.
        ASSERT_NE(Store::AwaitingAnswer(), nullptr);
        Store::Answer(Store::SimulatedAnswer::Buy);
        RunSeconds(8.f);
    }

    static int Boosters(Booster::BoosterType type) { return Player().BoosterCount[static_cast<std::size_t>(type)]; }
};

TEST_F(OffersTest, TheLastSpecialOfferGrantsAllItsContent)
{
    Player().SetCoin(0);
    auto* const offer = Show<PopupSpecialOffer>(PopupType::PopupSpecialOffer);
    // The index counts from zero, so 3 is the fourth offer: it shows SpecialOffer4 and is recorded
    // under entry 3 of specialOfferSaveDatas.
    offer->Open(3);
    RunSeconds(1.f);
    EXPECT_EQ(offer->storeProductType, Product::SpecialOffer4);
    const auto label = [offer](std::size_t i) { return offer->ObjRewardItems.at(i)->GetTransform().Find("Text"); };
    EXPECT_EQ(label(0)->GetObject().GetComponent<Text>()->GetText(), "x1,700");
    EXPECT_EQ(label(1)->GetObject().GetComponent<Text>()->GetText(), "1h");
    EXPECT_EQ(label(5)->GetObject().GetComponent<Text>()->GetText(), "x5");
    EXPECT_EQ(offer->textSaleRate->GetText(), "90%\nOFF");
    // The stock is read just before buying because the test does not set it; the check below is on
    // the gain of 5, the same number the label "x5" promises.
    const int hammers = Boosters(Booster::BoosterType::Hammer);
    offer->OnPressButtonBuy();
    Pay();
    // Starting from 0, the balance must equal the amount on the first label, x1,700.
    EXPECT_EQ(Player().Coin(), 1700);
    EXPECT_EQ(Boosters(Booster::BoosterType::Hammer), hammers + 5);
    EXPECT_TRUE(Player().IsUnlimitHeart());
    EXPECT_TRUE(Player().specialOfferSaveDatas.at(3).AlreadyPurchased);
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(OffersTest, ASpecialOfferOpenedBareShowsTheRunningOfferAndOpensOnce)
{
    Player().StartLoad();
    Player().specialOfferSaveDatas.at(1).Start();
    // If another offer were running, or none, the check on the window's choice would prove
    // nothing, so the test stops here.
    ASSERT_EQ(Player().GetAvailableSpecialOfferIndex(), 1);
    HeardSounds heard;
    auto* const offer = Show<PopupSpecialOffer>(PopupType::PopupSpecialOffer);
    // BaseOpen passes no index, so the window has to find the running offer itself: entry 1, which
    // is SpecialOffer2.
    offer->BaseOpen();
    RunSeconds(1.f);
    EXPECT_EQ(offer->storeProductType, Product::SpecialOffer2);
    // The show sound marks one pass through the opening. An opening that ran twice would be heard
    // twice and give a count of 2.
    EXPECT_EQ(std::ranges::count(heard.Take(), std::string{SoundSFX::dicString().at(SFXIndex::ZoomPopupShow)}), 1);
}

TEST_F(OffersTest, TheStarterPackGrantsItsCoinsAndEndsItself)
{
    Player().SetCoin(10);
    Player().StartStarterPack();
    ASSERT_TRUE(Player().IsStarterPackAvailable());
    auto* const pack = Show<PopupStarterPack>(PopupType::PopupStarterPack);
    pack->BaseOpen();
    RunSeconds(1.f);
    EXPECT_EQ(pack->textRatedPrice->GetText(), "$ 1.99");
    EXPECT_EQ(pack->textOrgPrice->GetText(), "$ 19.99");
    pack->OnPressButtonBuy();
    Pay();
    // The player began with 10 coins, so the pack itself is worth 200.
    EXPECT_EQ(Player().Coin(), 210);
    EXPECT_FALSE(Player().IsStarterPackAvailable());
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(OffersTest, APiggyBankIsSoldOnlyWhenFull)
{
    struct Case {
        int step;
        int jewels;
        const char* saleText;
        bool sold;
    };
    // A bank at step 0 with 399 jewels is not yet sold, while 700 at step 1 and 1000 at step 2
    // are. The sale text is compared for the sold rows alone.
    for (const Case& row : {Case{0, 399, "", false}, Case{1, 700, "60% off", true}, Case{2, 1000, "50% off", true}}) {
        // The unsold row leaves its bank window open, so each round first clears what the previous
        // one left.
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        Player().SetCoin(0);
        Player().PiggyBankStep = row.step;
        Player().PiggyBankJewel = row.jewels;
        auto* const bank = Show<PopupPiggyBank>(PopupType::PopupPiggyBank);
        bank->BaseOpen();
        RunSeconds(1.f);
        if (row.sold)
            EXPECT_EQ(bank->TextSaleRate->GetText(), row.saleText);
        bank->OnPressButtonBuy();
        // For a bank that is not full, the press must not reach the store at all, so there is no
        // question to answer and the row ends here.
        EXPECT_EQ(Store::AwaitingAnswer() != nullptr, row.sold) << row.step;
        if (!row.sold)
            continue;
        Pay();
        // The coins were set to 0 above, so the balance equals the jewels paid out, and the bank
        // must be empty afterwards.
        EXPECT_EQ(Player().Coin(), row.jewels);
        EXPECT_EQ(Player().PiggyBankJewel, 0);
    }
    // After the last step the bank sells the first product again, at no discount.
    EXPECT_EQ(PopupPiggyBank::StepOf(Player().PiggyBankStep).product, Product::PiggyBankStep1);
    EXPECT_EQ(PopupPiggyBank::StepOf(Player().PiggyBankStep).saleRate, 0);
}

TEST_F(OffersTest, ClosingTheEventPackWithoutBuyingAsksFirst)
{
    auto* const pack = Show<PopupEventEpisodeCoinPack>(PopupType::PopupEventEpisodeCoinPack);
    pack->BaseOpen();
    RunSeconds(1.f);
    // Opening alone sets this mark; no purchase is needed.
    EXPECT_TRUE(Player().IsShowedEventCoinPack);
    pack->OnEventClose();
    RunSeconds(1.f);
    auto* ask = dynamic_cast<PopupCommonYesNo*>(manager->Current());
    ASSERT_NE(ask, nullptr);
    // First round: closing the question is not a yes, so the event pack must come back as the
    // current window.
    ask->OnEventClose();
    RunSeconds(1.5f);
    ASSERT_EQ(manager->CurrentPopupType, PopupType::PopupEventEpisodeCoinPack);

    // Second round: the pack is taken from the manager again and closed, and this time the
    // question is answered with OK. That must close both windows, leaving an open count of 0.
    manager->Current()->OnEventClose();
    RunSeconds(1.f);
    ask = dynamic_cast<PopupCommonYesNo*>(manager->Current());
    ASSERT_NE(ask, nullptr);
    ask->OnEventOK();
    RunSeconds(1.5f);
    EXPECT_EQ(manager->Current(), nullptr);
    EXPECT_EQ(OpenCount(), 0);
}

TEST_F(OffersTest, TheEventPackPaysItsSoftCoins)
{
    auto* const pack = Show<PopupEventEpisodeCoinPack>(PopupType::PopupEventEpisodeCoinPack);
    pack->BaseOpen();
    RunSeconds(1.f);
    // Soft coins are kept apart from the coins the other tests set, so the 5000 is checked as a
    // gain over the amount read here.
    const int before = Player().SoftCoin();
    pack->OnEventPressBuy();
    Pay();
    EXPECT_EQ(Player().SoftCoin(), before + 5000);
    EXPECT_EQ(manager->Current(), nullptr);
}

} // namespace
