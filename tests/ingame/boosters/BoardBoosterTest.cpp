/*
 * Works the boosters of a running level through the bar's buttons and touches on cells, and reads
 * the result from the owned counts, the chips and the in-use flags. The order is fixed: the owned
 * count is set first, then Start loads the level, a press arms the booster, a short wait lets it
 * see an idle board, and a touch names the target. Settle then runs the board to rest before the
 * final checks. Chips are followed by Ref rather than by cell, because falling chips change
 * places. Some state is static and outlives a level, so the fixture or the test itself puts it
 * back.
 */
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "ingame/blockers/PastryBag.h"
#include "ingame/boosters/BoosterFixture.h"
#include "ingame/boosters/BoosterMagicHammer.h"
#include "ingame/boosters/BoosterSeams.h"
#include "match/MatchSeams.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/ui/UIManager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using Type = Booster::BoosterType;

// Four colours that never line up three, in rows of six.
const std::vector<std::string> kCalm{"N1 N2 N3 N4 N1 N2", "N3 N4 N1 N2 N3 N4", "N1 N2 N3 N4 N1 N2",
                                     "N3 N4 N1 N2 N3 N4"};

class BoardBoosters : public BoosterFixture {
protected:
    // Runs before the base fixture's destructor. The store hook may hold a reference to a local of
    // the finished test, so it must be dropped before anything can call it again.
    ~BoardBoosters() override
    {
        BoosterSeams::openItemStore = {};
        Settings::Current().offline = false;
        BoosterMagicHammer::isMagicHammerUsing = false;
    }

    // Selects the booster and touches the cell, with the board idle in between.
    void Use(Type type, int x, int y)
    {
        // The wait between the two steps matters: a touch that comes before the booster has seen
        // an idle board would not be taken as its target.
        PressButton(type);
        AwaitTarget();
        Touch(x, y);
    }

    // True for an empty cell or a chip under destruction. A cell that has been refilled counts as
    // not gone, so this suits checks that nothing was hit, not checks that something was.
    bool Gone(int x, int y) const { return !ChipAt(x, y) || ChipAt(x, y)->destroing; }
};

TEST_F(BoardBoosters, AHammerBlowCrushesTheCellAndSpendsOne)
{
    SetOwned(Type::Hammer, 1);
    Start(Level{.rows = kCalm});
    Booster& hammer = BarBooster(Type::Hammer);
    // Taken before the blow, since another chip may stand in cell (2, 1) once the board has
    // settled.
    const Ref<Chip> struck{ChipAt(2, 1)};

    Use(Type::Hammer, 2, 1);
    EXPECT_TRUE(BoosterMagicHammer::isMagicHammerUsing);
    Settle();

    // An emptied Ref, a chip that has left its cell and a chip still being destroyed all count as
    // crushed.
    EXPECT_TRUE(!struck || struck->Cell() == nullptr || struck->destroing);
    EXPECT_EQ(Owned(Type::Hammer), 0);
    EXPECT_TRUE(hammer.buttonBuy->IsActiveSelf());
    EXPECT_EQ(level->UsedBoosterCount[0], 1);
    // Level gives 20 moves by default, so an unchanged 20 shows that the hammer costs no move.
    EXPECT_EQ(level->MoveCount(), 20);
    EXPECT_FALSE(InUse());
    EXPECT_FALSE(hammer.IsSelected());
    EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
}

TEST_F(BoardBoosters, AfterAUseTheNextPressSelectsAgain)
{
    // Two are owned so that one is left after the first use. With none left, the second press
    // would go to the store instead of selecting.
    SetOwned(Type::HBomb, 2);
    Start(Level{.rows = kCalm});
    Use(Type::HBomb, 0, 0);
    Settle();
    ASSERT_EQ(Owned(Type::HBomb), 1);

    PressButton(Type::HBomb);
    EXPECT_TRUE(BarBooster(Type::HBomb).IsSelected());
    EXPECT_TRUE(InUse());
}

