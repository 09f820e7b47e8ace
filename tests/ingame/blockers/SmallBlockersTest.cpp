#include "board/ContentAssistant.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "ingame/blockers/ChocolateJail.h"
#include "ingame/blockers/MilkCarton.h"
#include "ingame/blockers/SpriteDrink.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/MatchFixture.h"
#include "match/SlotGravity.h"

namespace {

class SmallBlockersTest : public MatchFixture {
protected:
    SmallBlockersTest()
    {
        for (const char* name :
             {"ChocolateJail", "Obstacle_MilkCarton", "Obstacle_Sprite_Drink_R", "Obstacle_Sprite_Drink_B"})
            ContentAssistant::main->content[name] = Templates::Get(name);
    }

    template <class T>
    T* At(int x, int y)
    {
        return Cell(x, y).GetBlock().As<T>().Get();
    }

    void CrushCell(int x, int y, bool radius, int colour)
    {
        board->SlotCrush(x, y, radius, ScoreType::Match3, true, 0, colour, Side::Null, false, -1, false, false);
    }
};

// A jail on a red chip and one on an orange chip, with a chip between them.
const std::vector<std::string> kJails{"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N5 N1:O1 N3 N2:O1 N5",
                                      "N1 N1 N2 N1 N5 N4"};

// A blue drink of two glasses and a red one of one glass.
const std::vector<std::string> kDrinks{"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N3 O11.5.H2 N4 O11.1.H1 N4",
                                       "N1 N1 N2 N1 N3 N4"};

} // namespace

TEST_F(SmallBlockersTest, AJailBreaksOnceAndLeavesItsChipFreeToFall)
{
    Start(Level{.rows = kJails, .goals = R"(["O1:2", "N3:30"])"});
    ChocolateJail* jail = At<ChocolateJail>(2, 1);
    ASSERT_NE(jail, nullptr);
    Chip* const locked = ChipAt(2, 1);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(Cell(2, 1).gravity);
    EXPECT_FALSE(Cell(2, 1).slotGravity->IsEnabled());

    // A crush beside both jails hits neither.
    level->EventCounter();
    CrushCell(3, 1, true, 3);
    EXPECT_FALSE(jail->destroying);
    EXPECT_FALSE(At<ChocolateJail>(4, 1)->destroying);

    // A blast through the locked chip: the chip's hit and the cell's fall in one event and break the jail once.
    level->EventCounter();
    level->canMakeChocolateJail = true;
    CrushCell(2, 1, false, -1);
    EXPECT_TRUE(jail->destroying);
    EXPECT_EQ(Goal(CollectBlockType::ChocolateJail), 1);
    EXPECT_FALSE(level->canMakeChocolateJail);
    EXPECT_EQ(ChipAt(2, 1), locked);
    EXPECT_FALSE(board->BlockCrush(2, 1, false, -1, -1));
    EXPECT_EQ(Goal(CollectBlockType::ChocolateJail), 1);

    RunSeconds(ChocolateJail::kBreakSeconds + 0.05f);
    EXPECT_EQ(Cell(2, 1).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(2, 1).gravity);
    EXPECT_TRUE(Cell(2, 1).slotGravity->IsEnabled());
    EXPECT_EQ(board->boardData->blocks(2, 1), IBlockType::None);
}

TEST_F(SmallBlockersTest, AJailMadeDuringAnEventCannotBreakInIt)
{
    Start(Level{.rows = kJails, .goals = R"(["O1:3", "N3:30"])"});
    level->EventCounter();
    board->CompatibleCreateBlock(3, 2, IBlockType::ChocolateJail, 0, 0);
    ChocolateJail* const made = At<ChocolateJail>(3, 2);
    ASSERT_NE(made, nullptr);
    CrushCell(3, 2, false, -1);
    EXPECT_FALSE(made->destroying);
    level->EventCounter();
    CrushCell(3, 2, false, -1);
    EXPECT_TRUE(made->destroying);
}

TEST_F(SmallBlockersTest, EveryCartonHitPoursARowAndTheTargetRowTakesEveryCarton)
{
    // No goal mode of milk: the rows that the milk reaches have no milk tiles, and the cartons still work.
    Lay(Level{.rows = {"N2 N3 N2 N3 N2", "N3 O10 N3 O10 N3", "N1 N2 N1 N2 N1"}});
    ASSERT_EQ(board->listMilkCarton.size(), 2U);
    level->curOreoMilkHeight = 0;
    level->targetOreoMilkHeight = 3;

    // Two cartons hit in one event pour two rows; a carton has no event guard.
    level->EventCounter();
    board->BlockCrush(1, 1, false, -1, -1);
    board->BlockCrush(3, 1, false, -1, -1);
    EXPECT_EQ(level->curOreoMilkHeight, 2);
    EXPECT_NE(At<MilkCarton>(1, 1), nullptr);
    EXPECT_FALSE(level->canMakeOreoCracker);

    // The hit that brings the milk to the target row takes both cartons at once.
    board->BlockCrush(3, 1, false, -1, -1);
    EXPECT_EQ(level->curOreoMilkHeight, 3);
    EXPECT_TRUE(level->canMakeOreoCracker);
    EXPECT_TRUE(board->listMilkCarton.empty());
    for (const int x : {1, 3}) {
        EXPECT_EQ(Cell(x, 1).GetBlock(), nullptr);
        EXPECT_TRUE(Cell(x, 1).gravity);
    }
    // Past the target nothing is left to hit.
    board->BlockCrush(1, 1, false, -1, -1);
    EXPECT_EQ(level->curOreoMilkHeight, 3);
}

TEST_F(SmallBlockersTest, ADrinkEmptiesOnlyByItsOwnColourOncePerEvent)
{
    Start(Level{.rows = kDrinks, .goals = R"(["O11:2", "N3:30"])"});
    SpriteDrink* const blue = At<SpriteDrink>(2, 1);
    SpriteDrink* const red = At<SpriteDrink>(4, 1);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(blue->DrinkID, 4);
    EXPECT_EQ(blue->Level, 2);
    EXPECT_EQ(board->boardData->blocks(2, 1), IBlockType::SpriteDrink_5_HP2);
    EXPECT_EQ(blue->spriteRenderer->GetSprite().Name(), "game/drink_b_2");

    // A red hit uses up the blue drink's event: the blue hit after it does nothing.
    level->EventCounter();
    blue->BlockCrush(0, -1);
    blue->BlockCrush(4, -1);
    EXPECT_EQ(blue->Level, 2);

    // Its colour as the second colour of a crush counts too.
    level->EventCounter();
    blue->BlockCrush(1, 4);
    EXPECT_EQ(blue->Level, 1);
    EXPECT_EQ(blue->spriteRenderer->GetSprite().Name(), "game/drink_b_1");

    // A crush without a colour takes the red drink's event and leaves it full.
    level->EventCounter();
    board->BlockCrush(4, 1, false, -1, -1);
    EXPECT_NE(At<SpriteDrink>(4, 1), nullptr);
    // Its colour beside it empties it.
    level->EventCounter();
    CrushCell(4, 0, true, 0);
    EXPECT_EQ(Goal(CollectBlockType::CarbonatedDrink), 1);
    EXPECT_EQ(Cell(4, 1).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(4, 1).gravity);

    // Two colour bombs lower a drink whatever its colour.
    blue->CrushByForce();
    EXPECT_EQ(Goal(CollectBlockType::CarbonatedDrink), 0);
    EXPECT_EQ(Cell(2, 1).GetBlock(), nullptr);
}
