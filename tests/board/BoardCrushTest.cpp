/*
 * Checks what a hit on a cell does to its chip, its rock candy, its blocker and the neighbours,
 * and what it scores. The blockers are CountingBlock templates, registered in the constructor
 * before a board is built, and they record the hits that reach them. A chip that is hit stays in
 * its cell until its burst is over, so tests let time run before they treat the cell as empty.
 */
#include "board/BoardFixture.h"
#include "board/RockCandy.h"
#include "board/TestPieces.h"
#include "engine/scene/Pool.h"
#include "ingame/pools/GamePools.h"
#include "ingame/score/ScoreManager.h"
#include "ingame/score/ScoreType.h"

#include <nlohmann/json.hpp>

namespace {

class BoardCrush : public BoardFixture {
protected:
    BoardCrush()
    {
        // The names are the keys under which the board looks for its blockers, so its own creation
        // code runs and gives counting ones. `nearHit` is set on one kind alone, which lets the
        // area test tell a blocker that answers a crush beside it from one that does not.
        RegisterInBoard("Eff_Crow_idle", R"({"components": {"CountingBlock": {"blockType": 16}}})");
        RegisterInBoard("Eff_MC_idle", R"({"components": {"CountingBlock": {"blockType": 17}}})");
        RegisterInBoard("Obstacle_pastrybag_idle", R"({"components": {"CountingBlock": {"blockType": 18}}})");
        RegisterInBoard("ChocolateJail", R"({"components": {"CountingBlock": {"blockType": 1}}})");
        RegisterInBoard("Obstacle_Crunky_lv1",
                        R"({"components": {"CountingBlock": {"blockType": 9, "nearHit": true}}})");
    }

    // Leaves open just the arguments that these tests vary. The result tells whether a blocker
    // took the hit, not whether a chip was destroyed.
    bool Crush(int x, int y, bool radius = false, ScoreType type = ScoreType::Match3, Side dir = Side::Null)
    {
        return board->SlotCrush(x, y, radius, type, true, 0, 0, dir, false, -1, false, false);
    }