TEST_F(BoardBoosters, TheHammerRefusesWhatItMayNotStrikeAndStaysSelected)
{
    struct Case {
        std::string name;
        std::string cell;
    };
    // In the top row, where nothing falls into an empty cell.
    const Case cases[] = {{"a small candy", "N0L"}, {"an empty cell", "E"}, {"a bring-down item", "N0D"}};
    // Every case loads a fresh level and sets the count again, so a case can't pass on what an
    // earlier one left behind.
    for (const Case& c : cases) {
        SetOwned(Type::Hammer, 1);
        Start(Level{
            .rows = {"N1 N2 " + c.cell + " N4 N1 N2", "N3 N4 N1 N2 N3 N4", "N1 N2 N3 N4 N1 N2", "N3 N4 N1 N2 N3 N4"},
            .mode = "BringDown"});
        // Rows count from the bottom, so with four rows y = 3 is the first text of the list, the
        // one that holds the cell under test.
        Use(Type::Hammer, 2, 3);
        // Looked for straight after the touch, before the 0.6 seconds that follow can run the
        // effect out.
        EXPECT_NE(GameObject::Find("Eff_Itemuse_fail"), nullptr) << c.name;
        RunSeconds(0.6f);
        EXPECT_TRUE(BarBooster(Type::Hammer).IsSelected()) << c.name;
        EXPECT_TRUE(InUse()) << c.name;
        EXPECT_EQ(Owned(Type::Hammer), 1) << c.name;
        EXPECT_TRUE(level->isPlaying) << c.name;
    }
}

TEST_F(BoardBoosters, EveryWayOfCancellingLeavesTheBoosterUnspent)
{
    enum class Way { PressAgain, BackKey, SettingsWindow, BusyBoard };
    for (const Way way : {Way::PressAgain, Way::BackKey, Way::SettingsWindow, Way::BusyBoard}) {
        SetOwned(Type::VBomb, 1);
        Start(Level{.rows = kCalm});
        PressButton(Type::VBomb);
        ASSERT_TRUE(InUse());
        switch (way) {
        case Way::PressAgain: PressButton(Type::VBomb); break;
        case Way::BackKey:
            Input::QueueKey(KeyCode::Escape, true);
            // The key must stay down for a frame of its own. Queued together, press and release
            // would reach the game in the same frame.
            RunFrames(1);
            Input::QueueKey(KeyCode::Escape, false);
            break;
        case Way::SettingsWindow: UIManager::Instance()->CancelBooster(); break;
        case Way::BusyBoard:
            AwaitTarget();
            // The booster has already seen an idle board here. Raising the counter makes the board
            // busy just for the touch, and lowering it again lets Settle come to an end.
            ++level->animate;
            Touch(1, 1);
            --level->animate;
            break;
        }
        // A second touch on an idle board proves that the booster is really disarmed: one that was
        // still armed would clear the column of (1, 1) and spend itself.
        AwaitTarget();
        Touch(1, 1);
        Settle();
        const int name = static_cast<int>(way);
        EXPECT_FALSE(InUse()) << name;
        EXPECT_FALSE(BarBooster(Type::VBomb).IsSelected()) << name;
        EXPECT_EQ(Owned(Type::VBomb), 1) << name;
        EXPECT_FALSE(Gone(1, 1)) << name;
        EXPECT_EQ(level->MoveCount(), 20) << name;
    }
}

TEST_F(BoardBoosters, ADecidedLevelPutsAnArmedBoosterBackUnspent)
{
    // The game-over window stays open, so that the lost level stays on the screen.
    struct KeepGameOverOpen {
        // The former handler is kept here and put back by the destructor, which also runs when a
        // failed ASSERT leaves the test early.
        decltype(MatchSeams::openGameOver) before = std::exchange(MatchSeams::openGameOver, [](const auto&) {});
        ~KeepGameOverOpen() { MatchSeams::openGameOver = std::move(before); }
    } const keepOpen;
    for (const bool won : {true, false}) {
        SetOwned(Type::Hammer, 1);
        Start(Level{.rows = kCalm});
        PressButton(Type::Hammer);
        AwaitTarget();
        ASSERT_TRUE(InUse()) << won;
        if (won)
            level->ResultGameWin();
        else
            level->ResultGameLose(GameFailResultReason::MissionFailed);
        // A single frame has to be enough to disarm the booster once the level is decided.
        RunFrames(1);
        EXPECT_FALSE(InUse()) << won;
        EXPECT_FALSE(BarBooster(Type::Hammer).IsSelected()) << won;
        EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing) << won;
        EXPECT_EQ(Owned(Type::Hammer), 1) << won;
    }
}

