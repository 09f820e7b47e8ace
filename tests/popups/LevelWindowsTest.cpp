/*
 * Plays the windows around a level inside a game scene, from the start banner to the clear, game
 * over and quit windows. Most tests open a window through the MatchSeams hooks, let time pass with
 * RunFrames or RunSeconds, and then read the manager's current window and the player's coins and
 * hearts. The counter closes tells how often the action handed to a window has run. Level data,
 * player data and the RewardedVideo hooks are shared state, so they are set before the window that
 * reads them is opened.
 */
#include "engine/resources/Templates.h"
#include "engine/scene/Frame.h"
#include "engine/ui/Image.h"
#include "ingame/IngameSceneTest.h"
#include "leveldata/MapData.h"
#include "match/GameFailResultReason.h"
#include "match/MatchSeams.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupGameClear.h"
#include "popups/PopupGameMessage.h"
#include "popups/PopupGameOver.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupManager.h"
#include "popups/RewardedVideo.h"
#include "services/analytics/AppEventSeams.h"

// A level in the game scene, with the window manager of the first scene beside it.
class LevelWindows : public IngameSceneTest {
protected:
    LevelWindows()
    {
        // The scene type is reported as Game from before the manager is made, and one frame passes
        // before a test opens its first window.
        AppEventSeams::Instance().currentSceneType = [] { return SceneType::Game; };
        manager = Templates::Instantiate("PopupManager")->GetComponent<PopupManager>();
        RunFrames(1);
    }

    // Resets the shared seams, which would otherwise keep the scene type set by the constructor.
    ~LevelWindows() override { AppEventSeams::Instance() = {}; }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    template <class T>
    T* Top() const
    {
        // Gives null both when no window is open and when the top one has another type, so one
        // check covers both.
        return dynamic_cast<T*>(manager->Current());
    }

    Ref<PopupManager> manager;
    int closes = 0;
};

TEST_F(LevelWindows, TheStartBannerLeavesByItselfAndStartsTheIntro)
{
    MatchSeams::openStartMessage([this] { ++closes; });
    ASSERT_NE(Top<PopupGameMessageStart>(), nullptr);
    // The scene's fade, the slide in, the hold and the slide out.
    RunSeconds(6.f);
    // The banner's whole run ends between 6.0 and 6.4 seconds: the action has not run at the first
    // mark and has run once at the second.
    EXPECT_EQ(closes, 0);
    RunSeconds(0.4f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(LevelWindows, TheBackKeySendsTheBannerAwayOnlyWhileItHolds)
{
    MatchSeams::openStartMessage([this] { ++closes; });
    RunSeconds(1.5f);
    // At 1.5 seconds the banner is not holding yet, so this press must be lost: two seconds later
    // it still shows.
    manager->HandleBackKey();
    RunSeconds(2.f);
    ASSERT_TRUE(Top<PopupGameMessageStart>()->IsShowing());
    // This press comes at 3.5 seconds, within the hold. The action has run by 5 seconds, while a
    // banner left alone is still open at 6.
    manager->HandleBackKey();
    RunSeconds(1.5f);
    EXPECT_EQ(closes, 1);
}

TEST_F(LevelWindows, ExtraMovesForAVideoAreOfferedFromLevelThreeHundred)
{
    struct Case {
        int level;
        int failures;
        bool offered;
    };
    // The offer needs both conditions: level 299 is one short of the limit, and level 300 without
    // a failure in the streak misses the other.
    for (const Case& row : {Case{299, 1, false}, Case{300, 1, true}, Case{300, 0, false}}) {
        MapData::main = std::make_shared<MapData>(row.level);
        Player().CurrentLevelNo = row.level;
        Player().lastLevelStreakFailCount = row.failures;
        RewardedVideo::canView = [](int) { return true; };
        RewardedVideo::show = [](std::function<void()> done) { done(); };
        MatchSeams::openStartMessage([] {});
        RunFrames(1);
        auto* const banner = Top<PopupGameMessageStart>();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->ObjAddMoveCountByAD->IsActiveSelf(), row.offered) << row.level;
        // With the offer on it the banner's showing time doubles, from two seconds to four.
        EXPECT_FLOAT_EQ(banner->tweenValueShowingTime, row.offered ? 4.f : 2.f);
        // Empties the manager, so that the next row opens its own banner for its own level.
        manager->CloseAllPopup(false);
        RunFrames(1);
    }
    RewardedVideo::canView = {};
    RewardedVideo::show = {};
}

TEST_F(LevelWindows, AClearWithTwelveMovesLeftPaysFiveHundredAndThenTheBonus)
{
    level->SetMoveCount(12);
    const int before = Player().SoftCoin();
    MatchSeams::openClearPopup([this] { ++closes; });
    auto* const clear = Top<PopupGameClear>();
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->ObjButtonGroup->IsActiveSelf());

    // The payment comes in two steps. Nothing is paid in the first second, the base 500 is in by
    // 1.3 seconds, and by 2 seconds the bonus of 12 x 10 = 120 makes it 620. The buttons stay
    // hidden until the bonus is paid too.
    RunSeconds(1.f);
    EXPECT_EQ(Player().SoftCoin(), before);
    RunSeconds(0.3f);
    EXPECT_EQ(Player().SoftCoin(), before + 500);
    EXPECT_FALSE(clear->ObjButtonGroup->IsActiveSelf());
    RunSeconds(0.7f);
    EXPECT_EQ(Player().SoftCoin(), before + 620);
    EXPECT_TRUE(clear->ObjButtonGroup->IsActiveSelf());

    RunSeconds(2.f);
    // Everything is paid by now, so leaving with OK runs the close action and adds no coins.
    clear->OnEventOK();
    RunSeconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Player().SoftCoin(), before + 620);
}

