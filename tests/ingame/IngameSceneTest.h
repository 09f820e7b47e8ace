#pragma once

#include "engine/core/Clock.h"
#include "engine/scene/Scenes.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUIOrientationVariable.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "shell/ui/UIManager.h"
#include "support/EngineTest.h"

// The game scene as the game ships it, with a fresh player and no level started: the tests drive the display
// through the level's own setters.
class IngameSceneTest : public EngineTest {
protected:
    IngameSceneTest()
    {
        Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        PlayerDataSeams::Instance() = {};
        MatchSeams::startLevel = [](GameMain&) {};
        UIManager::Instance()->shakeSelectedBooster = false;
        Scenes::LoadNow("Game");
        RunFrames(2);
        display = CPanelGameUI::Instance();
        level = GameMain::main;
    }

    ~IngameSceneTest() override
    {
        MatchSeams::startLevel = {};
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
    }

    static int Boosters(Booster::BoosterType type)
    {
        return PlayerDataManager::Instance()->BoosterCount.at(static_cast<std::size_t>(type));
    }

    CPanelGameUI* display = nullptr;
    Ref<GameMain> level;
};
