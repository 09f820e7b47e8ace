#include "ingame/blockers/FruitsBox.h"

#include "engine/resources/Templates.h"
#include "ingame/score/ScoreType.h"
#include "match/ControlAssistant.h"
#include "match/MatchFixture.h"

namespace {

// Boxes cannot come from a level: each test puts one on an empty cell, as the board's factory puts its blockers.
class FruitsBoxTest : public MatchFixture {
protected:
    Ref<FruitsBox> PutBox(int x, int y)
    {
        const Ref<GameObject> object = Templates::Instantiate("Obstacle_FruitsBox");
        Slot& cell = Cell(x, y);
        object->GetTransform().SetPosition(cell.GetTransform().Position());
        object->GetTransform().SetParent(cell.GetTransform());
        const Ref<FruitsBox> box = object->GetComponent<FruitsBox>();
        cell.SetBlock(box);
        box->slot = &cell;
        box->Initialize();
        return box;
    }

    // Lets a chip take part in drag chains.
    Transform& Draggable(int x, int y)
    {
        Chip* const chip = ChipAt(x, y);
        chip->GetObject().AddComponent<FruitsBoxDragEnable>();
        return chip->GetTransform();
    }

    ControlAssistant& Input() { return *ControlAssistant::main; }
};

// A red and an orange chip with an empty cell between them, a yellow chip below the red one and a red one below the
// orange one.
const std::vector<std::string> kRow{"N2 N3 N2 N3", "N1 E N2 N4", "N3 N4 N1 N3"};

} // namespace

TEST_F(FruitsBoxTest, ABoxIgnoresEveryCrush)
{
    Start(Level{.rows = kRow});
    const Ref<FruitsBox> box = PutBox(1, 1);
    EXPECT_FALSE(Cell(1, 1).gravity);
    level->EventCounter();
    board->SlotCrush(1, 1, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    board->SlotCrush(1, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    EXPECT_EQ(Cell(1, 1).GetBlock(), Ref<BlockInterface>{box});
    EXPECT_FALSE(box->destroying);
}

TEST_F(FruitsBoxTest, AChainLinksChipsOfTwoColoursOnlyThroughABoxAndPlaysOnRelease)
{
    Start(Level{.rows = kRow});
    const Ref<FruitsBox> box = PutBox(1, 1);
    Transform& red = Draggable(0, 1);
    Transform& yellow = Draggable(0, 0);
    Transform& orange = Draggable(2, 1);
    Transform& redBeyond = Draggable(2, 0);
    RunFrames(1);
    const int moves = level->MoveCount();

    // A single piece does nothing on release.
    Input().CheckPutFruitsBox(red);
    Input().CrushFruitsBox();
    EXPECT_EQ(level->MoveCount(), moves);
    EXPECT_EQ(Cell(1, 1).GetBlock(), Ref<BlockInterface>{box});

    // Yellow beside red does not follow it, a red chip out of reach neither; the box does, and orange after it.
    Input().CheckPutFruitsBox(red);
    Input().CheckPutFruitsBox(yellow);
    Input().CheckPutFruitsBox(redBeyond);
    EXPECT_EQ(Input().listPutToFruitsBoxDrag.size(), 1U);
    Input().CheckPutFruitsBox(box->GetTransform());
    Input().CheckPutFruitsBox(orange);
    ASSERT_EQ(Input().listPutToFruitsBoxDrag.size(), 3U);
    EXPECT_EQ(Input().listPutToFruitsBoxLineObject.size(), 2U);

    // Touching the box again cuts the chain back to it.
    Input().CheckPutFruitsBox(box->GetTransform());
    EXPECT_EQ(Input().listPutToFruitsBoxDrag.size(), 2U);
    EXPECT_EQ(Input().listPutToFruitsBoxLineObject.size(), 1U);
    Input().CheckPutFruitsBox(redBeyond);
    ASSERT_EQ(Input().listPutToFruitsBoxDrag.size(), 3U);

    Chip* const redChip = ChipAt(0, 1);
    Chip* const redBeyondChip = ChipAt(2, 0);
    Input().CrushFruitsBox();
    EXPECT_EQ(level->MoveCount(), moves - 1);
    EXPECT_TRUE(Input().listPutToFruitsBoxDrag.empty());
    EXPECT_TRUE(Input().listPutToFruitsBoxLineObject.empty());
    EXPECT_TRUE(redChip->destroing);
    EXPECT_TRUE(redBeyondChip->destroing);
    EXPECT_FALSE(ChipAt(0, 0)->destroing);
    EXPECT_EQ(Cell(1, 1).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(1, 1).gravity);
}