TEST_F(LevelWindows, LeavingTheClearEarlyPaysWhatIsDueOnce)
{
    level->SetMoveCount(30);
    const int before = Player().SoftCoin();
    MatchSeams::openClearPopup([this] { ++closes; });
    RunSeconds(1.3f);
    ASSERT_EQ(Player().SoftCoin(), before + 500);
    // At 1.3 seconds only the base 500 is in. Closing must pay the rest at once, with no frame in
    // between: 30 moves count as 25, which gives 250 and a total of 750.
    manager->CloseAllPopup(false);
    EXPECT_EQ(Player().SoftCoin(), before + 750);
    // These three seconds pass the moment at which an open window would pay the bonus, so a second
    // payment would show here. The argument false above keeps the close action from running, hence
    // no closes.
    RunSeconds(3.f);
    EXPECT_EQ(Player().SoftCoin(), before + 750);
    EXPECT_EQ(closes, 0);
}

TEST_F(LevelWindows, TheClearWindowLightsOnlyTheStarsTheScoreEarned)
{
    // A won level below its first star score still shows one star, as the record keeps one.
    for (const auto& [score, lit] : {std::pair{400, 1}, {1000, 1}, {2500, 2}, {3000, 3}, {9000, 3}}) {
        MapData::main = std::make_shared<MapData>(5);
        MapData::main->scorePoint = {1000, 2000, 3000};
        level->SetScore(score);
        MatchSeams::openClearPopup([] {});
        RunFrames(1);
        auto* const clear = Top<PopupGameClear>();
        ASSERT_NE(clear, nullptr);
        ASSERT_EQ(clear->ImageStars.size(), 3U);
        // A lit star is white and an unlit one is not, so the colour must be white exactly for the
        // indices below lit.
        for (std::size_t index = 0; index < 3; ++index)
            EXPECT_EQ(clear->ImageStars[index]->GetColor() == Color::White(), static_cast<int>(index) < lit)
                << "score " << score << ", star " << index + 1;
        manager->CloseAllPopup(false);
        RunFrames(1);
    }
}

TEST_F(LevelWindows, TheMoveBonusIsTenCoinsAMoveUpToTwentyFive)
{
    // No moves pay the base alone, and 30 moves pay no more than 25 do.
    for (const auto& [moves, paid] : {std::pair{0, 500}, {7, 570}, {25, 750}, {30, 750}})
        EXPECT_EQ(PopupGameClear::kBaseSoftCoin + PopupGameClear::MoveBonus(moves), paid) << moves;
    // The number of flying coins follows the hundreds in the amount, but 99 still gives one, and
    // 750 gives six rather than seven.
    for (const auto& [amount, coins] : {std::pair{99, 1}, {120, 1}, {500, 5}, {750, 6}})
        EXPECT_EQ(PopupGameClear::getEffectCount(amount), coins) << amount;
}

