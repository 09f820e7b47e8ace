/*
 * Checks how the board makes chips on demand: plain chips by colour id, powerups that take a
 * chip's place, and the tally of colours over the cells. The tests lay out one row, which becomes
 * the board's lowest, y = 0, then call the board directly and read the result from the cells. No
 * frame runs after the layout, so the calls must take effect at once.
 */
#include "board/BoardFixture.h"
#include "chips/SimpleChip.h"
#include "ingame/pools/GamePools.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

using ChipFactory = BoardFixture;

TEST_F(ChipFactory, MakesPlainChipsOfTheSixColoursOnlyAndPutsThemIntoTheirCell)
{
    Play({"E E"});
    const Vector3 at = Cell(0, 0).GetTransform().Position();
    // All three go to cell (0, 0), so the second and third must take over a cell that already
    // holds a chip.
    const std::pair<int, std::string> cases[] = {{0, "Chip_Red"}, {3, "Chip_Green"}, {5, "Chip_Purple"}};
    for (const auto& [id, name] : cases) {
        const Ref<Chip> chip = board->GetNewSimpleChip(0, 0, at, id);
        ASSERT_TRUE(chip) << id;
        EXPECT_EQ(chip->GetObject().Name(), name);
        EXPECT_EQ(chip->id, id);
        EXPECT_EQ(Cell(0, 0).GetChip(), chip);
        EXPECT_EQ(chip->GetTransform().Parent(), &Cell(0, 0).GetTransform()) << "a new chip joins its cell at once";
        EXPECT_EQ(board->boardData->chips(0, 0), id);
    }
    EXPECT_FALSE(board->GetNewSimpleChip(1, 0, at, 6));
    EXPECT_FALSE(board->GetNewSimpleChip(1, 0, at, -1));
    EXPECT_EQ(Cell(1, 0).GetChip(), nullptr);

    const Ref<Chip> outside = board->GetNewSimpleChip(7, 7, at, 2);
    ASSERT_TRUE(outside) << "a chip for a place without a cell is made all the same";
    EXPECT_EQ(outside->Cell(), nullptr);
}

TEST_F(ChipFactory, APowerupReplacesTheChipOrLeavesItWhenItMakesNothing)
{
    Play({"N2 E"});
    const Ref<Chip> old = ChipAt(0, 0);
    EXPECT_EQ(board->AddPowerup(0, 0, Powerup::CrossBomb, -1), old);
    EXPECT_EQ(board->AddPowerup(0, 0, Powerup::SimpleBomb, 9), old) << "no bomb of an unknown colour";
    EXPECT_FALSE(board->AddPowerup(4, 4, Powerup::Chameleon, -1)) << "no cell";

    const Ref<Chip> chameleon = board->AddPowerup(0, 0, Powerup::Chameleon, -1);
    ASSERT_TRUE(chameleon);
    EXPECT_NE(chameleon, old);
    EXPECT_EQ(chameleon->id, 1) << "it keeps the old chip's colour";
    EXPECT_EQ(chameleon.As<SimpleChip>()->subType, SimpleChipSubType::Chameleon);
    EXPECT_FALSE(GamePools::PoolGameBlocks()->IsSpawned(&old->GetObject())) << "the old chip went back";

    const Ref<Chip> drawn = board->AddPowerup(1, 0, Powerup::Chameleon, -1);
    ASSERT_TRUE(drawn) << "an empty cell draws the colour from the bag";
    // The level text gives weight to the first four colours only, 25 each, so a drawn id lies
    // between 0 and 3.
    EXPECT_GE(drawn->id, 0);
    EXPECT_LE(drawn->id, 3);
}

TEST_F(ChipFactory, CountsTheColoursOfControllableCellsMostFirstAndLeavesColourlessChipsOut)
{
    Play({"N1 N3 N3 N1 N2 N4 E"});
    // Token N1 stands for id 0, so ids 0 and 2 have two chips each; equal counts come in order of
    // id.
    EXPECT_THAT(board->GetActiveBlockColorInc(), ElementsAre(Pair(0, 2), Pair(2, 2), Pair(1, 1), Pair(3, 1)));

    // Cell 5 held the only id 3 and cell 4 the only id 1, so both entries vanish instead of
    // staying with a count of 0.
    ChipAt(5, 0)->id = -1;
    Cell(4, 0).canBeControl = false;
    EXPECT_THAT(board->GetActiveBlockColorInc(), ElementsAre(Pair(0, 2), Pair(2, 2)));
    EXPECT_EQ(board->GetSpecialBlock(), 0);
}

} // namespace