    // Gives null both for a cell without a blocker and for a blocker of another class.
    CountingBlock* BlockAt(int x, int y) { return dynamic_cast<CountingBlock*>(Cell(x, y).block.Get()); }
};

TEST_F(BoardCrush, AHitScoresTheChipAndTheChipLeavesItsCellAfterItsBurst)
{
    Play({"N1 N2"});
    Chip* red = ChipAt(0, 0);
    EXPECT_FALSE(Crush(0, 0)) << "no blocker took the hit";
    EXPECT_EQ(level->score, ScoreManager::ScoreUnitOf(ScoreType::Match3));
    EXPECT_TRUE(red->destroing);
    // `matching` goes up by one while the burst runs and must come back to 0, together with the
    // chip's return to the pool.
    EXPECT_EQ(level->matching, 1) << "the burst holds the board";
    RunSeconds(0.3f);
    EXPECT_EQ(Cell(0, 0).GetChip(), nullptr);
    EXPECT_EQ(level->matching, 0);
    EXPECT_FALSE(GamePools::PoolGameBlocks()->IsSpawned(&red->GetObject()));

    const int before = level->score;
    // A place off the board and a hole are both allowed: they report no blocker and leave the
    // score alone.
    EXPECT_FALSE(board->SlotCrush(-1, 3, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false));
    EXPECT_FALSE(Crush(5, 5)) << "a hole";
    EXPECT_EQ(level->score, before);
}

TEST_F(BoardCrush, TheScoreOfAHitFollowsItsKindExtraBlocksAndCombo)
{
    struct Case {
        ScoreType type;
        int extra;
        int combo;
        bool bonusTime;
        int expected;
    };
    const int match = ScoreManager::ScoreUnitOf(ScoreType::Match3);
    const int item = ScoreManager::ScoreUnitOf(ScoreType::ChipCrushByItemBlock);
    // An extra block is worth 20, and the combo multiplies the sum: 3 extra at combo 2 give (match
    // + 60) * 2. In the bonus time case the combo of 4 is left out, and the kind None scores 0
    // whatever else is given.
    const Case cases[] = {
        {ScoreType::Match3, 0, 0, false, match},
        {ScoreType::Match3, 3, 2, false, (match + 60) * 2},
        {ScoreType::ChipCrushByItemBlock, 1, 4, true, item + 20},
        {ScoreType::None, 5, 2, false, 0},
    };
    Play({"N1"});
    for (const Case& c : cases) {
        level->score = 0;
        level->ComboCount = c.combo;
        level->isBonusTime = c.bonusTime;
        board->SetScore(0, 0, c.type, 0, c.extra);
        EXPECT_EQ(level->score, c.expected) << static_cast<int>(c.type) << " +" << c.extra << " x" << c.combo;
    }

    level->score = 0;
    board->SetScore(4, 4, ScoreType::Match3, 0, 0);
    MapData::main->target = GoalTarget::RescueVS;
    // The turn is set together with the RescueVS target, so that the hit falls in the computer's
    // turn of a versus level.
    level->currentTurn = VSTurn::CPU;
    board->SetScore(0, 0, ScoreType::Match3, 0, 0);
    EXPECT_EQ(level->score, 0) << "no cell, and the computer's turn, score nothing";
}

TEST_F(BoardCrush, RockCandyLosesALevelPerHitOfTheChipOnIt)
{
    Play({"N1:B2 N2"});
    ASSERT_TRUE(Cell(0, 0).IsExistRockCandy());
    Crush(0, 0);
    EXPECT_EQ(Cell(0, 0).rockCandy->Level(), 1);
    // Lets the chip burst and leave, so that the second hit finds the cell empty. Of the three
    // hits just the first and the last meet a chip, which takes the two levels of B2 to 1 and then
    // to none.
    RunSeconds(0.3f);
    Crush(0, 0);
    EXPECT_EQ(Cell(0, 0).rockCandy->Level(), 1) << "an empty cell keeps its rock candy";
    board->GetNewSimpleChip(0, 0, Cell(0, 0).GetTransform().Position(), 3);
    Crush(0, 0);
    EXPECT_FALSE(Cell(0, 0).IsExistRockCandy());
}

TEST_F(BoardCrush, ABlockerTakesTheHitForItsChipAndReportsOnlyItsFirstOne)
{
    Play({"N1:O1 N2"});
    CountingBlock* jail = BlockAt(0, 0);
    ASSERT_NE(jail, nullptr);
    EXPECT_EQ(jail->initialized, 1);
    EXPECT_EQ(board->boardData->blocks(0, 0), IBlockType::ChocolateJail);
    EXPECT_EQ(jail->GetObject().Name(), "ChocolateJail_0x0");
    ASSERT_NE(ChipAt(0, 0), nullptr) << "a jail holds its chip";

    // The 4 is the id of the crush, which the blocker must receive unchanged.
    EXPECT_TRUE(board->SlotCrush(0, 0, false, ScoreType::Match3, true, 0, 4, Side::Null, false, -1, false, false));
    // Once through its chip and once on its cell: each kind takes one hit per board event.
    EXPECT_EQ(jail->hits, 2);
    EXPECT_EQ(jail->lastFromCrushId, 4);
    EXPECT_FALSE(ChipAt(0, 0)->destroing) << "the blocker took the hit and the chip stays";
    // Set by hand, to catch the blocker between its last hit and its removal.
    jail->destroying = true;
    EXPECT_FALSE(Crush(0, 0)) << "a blocker already on its way out reports nothing";
    EXPECT_TRUE(ChipAt(0, 0)->destroing) << "and lets the chip go";
}

TEST_F(BoardCrush, AnAreaHitReachesNeighboursThatAnswerItUnlessAJailStopsIt)
{
    Play({"N3 O2.1 N3", "N1 N2:O1 N4"});
    CountingBlock* crunky = BlockAt(1, 1);
    CountingBlock* jail = BlockAt(1, 0);

    // The blocker at (1, 1) lies beside (2, 1), above the jail at (1, 0) and diagonally from (0,
    // 0). Its count stays at 1 through the later hits, so an area hit does not reach diagonally
    // either.
    Crush(2, 1, true);
    EXPECT_EQ(crunky->hits, 1) << "it answers a crush beside it";
    Crush(0, 0, true);
    EXPECT_EQ(jail->hits, 0) << "a jail does not";
    Crush(1, 0, true);
    EXPECT_EQ(crunky->hits, 1) << "a hit on a jail loses its reach";
    Crush(0, 1, false);
    EXPECT_EQ(crunky->hits, 1) << "a hit without reach stays on its cell";
}

TEST_F(BoardCrush, AChipInItsGraceTimeIsNeitherScoredNorDestroyed)
{
    Play({"N1:O1 N2"});
    level->animate = 1;
    Chip* chip = ChipAt(1, 0);
    chip->SetMutekiTime(0.4f);
    Crush(1, 0);
    EXPECT_FALSE(chip->destroing);
    EXPECT_EQ(level->score, 0);

    ChipAt(0, 0)->SetMutekiTime(0.4f);
    Crush(0, 0);
    // One hit, not the two of a jail whose chip can be hit: a chip in its grace time passes none
    // on, and just the one on the cell arrives.
    EXPECT_EQ(BlockAt(0, 0)->hits, 1) << "its blocker is still hit";

    // Longer than the 0.4 seconds of grace, which end by themselves.
    RunSeconds(0.5f);
    EXPECT_FALSE(chip->isMuteki);
}

TEST_F(BoardCrush, ALineBombHitAlongItsLineGoesOffAsTheCrossingOneOnce)
{
    Templates::Add(R"({"EffHBombR": {"components": {"StandInLineBomb": {"id": 0, "horizontal": true}}},
                       "EffVBombR": {"components": {"StandInLineBomb": {"id": 0, "horizontal": false}}}})"_json);
    GamePools::PoolGameBlocks()->AddTemplate(Templates::Get("EffHBombR"));
    GamePools::PoolGameBlocks()->AddTemplate(Templates::Get("EffVBombR"));
    Play({"N1 N2 N1"});