TEST_F(LevelWindows, ContinuingNeedsThePriceInCoins)
{
    level->SetMoveCount(0);
    // The price is 50, so the player is one coin short with 49.
    Player().SetCoin(ServerDataTable::PRICE_COIN_CONTINUE_GAME - 1);
    MatchSeams::openGameOver([this] { ++closes; });
    RunFrames(2);
    auto* const over = Top<PopupGameOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->TextCostValue->GetText(), "50");
    over->OnEventOK();
    RunSeconds(0.5f);
    // Short of coins, the coin shop opens over the window, which waits beneath it.
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupShopCoin);
    EXPECT_EQ(Player().Coin(), 49);
    // Closing the shop uncovers the same window object, not a new one, so the pointer over can
    // still be used below.
    manager->Current()->OnEventClose();
    RunSeconds(1.f);
    EXPECT_EQ(Top<PopupGameOver>(), over);

    // Exactly the price is enough and leaves no coins. The close action stands for the loss, so it
    // must not run after a continue, and the level goes from no moves to kContinueMoves.
    Player().SetCoin(ServerDataTable::PRICE_COIN_CONTINUE_GAME);
    over->OnEventOK();
    RunSeconds(3.f);
    EXPECT_EQ(Player().Coin(), 0);
    EXPECT_EQ(manager->Current(), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(level->MoveCount(), PopupGameOver::kContinueMoves);
}

