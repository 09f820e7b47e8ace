/*
 * Runs the season coin rules through the game scene and its windows: how many coins a won level
 * pays, when they arrive, and what the start, quit and game over windows say about them. The
 * fixture sets the date, refreshes the season from it and puts a window manager beside the level;
 * tests then open windows through MatchSeams or the manager and find the open one with Top. Date,
 * current event, allowance and map data are reached through static members, so a test sets them
 * before it opens a window. The parameterised suite at the end checks the allowance alone.
 */
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/IngameSceneTest.h"
#include "leveldata/MapData.h"
#include "meta/SeasonEventData.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupGameOver.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupManager.h"
#include "popups/season/PopupSeasonEventShop.h"

#include <gtest/gtest.h>

namespace {

// One date inside a season and one outside it, so the same steps can run with the season coins and
// without them.
const DateTime kHalloweenDay{2026, 10, 20, 12, 0, 0};
const DateTime kMayDay{2026, 5, 12, 12, 0, 0};

// The box that holds a window's season note.
GameObject& NoteBox(const Ref<Text>& text)
{
    // The box is the text's grandparent, two levels up. The tests check the box because the whole
    // note is switched on and off there, not at the text.
    return text->GetTransform().Parent()->Parent()->GetObject();
}

} // namespace

// A level in the game scene on a chosen day, with the window manager beside it.
class SeasonLevel : public IngameSceneTest {
protected:
    SeasonLevel()
    {
        manager = Templates::Instantiate("PopupManager")->GetComponent<PopupManager>();
        UseDate(kHalloweenDay);
        Player().SeasonEventCoin(0);
        RunFrames(1);
    }

    // The event is a static member and would outlive the test, so it goes back to NotChecked for
    // whatever runs next.
    ~SeasonLevel() override { SeasonEventData::currentSeasonEvent = SeasonEventType::NotChecked; }

    // The clock moves first, because the refresh has to work from the new date. Setting the clock
    // alone would leave the event of the earlier date in place.
    static void UseDate(DateTime date)
    {
        Clock::UseVirtual(date);
        SeasonEventData::RefreshCurrentSeasonEventType();
    }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    static int Allowance() { return SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(); }

    // Gives null when the current window is of another type, so one call checks both that a window
    // is open and that it is the expected one. Assert on the result before using it.
    template <class T>
    T* Top() const
    {
        return dynamic_cast<T*>(manager->Current());
    }

    Ref<PopupManager> manager;
    int closes = 0;
};

TEST_F(SeasonLevel, AWonLevelPaysTheSeasonCoinsThatTheShopThenSpends)
{
    // One loss takes the allowance from 3 to 2. The win then has to pay exactly those 2 coins and
    // put the allowance back to 3.
    SeasonEventData::DecreaseSeasonEventCoin();
    ASSERT_EQ(Allowance(), 2);
    // 13 is chosen so that the win's 2 coins make 15, the exact price of one paid purchase in the
    // shop further down.
    Player().SeasonEventCoin(13);
    MatchSeams::openClearPopup([this] { ++closes; });
    auto* const clear = Top<PopupGameClear>();
    ASSERT_NE(clear, nullptr);
    // The soft coins come first; the season coins only after them.
    RunSeconds(1.f);
    EXPECT_EQ(Player().SeasonEventCoin(), 13);
    EXPECT_FALSE(clear->ObjGroupSeasonEventCoin->IsActiveSelf());

    RunSeconds(2.f);
    EXPECT_EQ(Player().SeasonEventCoin(), 15);
    EXPECT_EQ(Allowance(), 3);
    EXPECT_TRUE(clear->ObjGroupSeasonEventCoin->IsActiveSelf());
    EXPECT_EQ(clear->TextSeasonEventCoin->GetText(), "2");
    RunSeconds(3.f);
    EXPECT_TRUE(clear->ObjButtonGroup->IsActiveSelf());
    EXPECT_FALSE(UIManager::holdOnUpdateSeasonEventCoin);
    // Leaving the window runs the callback once and must not pay again: the balance is still 15
    // afterwards.
    clear->OnEventOK();
    RunSeconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Player().SeasonEventCoin(), 15);

    // The hearts' row of the shop is free once a day and then costs 15 season coins.
    Preferences::Obscured().SetBool("FirstSeasonEvent", false);
    auto* const shop = manager->Create<PopupSeasonEventShop>(PopupType::PopupSeasonEventShop);
    ASSERT_NE(shop, nullptr);
    shop->BaseOpen();
    RunSeconds(1.f);
    auto& hearts = *shop->listObjItems.at(0)->GetComponent<SeasonEventShopItem>();
    // The first press takes the free hearts and leaves 15 coins; the second pays 15 and leaves 0.
    // A charge on the first press or a free second one would show in the final balance.
    for (int press = 0; press < 2; ++press) {
        hearts.OnPressBuy();
        RunSeconds(0.5f);
        // A purchase can put the reward window on top. It is closed, with time to go away, before
        // the next press.
        if (manager->CurrentPopupType == PopupType::PopupRewardItems) {
            manager->Current()->OnEventClose();
            RunSeconds(1.f);
        }
    }
    EXPECT_EQ(Player().SeasonEventCoin(), 0);
}

