/*
 * Plays whole levels from start to result and checks moves, goals, score, win or loss, continuing
 * and quitting. Most tests start a level, swap (2, 0) to the right to match three reds, and let
 * the board settle before they look. Windows are replaced by functions in MatchSeams, and the last
 * result is kept in a static of GameMain, so tests set and clear these around a level. Settle may
 * return as soon as the level is decided, which is why result checks often run a few more seconds.
 */
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "leveldata/MapData.h"
#include "match/AnimationAssistant.h"
#include "match/MatchFixture.h"
#include "match/MatchSeams.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"

namespace {

using testing::ElementsAre;

using MatchPlay = MatchFixture;

// Reds at the bottom, with no other match on the board and moves left once the three reds are gone.
const std::vector<std::string> kThreeReds{"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N5 N4 N5 N4 N5",
                                          "N1 N1 N2 N1 N5 N4"};

TEST_F(MatchPlay, MatchingThreeRedsSpendsAMoveCountsTheirGoalAndScores)
{
    Start(Level{.rows = kThreeReds});
    ASSERT_EQ(level->MoveCount(), 20);
    ASSERT_EQ(Goal(CollectBlockType::NormalRed), 10);

    Swap(2, 0, Side::Right);
    Settle();
    EXPECT_EQ(level->MoveCount(), 19);
    EXPECT_EQ(Goal(CollectBlockType::NormalRed), 7);
    // Three in a row of a colour that is no goal earns 60 in MatchShapeTest.cpp; here the reds are
    // the goal and 12000 comes on top.
    EXPECT_EQ(level->Score(), 12060);
    // The board has no generators, so the three left columns drop by one and leave their top cells
    // empty.
    EXPECT_THAT(Picture(), ElementsAre("...YOY", "OYOOYO", "YOYBGB", "GBGOBG"));
    EXPECT_FALSE(level->isGameResult);
}

TEST_F(MatchPlay, ASwapWithoutAMatchFliesBackAndCostsNothing)
{
    Start(Level{.rows = kThreeReds});
    const std::vector<std::string> before = Picture();
    Swap(0, 0, Side::Top);
    Settle();
    // Red and green at (0, 0) and (0, 1) change places without lining up three, so the picture
    // must be the same again.
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(level->MoveCount(), 20);
    EXPECT_EQ(level->Score(), 0);
}

TEST_F(MatchPlay, ASecondSwapWhileTheFirstFliesIsRefused)
{
    Start(Level{.rows = kThreeReds});
    Swap(2, 0, Side::Right);
    Swap(0, 3, Side::Right);
    Settle();
    EXPECT_EQ(level->MoveCount(), 19);
}

TEST_F(MatchPlay, MeetingTheGoalsWinsAndRunningOutOfMovesLoses)
{
    struct Case {
        std::string goals;
        int moves;
        LastGamePlayStatus status;
        GameFailResultReason reason;
    };
    // The swap takes three reds. A goal of 3 is met, while a goal of 4 has one left when the
    // single move is gone. In the last case the reds are no goal, and a plain three earns 60,
    // below the first star at 100 in LevelText.
    const Case cases[] = {
        {R"(["N1:3"])", 5, LastGamePlayStatus::Cleared, GameFailResultReason::None},
        {R"(["N1:4"])", 1, LastGamePlayStatus::Failed, GameFailResultReason::MissionFailed},
        {R"(["N3:1"])", 1, LastGamePlayStatus::Failed, GameFailResultReason::ScoreNoStar},
    };
    for (const Case& c : cases) {
        // The status is static, so without this the result of the case before could pass for this
        // one's.
        GameMain::lastGamePlayStatus = LastGamePlayStatus::NonPlay;
        bool gameOverShown = false;
        MatchSeams::openGameOver = [&](MatchSeams::Action) { gameOverShown = true; };
        Start(Level{.rows = kThreeReds, .goals = c.goals, .moves = c.moves});
        Swap(2, 0, Side::Right);
        Settle();
        RunSeconds(3.f);
        EXPECT_TRUE(level->isGameResult) << c.goals;
        EXPECT_EQ(GameMain::lastGamePlayStatus, c.status) << c.goals;
        EXPECT_EQ(gameOverShown, c.status == LastGamePlayStatus::Failed) << c.goals;
        if (gameOverShown)
            EXPECT_EQ(level->failReason, c.reason) << c.goals;
        // The function holds a reference to gameOverShown, which ends with this pass of the loop,
        // so it must not stay installed.
        MatchSeams::openGameOver = {};
    }
}

TEST_F(MatchPlay, AContinueAfterALossPlaysOnWithTheBoughtMoves)
{
    // Takes the place of the game over window and drops its action, so the level stays waiting for
    // a continue.
    MatchSeams::openGameOver = [](MatchSeams::Action) {};
    // Six reds are asked for and one move can bring three, so the level is sure to be lost with
    // three still to go.
    Start(Level{.rows = kThreeReds, .goals = R"(["N1:6"])", .moves = 1});
    Swap(2, 0, Side::Right);
    Settle();
    RunSeconds(2.f);
    ASSERT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Failed);
    ASSERT_TRUE(level->waitContinue);

