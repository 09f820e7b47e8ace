/*
 * Tests how a board moves and pulses cells, places horse chips and handles chains of ribbon
 * pieces. The cell tests compare grid, map data and transforms before and after frames have run.
 * HorsePlacement fills the pool and the registry in its constructor, before a test starts a board.
 * The ribbon pieces are linked by hand and stand in no cell, so their board only lends its
 * methods.
 */
#include "board/BoardFixture.h"
#include "board/TestPieces.h"
#include "board/Wall.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "ingame/blockers/Ribbon.h"

#include <cmath>

// A horse that only stands for its kind, so that horse placement can be watched without the horse's own moves.
class StandInHorse final : public Chip {
public:
    static void Describe(Fields<StandInHorse>& fields) { fields.Base<Chip>(); }

    void OnCreate() override
    {
        // The base runs first, so the kind set here is the one that stays. Horses() counts by it.
        Chip::OnCreate();
        chipType = ChipType::HorseChip;
    }
};

REGISTER_COMPONENT(StandInHorse);

namespace {

using MovingCells = BoardFixture;

TEST_F(MovingCells, AMovedCellTakesItsGridValuesAndWallsAndTravelsInTimeByTheCubeRootOfItsWay)
{
    Play({"R R", "R R", "R:TN1:SAFE:WV R", "R R"});
    Slot* cell = &Cell(0, 1);
    const int chip = board->boardData->chips(0, 1);
    const Ref<Wall> wall = board->listWall[0];
    ASSERT_EQ(wall->y, 1);

    // The time given is multiplied by the cube root of the distance in cells: 1 x cbrt(3), about
    // 1.44 s. Row 4 lies above the four rows of the level, so no cell is in the way.
    const float time = board->MoveSlot(0, 1, 0, 4, 1.f, Ease::Linear);
    EXPECT_NEAR(time, std::cbrt(3.f), 1e-4f);
    // The grid and the map data change at once, before a frame has run; only the transform takes
    // the travel time to arrive.
    EXPECT_EQ(board->GetSlot(0, 1), nullptr);
    EXPECT_EQ(board->GetSlot(0, 4), cell);
    EXPECT_EQ(board->GetSlotFromSlotPosition(0, 4), cell);
    const MapBoardData& data = *board->boardData;
    EXPECT_FALSE(data.slots(0, 1));
    EXPECT_EQ(data.chips(0, 4), chip);
    EXPECT_EQ(data.chips(0, 1), 0);
    EXPECT_EQ(data.tunnel(0, 4), 1);
    EXPECT_EQ(data.tunnel(0, 1), 0);
    EXPECT_TRUE(data.safeObsSlot(0, 4));
    EXPECT_TRUE(data.safeObsSlot(0, 1)) << "the source keeps its own";
    EXPECT_EQ(wall->x, 0);
    EXPECT_EQ(wall->y, 4) << "a wall goes with the cell it stands on";

    RunSeconds(time + 0.05f);
    EXPECT_EQ(cell->GetTransform().Position(), board->GetSlotPosition(0, 4));

    EXPECT_FLOAT_EQ(board->MoveSlot(1, 0, 2, 0, 0.7f, Ease::Linear), 0.7f) << "one cell takes the time given";
    EXPECT_FLOAT_EQ(board->MoveSlot(5, 5, 6, 5, 0.7f, Ease::Linear), 0.7f) << "no cell, no move";
}

TEST_F(MovingCells, APulseGrowsHoldsAndShrinksBack)
{
    Play({"R"});
    const Ref<GameObject> object = &Cell(0, 0).GetObject();
    board->StartRoutine(board->TweenScaleSlot(object, Ease::Linear));
    // The samples fall at 0.3, 0.7 and 1.05 s in all: grown by the first, still held at the
    // second, back to normal by the third.
    RunSeconds(0.3f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.2f, 1e-3f);
    RunSeconds(0.4f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.2f, 1e-3f);
    RunSeconds(0.35f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.f, 1e-3f);
}

class HorsePlacement : public BoardFixture {
protected:
    HorsePlacement()
    {
        const Ref<Pool> blocks = Pool::Named("Blocks");
        for (const char letter : std::string_view{"ROYGBP"}) {
            // The raw string breaks off inside the JSON name so that the letter can be added: R
            // gives Eff_Horse_R. The templates themselves stay inactive.
            const Ref<GameObject> horse = Build(R"({"name": "Eff_Horse_)" + std::string{letter} +
                                                R"(", "active": false, "components": {"StandInHorse": {}}})");
            blocks->AddTemplate(horse);
        }
        RegisterInBoard("Obstacle_Crunky_lv1", R"({"components": {"CountingBlock": {"blockType": 9}}})");
        // The stand-in blockers do not hold chips up; nothing falls while the horses are placed.
        level->isLockDrop = true;
    }

    int Horses() const
    {
        int count = 0;
        for (const Ref<Slot>& cell : board->Cells())
            count += cell->GetChip() && cell->GetChip()->chipType == ChipType::HorseChip ? 1 : 0;
        return count;
    }
};