TEST_F(SeasonLevel, OutOfSeasonAWonLevelPaysNoSeasonCoins)
{
    UseDate(kMayDay);
    MatchSeams::openClearPopup([this] { ++closes; });
    // Six seconds is as long as the in-season win above takes to pay and show its buttons, so
    // coins that were merely late would still be caught.
    RunSeconds(6.f);
    auto* const clear = Top<PopupGameClear>();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(Player().SeasonEventCoin(), 0);
    EXPECT_FALSE(clear->ObjGroupSeasonEventCoin->IsActiveSelf());
    EXPECT_TRUE(clear->ObjButtonGroup->IsActiveSelf());
}

TEST_F(SeasonLevel, ThePumpkinCoinStandsForTheSeasonCoinOnlyInSeason)
{
    // The player data asks for the event through this seam as a plain int. It reads the event at
    // each call, so the later change of date reaches it too.
    PlayerDataSeams::Instance().currentSeasonEvent = [] {
        return static_cast<int>(SeasonEventData::CurrentSeasonEvent());
    };
    UIManager& ui = *UIManager::Instance();
    // As the first scene sets it.
    ui.SpriteSeasonEventCoinHalloween = Sprite::Find("halloween/coin");
    // Without this check a missing picture could make the comparison below hold between two empty
    // references.
    ASSERT_TRUE(ui.SpriteSeasonEventCoinHalloween);
    EXPECT_EQ(ui.GetServerRewardItemTypeSprite(ServerItemIndex::SeasonEventCoin), ui.SpriteSeasonEventCoinHalloween);
    MatchSeams::openClearPopup([] {});
    RunSeconds(3.5f);
    const Ref<GameObject> group = Top<PopupGameClear>()->ObjGroupSeasonEventCoin;
    ASSERT_TRUE(group->IsActiveSelf());
    EXPECT_EQ(group->GetTransform().Find("Icon")->GetComponent<Image>()->GetSprite(),
              ui.SpriteSeasonEventCoinHalloween);

    UseDate(kMayDay);
    // Only the date has changed and the sprite is still set on the manager, so the empty result
    // comes from the season.
    EXPECT_FALSE(ui.GetServerRewardItemTypeSprite(ServerItemIndex::SeasonEventCoin));
}

TEST_F(SeasonLevel, TheStartAndQuitWindowsTellOfTheSeasonCoinsAtStake)
{
    struct Case {
        DateTime date;
        int losses;
        bool startNote;
        bool quitNote;
    };
    // The start note depends on the season alone. The quit note also needs more than one coin at
    // stake: after two losses 3 - 2 = 1 is left, and the quit window stays silent.
    for (const Case& row : {Case{kMayDay, 0, false, false}, Case{kHalloweenDay, 0, true, true},
                            Case{kHalloweenDay, 1, true, true}, Case{kHalloweenDay, 2, true, false}}) {
        UseDate(row.date);
        SeasonEventData::ResetSeasonEventCoin();
        for (int loss = 0; loss < row.losses; ++loss)
            SeasonEventData::DecreaseSeasonEventCoin();
        // Read after the losses, so the Halloween rows look for 3, 2 and 1 in the start window's
        // note.
        const std::string count = std::to_string(Allowance());

        MapData::main = std::make_shared<MapData>(1);
        auto* const start = manager->Create<PopupGameStart>(PopupType::PopupGameStart);
        ASSERT_NE(start, nullptr);
        start->Open(1);
        RunSeconds(0.5f);
        EXPECT_EQ(NoteBox(start->TextSeasonEventInfo).IsActiveSelf(), row.startNote) << row.losses;
        if (row.startNote)
            EXPECT_NE(start->TextSeasonEventInfo->GetText().find(count), std::string::npos)
                << start->TextSeasonEventInfo->GetText();
        // The start window has to be gone before the quit window opens, since Top looks only at
        // the current window.
        manager->CloseAllPopup(false);
        RunFrames(1);

        MatchSeams::openQuitConfirm([] {});
        RunSeconds(0.5f);
        auto* const quit = Top<PopupGameQuit>();
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(NoteBox(quit->TextSeasonEventInfo).IsActiveSelf(), row.quitNote) << row.losses;
        // A leftover "{EVENT" would mean that a placeholder in the text was not filled in.
        if (row.quitNote)
            EXPECT_EQ(quit->TextSeasonEventInfo->GetText().find("{EVENT"), std::string::npos);
        manager->CloseAllPopup(false);
        RunFrames(1);
    }
}

