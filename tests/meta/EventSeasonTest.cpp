/*
 * Checks the Halloween season from its calendar to its two shops, on dates set through the virtual
 * clock. SeasonCalendar covers the period, the names that depend on it and the coin allowance.
 * SeasonShops opens the real popups on a day inside the season and buys through the rows' own
 * handlers, then reads the coins, the boosters, the purchase counts and the button states. The
 * current season is kept in a static field, so a test that moves the date goes through UseDate,
 * which works it out again.
 */
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/SeasonEventData.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupTest.h"
#include "popups/season/PopupSeasonEventPackageShop.h"
#include "popups/season/PopupSeasonEventShop.h"
#include "services/store/IAPManager.h"

#include <gtest/gtest.h>

namespace {

const DateTime kHalloweenDay{2026, 10, 20, 12, 0, 0};

void UseDate(DateTime date)
{
    // The clock has to be set first, because the refresh reads the date from it and the result is
    // kept until the next refresh.
    Clock::UseVirtual(date);
    SeasonEventData::RefreshCurrentSeasonEventType();
}

// One row of the calendar table: a moment and the season expected at it.
struct SeasonDate {
    DateTime date;
    SeasonEventType expected;
};

class SeasonCalendar : public testing::TestWithParam<SeasonDate> {
protected:
    ~SeasonCalendar() override
    {
        Clock::UseReal();
        // Makes the next user work the season out again instead of reading the one from a virtual
        // date.
        SeasonEventData::currentSeasonEvent = SeasonEventType::NotChecked;
    }
};

TEST_P(SeasonCalendar, HalloweenRunsFromTheNineteenthOfOctoberToTheFirstOfNovember)
{
    UseDate(GetParam().date);
    EXPECT_EQ(SeasonEventData::CurrentSeasonEvent(), GetParam().expected);
}

// The first four rows are the last second before the season, its first second, its last second and
// the first second after it. The 2027 row shows that the season comes back each year.
INSTANTIATE_TEST_SUITE_P(Days, SeasonCalendar,
                         testing::Values(SeasonDate{{2026, 10, 18, 23, 59, 59}, SeasonEventType::None},
                                         SeasonDate{{2026, 10, 19, 0, 0, 0}, SeasonEventType::Halloween},
                                         SeasonDate{{2026, 11, 1, 23, 59, 59}, SeasonEventType::Halloween},
                                         SeasonDate{{2026, 11, 2, 0, 0, 0}, SeasonEventType::None},
                                         SeasonDate{{2027, 10, 25, 8, 0, 0}, SeasonEventType::Halloween}));

// Shares the fixture of the parameterised test but is a plain TEST_F, so GetParam must not be
// called here.
TEST_F(SeasonCalendar, NamesTheTitleAndTheCostumesOfTheRunningSeason)
{
    UseDate({2026, 5, 12});
    EXPECT_FALSE(SeasonEventData::IsPlayingSeasonEvent());
    EXPECT_EQ(SeasonEventData::GetSeasonEventTitleSceneName(), "Title");
    EXPECT_EQ(SeasonEventData::GetSpawnedMainCharName(1), "MainChar_1");
    EXPECT_EQ(SeasonEventData::GetSpawnedMainCharName(2), "MainChar_2");
    EXPECT_TRUE(SeasonEventData::NeedToResetSeasonEventCoin());

    UseDate(kHalloweenDay);
    EXPECT_EQ(SeasonEventData::GetSeasonEventTitleSceneName(), "TitleHalloween");
    EXPECT_EQ(SeasonEventData::GetSpawnedMainCharName(1), "MainChar_1_Halloween");
    EXPECT_EQ(SeasonEventData::GetSpawnedMainCharName(2), "MainChar_2_Halloween");
    // The end is the first moment outside the season, midnight after 1 November.
    EXPECT_EQ(SeasonEventData::GetPeriodEndDateTime(SeasonEventType::Halloween), (DateTime{2026, 11, 2}));
    // 12 days and 12 hours are left at noon on the 20th.
    EXPECT_EQ(SeasonEventData::GetRemainTime(), "12D 12H");
}

TEST_F(SeasonCalendar, TheCoinAllowanceStaysBetweenOneAndThree)
{
    Preferences& store = Preferences::Obscured();
    store.DeleteAll();
    // With nothing stored, the allowance is the full three.
    EXPECT_EQ(SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(), 3);
    // Values are clamped to 1 to 3 when read: -4 and 0 give 1, 2 stays 2, and 9 gives 3.
    for (const auto& [stored, read] : {std::pair{-4, 1}, {0, 1}, {2, 2}, {9, 3}}) {
        store.SetInt("GetNumberOfSeasonEventCoinUserCanGet", stored);
        EXPECT_EQ(SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(), read) << stored;
    }
    SeasonEventData::ResetSeasonEventCoin();
    // From 3 the allowance falls to 2 and then 1, and a further decrease leaves it at 1.
    for (const int expected : {2, 1, 1}) {
        SeasonEventData::DecreaseSeasonEventCoin();
        EXPECT_EQ(SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(), expected);
    }
    SeasonEventData::ResetSeasonEventCoin();
    EXPECT_EQ(SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(), 3);
    store.DeleteAll();
}

// The season's two shops on 20 October.
class SeasonShops : public PopupTest {
protected:
    SeasonShops()
    {
        // The date is set before the player data is touched or a shop is opened, so both shops
        // find the season running.
        UseDate(kHalloweenDay);
        Player().SeasonEventCoin(0);
        // One flag for each of the three packs, none bought yet.
        Player().listIsBuyedSeasonEventPackage.assign(3, false);
        Player().IsReceivedSeasonEventSpecialBonus = false;
        // The explanation has been seen, so that the shop is the window on top.
        Preferences::Obscured().SetBool("FirstSeasonEvent", false);
    }