TEST_F(BoardBoosters, TheGateRefusesASecondBoosterABusyTurnAndSendsTheEmptyHandedToTheStore)
{
    std::optional<Type> store;
    // Records the kind the store was opened for, so an empty optional means that it was not
    // opened.
    BoosterSeams::openItemStore = [&store](Type type) { store = type; };
    SetOwned(Type::Hammer, 1);
    SetOwned(Type::HBomb, 1);
    SetOwned(Type::VBomb, 0);
    Start(Level{.rows = kCalm});

    // The hammer is armed first, so the press for the other booster is refused although one is
    // owned. The third press, on the hammer again, disarms it and leaves the gate free for the
    // next checks.
    PressButton(Type::Hammer);
    PressButton(Type::HBomb);
    EXPECT_FALSE(BarBooster(Type::HBomb).IsSelected());
    PressButton(Type::Hammer);
    ASSERT_FALSE(InUse());

    // Between the end-of-turn steps the turn is not over, even with the board at rest.
    level->isTurnResultEnd = false;
    PressButton(Type::HBomb);
    EXPECT_FALSE(InUse());
    level->isTurnResultEnd = true;

    PressButton(Type::VBomb);
    EXPECT_EQ(store, Type::VBomb);
    EXPECT_FALSE(InUse());

    // Emptied first, or the VBomb recorded above would hide whether the offline press opened the
    // store.
    store.reset();
    Settings::Current().offline = true;
    PressButton(Type::VBomb);
    EXPECT_FALSE(store.has_value());
    EXPECT_FALSE(InUse());
}

TEST_F(BoardBoosters, ALineBoosterClearsTheRowOrColumnOfTheTouchedCell)
{
    struct Case {
        Type type;
        std::string middle;
    };
    // A small candy has no colour of its own; its line bomb takes the first colour.
    const Case cases[] = {{Type::HBomb, "N4"}, {Type::VBomb, "N4"}, {Type::HBomb, "N0L"}};
    for (const Case& c : cases) {
        SetOwned(c.type, 1);
        Start(Level{.rows = {"N1 N2 N3 N4 N1 N2", "N3 N4 N1 N2 N3 N4", "N1 N2 " + c.middle + " N4 N1 N2",
                             "N3 N4 N1 N2 N3 N4"}});
        // Both lines are gathered before the use and cross at (2, 1), so that chip stands in both
        // lists.
        std::vector<Ref<Chip>> row;
        std::vector<Ref<Chip>> column;
        for (int i = 0; i < 6; ++i)
            row.emplace_back(ChipAt(i, 1));
        for (int i = 0; i < 4; ++i)
            column.emplace_back(ChipAt(2, i));
        Use(c.type, 2, 1);
        // Counted while the blast is fresh. After a full settle, matches made by falling chips
        // could add to the numbers.
        RunSeconds(0.3f);
        const bool horizontal = c.type == Type::HBomb;
        const auto hit = [](const Ref<Chip>& chip) { return !chip || !chip->Cell() || chip->destroing; };
        // A row blast hits all 6 chips of the row and just the shared one of the column, so the
        // counts are 6 and 1. A column blast gives 1 and 4.
        EXPECT_EQ(std::ranges::count_if(row, hit), horizontal ? 6 : 1) << c.middle;
        EXPECT_EQ(std::ranges::count_if(column, hit), horizontal ? 1 : 4) << c.middle;
        Settle();
        EXPECT_EQ(Owned(c.type), 0);
        EXPECT_FALSE(InUse());
    }
}

TEST_F(BoardBoosters, ALineBoosterOnARainbowBombIsTurnedDownUnspent)
{
    SetOwned(Type::HBomb, 1);
    Start(Level{.rows = {"N1 N2 N3 N4 N1 N2", "N3 N4 N1 N2 N3 N4", "N1 N2 N0W N4 N1 N2", "N3 N4 N1 N2 N3 N4"}});
    Use(Type::HBomb, 2, 1);
    // Unlike the hammer's refusals, which keep it selected, this one ends the use: the booster is
    // no longer in use, yet the count stays at 1.
    Settle();
    EXPECT_EQ(Owned(Type::HBomb), 1);
    EXPECT_FALSE(InUse());
    ASSERT_NE(ChipAt(2, 1), nullptr);
    EXPECT_EQ(ChipAt(2, 1)->chipType, ChipType::RainbowBomb);
}

