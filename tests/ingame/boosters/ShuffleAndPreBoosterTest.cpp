/*
 * Tests the shuffle booster, which acts on the press alone without a target cell, and the toggles
 * that choose boosters before a level. The shuffle tests run a whole level and compare coins,
 * stock and use count. The toggle tests never call Start: they set the player data first, then
 * build a toggle on a canvas of its own and press it directly. Both groups share the player data,
 * which has to be in place before the level or the toggle is made.
 */
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ingame/boosters/BoosterButton.h"
#include "ingame/boosters/BoosterFixture.h"
#include "ingame/boosters/BoosterShuffle.h"
#include "ingame/boosters/PreBooster.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"

namespace {

using Type = Booster::BoosterType;

// No three equal colours meet in a line: the first column, for one, reads N1 N3 N1 N3.
const std::vector<std::string> kCalm{"N1 N2 N3 N4 N1 N2", "N3 N4 N1 N2 N3 N4", "N1 N2 N3 N4 N1 N2",
                                     "N3 N4 N1 N2 N3 N4"};

// Needs a child named Text that carries a Text component, as the result of the lookup is used
// unchecked.
std::string TextOf(const Ref<GameObject>& badge)
{
    return badge->GetTransform().Find("Text")->GetComponent<Text>()->GetText();
}

// Takes away the whole balance before adding, so the result is exact whatever was there before.
void SetCoins(int coins)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.DecreaseCoin(player.Coin());
    player.IncreaseCoin(coins);
}

class ShuffleBooster : public BoosterFixture {
protected:
    ShuffleBooster()
    {
        // Gives the shuffle a button on the bar, without which BarButton would throw. This has to
        // happen before Start.
        PlayerDataManager::Instance()->enableBoosterIndexes = {Type::Hammer, Type::Shuffle, Type::HBomb};
    }
    ~ShuffleBooster() override
    {
        PlayerDataManager::Instance()->enableBoosterIndexes = {Type::Hammer, Type::HBomb, Type::VBomb};
        Settings::Current().offline = false;
    }

    // The cast to a reference throws if the button holds another kind of booster.
    BoosterShuffle& Shuffle() const { return dynamic_cast<BoosterShuffle&>(BarBooster(Type::Shuffle)); }
};

TEST_F(ShuffleBooster, OneOwnedIsSpentOnAShuffleOfTheBoard)
{
    SetOwned(Type::Shuffle, 1);
    Start(Level{.rows = kCalm});
    PressButton(Type::Shuffle);
    // The second press falls into the running shuffle. It must neither cancel it nor count as
    // another use, so the use count below is 1.
    PressButton(Type::Shuffle);
    EXPECT_TRUE(Shuffle().usingBooster);
    RunSeconds(2.f);
    Settle();
    EXPECT_EQ(Owned(Type::Shuffle), 0);
    EXPECT_EQ(level->UsedBoosterCount[2], 1);
    EXPECT_FALSE(Shuffle().usingBooster);
    EXPECT_FALSE(InUse());
    // With none left, the shuffle shows its price in coins where the hammer shows its buy button.
    EXPECT_TRUE(Shuffle().priceObj->IsActiveSelf());
    EXPECT_FALSE(Shuffle().buttonBuy->IsActiveSelf());
}

TEST_F(ShuffleBooster, WithNoneLeftItIsBoughtForCoinsOrSendsThePlayerToTheCoinShop)
{
    struct Case {
        int coins;
        int coinsAfter;
        int usedAfter;
    };
    // The price is 10. With 25 coins one is bought and used at once, leaving 15 coins and a stock
    // of 0. With 9 nothing is bought or used.
    for (const Case c : {Case{25, 15, 1}, Case{9, 9, 0}}) {
        SetOwned(Type::Shuffle, 0);
        SetCoins(c.coins);
        Start(Level{.rows = kCalm});
        PressButton(Type::Shuffle);
        RunSeconds(2.f);
        Settle();
        EXPECT_EQ(PlayerDataManager::Instance()->Coin(), c.coinsAfter) << c.coins;
        EXPECT_EQ(Owned(Type::Shuffle), 0) << c.coins;
        EXPECT_EQ(level->UsedBoosterCount[2], c.usedAfter) << c.coins;
        EXPECT_EQ(TextOf(Shuffle().priceObj), "x10");
        EXPECT_TRUE(Shuffle().priceObj->IsActiveSelf());
    }
}

TEST_F(ShuffleBooster, AShuffleTheBoardTurnsDownIsNotSpent)
{
    SetOwned(Type::Shuffle, 1);
    Start(Level{.rows = kCalm});
    PressButton(Type::Shuffle);
    // Decided before the board's shuffle starts.
    level->isGameResult = true;
    RunSeconds(1.f);
    // The press was accepted, yet the stock is still 1 and the booster is free again.
    EXPECT_EQ(Owned(Type::Shuffle), 1);
    EXPECT_FALSE(Shuffle().usingBooster);
    EXPECT_FALSE(InUse());
}