    // The moves are added before play goes on, so the level resumes with 0 + 5 instead of an empty
    // count.
    level->IncreaseMoveCount(5);
    level->DoGameContinue();
    Settle();
    EXPECT_FALSE(level->isGameResult);
    EXPECT_TRUE(level->isPlaying);
    EXPECT_EQ(level->MoveCount(), 5);
    MatchSeams::openGameOver = {};
}

TEST_F(MatchPlay, TheLastItemInFlightStillWinsALevelWhoseGoalLowersNoPreValue)
{
    // Jelly and combs are counted only when they land; a last move that lands one must not lose meanwhile.
    Start(Level{.rows = kThreeReds, .goals = R"(["N1:1"])"});
    // No swap is made and kThreeReds holds no match of its own, so the thrown item alone can meet
    // the goal of one red.
    level->SetMoveCount(0);
    level->ThrowCollectItem(GameObject::Create("Item"), CollectBlockType::NormalRed, 2.f, {}, true);
    RunSeconds(4.f);
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Cleared);
}

TEST_F(MatchPlay, AWinningMoveOnABoardLeftWithoutMovesIsNotShuffledAway)
{
    // The last red is still on its way when the board, with no move left, would be shuffled in vain.
    Start(Level{.rows = {"N1 N1 N2 N1 N3"}, .goals = R"(["N1:4"])"});
    // The match brings three of the four reds and the thrown item the last. What remains on the
    // board is N2 and N3, which cannot match.
    Swap(2, 0, Side::Right);
    level->ThrowCollectItem(GameObject::Create("Item"), CollectBlockType::NormalRed, 2.f, {}, true);
    RunSeconds(5.f);
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Cleared);
}

TEST_F(MatchPlay, AGoalItemWithoutAFlyingPieceCountsAtOnce)
{
    // The effect pool here has no pieces at all: the small candy that the box makes still meets its goal.
    Start(Level{.rows = {"N2 N2 N3 N4", "N2 N2 N4 N3", "N5 N6 N5 N6"}, .goals = R"(["N0L:1"])"});
    // No swap is needed: the four N2 in the upper left corner form a box that resolves by itself.
    RunSeconds(3.f);
    EXPECT_EQ(Goal(CollectBlockType::MakeCandyChip), 0);
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Cleared);
}

TEST_F(MatchPlay, QuittingDuringTheClearTextKeepsTheWin)
{
    Start(Level{.rows = kThreeReds, .goals = R"(["N1:3"])"});
    Swap(2, 0, Side::Right);
    Settle();
    // Long enough for the win to be recorded and short enough that the clear text still shows; the
    // two assertions below make sure of both.
    RunSeconds(0.5f);
    ASSERT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Cleared);
    ASSERT_TRUE(board->slotGroup) << "the clear text still shows";
    level->OnPressButtonExit();
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Cleared);
}

