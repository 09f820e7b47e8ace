#include "engine/ui/Text.h"
#include "playerdata/net/NetSeams.h"
#include "popups/PopupCommon.h"
#include "popups/PopupTest.h"
#include "popups/episode/PopupSelectEpisode.h"

// The lobby's table check tells a player who had finished every episode that new ones arrived, and its OK leads to
// the story list one card on, where the first new episode is.
TEST_F(PopupTest, NewEpisodesAreAnnouncedAndLeadToTheNextStoryCard)
{
    KXBuildUp::PopupSelectEpisode::CurrentEpisodeType = KXBuildUp::SelectEpisodeType::Event;
    NetSeams::Instance().showNewEpisodes("News", "New episodes have been updated.");
    auto* const news = dynamic_cast<PopupCommon*>(manager->Current());
    ASSERT_NE(news, nullptr) << "the news must show";
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupCommonInfo);
    RunFrames(2);
    EXPECT_EQ(news->TextTitle->GetText(), "News");
    EXPECT_EQ(news->TextMessage->GetText(), "New episodes have been updated.");

    news->OnEventOK();
    RunSeconds(0.5f);
    auto* const list = dynamic_cast<KXBuildUp::PopupSelectEpisode*>(manager->Current());
    ASSERT_NE(list, nullptr) << "the OK opens the episode list";
    EXPECT_TRUE(list->nextPanel);
    EXPECT_EQ(KXBuildUp::PopupSelectEpisode::CurrentEpisodeType, KXBuildUp::SelectEpisodeType::Normal);
    EXPECT_FALSE(list->enabledTouchBlock);
}