// A toggle of the level-start window, on its own canvas.
class PreBoosterToggle : public BoosterFixture {
protected:
    PreBoosterToggle()
    {
        PlayerDataManager& player = *PlayerDataManager::Instance();
        // One flag for each kind: index 0 is PrePlusMove, 1 is PreHBomb and 2 is PreSimpleBomb.
        player.markPreBooster.assign(3, false);
        player.runPreBooster.assign(3, false);
    }

    PreBooster& Make(Type type)
    {
        const Ref<GameObject> canvas = Build(R"({"name": "Window", "components": {"Canvas": {}}})");
        const Ref<GameObject> toggle = Templates::Instantiate("PreBoosterToggle", canvas->GetTransform());
        const Ref<PreBooster> booster = toggle->GetComponent<PreBooster>();
        // The kind is set before the first frame runs, so the toggle shows the right stock and
        // price from the start. Stock, coins and marks must be set before this call.
        booster->boosterType = type;
        RunFrames(1);
        return *booster;
    }
};

TEST_F(PreBoosterToggle, AnUnownedKindIsBoughtAndMarkedThenUnmarkedWithoutARefund)
{
    SetOwned(Type::PreHBomb, 0);
    SetCoins(25);
    PreBooster& toggle = Make(Type::PreHBomb);
    EXPECT_TRUE(toggle.priceObj->IsActiveSelf());
    EXPECT_EQ(TextOf(toggle.priceObj), "20");

    toggle.Press();
    // 25 coins less the price of 20 leave 5. The bought one stays in stock, as marking does not
    // spend it.
    EXPECT_EQ(PlayerDataManager::Instance()->Coin(), 5);
    EXPECT_EQ(Owned(Type::PreHBomb), 1);
    EXPECT_TRUE(toggle.IsSelected());
    EXPECT_TRUE(PlayerDataManager::Instance()->runPreBooster[1]);
    EXPECT_FALSE(toggle.priceObj->IsActiveSelf());
    // A selected toggle shows neither price nor number. The number comes back when it is unmarked
    // below.
    EXPECT_FALSE(toggle.buttonNumberObj->IsActiveSelf());

    toggle.Press();
    EXPECT_FALSE(toggle.IsSelected());
    EXPECT_FALSE(PlayerDataManager::Instance()->runPreBooster[1]);
    EXPECT_FALSE(PlayerDataManager::Instance()->markPreBooster[1]);
    EXPECT_EQ(Owned(Type::PreHBomb), 1);
    EXPECT_EQ(PlayerDataManager::Instance()->Coin(), 5);
    EXPECT_TRUE(toggle.buttonNumberObj->IsActiveSelf());
}

TEST_F(PreBoosterToggle, TooFewCoinsChangeNothing)
{
    SetOwned(Type::PreSimpleBomb, 0);
    SetCoins(19);
    PreBooster& toggle = Make(Type::PreSimpleBomb);
    // 19 coins don't cover the price, so the press must leave coins, stock and marks as they were.
    toggle.Press();
    EXPECT_EQ(PlayerDataManager::Instance()->Coin(), 19);
    EXPECT_EQ(Owned(Type::PreSimpleBomb), 0);
    EXPECT_FALSE(toggle.IsSelected());
    EXPECT_FALSE(PlayerDataManager::Instance()->runPreBooster[2]);
}

TEST_F(PreBoosterToggle, AMarkSurvivesReopeningButNotAnEmptyStock)
{
    SetOwned(Type::PrePlusMove, 1);
    PlayerDataManager::Instance()->markPreBooster[0] = true;
    EXPECT_TRUE(Make(Type::PrePlusMove).IsSelected());

    SetOwned(Type::PrePlusMove, 0);
    EXPECT_FALSE(Make(Type::PrePlusMove).IsSelected());
    // The toggle shows itself unselected for want of stock, but the stored mark is left alone.
    EXPECT_TRUE(PlayerDataManager::Instance()->markPreBooster[0]);
}

TEST_F(PreBoosterToggle, ABoosterButtonHandsItsClickToTheOperationItNames)
{
    SetOwned(Type::PrePlusMove, 1);
    const Ref<GameObject> relay = Build(R"({"name": "Relay", "components": {"Canvas": {}, "Button": {},
        "PreBooster": {"boosterType": 5}, "BoosterButton": {"type": "Message", "value": "UseBooster"}}})");
    RunFrames(1);
    const Ref<PreBooster> toggle = relay->GetComponent<PreBooster>();
    ASSERT_FALSE(toggle->IsSelected());
    relay->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(toggle->IsSelected());

    // A message that nothing on the object answers is dropped.
    relay->GetComponent<BoosterButton>()->value = "NoSuchOperation";
    // A press flips the toggle, so if this click still reached UseBooster the selection would be
    // lost.
    relay->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(toggle->IsSelected());
}

} // namespace
