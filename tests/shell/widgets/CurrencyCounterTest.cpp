/*
 * Checks what the currency bar writes on its labels: grouped coin counts, the season counter, and
 * the hearts with their refill time or unlimited time. The tests change the player's balance or
 * heart state, run frames, and read the labels back. Static hold flags on UIManager decide whether
 * a coin label follows the balance or waits for a tween, and a tween starts from the number that
 * the label shows.
 */
#include "engine/core/Time.h"
#include "platform/Settings.h"
#include "shell/widgets/CurrencyBarTest.h"

#include <fmt/format.h>

namespace {

// The bar as the lobby shows it.
class CurrencyCounterTest : public CurrencyBarTest {
protected:
    CurrencyCounterTest()
    {
        // False puts the bar under the windows. The frame after it lets the counters draw before a
        // test reads them.
        ui->SetCoinCurrencyMenuLayer(false);
        RunFrames();
    }
};

TEST_F(CurrencyCounterTest, HeldLabelKeepsItsTextAndCountsFromWhatItShows)
{
    player->SetCoin(12345);
    RunFrames();
    ASSERT_EQ(CoinLabel(), "12,345");
    ASSERT_EQ(ui->updateCoin->ShownValue(), 12345);

    // While held, the balance goes to 12345 + 655 = 13000 and the label stays behind. Those two
    // numbers are the ends of the count below.
    UIManager::holdOnUpdateCoin = true;
    player->IncreaseCoin(655);
    RunFrames(3);
    EXPECT_EQ(CoinLabel(), "12,345");

    // The count runs on unscaled time, so a paused game does not stop it.
    Time::SetScale(0.f);
    ui->updateCoin->TweenTargetValue(player->Coin(), 1.f, 0.f);
    RunFrames();
    EXPECT_GE(ui->updateCoin->ShownValue(), 12345);
    // Halfway through one second, in-cubic has covered 0.5 cubed, an eighth of the way: 12345 +
    // 655 / 8 is about 12427, under the 12500 checked below. A linear count would be near 12672.
    RunSeconds(0.5f);
    const int halfway = ui->updateCoin->ShownValue();
    EXPECT_GT(halfway, 12345);
    EXPECT_LT(halfway, 12500) << "in-cubic starts slowly";
    RunSeconds(0.6f);
    EXPECT_EQ(CoinLabel(), "13,000");
    Time::SetScale(1.f);

    // With the hold gone the label follows the balance again, in one frame and without a tween.
    UIManager::holdOnUpdateCoin = false;
    player->DecreaseCoin(1000);
    RunFrames();
    EXPECT_EQ(CoinLabel(), "12,000");
}

TEST_F(CurrencyCounterTest, InGermanTheBarGroupsWithDotsAndCountsFromWhatItShows)
{
    // The language is shared by the whole process, so it is put back at the end. The checks
    // between are EXPECT, which go on after a failure and so still reach that line.
    const std::string before = Settings::Current().language;
    Settings::Current().language = "de";
    player->SetCoin(3520);
    RunFrames();
    EXPECT_EQ(CoinLabel(), "3.520");
    UIManager::holdOnUpdateCoin = true;
    player->IncreaseCoin(1480);
    RunFrames();
    EXPECT_EQ(ui->updateCoin->ShownValue(), 3520);
    ui->updateCoin->TweenTargetValue(player->Coin(), 1.f, 0.f);
    RunSeconds(0.5f);
    EXPECT_GT(ui->updateCoin->ShownValue(), 3520) << "it counts on from the grouped number, not from zero";
    RunSeconds(0.6f);
    EXPECT_EQ(CoinLabel(), "5.000");
    UIManager::holdOnUpdateCoin = false;
    Settings::Current().language = before;
}

TEST_F(CurrencyCounterTest, LabelThatShowsNoNumberCountsFromZero)
{
    // ShownValue reads the label's text. Text that is only partly a number counts as 0 too: "1,2x"
    // does not give 12.
    UIManager::holdOnUpdateSoftCoin = true;
    const Ref<Text> label = Piece<Text>("Canvas/Bar/SoftCoins/Count");
    label->SetText("--");
    EXPECT_EQ(ui->updateSoftCoin->ShownValue(), 0);
    label->SetText("1,2x");
    EXPECT_EQ(ui->updateSoftCoin->ShownValue(), 0);
}

TEST_F(CurrencyCounterTest, SeasonCounterIsHiddenWithoutASeasonEvent)
{
    EXPECT_FALSE(Object("Canvas/Bar/SeasonCoins")->IsActiveSelf());
    EXPECT_TRUE(Object("Canvas/Bar/SoftCoins")->IsActiveSelf());
}

TEST_F(CurrencyCounterTest, HeartsShowCountRefillTimeAndThePlusButton)
{
    const Ref<Text> count = Piece<Text>("Canvas/Bar/Hearts/Icon/Count");
    const Ref<Text> time = Piece<Text>("Canvas/Bar/Hearts/Time");
    const Ref<GameObject> plus = Object("Canvas/Bar/Hearts/Plus");
    const Ref<GameObject> unlimited = Object("Canvas/Bar/Hearts/Icon/Unlimited");
    struct Row {
        int spend;
        const char* count;
        bool full;
        bool plus;
    };
    // Spending adds up from row to row: 5 hearts, then 5 - 1 = 4, then 4 - 4 = 0. The plus button
    // is expected only at 0.
    const Row rows[] = {{0, "5", true, false}, {1, "4", false, false}, {4, "0", false, true}};
    for (const Row& row : rows) {
        for (int i = 0; i < row.spend; ++i)
            player->DecreaseHeart(AppEventManager::PlayerAction::Game_Over, 1);
        RunSeconds(1.5f);
        const int left = player->GetHeartRemainTimeSec();
        EXPECT_EQ(count->GetText(), row.count);
        EXPECT_EQ(time->GetText(), row.full ? std::string{"FULL"} : fmt::format("{:02}:{:02}", left / 60, left % 60));
        EXPECT_EQ(plus->IsActiveSelf(), row.plus) << row.count;
        EXPECT_FALSE(unlimited->IsActiveSelf());
        EXPECT_TRUE(count->GetObject().IsActiveSelf());
    }
    EXPECT_GT(player->GetHeartRemainTimeSec(), 60);
    // A heart comes back after its period, and with it the plus button goes.
    Clock::Advance(player->GetHeartRemainTimeSec() + 1.);
    RunSeconds(0.1f);
    EXPECT_EQ(count->GetText(), "1");
    EXPECT_FALSE(plus->IsActiveSelf());
}

TEST_F(CurrencyCounterTest, UnlimitedHeartsShowTheirTimeLeftInPlaceOfTheCount)
{
    const Ref<Text> time = Piece<Text>("Canvas/Bar/Hearts/Time");
    struct Row {
        int seconds;
        const char* shown;
    };
    for (const Row row : {Row{59, "00:59"}, Row{3600, "01:00:00"}}) {
        // The extra half second absorbs the frame that runs before the check: 59.5 seconds less
        // one frame still reads 00:59.
        player->UnlimitHeartEndDateTime = Clock::Now().AddSeconds(row.seconds + 0.5);
        RunFrames();
        EXPECT_EQ(time->GetText(), row.shown);
        EXPECT_TRUE(Object("Canvas/Bar/Hearts/Icon/Unlimited")->IsActiveSelf());
        EXPECT_FALSE(Object("Canvas/Bar/Hearts/Icon/Count")->IsActiveSelf());
        EXPECT_FALSE(Object("Canvas/Bar/Hearts/Plus")->IsActiveSelf());
    }
}

TEST_F(CurrencyCounterTest, ShakenHeartReturnsToRest)
{
    const Ref<Transform> icon = bar->GetTransform().Find("Canvas/Bar/Hearts/Icon");
    const Vector3 rest = icon->LocalPosition();
    ui->ObjTopBarHeart->ShakeStartIcon();
    RunSeconds(0.3f);
    EXPECT_NE(icon->LocalPosition(), rest);
    // Stopping must restore the position at once, with no frame in between. The wait after it
    // shows that no leftover shake moves the icon again.
    ui->ObjTopBarHeart->ShakeStopIcon();
    EXPECT_EQ(icon->LocalPosition(), rest);
    RunSeconds(0.3f);
    EXPECT_EQ(icon->LocalPosition(), rest);
}

} // namespace