TEST_F(BoardBoosters, WhatMayNotBeDestroyedWaitsAsideAndComesBack)
{
    struct Case {
        Type type;
        std::string cell;
        std::string mode;
        ChipType kind;
    };
    const Case cases[] = {
        {Type::HBomb, "N0D", "BringDown", ChipType::BringDown},
        {Type::CandyPack, "N0D", "BringDown", ChipType::BringDown},
        {Type::VBomb, "N0O", "CollectCracker", ChipType::OreoCracker},
        {Type::CandyPack, "N0O", "CollectCracker", ChipType::OreoCracker},
    };
    for (const Case& c : cases) {
        // The candy pack needs a place on the bar before the level starts, since BarButton throws
        // for a kind that has no button.
        PlayerDataManager::Instance()->enableBoosterIndexes = {Type::CandyPack, Type::HBomb, Type::VBomb};
        SetOwned(c.type, 1);
        Start(Level{
            .rows = {"N1 N2 N3 N4 N1 N2", "N3 N4 N1 N2 N3 N4", "N1 N2 " + c.cell + " N4 N1 N2", "N3 N4 N1 N2 N3 N4"},
            .mode = c.mode});
        const Ref<Chip> item{ChipAt(2, 1)};
        ASSERT_TRUE(item && item->chipType == c.kind) << c.cell;
        Use(c.type, 2, 1);
        Settle(30.f);
        EXPECT_EQ(Owned(c.type), 0) << c.cell;
        ASSERT_TRUE(item && item->Cell()) << c.cell << " " << static_cast<int>(c.type);
        // Checks the link from both ends: the item knows its slot, and that slot holds this very
        // item and not a newly dropped chip.
        EXPECT_EQ(item->parentSlot->chip.Get(), item.Get()) << c.cell;
        EXPECT_FALSE(InUse());
    }
    // Puts back the three kinds that the other tests press.
    PlayerDataManager::Instance()->enableBoosterIndexes = {Type::Hammer, Type::HBomb, Type::VBomb};
}

TEST_F(BoardBoosters, TheCandyPackBlastsAWideCircle)
{
    PlayerDataManager::Instance()->enableBoosterIndexes = {Type::Hammer, Type::CandyPack, Type::HBomb};
    SetOwned(Type::CandyPack, 1);
    const std::string row = "N1 N2 N3 N4 N1 N2 N3 N4 N1";
    const std::string other = "N3 N4 N1 N2 N3 N4 N1 N2 N3";
    Start(Level{.rows = {row, other, row, other, row, other, row}});
    // Holds all 63 chips of the 9 by 7 board. The touch at (4, 3) is its exact centre, so the
    // circle is not cut short on one side more than on the other.
    std::vector<Ref<Chip>> all;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y)
            all.emplace_back(ChipAt(x, y));
    Use(Type::CandyPack, 4, 3);
    EXPECT_NE(GameObject::Find("Eff_item_candypack_bomb"), nullptr);
    RunSeconds(3.5f);
    const auto hit = [](const Ref<Chip>& chip) { return !chip || !chip->Cell() || chip->destroing; };
    // A lower bound and not an exact count, because chips that fall during the 3.5 seconds may
    // form matches of their own.
    EXPECT_GE(std::ranges::count_if(all, hit), 40);
    Settle(30.f);
    EXPECT_EQ(Owned(Type::CandyPack), 0);
    EXPECT_EQ(level->UsedBoosterCount[1], 1);
    EXPECT_FALSE(InUse());
    EXPECT_TRUE(level->isPlaying);
    PlayerDataManager::Instance()->enableBoosterIndexes = {Type::Hammer, Type::HBomb, Type::VBomb};
}

TEST_F(BoardBoosters, TheHammerCrushesAPastryBagForGood)
{
    SetOwned(Type::Hammer, 1);
    Start(Level{.rows = {"N1 N2 N3 N4 N1 N2", "N3 N4 N1 N2 N3 N4", "N1 N2 O6:O6.2.1 N4 N1 N2", "N3 N4 N1 N2 N3 N4"}});
    // The cast gives null when the cell holds another kind of block, and the ASSERT below then
    // stops the test before the bag is used.
    const Ref<PastryBag> bag = Ref<PastryBag>{dynamic_cast<PastryBag*>(Cell(2, 1).block.Get())};
    ASSERT_TRUE(bag);
    Use(Type::Hammer, 2, 1);
    Settle();
    // Read through the Ref taken before the blow, so the bag object has to outlive its own
    // crushing.
    EXPECT_TRUE(bag->isCrushed);
    EXPECT_FALSE(bag->EnableBoosterHammer());
    EXPECT_EQ(Owned(Type::Hammer), 0);
    EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
}

} // namespace
