#pragma once

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "ingame/boosters/Booster.h"
#include "match/GameMain.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

class ButtonBooster;

#include <string>
#include <vector>

// A level in play in the game scene as the game ships it: the display with its booster bar, the pools and the board.
// A test lays out its board as rows of cell texts, top row first, as level files do, and works the boosters through
// the bar's buttons and pointer presses on the virtual clock.
class BoosterFixture : public EngineTest {
protected:
    BoosterFixture();
    ~BoosterFixture() override;

    struct Level {
        std::vector<std::string> rows;
        std::string goals = R"(["N1:30"])";
        int moves = 20;
        std::string mode = "Score";
    };

    static std::string LevelText(const Level& level);
    // Loads the game scene on the level and runs its start until the player may act.
    void Start(const Level& level);
    // Runs frames until the turn is over and the board rests, or the level is decided.
    void Settle(float limitSeconds = 20.f);

    // The booster of the bar's button of that kind.
    Booster& BarBooster(Booster::BoosterType type) const;
    ButtonBooster& BarButton(Booster::BoosterType type) const;
    // A click on the bar's button.
    void PressButton(Booster::BoosterType type);
    // A press and release of the pointer on the cell.
    void Touch(int x, int y);
    // Lets a selected booster see an idle board, so that it takes the next touch.
    void AwaitTarget() { RunSeconds(0.2f); }

    static void SetOwned(Booster::BoosterType type, int count);
    static int Owned(Booster::BoosterType type);

    Slot& Cell(int x, int y) const;
    Chip* ChipAt(int x, int y) const;
    bool InUse() const;

    Ref<GameMain> level;

private:
    Ref<GameObject> scene;
};
