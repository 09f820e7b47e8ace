/*
 * Tests how a teleport id becomes a cell position and when a resting chip leaves for its target.
 * Ids go into the map data after SetLevel and before StartBoard; then frames run until the chip
 * has moved or has had time to.
 */
#include "board/SlotTeleport.h"
#include "board/TestPieces.h"
#include "engine/core/Time.h"
#include "leveldata/MapData.h"
#include "match/MatchFixture.h"

namespace {

using Teleport = MatchFixture;

TEST(TeleportTargets, CountAlongRowsOfTwelveFromOne)
{
    struct Case {
        int id;
        int2 at;
    };
    // Ids start at 1, so x is (id - 1) % 12 and y is (id - 1) / 12: for 30, 29 is two full rows
    // and 5.
    for (const Case& c : {Case{1, {0, 0}}, Case{12, {11, 0}}, Case{13, {0, 1}}, Case{30, {5, 2}}})
        EXPECT_EQ(SlotTeleport::ConvertIDtoPosition(c.id), c.at) << c.id;
}

TEST_F(Teleport, ARestingChipGoesToItsTargetOnceTheTargetIsFree)
{
    // (0, 0) sends to (4, 0), which is free; (2, 0) sends to (0, 0), which is taken until its chip has left.
    SetLevel(LevelText({{"N1 0 N2 0 E"}}));
    MapBoardData& data = *MapData::main->CurrentMapBoardData();
    // 5 means (4, 0) and 1 means (0, 0), while 40 would be (3, 3), outside this single row.
    data.teleport(0, 0) = 5;
    data.teleport(2, 0) = 1;
    data.teleport(4, 0) = 40;
    board->StartBoard();
    for (const Ref<Slot>& cell : board->Cells())
        cell->GetTransform().SetLocalScale(Vector3::One());
    // Taken before anything moves, since ChipAt answers for a cell and not for a chip.
    const Ref<Chip> first = ChipAt(0, 0);
    const Ref<Chip> second = ChipAt(2, 0);

    RunFrames(2);
    EXPECT_EQ(ChipAt(2, 0), second.Get()) << "its target still holds a chip";
    RunSeconds(1.f);
    EXPECT_EQ(ChipAt(4, 0), first.Get());
    EXPECT_EQ(ChipAt(0, 0), second.Get());
    EXPECT_EQ(ChipAt(2, 0), nullptr);
    EXPECT_TRUE(Cell(4, 0).teleportTarget);
    EXPECT_TRUE(Cell(0, 0).teleportTarget);
    EXPECT_FALSE(Cell(4, 0).GetComponent<SlotTeleport>()->target) << "an id past the board names no cell";
    EXPECT_EQ(first->GetTransform().LocalScale(), second->GetTransform().LocalScale()) << "back to its full size";
    EXPECT_TRUE(TakeExceptions().empty());
}

TEST_F(Teleport, ABlockerOnTheCellOrARecentTeleportHoldsTheChip)
{
    SetLevel(LevelText({{"N1 E E"}}));
    MapBoardData& data = *MapData::main->CurrentMapBoardData();
    data.teleport(0, 0) = 3;
    board->StartBoard();
    for (const Ref<Slot>& cell : board->Cells())
        cell->GetTransform().SetLocalScale(Vector3::One());
    const Ref<GameObject> jail = Build(R"({"components": {"CountingBlock": {"blockType": 1}}})");
    Cell(0, 0).block = jail->GetComponent<CountingBlock>();
    RunSeconds(0.5f);
    EXPECT_NE(ChipAt(0, 0), nullptr) << "a blocker stops the teleport";

    // The blocker goes and the time is set with no frame between, so the chip cannot leave before
    // the wait begins. It is still there after 0.1 s and has arrived after 0.3 s in all.
    Cell(0, 0).block = {};
    SlotTeleport& teleport = *Cell(0, 0).GetComponent<SlotTeleport>();
    teleport.lastTime = static_cast<float>(Time::Now());
    const Ref<Chip> chip = ChipAt(0, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(ChipAt(0, 0), chip.Get()) << "the last teleport of this cell was less than 0.15 s ago";
    RunSeconds(0.2f);
    EXPECT_EQ(ChipAt(2, 0), chip.Get());
    EXPECT_TRUE(TakeExceptions().empty());
}

} // namespace
