/*
 * Presses the settings window's quit button in three states of the game and reads
 * lastGamePlayStatus to see whether the level was left. The scene type and the board's setup flag
 * are changed one at a time, so each refusal has a single cause.
 */
#include "match/GameMain.h"
#include "match/MatchFixture.h"
#include "popups/settings/PopupSetting.h"
#include "shell/scenes/SceneControlManager.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kBoard{"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N5 N4 N5 N4 N5"};

class LeaveLevel : public MatchFixture {
protected:
    // The scene type belongs to a shared manager, so it is cleared for later tests.
    ~LeaveLevel() override { SceneControlManager::Instance()->CurrentSceneType = SceneType::None; }
};

TEST_F(LeaveLevel, WaitsForTheBoardsFirstSetupAndTheLevelScene)
{
    Start(Level{.rows = kBoard});
    PopupSetting& settings = *Make<PopupSetting>();
    // Starts from a known value, since only a change to Canceled shows that the press was
    // accepted.
    GameMain::lastGamePlayStatus = LastGamePlayStatus::NonPlay;

    SceneControlManager::Instance()->CurrentSceneType = SceneType::Lobby;
    settings.OnPressGameQuit();
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::NonPlay) << "not in the level scene";

    SceneControlManager::Instance()->CurrentSceneType = SceneType::Game;
    level->isFirstBoardSetting = true;
    settings.OnPressGameQuit();
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::NonPlay) << "the board is still being laid";

    level->isFirstBoardSetting = false;
    settings.OnPressGameQuit();
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::Canceled) << "no move used: it leaves at once";
}

} // namespace
