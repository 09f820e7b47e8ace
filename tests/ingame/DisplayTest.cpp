/*
 * Drives the game scene's display through the level's setters and the display's own calls, then
 * reads the texts, colours, scales and child counts that result. No level is started, so each test
 * sets the state it needs, such as goals through Reset or isPlaying directly. Since counters,
 * punches and thrown items run over time, the tests advance the clock by chosen steps and look
 * both before and after the moment of change. Player data is shared through a singleton, so
 * booster counts are compared with the number held beforehand or set outright.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/IngameSceneTest.h"
#include "ingame/boosters/ButtonBooster.h"
#include "ingame/display/InGameUICollectBlock.h"
#include "ingame/display/InGameUIOrientationVariable.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/pieces/MapDataCollectBlock.h"

namespace {

class GameDisplayTest : public IngameSceneTest {
protected:
    InGameUIOrientationPortrait& Layout() const { return *display->varPortrait; }
    Text& Moves() const { return *Layout().TextMoveCount; }

    // Gives null when the layout has no block for the goal, so tests assert on it before reading
    // through it where the block's presence is itself in question.
    InGameUICollectBlock* Goal(CollectBlockType type) const
    {
        const auto found = Layout().dicCollectObjs.find(type);
        return found == Layout().dicCollectObjs.end() ? nullptr : found->second.Get();
    }
};

constexpr Color kYellow = Color::Bytes(255, 255, 36);
constexpr Color kOrange = Color::Bytes(255, 164, 0);

// Compares within 0.01 on each channel to absorb float rounding. Alpha is left out.
bool Same(Color a, Color b)
{
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

} // namespace

TEST_F(GameDisplayTest, MovesLeftTurnOrangeAndRedAndPunchAtFive)
{
    struct Row {
        int moves;
        bool bonusTime;
        Color top;
        bool punched;
    };
    // Six moves stay yellow and still, while five and one turn orange and punch. Three would do so
    // too, but bonus time keeps the counter yellow and at rest.
    const Row rows[] = {
        {6, false, kYellow, false}, {5, false, kOrange, true}, {1, false, kOrange, true}, {3, true, kYellow, false}};
    for (const Row& row : rows) {
        // The flag is set before the count, because the look is settled when the new count is
        // shown.
        level->isBonusTime = row.bonusTime;
        level->SetMoveCount(row.moves);
        EXPECT_EQ(Moves().GetText(), std::to_string(row.moves));
        EXPECT_TRUE(Same(Moves().GetColor(), row.top)) << row.moves;
        RunSeconds(0.2f);
        // At 0.2 s a punched text is still over one and a half times its size. By 0.5 s it is back
        // at 1, so the next row starts from rest.
        EXPECT_EQ(Moves().GetTransform().LocalScale().x > 1.5f, row.punched) << row.moves;
        RunSeconds(0.3f);
        EXPECT_FLOAT_EQ(Moves().GetTransform().LocalScale().x, 1.f);
    }
    level->isBonusTime = false;
    level->SetMoveCount(4);
    EXPECT_EQ(display->currentMoveCount(), 4);
}

TEST_F(GameDisplayTest, ScoreCountsUpToTheLevelsScoreInAQuarterSecond)
{
    level->SetScore(500);
    RunSeconds(0.1f);
    // At 0.1 s the shown score must lie strictly between 0 and 500, which proves that it counts
    // rather than jumps. At 0.3 s it has arrived.
    EXPECT_GT(display->currentScore(), 0);
    EXPECT_LT(display->currentScore(), 500);
    RunSeconds(0.2f);
    EXPECT_EQ(display->currentScore(), 500);
    EXPECT_EQ(display->TextScore->GetText(), "500");
    // A further second shows that the count stops at the level's score and does not run past it.
    RunSeconds(1.f);
    EXPECT_EQ(display->currentScore(), 500);
}

TEST_F(GameDisplayTest, GoalsShowTheLevelsGoalsInOrder)
{
    // A goal without a count or a code shows no block, and one whose icon is missing is left out.
    display->Reset(0, 20, {100, 200, 300}, {{"N1", 30}, {"N2", 0}, {"", 5}, {"O99", 3}, {"N5", 4}}, 7);
    EXPECT_EQ(Layout().TextLevel->GetText(), "Lv. 7");
    // Of the five goals given only N1 and N5 pass, and they keep the order of the list.
    EXPECT_EQ(Layout().collectOrder, (std::vector{CollectBlockType::NormalRed, CollectBlockType::NormalBlue}));
    ASSERT_NE(Goal(CollectBlockType::NormalRed), nullptr);
    EXPECT_EQ(Goal(CollectBlockType::NormalRed)->TextTargetCount->GetText(), "30");
    EXPECT_EQ(Goal(CollectBlockType::NormalBlue)->TextTargetCount->GetText(), "4");

    display->UpdateCollect(CollectBlockType::NormalBlue, 3);
    EXPECT_EQ(Goal(CollectBlockType::NormalBlue)->TextTargetCount->GetText(), "3");
    EXPECT_FALSE(Goal(CollectBlockType::NormalBlue)->ObjCheck->IsActiveSelf());
    // A count below zero, as when more pieces land than were asked for, is shown as 0 and ticks
    // the goal off.
    display->UpdateCollect(CollectBlockType::NormalRed, -2);
    EXPECT_EQ(Goal(CollectBlockType::NormalRed)->TextTargetCount->GetText(), "0");
    EXPECT_TRUE(Goal(CollectBlockType::NormalRed)->ObjCheck->IsActiveSelf());
    // This level has no crow goal, so there is no block to update. The call must simply return,
    // and the steps after it show that it did.
    display->UpdateCollect(CollectBlockType::Crow, 1);

    // A new level's goals replace the old ones.
    display->Reset(0, 20, {100, 200, 300}, {{"N3", 12}}, 8);
    // A frame passes before the children are counted, so that blocks whose removal waits for the
    // frame to end are not counted with the new one.
    RunFrames(1);
    EXPECT_EQ(Layout().collectOrder, std::vector{CollectBlockType::NormalYellow});
    EXPECT_EQ(Layout().ObjCollectParent->GetComponentsInChildren<InGameUICollectBlock>().size(), 1u);
}

TEST_F(GameDisplayTest, ItemsLandingTogetherShowOneDecreaseEffect)
{
    display->Reset(0, 20, {100, 200, 300}, {{"N1", 30}}, 1);
    InGameUICollectBlock& goal = *Goal(CollectBlockType::NormalRed);
    // Counts the children of the goal's icon. The effects are the only ones, as the final count of
    // 0 confirms.
    const auto effects = [&] { return goal.ImageTarget->GetTransform().ChildCount(); };
    display->UpdateCollect(CollectBlockType::NormalRed, 29);
    display->UpdateCollect(CollectBlockType::NormalRed, 28);
    // The updates to 29 and 28 come with no time between them, so the second adds no effect of its
    // own.
    EXPECT_EQ(effects(), 1);
    RunSeconds(0.12f);
    // After 0.12 s a new landing earns its own effect while the first is still playing, hence 2. A
    // second later both are gone.
    display->UpdateCollect(CollectBlockType::NormalRed, 27);
    EXPECT_EQ(effects(), 2);
    RunSeconds(1.f);
    EXPECT_EQ(effects(), 0);
}

TEST_F(GameDisplayTest, BoughtMovesKeepTheBoardBusyUntilTheyLand)
{
    level->SetMoveCount(0);
    display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 3, false);
    EXPECT_EQ(level->throwingMoveEffectCount, 1);
    // While the throw is counted the level must not report itself idle; with 0 moves left and 3 on
    // the way, it could otherwise be taken as finished.
    EXPECT_FALSE(level->CanIWait());
    // The moves are credited on landing, not on purchase: still 0 at 1.9 s, and 3 at 2.1 s.
    RunSeconds(1.9f);
    EXPECT_EQ(level->MoveCount(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(level->MoveCount(), 3);
    EXPECT_EQ(level->throwingMoveEffectCount, 0);
    EXPECT_EQ(Moves().GetText(), "3");
}

TEST_F(GameDisplayTest, BoughtBoostersAreKeptWhenTheDisplayGoesBeforeTheyLand)
{
    const int before = Boosters(Booster::BoosterType::Hammer);
    display->ThrowPurchasedBoosterItemEffect(SpawnStringEffectType::SuccessBuyMagicHammer,
                                             static_cast<int>(Booster::BoosterType::Hammer), 2,
                                             AppEventManager::ItemEarnedBy::Other_Reward, false);
    RunSeconds(0.6f);
    EXPECT_EQ(Boosters(Booster::BoosterType::Hammer), before);
    // Destroys the display 0.6 s into the flight. The boosters must be credited during the
    // destruction, and the throw count brought back to 0, since nothing is left to land.
    DestroyNow(Ref<GameObject>{display->GetObject()});
    EXPECT_EQ(Boosters(Booster::BoosterType::Hammer), before + 2);
    EXPECT_EQ(level->throwingMoveEffectCount, 0);
    // Runs well past the time of a normal landing, to show that the two boosters are not credited
    // a second time.
    RunSeconds(2.f);
    EXPECT_EQ(Boosters(Booster::BoosterType::Hammer), before + 2);
}

TEST_F(GameDisplayTest, BoughtBoostersLandOnTheirButton)
{
    const int before = Boosters(Booster::BoosterType::VBomb);
    display->ThrowPurchasedBoosterItemEffect(SpawnStringEffectType::SuccessBuyBoosterVBomb,
                                             static_cast<int>(Booster::BoosterType::VBomb), 1,
                                             AppEventManager::ItemEarnedBy::Other_Reward, false);
    RunSeconds(2.1f);
    EXPECT_EQ(Boosters(Booster::BoosterType::VBomb), before + 1);
    const auto& buttons = Layout().boosterUI;
    // The button is looked up by its booster type, so the test does not depend on the order of the
    // buttons in the layout.
    const auto button = std::ranges::find(buttons, Booster::BoosterType::VBomb,
                                          [](const Ref<ButtonBooster>& each) { return each->boosterType; });
    ASSERT_NE(button, buttons.end());
    EXPECT_EQ((*button)->TextBoosterCount->GetText(), std::to_string(before + 1));
}

TEST_F(GameDisplayTest, LowMovesMakeAnOwnedBoosterPulseOncePerLevel)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.UpdateBoosterData(Booster::BoosterType::CandyPack, 0);
    player.UpdateBoosterData(Booster::BoosterType::HBomb, 2);
    // Reads the scale of the icon's parent, the part that pulses. A type without a button gives 0,
    // which fails both the check for more than 1.2 and the check for exactly 1.
    const auto holderScale = [&](Booster::BoosterType type) {
        for (const Ref<ButtonBooster>& button : Layout().boosterUI)
            if (button->boosterType == type)
                return button->itemImage->GetTransform().Parent()->LocalScale().x;
        return 0.f;
    };
    // No level was started by the fixture, so the playing state has to be set by hand before low
    // moves can count.
    level->isPlaying = true;
    level->SetMoveCount(6);
    RunSeconds(0.5f);
    EXPECT_FALSE(UIManager::Instance()->shakeSelectedBooster);

    level->SetMoveCount(5);
    RunSeconds(0.4f);
    EXPECT_TRUE(UIManager::Instance()->shakeSelectedBooster);
    EXPECT_GT(holderScale(Booster::BoosterType::HBomb), 1.2f);
    // Only one button pulses; the hammer's holder keeps its normal size meanwhile.
    EXPECT_FLOAT_EQ(holderScale(Booster::BoosterType::Hammer), 1.f);

    // Moves bought back above five end it, and it does not come back in this level.
    level->SetMoveCount(8);
    RunSeconds(1.5f);
    EXPECT_FALSE(UIManager::Instance()->shakeSelectedBooster);
    // Four is low enough to start the pulse on a first occasion, but this level has already had
    // its one.
    level->SetMoveCount(4);
    RunSeconds(0.5f);
    EXPECT_FALSE(UIManager::Instance()->shakeSelectedBooster);
}
