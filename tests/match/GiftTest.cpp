/*
 * Checks what a player gets on the board and in the move count as a level starts: bought pre-game
 * boosters, streak gifts and moves won with a video. Each test first sets flags or counters in
 * process-wide singletons, then calls Start, which uses them up, and then reads the board through
 * Specials and the moves from the level. The setup has to come before Start, because the gifts are
 * handed out during it. The fixture's constructor and destructor put the shared state back around
 * each test.
 */
#include "ingame/boosters/BoosterFixture.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupGameMessage.h"

#include <map>

namespace {

using Type = Booster::BoosterType;

// The two rows are shifted by two colours, so no cell has a neighbour of its own colour and kPlain
// starts without a match that could make or use up a special.
const std::string kRow = "N1 N2 N3 N4 N1 N2 N3 N4";
const std::string kOther = "N3 N4 N1 N2 N3 N4 N1 N2";
const std::vector<std::string> kPlain{kRow, kOther, kRow, kOther, kRow, kOther};

class LevelStartGifts : public BoosterFixture {
protected:
    LevelStartGifts()
    {
        PlayerDataManager& player = *PlayerDataManager::Instance();
        player.markPreBooster.assign(3, false);
        player.runPreBooster.assign(3, false);
        player.lastLevelStreakFailCount = 0;
    }

    // The singletons outlive the fixture, so a streak left here would give gifts to the tests that
    // follow.
    ~LevelStartGifts() override
    {
        ServerDataTable::Instance()->WinningStreakEventEnabled = false;
        PlayerDataManager::Instance()->ResetWinningStreakCount();
        PlayerDataManager::Instance()->lastLevelStreakFailCount = 0;
    }

    // Owns exactly one piece and selects it, so a start that spends it leaves Owned at 0. The slot
    // index must lie below 3, the size that the constructor gives both lists.
    static void Take(Type type)
    {
        PlayerDataManager& player = *PlayerDataManager::Instance();
        SetOwned(type, 1);
        const auto slot = static_cast<std::size_t>(PlayerDataManager::GetPreBoosterIndex(type));
        player.markPreBooster[slot] = true;
        player.runPreBooster[slot] = true;
    }

    // The specials standing on the board, by kind.
    std::map<ChipType, int> Specials() const
    {
        // Kinds that are not on the board get no key, so comparing with a whole map also fails on
        // an unexpected special.
        std::map<ChipType, int> found;
        for (const Ref<Slot>& cell : BoardManager::main->Cells())
            if (const Ref<Chip> chip = cell ? cell->GetChip() : Ref<Chip>{};
                chip && chip->chipType != ChipType::SimpleChip)
                ++found[chip->chipType];
        return found;
    }
};

TEST_F(LevelStartGifts, AllThreePreGameBoostersGiveMovesLineBombsAndAreaBombs)
{
    for (const Type type : {Type::PrePlusMove, Type::PreHBomb, Type::PreSimpleBomb})
        Take(type);
    EXPECT_EQ(GameMain::GetConvertLogPrevBooster(), "111");

    Start(Level{.rows = kPlain});
    // The default 20 moves plus 3 from the booster.
    EXPECT_EQ(level->MoveCount(), 23);
    const std::map<ChipType, int> expected{{ChipType::HBomb, 1}, {ChipType::VBomb, 1}, {ChipType::SimpleBomb, 2}};
    EXPECT_EQ(Specials(), expected);
    for (const Type type : {Type::PrePlusMove, Type::PreHBomb, Type::PreSimpleBomb})
        EXPECT_EQ(Owned(type), 0);
    EXPECT_EQ(GameMain::GetConvertLogPrevBooster(), "000");
}

TEST_F(LevelStartGifts, TheStreaksGiveTheirOwnGifts)
{
    struct Case {
        int winningStreak;
        int failStreak;
        std::map<ChipType, int> specials;
    };
    // A fail streak gives its rainbow at 10 and nothing at 11, so the gift does not stay on for
    // longer streaks.
    const Case cases[] = {
        {2, 0, {{ChipType::VBomb, 1}, {ChipType::SimpleBomb, 1}}},
        {0, 10, {{ChipType::RainbowBomb, 1}}},
        {0, 11, {}},
    };
    for (const Case& c : cases) {
        ServerDataTable& table = *ServerDataTable::Instance();
        table.WinningStreakEventEnabled = true;
        table.WinningStreakEventStartLevel = 0;
        PlayerDataManager& player = *PlayerDataManager::Instance();
        // The streak can only be counted up from here, so it goes back to zero first; otherwise
        // the wins of the case before would add to this one.
        player.ResetWinningStreakCount();
        for (int i = 0; i < c.winningStreak; ++i)
            player.IncreaseWinningStreakCount();
        player.lastLevelStreakFailCount = c.failStreak;
        Start(Level{.rows = kPlain});
        EXPECT_EQ(Specials(), c.specials) << c.winningStreak << " " << c.failStreak;
        EXPECT_FALSE(level->isFirstBoardSetting);
    }
}

TEST_F(LevelStartGifts, ABoardWithoutAFreePlainChipGetsNoPieceButKeepsTheBoughtMoves)
{
    struct Case {
        std::string name;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"one plain chip, which is never drawn", {"N1H N2V N3 N4H", "N2V N1H N4V N3H"}},
        {"specials only", {"N1H N2V N3H N4V", "N2V N1H N4V N3H"}},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, since the start before has spent both boosters.
        Take(Type::PrePlusMove);
        Take(Type::PreSimpleBomb);
        Start(Level{.rows = c.rows});
        EXPECT_FALSE(level->isFirstBoardSetting) << c.name;
        EXPECT_EQ(level->MoveCount(), 23) << c.name;
        EXPECT_EQ(Specials().count(ChipType::SimpleBomb), 0U) << c.name;
        // The booster is spent even though no piece found a place.
        EXPECT_EQ(Owned(Type::PreSimpleBomb), 0) << c.name;
    }
}

TEST_F(LevelStartGifts, MovesWonWithAVideoInTheStartMessageArriveWithThePreGameMoves)
{
    PopupGameMessageStart::GetMoveCountByAD = true;
    Take(Type::PrePlusMove);
    Start(Level{.rows = kPlain});
    // The flag is static and would add moves to later levels. Here 20 + 3 bought + 3 from the
    // video make 26.
    PopupGameMessageStart::GetMoveCountByAD = false;
    EXPECT_EQ(level->MoveCount(), 26);
}

} // namespace