TEST_F(HorsePlacement, HorsesComeFromTheFirstColumnsThatHoldEnoughFreeChips)
{
    // Column 0 has three candidates: its blocker cell and its locked cell do not count.
    Play({"R R R", "R R R", "R R R", "O2.1 R R", "R R R"});
    // The blocker stands at (0, 1) and this locks the top cell, which leaves (0, 0), (0, 2) and
    // (0, 3).
    Cell(0, 4).IsControlLock = true;
    EXPECT_EQ(board->GetHorseSwitchSlot(0).size(), 3u);

    board->CreateHorseChip(2);
    EXPECT_EQ(Horses(), 2);
    // Which two of the three turn into horses is left open, so they are counted and not named.
    int inFirst = 0;
    for (const Slot* cell : {&Cell(0, 0), &Cell(0, 2), &Cell(0, 3)})
        inFirst += cell->GetChip()->chipType == ChipType::HorseChip ? 1 : 0;
    EXPECT_EQ(inFirst, 2) << "the first column alone holds more than two";
    EXPECT_EQ(board->listHorseBlock.size(), 2u);
    EXPECT_EQ(board->GetHorseSwitchSlot(0).size(), 1u) << "a horse is no candidate";

    // The free chips are at (0, 0), (0, 1) and (2, 1), so a request for five ends at three without
    // an exception.
    Play({"R O2.1 R", "R O2.1 O2.1"});
    board->CreateHorseChip(5);
    EXPECT_EQ(Horses(), 3) << "one horse per candidate, and no more";
    EXPECT_TRUE(TakeExceptions().empty());
}

class RibbonChains : public BoardFixture {
protected:
    // Pieces linked in a row, each one's next the one after it; `closed` joins the last to the first.
    std::vector<Ribbon*> Chain(int count, bool closed)
    {
        // The vector only points at the pieces. An open chain leaves the first prevRibbon and the
        // last nextRibbon empty. A closed one needs at least one piece, as front and back of an
        // empty vector are undefined.
        std::vector<Ribbon*> pieces;
        for (int i = 0; i < count; ++i)
            pieces.push_back(Build(R"({"components": {"Ribbon": {}}})")->GetComponent<Ribbon>().Get());
        for (int i = 0; i + 1 < count; ++i) {
            pieces[i]->nextRibbon = pieces[i + 1];
            pieces[i + 1]->prevRibbon = pieces[i];
        }
        if (closed) {
            pieces.back()->nextRibbon = pieces.front();
            pieces.front()->prevRibbon = pieces.back();
        }
        return pieces;
    }
};

TEST_F(RibbonChains, AChainCanGoOnlyWhenNoOtherPieceOnEitherSideHasAKnot)
{
    Play({"R"});
    EXPECT_FALSE(board->CheckCanRemoveRibbonBlock(0, 0, nullptr));
    struct Case {
        int knotAt;
        bool closed;
        bool removable;
    };
    // The start is piece 2 of five.
    for (const Case& c : {Case{-1, false, true}, Case{2, false, true}, Case{0, false, false}, Case{4, false, false},
                          Case{-1, true, true}, Case{3, true, false}}) {
        // Built anew for each case, so no knot carries over. A knot at 0 is two steps from the
        // start, which shows that the search goes past the neighbours; one at 2 is the start's own
        // and does not count.
        const std::vector<Ribbon*> pieces = Chain(5, c.closed);
        if (c.knotAt >= 0)
            pieces[static_cast<std::size_t>(c.knotAt)]->knotLevel = 1;
        EXPECT_EQ(board->CheckCanRemoveRibbonBlock(0, 0, pieces[2]), c.removable) << c.knotAt << " " << c.closed;
    }
}

TEST_F(RibbonChains, RelinkingTurnsBothSidesTowardsTheStartAndOpensARingOpposite)
{
    Play({"R"});
    std::vector<Ribbon*> ring = Chain(4, true);
    // Seen from piece 0 the two sides of the ring meet at piece 2. It loses both links, while 1
    // and 3 keep theirs to the start.
    board->ReplaceRibbonLink(0, 0, ring[0]);
    EXPECT_EQ(ring[3]->nextRibbon.Get(), ring[0]);
    EXPECT_EQ(ring[1]->prevRibbon.Get(), ring[0]);
    EXPECT_FALSE(ring[2]->prevRibbon) << "the piece opposite the start";
    EXPECT_FALSE(ring[2]->nextRibbon);

    std::vector<Ribbon*> line = Chain(4, false);
    board->ReplaceRibbonLink(0, 0, line[2]);
    EXPECT_EQ(line[1]->nextRibbon.Get(), line[2]);
    EXPECT_EQ(line[1]->prevRibbon.Get(), line[0]);
    EXPECT_EQ(line[0]->nextRibbon.Get(), line[1]);
    EXPECT_FALSE(line[0]->prevRibbon);
    EXPECT_EQ(line[3]->prevRibbon.Get(), line[2]);
    EXPECT_FALSE(line[3]->nextRibbon);

    std::vector<Ribbon*> knotted = Chain(4, false);
    knotted[1]->knotLevel = 2;
    // Piece 3 is linked back to front, with the start in its nextRibbon. The knot is on the other
    // side, at piece 1, and yet piece 3 must stay as it is.
    knotted[3]->prevRibbon = {};
    knotted[3]->nextRibbon = knotted[2];
    board->ReplaceRibbonLink(0, 0, knotted[2]);
    EXPECT_EQ(knotted[3]->nextRibbon.Get(), knotted[2]) << "a knot next to the start stops the walks";
}

} // namespace