TEST_F(LevelWindows, GivingUpBooksTheLossThroughTheCloseAction)
{
    MatchSeams::openGameOver([this] { ++closes; });
    RunFrames(2);
    // With no video offered, the back key takes the window's close way and the loss is booked at
    // once. The shuffle limit test below shows the other way, where the video offer comes in
    // between.
    manager->HandleBackKey();
    RunSeconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(LevelWindows, TheHeartRefillChanceComesOnceADayAndFillsTheHearts)
{
    Player().HeartCount(1);
    // Twice the price, so the continue goes through and the hearts are filled along with it.
    Player().SetCoin(100);
    MatchSeams::openGameOver([this] { ++closes; });
    RunFrames(2);
    auto* const over = Top<PopupGameOver>();
    ASSERT_TRUE(over && over->isHeartRefillChance);
    EXPECT_TRUE(over->ObjHeartRefillChance->IsActiveSelf());
    over->OnEventOK();
    RunSeconds(0.5f);
    EXPECT_EQ(Player().HeartCount(), PlayerDataManager::MaxHeartCount);

    // The hearts are low again, but the first loss has used up the chance of the day, so the
    // second window must not offer it.
    Player().HeartCount(0);
    MatchSeams::openGameOver([this] { ++closes; });
    RunFrames(2);
    EXPECT_FALSE(Top<PopupGameOver>()->isHeartRefillChance);
}

// After a loss at the shuffle limit no board has a move, so neither coins nor a video buy any; the heart refill that
// comes with bought moves is not offered either, and stays for another loss of the day.
TEST_F(LevelWindows, ALossAtTheShuffleLimitOffersNoMoves)
{
    struct Case {
        GameFailResultReason reason;
        bool offered;
    };
    Player().HeartCount(1);
    // One heart left and a video ready to play would allow both offers, which leaves the reason
    // for the loss to decide.
    RewardedVideo::canView = [](int) { return true; };
    RewardedVideo::show = [](std::function<void()> done) { done(); };
    // The order of the rows matters. The refill comes once a day, so if the shuffle limit loss
    // used it up, the second row would find no offer and fail.
    for (const Case& row :
         {Case{GameFailResultReason::ShuffleLimit, false}, Case{GameFailResultReason::MissionFailed, true}}) {
        closes = 0;
        level->failReason = row.reason;
        MatchSeams::openGameOver([this] { ++closes; });
        RunFrames(2);
        auto* const over = Top<PopupGameOver>();
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(over->ObjContinue->IsActiveSelf(), row.offered);
        EXPECT_EQ(over->ObjHeartRefillChance->IsActiveSelf(), row.offered);
        over->OnEventClose();
        RunSeconds(1.f);
        // The last video offer, or at once the loss.
        EXPECT_EQ(manager->Current() != nullptr && manager->CurrentPopupType == PopupType::PopupGameOverAdView,
                  row.offered);
        // While the video offer is open the loss is still undecided, so the action has not run.
        // Without that offer, closing the window books it.
        EXPECT_EQ(closes, row.offered ? 0 : 1);
        manager->CloseAllPopup(false);
        RunFrames(1);
    }
    RewardedVideo::canView = {};
    RewardedVideo::show = {};
}

TEST_F(LevelWindows, TheQuitQuestionLeavesOnlyOnYes)
{
    int leaves = 0;
    MatchSeams::openQuitConfirm([&leaves] { ++leaves; });
    manager->Current()->OnEventClose();
    RunSeconds(0.5f);
    EXPECT_EQ(leaves, 0);
    MatchSeams::openQuitConfirm([&leaves] { ++leaves; });
    manager->Current()->OnEventOK();
    // The window is still sliding out and remains the current one, so this second yes reaches it
    // and must be ignored: leaves ends at 1, not 2.
    manager->Current()->OnEventOK();
    RunSeconds(0.5f);
    EXPECT_EQ(leaves, 1);
}

TEST_F(LevelWindows, PlayWithoutHeartsOpensNoLevel)
{
    Player().HeartCount(0);
    // A value that is no level, so it can be told afterwards whether level 2 was recorded as
    // played.
    Player().lastPlayedLevel = -1;
    MapData::main = std::make_shared<MapData>(2);
    auto* const start = manager->Create<PopupGameStart>(PopupType::PopupGameStart);
    ASSERT_NE(start, nullptr);
    start->Open(2);
    RunFrames(1);
    EXPECT_EQ(start->TextLevel->GetText(), "Level 2");
    start->OnPressPlay();
    RunSeconds(0.5f);
    EXPECT_EQ(Player().lastPlayedLevel, -1);
    // The start window must have left the top. Whether another window took its place is not asked
    // here.
    EXPECT_EQ(dynamic_cast<PopupGameStart*>(manager->Current()), nullptr);
}

TEST_F(LevelWindows, StreakBoxesFillOneAfterAnother)
{
    ServerDataTable::Instance()->WinningStreakEventEnabled = true;
    ServerDataTable::Instance()->WinningStreakEventStartLevel = 1;
    Player().winningStreakCount = 3;
    MapData::main = std::make_shared<MapData>(1);
    auto* const start = manager->Create<PopupGameStart>(PopupType::PopupGameStart);
    start->Open(1);
    // Looks at the check mark's own active flag, which does not depend on whether the box or the
    // row around it is shown.
    const auto checked = [start](int box) {
        return start->ObjWinningStreakRewardItems.at(box)
            ->GetTransform()
            .Find("icon_check")
            ->GetObject()
            .IsActiveSelf();
    };
    // The row is hidden at 0.1 seconds. At 1.4 it shows with box 1 checked and box 2 not yet, and
    // at 1.6 box 2 has followed.
    RunSeconds(0.1f);
    EXPECT_FALSE(start->ObjWinningStreak->IsActiveSelf());
    RunSeconds(1.3f);
    EXPECT_TRUE(start->ObjWinningStreak->IsActiveSelf());
    EXPECT_TRUE(checked(1));
    EXPECT_FALSE(checked(2));
    RunSeconds(0.2f);
    EXPECT_TRUE(checked(2));
    ServerDataTable::Instance()->WinningStreakEventEnabled = false;
}

// The level's own result flow opens the windows, and their answers reach it.
TEST_F(LevelWindows, ALossOffersMovesAndAContinueResumesTheLevel)
{
    level->SetMoveCount(0);
    Player().SetCoin(80);
    level->ResultGameLose(GameFailResultReason::MissionFailed);
    RunSeconds(0.5f);
    auto* const over = Top<PopupGameOver>();
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(level->isPlaying);
    // Paying 50 of the 80 coins leaves 30. The continue must also take back the level's result
    // state, or the level would have moves but stay stopped.
    over->OnEventOK();
    RunSeconds(3.f);
    EXPECT_EQ(Player().Coin(), 30);
    EXPECT_TRUE(level->isPlaying);
    EXPECT_FALSE(level->isGameResult);
    EXPECT_EQ(level->MoveCount(), PopupGameOver::kContinueMoves);
}

TEST_F(LevelWindows, AWinOpensTheClearWindowWithoutBlockerOrBackKey)
{
    level->OpenClearPopup();
    auto* const clear = Top<PopupGameClear>();
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->DisableBackKey);
    EXPECT_FALSE(manager->IsBlockerShown());
    RunSeconds(0.1f);
    manager->HandleBackKey();
    // Half a second is enough for a closing window to slide out, so finding the same window on top
    // means that the key did not close it.
    RunSeconds(0.5f);
    EXPECT_EQ(Top<PopupGameClear>(), clear);
}

