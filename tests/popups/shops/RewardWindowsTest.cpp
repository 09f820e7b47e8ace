/*
 * Checks the windows that hand out or explain something: the reward window, the fan page and the
 * tutorial card. Tests open a window through the popup manager, let simulated time pass, and then
 * read which objects are active, where they stand and what the player gained. Rounds in a loop
 * close all windows first, so that one round does not see the last one's. The tutorial and fan
 * page tests also depend on state outside the windows, namely the option tables and the stored
 * preferences, which they set or read directly.
 */
#include "engine/ui/Text.h"
#include "platform/Preferences.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupTest.h"
#include "popups/shops/PopupRewardItems.h"
#include "services/ads/AdNetworkManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class RewardWindowsTest : public PopupTest {
protected:
    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    template <class T>
    T* Make(PopupType type)
    {
        auto* const window = manager->Create<T>(type);
        EXPECT_NE(window, nullptr);
        return window;
    }
};

TEST(RewardGrid, CentresTheSlotsItShows)
{
    // The values fit -100 * (shown - 1): three slots start at -200, two at -100, and a single one
    // stands at 0. With no slot there is no position to give, hence nullopt rather than 0.
    EXPECT_EQ(PopupRewardItems::GridX(3), -200.f);
    EXPECT_EQ(PopupRewardItems::GridX(2), -100.f);
    EXPECT_EQ(PopupRewardItems::GridX(1), 0.f);
    EXPECT_EQ(PopupRewardItems::GridX(0), std::nullopt);
    // Timed items read as a duration, "30m", and counted ones as "x 5". A soft coin gets no label
    // here, which is told apart from an empty text by nullopt.
    EXPECT_EQ(PopupRewardItems::BuffLabel(ServerItemIndex::UnlimitHeartMinute, 30), "30m");
    EXPECT_EQ(PopupRewardItems::BuffLabel(ServerItemIndex::Coin, 5), "x 5");
    EXPECT_EQ(PopupRewardItems::BuffLabel(ServerItemIndex::SoftCoin, 5), std::nullopt);
}

TEST_F(RewardWindowsTest, FourRewardsShowThreeAndTheVideoDoublesTheThird)
{
    RunSeconds(1.f);
    auto* const window = Make<PopupRewardItems>(PopupType::PopupRewardItems);
    // Four rewards go in but three slots are shown. The third, two hammers, is the one kept in
    // recvedRewardItemData and later doubled; the fourth gets no slot.
    window->Open({{ServerItemIndex::SoftCoin, 100},
                  {ServerItemIndex::Coin, 20},
                  {ServerItemIndex::BoosterHammer, 2},
                  {ServerItemIndex::BoosterVBomb, 9}});
    RunSeconds(1.f);
    int shown = 0;
    // Active slots are counted rather than the size of the list, since slots that are not needed
    // exist but are switched off.
    for (const Ref<GameObject>& slot : window->items)
        shown += slot->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(window->recvedRewardItemData.item_index, ServerItemIndex::BoosterHammer);
    EXPECT_FLOAT_EQ(window->gridRoot->GetTransform().LocalPosition().x, -200.f);

    // Read after the window has opened, so the +2 below measures what the video adds and nothing
    // granted earlier.
    const int hammers = Player().BoosterCount[0];
    // The video is watched to its end.
    window->OnPressDoubleRewardForWatchAD();
    // The close event is raised by hand with true, the value for a video that earned its reward,
    // so no card has to run here.
    AdNetworkManager::Instance()->eventAdClose(true);
    RunSeconds(1.5f);
    EXPECT_EQ(Player().BoosterCount[0], hammers + 2);
    auto* const again = dynamic_cast<PopupRewardItems*>(manager->Current());
    ASSERT_NE(again, nullptr);
    // The doubled reward is shown in a new window, not the old one reused. It carries the added 2
    // hammers, not the sum of 4.
    EXPECT_NE(again, window);
    EXPECT_EQ(again->recvedRewardItemData.value, 2);
}

TEST_F(RewardWindowsTest, TheClaimStandsInTheMiddleUnlessTheVideoStandsBesideIt)
{
    RunSeconds(1.f);
    // Both layouts are tried in turn: with the video button present the claim button moves to -130
    // to make room, and without it the claim button returns to 0.
    for (const bool video : {true, false}) {
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        auto* const window = Make<PopupRewardItems>(PopupType::PopupRewardItems);
        window->Open(ServerItemIndex::SoftCoin, 100, video);
        RunSeconds(1.f);
        ASSERT_TRUE(window->ObjButtonClaim);
        EXPECT_EQ(window->ObjButtonRewardVideoAD->IsActiveSelf(), video);
        EXPECT_FLOAT_EQ(window->ObjButtonClaim->AnchoredPosition().x, video ? -130.f : 0.f) << video;
    }
    // A room's reward, with no video, after one that offered it.
    manager->CloseAllPopup(false);
    RunSeconds(1.f);
    auto* const room = Make<PopupRewardItems>(PopupType::PopupRewardItems);
    // This overload takes a list and no video flag, so the claim button must stand at 0 here as
    // well.
    room->Open({{ServerItemIndex::SoftCoin, 100}, {ServerItemIndex::UnlimitHeartHour, 1}});
    RunSeconds(1.f);
    EXPECT_FLOAT_EQ(room->ObjButtonClaim->AnchoredPosition().x, 0.f);
}