TEST_F(MatchPlay, QuittingBeforeTheFirstMoveNeedsNoConfirmationAndAfterItDoes)
{
    bool asked = false;
    MatchSeams::openQuitConfirm = [&](MatchSeams::Action) { asked = true; };
    Start(Level{.rows = kThreeReds});
    level->OnPressButtonExit();
    EXPECT_FALSE(asked);
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Canceled);

    // The first quit left Canceled in the static, and the last check needs to see that the second
    // one changed nothing.
    GameMain::lastGamePlayStatus = LastGamePlayStatus::NonPlay;
    Start(Level{.rows = kThreeReds});
    Swap(2, 0, Side::Right);
    Settle();
    level->OnPressButtonExit();
    EXPECT_TRUE(asked);
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::NonPlay);
    MatchSeams::openQuitConfirm = {};
}

TEST_F(MatchPlay, TheWinningStreakTakesMovesOffALevelButNotOffATestPlayFromTheEditor)
{
    ServerDataTable& options = *ServerDataTable::Instance();
    options.WinningStreakEventEnabled = true;
    options.WinningStreakEventStartLevel = 0;
    options.WinningStreakEventDecreaseMoveCount_1 = 2;
    PlayerDataManager::Instance()->IncreaseWinningStreakCount();
    ASSERT_EQ(PlayerDataManager::Instance()->GetWinningStreakDecreaseMoveCount(), 2);

    Start(Level{.rows = kThreeReds});
    // The streak of one win takes off the 2 moves set above: 20 - 2 = 18.
    EXPECT_EQ(level->MoveCount(), 18);

    MatchSeams::enteredFromEditor = [] { return true; };
    SetLevel(LevelText(Level{.rows = kThreeReds}));
    // Held on to so that the count in the level data can be read after the start; taking moves off
    // must not write into the map being edited.
    const std::shared_ptr<MapData> edited = MapData::main;
    // Called directly instead of through Start, which would lay a new map and run on until play
    // begins.
    level->StartProto(edited);
    EXPECT_EQ(edited->moveCount, 20) << "the edited level keeps its own count";
    EXPECT_EQ(level->MoveCount(), 20);
    MatchSeams::enteredFromEditor = {};
}

TEST_F(MatchPlay, TheBoardStandsOverThePictureOfTheRoomItWasStartedFrom)
{
    const Ref<RawImage> back = GameObject::Create("Room")->AddComponent<RawImage>();
    level->ImageBG = back;
    // The room picture is static too, so it is emptied first to be sure that the first start finds
    // none.
    KXBuildUp::BuildUpManager::textureGameBG = {};
    Start(Level{.rows = kThreeReds});
    EXPECT_FALSE(back->GetTexture()) << "without a room the scene's own picture stays";

    const Sprite room = Sprite::Find("board/room_bakery");
    ASSERT_TRUE(room);
    KXBuildUp::BuildUpManager::textureGameBG = room;
    Start(Level{.rows = kThreeReds});
    // The image shows a texture and not a sprite, so the comparison is with the page that the
    // sprite lies on.
    EXPECT_EQ(back->GetTexture(), room.Page());
    KXBuildUp::BuildUpManager::textureGameBG = {};
}

TEST_F(MatchPlay, ARoadLevelOpensForPlayAfterItsStartDelay)
{
    // Differs from the usual board only in its mode, so the same swap must again bring 20 moves to
    // 19, which shows that play is really open.
    Start(Level{.rows = kThreeReds, .mode = "Toffeeway"});
    EXPECT_TRUE(level->isPlaying);
    Swap(2, 0, Side::Right);
    Settle();
    EXPECT_EQ(level->MoveCount(), 19);
}

} // namespace