// Each row plays the clear window once and copies the save every 12 frames, then starts the player
// data again from each copy. Whatever frame the game ends on, the player must be on level 6 with
// the base and the move bonus in full. The first copy is taken at frame 0, long before the window
// counts the coins out, so the reward has to be saved when the window opens and not when it is
// shown. The video bonus is expected only in copies taken after the video was watched.
TEST_F(LevelWindows, AGameEndedAnywhereInTheClearWindowRestartsWithTheRewardPaidOnce)
{
    namespace fs = std::filesystem;
    constexpr int kLevel = 5;
    constexpr int kStartSoftCoins = 1000;
    constexpr int kWindowFrames = 250;
    // Copies are taken at frames 0, 12, 24 and so on up to 240, which makes 21 restarts for each
    // row.
    constexpr int kFramesBetweenKills = 12;
    // The copies up to frame 96 come before the video button is pressed, those from 108 on after
    // it.
    constexpr int kVideoFrame = 100;
    const PlatformOptions options{.dataDir = Folders::Data() / "cleared", .useDesktop = false};
    const fs::path kills = Folders::Data() / "cleared-kills";
    // The save and its log, as a kill leaves them.
    const auto copySave = [](const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        for (const char* name : {"preferences.db", "preferences.db-wal"}) {
            // The old file goes even if there is no new one to copy. A log left from another copy
            // would otherwise lie beside a database that it does not belong to.
            fs::remove(to / name);
            if (fs::exists(from / name))
                fs::copy_file(from / name, to / name);
        }
    };
    // Ties the platform's end of frame to the commit phase, so that a copy made after RunFrames
    // holds what that frame saved.
    Frame::Attach(FramePhase::Commit, Platform::EndFrame);
    bool videoWatched = false;
    RewardedVideo::canView = [](int) { return true; };
    RewardedVideo::show = [&videoWatched](std::function<void()> done) {
        videoWatched = true;
        done();
    };

    struct Case {
        int movesLeft;
        bool video;
        int reward;
        int videoBonus;
    };
    // For 30 moves the reward is 500 + 25 x 10 = 750, and the video adds half of that, 375.
    for (const Case& row : {Case{0, false, 500, 0}, Case{12, false, 620, 0}, Case{30, true, 750, 375}}) {
        SCOPED_TRACE(testing::Message() << row.movesLeft << " moves left" << (row.video ? ", a video" : ""));
        fs::remove_all(options.dataDir);
        fs::remove_all(kills);
        videoWatched = false;
        Platform::Start(options);
        Player().SetSoftCoin(kStartSoftCoins);
        Player().CurrentLevelNo = kLevel;
        Player().SaveCurrentLevel();
        MapData::main = std::make_shared<MapData>(kLevel);
        level->SetMoveCount(row.movesLeft);
        // Commits the starting coins and level in a frame of their own, before the win.
        RunFrames();

        // The game is killed just after the commit of one of these frames, with the video watched or not yet.
        std::vector<std::pair<fs::path, bool>> killedAt;
        level->PopupOpenWin();
        auto* const clear = Top<PopupGameClear>();
        ASSERT_NE(clear, nullptr);
        for (int frame = 0; frame < kWindowFrames; ++frame) {
            if (row.video && frame == kVideoFrame)
                clear->OnPressAD();
            RunFrames();
            if (frame % kFramesBetweenKills == 0) {
                // Whether the video was watched is kept with each copy, since by the time of the
                // restarts the flag only tells how the row ended.
                killedAt.emplace_back(kills / std::to_string(frame), videoWatched);
                copySave(options.dataDir, killedAt.back().first);
            }
        }
        ASSERT_EQ(Player().SoftCoin(), kStartSoftCoins + row.reward + row.videoBonus);
        manager->CloseAllPopup(false);
        RunFrames();

        for (const auto& [killed, watched] : killedAt) {
            // The platform is stopped while the files are exchanged and started on the copy, so
            // that the new player data is read from it and not from the run that just ended.
            Platform::Stop();
            copySave(killed, options.dataDir);
            Platform::Start(options);
            const Ref<PlayerDataManager> restarted = Make<PlayerDataManager>();
            RunFrames();
            EXPECT_EQ(restarted->CurrentLevelNo, kLevel + 1) << killed.filename();
            EXPECT_EQ(restarted->SoftCoin(), kStartSoftCoins + row.reward + (watched ? row.videoBonus : 0))
                << "killed after frame " << killed.filename();
            // Removes this player data before the next copy is loaded into a new one.
            DestroyNow(Ref<GameObject>{restarted->GetObject()});
        }
        // The next row deletes the save folder before it starts the platform again, so the
        // platform must be stopped here.
        Platform::Stop();
    }
    RewardedVideo::canView = {};
    RewardedVideo::show = {};
}
