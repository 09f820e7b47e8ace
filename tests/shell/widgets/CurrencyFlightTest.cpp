/*
 * Checks the coins that fly from a window to the currency bar, and what the flight does to the
 * counter, the input and the bar on the way. A typical test raises the balance, holds the counter,
 * starts a flight through UIManager and then runs the virtual clock to points worked out with
 * FlightSeconds. Input, the hold flag and the bar's layer are shared by flights, so the tests also
 * look at how they are left when flights overlap or their window goes away.
 */
#include "shell/widgets/CurrencyFlight.h"

#include "engine/ui/Canvas.h"
#include "shell/Utils.h"
#include "shell/widgets/CurrencyBarTest.h"

namespace {

using CurrencyFlightTest = CurrencyBarTest;

// The first form lasts its first delay, one interval for each coin, and the wait after the last.
float FlightSeconds(FlyCurrency currency, int amount)
{
    // For 1000 coins ten pieces fly, so this gives kFirstCoinDelay + 10 * 0.2 + 1, which is
    // kFirstCoinDelay + 3 seconds.
    return CurrencyFlight::kFirstCoinDelay + CurrencyFlight::FlyingCoinCount(currency, amount) * 0.2f + 1.f;
}

TEST(CurrencyFlightCount, FollowsTheGrant)
{
    struct Row {
        FlyCurrency currency;
        int amount;
        int coins;
    };
    // The rows fit one piece for each 30 coins, 100 soft coins or 1 season coin, rounded down and
    // kept between 1 and 10. So 29 coins still send one piece, 250 soft coins send two, and 1000
    // coins, which would give 33, send ten.
    const Row rows[] = {{FlyCurrency::Coin, 29, 1},
                        {FlyCurrency::Coin, 30, 1},
                        {FlyCurrency::Coin, 90, 3},
                        {FlyCurrency::Coin, 1000, 10},
                        {FlyCurrency::SoftCoin, 99, 1},
                        {FlyCurrency::SoftCoin, 250, 2},
                        {FlyCurrency::SoftCoin, 5000, 10},
                        {FlyCurrency::SeasonEventCoin, 3, 3},
                        {FlyCurrency::SeasonEventCoin, 40, 10}};
    for (const Row& row : rows)
        EXPECT_EQ(CurrencyFlight::FlyingCoinCount(row.currency, row.amount), row.coins) << row.amount;
}

TEST_F(CurrencyFlightTest, NothingToFlyCallsBackAtOnceAndLeavesInputAlone)
{
    int calls = 0;
    // No frame runs before the checks, so the callback has to come from inside this call.
    ui->ShowGetCoinEffect(Source(), {}, [&] { ++calls; }, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(EventSystem::IsEnabled());
    EXPECT_EQ(CurrencyFlight::Running(), 0);
    EXPECT_FALSE(ui->IsActiveCoinCurrencyMenuLayer());
}

TEST_F(CurrencyFlightTest, HeldCounterCountsUpAsCoinsLandThenFollowsTheBalance)
{
    ui->SetCoinCurrencyMenuLayer(false);
    player->SetCoin(100);
    RunFrames();
    ASSERT_EQ(CoinLabel(), "100");

    // The grant is already in the balance when the flight starts, and the hold is set before any
    // frame runs. Otherwise the label would jump to 1,100 and leave nothing to count up.
    player->IncreaseCoin(1000);
    UIManager::holdOnUpdateCoin = true;
    int calls = 0;
    ui->ShowGetCoinEffect(Source(), {10, 0}, [&] { ++calls; }, 1000);
    EXPECT_FALSE(EventSystem::IsEnabled());
    EXPECT_TRUE(ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_TRUE(ui->IsCoinCurrencyMenuLayerOverPopup());

    RunSeconds(1.f);
    EXPECT_EQ(CoinLabel(), "100") << "held until the count-up begins";
    RunSeconds(1.f);
    // The coins in the air have moved under the bar's coin counter, and the counter is on its way up.
    int flying = 0;
    // Flying pieces are found by name among the siblings of the coin button, because they are
    // moved there in mid-flight. Five of the ten are there after two seconds.
    for (const Transform* child : ui->ButtonCoin->GetTransform().Parent()->Children())
        flying += child->GetObject().Name() == "GetCoinEffect2";
    EXPECT_EQ(flying, 5);
    const int shown = ui->updateCoin->ShownValue();
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 1100);
    EXPECT_EQ(calls, 0);

    // Two seconds have already run, so only the rest of the flight is left. The 0.05 carries the
    // clock just past the end.
    RunSeconds(FlightSeconds(FlyCurrency::Coin, 1000) - 2.f + 0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CoinLabel(), "1,100");
    EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    EXPECT_TRUE(EventSystem::IsEnabled());
    EXPECT_TRUE(ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_FALSE(ui->IsCoinCurrencyMenuLayerOverPopup()) << "back under the windows, where it was";
    // The flight has released the hold by itself, so a plain grant shows on the next frame.
    player->IncreaseCoin(5);
    RunFrames();
    EXPECT_EQ(CoinLabel(), "1,105");
}

// In a level the bar is hidden and has never drawn a number; a purchase there counts up from the old balance.
TEST_F(CurrencyFlightTest, NeverShownCounterStartsFromTheBalanceBeforeTheGrant)
{
    player->SetCoin(100);
    RunFrames();
    ASSERT_EQ(CoinLabel(), "");
    player->IncreaseCoin(300);
    UIManager::holdOnUpdateCoin = true;
    // With no number shown yet, the start is worked out from the amount passed in: balance 400 -
    // grant 300 = 100. The amount must therefore match what was added to the balance.
    ui->ShowGetCoinEffect(Source(), {}, {}, 300);
    RunFrames();
    EXPECT_EQ(CoinLabel(), "100");
    RunSeconds(FlightSeconds(FlyCurrency::Coin, 300) + 0.1f);
    EXPECT_EQ(CoinLabel(), "400");
}

TEST_F(CurrencyFlightTest, UnheldCounterIsNotTweened)
{
    player->SetSoftCoin(40);
    RunFrames();
    player->IncreaseSoftCoin(250);
    // Nothing holds the soft coin label, so it shows 40 + 250 = 290 after one frame, while the
    // pieces are still in the air.
    ui->ShowGetSoftCoinEffect(Source(), {}, {}, 250);
    RunFrames();
    EXPECT_EQ(Piece<Text>("Canvas/Bar/SoftCoins/Count")->GetText(), "290");
    RunSeconds(FlightSeconds(FlyCurrency::SoftCoin, 250) + 0.1f);
    EXPECT_EQ(CurrencyFlight::Running(), 0);
}

TEST_F(CurrencyFlightTest, BarShownUnderWindowsReturnsThere)
{
    ui->SetCoinCurrencyMenuLayer(false);
    // Gives the bar time to slide in, so that the flight meets it at rest.
    RunSeconds(0.6f);
    ui->ShowGetSeasonEventCoinEffect(Source(), {}, {}, 3);
    EXPECT_TRUE(ui->IsCoinCurrencyMenuLayerOverPopup());
    RunSeconds(FlightSeconds(FlyCurrency::SeasonEventCoin, 3) + 0.1f);
    EXPECT_TRUE(ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_FALSE(ui->IsCoinCurrencyMenuLayerOverPopup());
    EXPECT_EQ(ui->CoinCurrencyCamera->depth, 1.f);
    EXPECT_FLOAT_EQ(BarY(), UIManager::kBarShownY);
}

// Two grants at once, such as a reward window paying coins and soft coins: input and bar stay with the flights until
// the last one lands.
TEST_F(CurrencyFlightTest, OverlappingFlightsRestoreInputAndBarOnlyAfterTheLast)
{
    int calls = 0;
    // 29 coins send one piece, so this flight ends at kFirstCoinDelay + 1.2 seconds. The soft
    // coins start 0.5 seconds later with ten pieces and end at kFirstCoinDelay + 3.5, which leaves
    // a stretch where only the second is running.
    ui->ShowGetCoinEffect(Source(), {}, [&] { ++calls; }, 29);
    RunSeconds(0.5f);
    ui->ShowGetSoftCoinEffect(Source(), {}, [&] { ++calls; }, 1000);
    RunSeconds(FlightSeconds(FlyCurrency::Coin, 29) - 0.5f + 0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(EventSystem::IsEnabled()) << "the soft coins are still flying";
    EXPECT_TRUE(ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_TRUE(ui->IsCoinCurrencyMenuLayerOverPopup());

    RunSeconds(FlightSeconds(FlyCurrency::SoftCoin, 1000));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(EventSystem::IsEnabled());
    // The bar was not shown before the first flight, so the end of the last one hides it instead
    // of putting it under the windows.
    EXPECT_FALSE(ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_EQ(CurrencyFlight::Running(), 0);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(BarY(), UIManager::kBarHiddenY) << "slid out of sight";
}

TEST_F(CurrencyFlightTest, WindowClosedMidFlightStillFinishesWithoutItsCallback)
{
    player->IncreaseCoin(300);
    UIManager::holdOnUpdateCoin = true;
    bool called = false;
    ui->ShowGetCoinEffect(Source(), {}, [&] { called = true; }, 300);
    RunSeconds(1.2f);
    // The source window goes while pieces are in the air. Its callback must not run any more, but
    // the flight still has to give back input, hide the bar and release the hold, or the player
    // would be left with a dead screen and a frozen counter.
    DestroyNow(window);
    RunSeconds(FlightSeconds(FlyCurrency::Coin, 300));
    EXPECT_FALSE(called);
    EXPECT_TRUE(EventSystem::IsEnabled());
    EXPECT_FALSE(ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    EXPECT_EQ(CoinLabel(), Utils::GetCurrencyNumberString(player->Coin()));
    // Taking the exceptions also empties the list that the fixture checks at its end, so this line
    // is what reports them here.
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(CurrencyFlightTest, JumpsCallBackOncePerCoinAndPunchTheTarget)
{
    const Ref<GameObject> target{Source()->GetObject()};
    int landed = 0;
    ui->ShowGetCoinEffectToTarget(false, 5, {0.5f, 0.2f, 0.f}, {0.5f, 0.8f, 0.f}, window->GetComponent<Canvas>(), 80.f,
                                  target, true, [&] { ++landed; });
    // Just past the first landing: one callback so far, with four more coins to come.
    RunSeconds(0.2f + 0.5f + 0.05f);
    EXPECT_EQ(landed, 1);
    // Each coin restarts the target's punch, so it swings once the last coin is on its way down.
    RunSeconds(0.75f);
    EXPECT_GT(target->GetTransform().LocalScale().x, 1.f);
    RunSeconds(0.5f);
    EXPECT_EQ(landed, 5);
    // An exact comparison, since repeated punches must not leave the target slightly larger.
    EXPECT_EQ(target->GetTransform().LocalScale(), Vector3::One());
    EXPECT_TRUE(EventSystem::IsEnabled()) << "the jumps leave input alone";
}

} // namespace