TEST_F(SeasonLevel, TheFirstCloseOfTheGameOverOnlyWarnsOfTheSeasonCoins)
{
    MatchSeams::openGameOver([this] { ++closes; });
    RunSeconds(0.5f);
    auto* const over = Top<PopupGameOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(NoteBox(over->TextSeasonEventInfo).IsActiveSelf());
    over->OnEventClose();
    RunSeconds(0.5f);
    // The same window must still be on top, not a new one of its type, and the callback must not
    // have run yet.
    EXPECT_EQ(Top<PopupGameOver>(), over);
    EXPECT_TRUE(NoteBox(over->TextSeasonEventInfo).IsActiveSelf());
    EXPECT_EQ(closes, 0);
    over->OnEventClose();
    RunSeconds(0.5f);
    EXPECT_EQ(closes, 1);

    // With one coin left to win, or out of season, the first close already gives up.
    for (const DateTime date : {kHalloweenDay, kMayDay}) {
        // The reset brings the allowance to 3 and the two losses to 1 in season, which is too
        // little for a warning.
        UseDate(date);
        SeasonEventData::ResetSeasonEventCoin();
        SeasonEventData::DecreaseSeasonEventCoin();
        SeasonEventData::DecreaseSeasonEventCoin();
        // The counter carries on from the first part, so each round compares with its own starting
        // value: 1 to 2, then 2 to 3.
        const int before = closes;
        MatchSeams::openGameOver([this] { ++closes; });
        RunSeconds(0.5f);
        ASSERT_NE(Top<PopupGameOver>(), nullptr);
        Top<PopupGameOver>()->OnEventClose();
        RunSeconds(0.5f);
        EXPECT_EQ(closes, before + 1);
    }
}

// One way for a level to end, and the allowance expected after it, starting from 3.
struct AllowanceCase {
    bool quit;
    bool season;
    bool moved;
    int allowance;
};

class SeasonAllowance : public SeasonLevel, public testing::WithParamInterface<AllowanceCase> {};

TEST_P(SeasonAllowance, ALossOrAQuitAfterAMoveLowersIt)
{
    const AllowanceCase& row = GetParam();
    UseDate(row.season ? kHalloweenDay : kMayDay);
    SeasonEventData::ResetSeasonEventCoin();
    MapData::main = std::make_shared<MapData>(1);
    const int moves = MapData::main->moveCount;
    // The moved rows leave moves - 1, which has to stay above zero so that the level still has a
    // move left.
    ASSERT_GT(moves, 1);
    // A move counts as made when the level's count is below the map's own, so equal counts stand
    // for an untouched level.
    level->SetMoveCount(row.moved ? moves - 1 : moves);
    if (row.quit)
        level->GameQuitProgress(false);
    else
        level->PopupOpenLose();
    EXPECT_EQ(Allowance(), row.allowance);
}

// In season, a loss or a quit after a move gives 3 - 1 = 2. A quit before any move costs nothing,
// and neither does a loss out of season, so both keep 3.
INSTANTIATE_TEST_SUITE_P(Ends, SeasonAllowance,
                         testing::Values(AllowanceCase{false, true, true, 2}, AllowanceCase{true, true, true, 2},
                                         AllowanceCase{true, true, false, 3}, AllowanceCase{false, false, true, 3}));
