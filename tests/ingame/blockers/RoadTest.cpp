/*
 * Sets a road piece on a cell by hand and checks that crushes leave it alone and that its rescue
 * makes a single throw. Place clears the cell and puts the piece in, the crush calls then try to
 * hit it, and Rescue empties the cell at once while the thrown piece is still in flight.
 */
#include "board/ContentAssistant.h"
#include "board/RockCandy.h"
#include "engine/resources/Templates.h"
#include "ingame/blockers/ConnectionObj.h"
#include "ingame/score/ScoreType.h"
#include "match/MatchFixture.h"

namespace {

// No board code places the road piece, so the test sets it on its cell as a builder would.
class RoadTest : public MatchFixture {
protected:
    ConnectionObj& Place(int x, int y)
    {
        Slot& cell = Cell(x, y);
        // The chip leaves the cell before the piece moves in; otherwise the two would share it.
        if (const Ref<Chip> chip = cell.GetChip()) {
            chip->ParentRemove();
            chip->GetObject().SetActive(false);
        }
        const Ref<GameObject> object = Templates::Instantiate("Obstacle_Road_Connection");
        object->GetTransform().SetPosition(cell.GetTransform().Position());
        const Ref<ConnectionObj> piece = object->GetComponent<ConnectionObj>();
        // The piece needs its cell before Initialize, which also clears the rock candy there.
        piece->slot = &cell;
        piece->Initialize();
        cell.SetBlock(piece);
        return *piece;
    }
};

const std::vector<std::string> kRoad{"N1 N2 N3 N4", "N3 N4 N1:B1 N2", "N2 N3 N2 N3"};

} // namespace

TEST_F(RoadTest, NothingHitsThePieceAndItsRescueFliesOnce)
{
    Start(Level{.rows = kRoad});
    ASSERT_TRUE(Cell(2, 1).IsExistRockCandy());
    ConnectionObj& piece = Place(2, 1);
    // This reference turns false once the piece is destroyed, which the raw one could not show.
    const Ref<ConnectionObj> held = &piece;
    EXPECT_FALSE(Cell(2, 1).gravity);
    EXPECT_FALSE(Cell(2, 1).IsExistRockCandy());

    level->EventCounter();
    board->SlotCrush(2, 1, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    board->SlotCrush(2, 0, true, ScoreType::Match3, true, 0, 0, Side::Null, false, -1, false, false);
    board->BlockCrush(2, 1, false, -1, -1);
    RunSeconds(0.5f);
    EXPECT_EQ(Cell(2, 1).GetBlock().Get(), &piece);
    EXPECT_FALSE(piece.destroying);

    piece.Rescue();
    piece.Rescue();
    // Two calls, one throw: a second would make this 2.
    EXPECT_EQ(level->throwingCollectItemCount, 1);
    EXPECT_EQ(Cell(2, 1).GetBlock(), nullptr);
    EXPECT_TRUE(Cell(2, 1).gravity);
    // The throw takes the piece away when it lands.
    Settle();
    EXPECT_FALSE(held);
    EXPECT_EQ(level->throwingCollectItemCount, 0);
    // With gravity back on, the emptied cell has been filled from above.
    EXPECT_NE(ChipAt(2, 1), nullptr);
}