TEST_F(RewardWindowsTest, TheFanPagePaysOncePerInstallation)
{
    // Called for its effect: the player data exists before the first second runs, ahead of the
    // balance being read.
    Player();
    RunSeconds(1.f);
    const int before = Player().SoftCoin();
    // The first visit pays and the second does not, so the same sum, before + kRewardSoftCoin, is
    // expected after both. A second payment would show as twice the reward.
    for (int visit = 0; visit < 2; ++visit) {
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        auto* const page = Make<PopupLikfeFanpage>(PopupType::PopupLikeFanPage);
        page->BaseOpen();
        RunSeconds(1.f);
        // The window decides on opening whether a reward is due, and the reward object is shown or
        // hidden to match.
        EXPECT_EQ(page->enableReward, visit == 0);
        EXPECT_EQ(page->ObjReward->IsActiveSelf(), visit == 0);
        page->OnEventPressLink();
        RunSeconds(1.f);
        EXPECT_EQ(Player().SoftCoin(), before + PopupLikfeFanpage::kRewardSoftCoin);
    }
    // The visit is remembered in the stored preferences, which is how a window created later knows
    // the reward has been paid.
    EXPECT_TRUE(Preferences::Obscured().GetBool("ClickFanPage"));
}

TEST_F(RewardWindowsTest, TheTutorialCardShowsItsOwnGroupAndTexts)
{
    for (const bool special : {false, true}) {
        // The option is set before the card is created, as it decides both the set of pictures and
        // the wording for the same index.
        ServerDataTable::Instance()->IsSpecialIlexColorAbled = special;
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        auto* const card = Make<PopupLiteTutorial>(PopupType::PopupLiteTutorial);
        // Indexes count from zero: 1 is the card for four blocks, and group 0 must stay hidden
        // while it is open.
        card->Open(1);
        RunSeconds(1.f);
        const auto& groups = special ? card->ObjTutorailGroupsB : card->ObjTutorailGroups;
        EXPECT_TRUE(groups.at(1)->IsActiveSelf());
        EXPECT_FALSE(groups.at(0)->IsActiveSelf());
        EXPECT_EQ(card->TextTutorialDesc->GetText(), special
                                                         ? "matching 4 of a kind in a square makes a special block."
                                                         : "Match four in a row to make a bomb that clears its line.");
    }
    EXPECT_EQ(PopupLiteTutorial::GetTutorialText(0), "Try to match 3 same Blocks!");
}

// Every level that the shipped options give a card opens the picture drawn for its text, and only that one.
TEST_F(RewardWindowsTest, TheShippedTutorialLevelsOpenTheirOwnPictures)
{
    ServerDataTable& table = *ServerDataTable::Instance();
    // Tables saved by an earlier run would otherwise be loaded in place of the shipped options.
    std::filesystem::remove_all(LocalDataManager::TableFolder());
    table.LoadTableFromLocalFile();
    // Set after the load, so that a value coming from the tables cannot replace it.
    table.IsSpecialIlexColorAbled = true;
    int cards = 0;
    for (const int level : table.TutorialOpenLevelB) {
        // An entry of zero or less names no level and therefore has no card.
        if (level <= 0)
            continue;
        ++cards;
        const int index = table.GetTutorialIndex(level);
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        auto* const card = Make<PopupLiteTutorial>(PopupType::PopupLiteTutorial);
        card->Open(index);
        RunSeconds(1.f);
        const auto& groups = card->ObjTutorailGroupsB;
        // A fatal check, because groups[index] is used further down and operator[] does not test
        // its bounds.
        ASSERT_LT(index, static_cast<int>(groups.size())) << "level " << level;
        for (int other = 0; other < static_cast<int>(groups.size()); ++other)
            EXPECT_EQ(groups[other]->IsActiveSelf(), other == index) << "level " << level << ", group " << other;
        // A group can be active and still hold nothing, which the check on its active state would
        // not notice.
        EXPECT_GT(groups[index]->GetTransform().ChildCount(), 0) << "level " << level << " shows an empty picture";
        EXPECT_EQ(card->TextTutorialDesc->GetText(), PopupLiteTutorial::GetTutorialText(index)) << "level " << level;
    }
    // Without this floor the test would pass on an empty table, as the loop would check nothing.
    EXPECT_GE(cards, 3);
    // The shipped options also set the level and room counts that other tests start from.
    ServerDataTable::MAX_LEVEL = 40;
    ServerDataTable::MAX_EPISODE = ServerDataTable::MAX_LOCAL_EPISODE;
}

} // namespace