    struct Case {
        Side dir;
        ChipType hit;
    };
    // The bomb is a horizontal one in both cases. Hit from the side, along its own line, it must
    // go off as a vertical one; hit from above, across its line, it stays horizontal.
    for (const Case c : {Case{Side::Right, ChipType::VBomb}, Case{Side::Top, ChipType::HBomb}}) {
        board->AddPowerup(0, 0, Powerup::ColorHBomb, 0);
        Crush(0, 0, false, ScoreType::CrushItem4x1, c.dir);
        EXPECT_EQ(ChipAt(0, 0)->chipType, c.hit) << static_cast<int>(c.dir);
        EXPECT_TRUE(ChipAt(0, 0)->destroing);
        RunSeconds(0.1f);
        // Empties the cell, so that the next case sets a fresh bomb.
        board->GetSlot(0, 0)->SetChip({});
    }

    const Ref<Chip> going = board->AddPowerup(2, 0, Powerup::ColorHBomb, -1);
    // Marked by hand as going off. The hit comes along its line and would otherwise turn it, so
    // finding the same object afterwards shows that it was left alone.
    going->destroing = true;
    Crush(2, 0, false, ScoreType::CrushItem4x1, Side::Left);
    EXPECT_EQ(ChipAt(2, 0), going.Get()) << "a line bomb already going off is not made anew";
}

TEST_F(BoardCrush, TheStepListsKeepPlacesAndChipsOutOfTheStep)
{
    Play({"N1 N2"});
    // The text is x, an underscore and y, so "3_4" matches (3, 4) and not (4, 3). It need not name
    // a cell of the board, which has just two here.
    board->AddCurrentStepNotDestroyPostion("3_4");
    EXPECT_TRUE(board->CheckNotExploded(3, 4));
    EXPECT_FALSE(board->CheckNotExploded(4, 3));
    board->AddCurrentStepNotDestroyChip(ChipAt(1, 0));
    EXPECT_TRUE(board->CheckCurrentStepNotDestoryChip(ChipAt(1, 0)));
    EXPECT_FALSE(board->CheckCurrentStepNotDestoryChip(ChipAt(0, 0)));
    board->ClearCurrentStepNotDestroy();
    EXPECT_FALSE(board->CheckNotExploded(3, 4));
    EXPECT_FALSE(board->CheckCurrentStepNotDestoryChip(ChipAt(1, 0)));
}

TEST_F(BoardCrush, TheBlockerFactoryNamesRegistersAndForgetsItsKinds)
{
    Play({"O6:O6.2.1 O4 O4"});
    ASSERT_EQ(board->listCrowBlock.size(), 2u);
    ASSERT_EQ(board->listPastryBag.size(), 1u);
    CountingBlock* bag = BlockAt(0, 0);
    EXPECT_EQ(bag->GetObject().Name(), "PastryBag_0x0");
    // The expected numbers are read from the cell's own data, which the level text filled.
    EXPECT_EQ(bag->makeTurnCount, board->boardData->param1(0, 0));
    EXPECT_EQ(bag->makeChocolateCount, board->boardData->param2(0, 0));

    // A bag that scrolls in takes the numbers it is given, not those of the cell it lands on.
    Cell(1, 0).SetBlock({});
    board->CompatibleCreateBlock(1, 0, IBlockType::PastryBag, 7, 9);
    EXPECT_EQ(BlockAt(1, 0)->makeTurnCount, 7);
    EXPECT_EQ(BlockAt(1, 0)->makeChocolateCount, 9);

    board->CompatibleCreateBlock(1, 0, IBlockType::Candy_Crunky_HP4, 0, 0);
    board->CompatibleCreateBlock(1, 0, IBlockType::FruitsBox, 0, 0);
    // The two crows are those of the level; the kinds created since then add nothing to this list.
    EXPECT_EQ(board->listCrowBlock.size(), 2u);

    Play({"O4"});
    EXPECT_EQ(board->listCrowBlock.size(), 1u) << "a new build forgets the old board's blockers";
    EXPECT_TRUE(board->listPastryBag.empty());
}

} // namespace