    ~SeasonShops() override { SeasonEventData::currentSeasonEvent = SeasonEventType::NotChecked; }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    PopupSeasonEventShop& OpenShop()
    {
        auto* const shop = manager->Create<PopupSeasonEventShop>(PopupType::PopupSeasonEventShop);
        EXPECT_NE(shop, nullptr);
        shop->BaseOpen();
        RunSeconds(1.f);
        return *shop;
    }

    static SeasonEventShopItem& Row(PopupSeasonEventShop& shop, int id)
    {
        // Row ids count from 1 and the list from 0, so row 8 is element 7. An id outside the list
        // throws.
        return *shop.listObjItems.at(static_cast<std::size_t>(id - 1))->GetComponent<SeasonEventShopItem>();
    }

    // Presses the row's button and lets its reward window go.
    void Buy(PopupSeasonEventShop& shop, int id)
    {
        // The handler is called even when the button is disabled or hidden, so a refusal has to
        // come from the handler itself.
        Row(shop, id).OnPressBuy();
        RunSeconds(0.5f);
        // A refused purchase opens no reward window, and closing whatever is on top would then
        // close the shop.
        if (manager->CurrentPopupType == PopupType::PopupRewardItems) {
            manager->Current()->OnEventClose();
            RunSeconds(1.f);
        }
    }

    static int Boosters(Booster::BoosterType type) { return Player().BoosterCount[static_cast<std::size_t>(type)]; }
};

TEST_F(SeasonShops, TheFreeHeartsComeOnceADayAndThenCostFifteen)
{
    PopupSeasonEventShop& shop = OpenShop();
    ASSERT_EQ(shop.listObjItems.size(), 8U);
    EXPECT_TRUE(Row(shop, 1).ObjButtonFree->IsActiveSelf());
    Player().SeasonEventCoin(20);

    Buy(shop, 1);
    EXPECT_TRUE(Player().IsUnlimitHeart());
    EXPECT_EQ(Player().SeasonEventCoin(), 20);
    // The free hearts do not use up one of the three paid exchanges.
    EXPECT_EQ(shop.listBuyItemCount[0], 0);
    EXPECT_FALSE(Row(shop, 1).ObjButtonFree->IsActiveSelf());
    EXPECT_EQ(Row(shop, 1).TextExchangeCount->GetText(), "3/3");

    Buy(shop, 1);
    // 20 coins less the price of 15.
    EXPECT_EQ(Player().SeasonEventCoin(), 5);
    EXPECT_EQ(shop.listBuyItemCount[0], 1);
    EXPECT_EQ(Row(shop, 1).TextExchangeCount->GetText(), "2/3");
}

TEST_F(SeasonShops, TooFewCoinsBuyNothingAndTheLimitShowsSoldOut)
{
    PopupSeasonEventShop& shop = OpenShop();
    Player().SeasonEventCoin(9);
    // The coins were changed behind the row's back, so it is told to refresh before its button is
    // read.
    Row(shop, 3).UpdateItem(0);
    EXPECT_FALSE(Row(shop, 3).ObjButtonBuy->GetComponent<Button>()->Interactable());
    Buy(shop, 3);
    EXPECT_EQ(Player().SeasonEventCoin(), 9);
    EXPECT_EQ(shop.listBuyItemCount[2], 0);

    Player().SeasonEventCoin(500);
    const int packs = Boosters(Booster::BoosterType::CandyPack);
    Buy(shop, 8);
    // The pack costs 50, and 500 - 50 = 450. One purchase already reaches its limit.
    EXPECT_EQ(Player().SeasonEventCoin(), 450);
    EXPECT_EQ(Boosters(Booster::BoosterType::CandyPack), packs + 1);
    EXPECT_TRUE(Row(shop, 8).ObjButtonSoldOut->IsActiveSelf());
    EXPECT_FALSE(Row(shop, 8).ObjButtonBuy->IsActiveSelf());
    // There are coins enough for another pack, so only the limit can stop this press.
    Buy(shop, 8);
    EXPECT_EQ(Player().SeasonEventCoin(), 450);
}

TEST_F(SeasonShops, AShuffleBoughtForTenCoinsIsAddedToTheStock)
{
    PopupSeasonEventShop& shop = OpenShop();
    // Exactly the price, to show that the last coin can be spent.
    Player().SeasonEventCoin(10);
    const int before = Boosters(Booster::BoosterType::Shuffle);
    Buy(shop, 5);
    EXPECT_EQ(Player().SeasonEventCoin(), 0);
    EXPECT_EQ(Boosters(Booster::BoosterType::Shuffle), before + 1);
}

TEST_F(SeasonShops, TheDailyLimitsStartAgainOnANewDay)
{
    PopupSeasonEventShop& first = OpenShop();
    Player().SeasonEventCoin(100);
    // Two of the five daily exchanges are used, which leaves the 3/5 read after reopening.
    Buy(first, 6);
    Buy(first, 6);
    first.OnEventClose();
    RunSeconds(1.f);

    PopupSeasonEventShop& sameDay = OpenShop();
    // The count outlived the closed window, since this is a newly created shop.
    EXPECT_EQ(sameDay.listBuyItemCount[5], 2);
    EXPECT_EQ(Row(sameDay, 6).TextExchangeCount->GetText(), "3/5");
    sameDay.OnEventClose();
    RunSeconds(1.f);

    UseDate(kHalloweenDay.AddDays(1));
    PopupSeasonEventShop& nextDay = OpenShop();
    EXPECT_EQ(nextDay.listBuyItemCount[5], 0);
    EXPECT_EQ(Row(nextDay, 6).TextExchangeCount->GetText(), "5/5");
    EXPECT_TRUE(Row(nextDay, 1).ObjButtonFree->IsActiveSelf());
}

TEST_F(SeasonShops, TheResetTimerHidesInTheSeasonsLastDay)
{
    PopupSeasonEventShop& shop = OpenShop();
    // The text's parent is what gets hidden, so the frame around the timer goes with it.
    GameObject& box = shop.TextRemainTime->GetTransform().Parent()->GetObject();
    EXPECT_TRUE(box.IsActiveSelf());
    // From noon to midnight, when the daily limits start again.
    EXPECT_EQ(shop.TextRemainTime->GetText(), "12:00:00");
    // 23 hours before the season ends, so no further daily reset falls inside it.
    UseDate({2026, 11, 1, 1, 0, 0});
    // The open shop notices the new date in its next frame, without being reopened.
    RunFrames(1);
    EXPECT_FALSE(box.IsActiveSelf());
}

TEST_F(SeasonShops, TheBonusOpensWithTheThirdPackAndPaysOnce)
{
    auto* const store = manager->Create<PopupSeasonEventPackageShop>(PopupType::PopupSeasonEventPackageSale);
    ASSERT_NE(store, nullptr);
    store->Open();
    RunSeconds(1.f);
    ASSERT_TRUE(store->ButtonSpecialBonus);
    EXPECT_FALSE(store->ButtonSpecialBonus->Interactable());
    const int coins = Player().Coin();
    const int hammers = Boosters(Booster::BoosterType::Hammer);
    // A press while the bonus is still closed must pay nothing.
    store->OnPressSpecialBonus();
    EXPECT_EQ(Player().Coin(), coins);

    for (std::size_t i = 0; i < 3; ++i) {
        // Calls the purchase callback directly, so no store takes part. A pack and its contents
        // share the same index.
        SeasonEventPackageItem::OnPurchaseSuccess(store->packageItems[i], PopupSeasonEventPackageShop::packDatas[i]);
        // Gives the reward windows time to play out before the next pack.
        RunSeconds(8.f);
        EXPECT_TRUE(store->packageItems[i]->ObjSoldOut->IsActiveSelf()) << i;
    }
    EXPECT_EQ(Player().SeasonEventCoin(), 20 + 50 + 120);
    EXPECT_EQ(Player().Coin(), coins + 200 + 500 + 1200);
    // Six hammers over the three packs together.
    EXPECT_EQ(Boosters(Booster::BoosterType::Hammer), hammers + 6);
    // The last purchase itself makes the bonus claimable.
    EXPECT_TRUE(store->ButtonSpecialBonus->Interactable());

    // Pressed twice with no frame between, so the first press has to close the bonus at once. Only
    // one payment of 500 arrives, on top of the 1900 coins from the packs.
    store->OnPressSpecialBonus();
    store->OnPressSpecialBonus();
    RunSeconds(8.f);
    EXPECT_EQ(Player().Coin(), coins + 1900 + 500);
    EXPECT_TRUE(Player().IsReceivedSeasonEventSpecialBonus);
    EXPECT_FALSE(store->ObjSpecialBonus->IsActiveSelf());
    // The claim is also written to the preferences, not just held in the player data.
    EXPECT_TRUE(Preferences::Obscured().GetBool("IsReceivedSeasonEventSpecialBonus", false));
}

} // namespace
