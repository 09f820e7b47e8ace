#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "chips/collect/Horse.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/blockers/CandyFactory.h"
#include "ingame/blockers/Crow.h"
#include "ingame/blockers/GreenSlime.h"
#include "ingame/blockers/NumberChocolate.h"
#include "ingame/blockers/PastryBag.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "match/GameMainGates.h"
#include "match/SlotGravity.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr float kGateInterval = 0.1f;
constexpr float kCrowSettleSeconds = 0.1f;
constexpr float kMagicalCrowHitSeconds = 0.4f;
constexpr float kHorseMoveSeconds = 0.4f;
constexpr float kHorseQueueLimitSeconds = 4.f;

// What one rail cell holds and hands on to the next. A blocker that holds its chip switches off its cell's fall step,
// and that goes with it too.
struct RailLoad {
    Ref<Chip> chip;
    Ref<BlockInterface> blocker;
    bool gravity = true;
    bool falls = true;
};

RailLoad LoadOf(const Slot& cell)
{
    return {cell.GetChip(), cell.GetBlock(), cell.gravity, !cell.slotGravity || cell.slotGravity->IsEnabled()};
}

// The cells of the rail loop from `start`, the start first, when following each cell's next rail cell comes back to
// the start. A rail that ends, or that runs into a loop without the start, gives nothing and stays still: walking it
// would never end.
std::vector<Slot*> ClosedRail(Slot* start)
{
    std::vector<Slot*> loop;
    std::unordered_set<const Slot*> seen;
    for (Slot* cell = start; cell; cell = cell->railNextSlot.Get()) {
        if (!seen.insert(cell).second)
            return cell == start ? loop : std::vector<Slot*>{};
        loop.push_back(cell);
    }
    return {};
}

// Where a load enters a cell that it reaches by a jump of the loop, by the cell's rail picture: beside it on the side
// the picture opens to, so that the load slides in from outside the loop.
std::pair<int, int> RailEntryOf(const Slot& cell, const MapBoardData* data)
{
    const int picture = data && data->railImage.Contains(cell.x, cell.y) ? data->railImage(cell.x, cell.y) : 0;
    switch (picture) {
    case 1:
    case 6:
    case 11: return {cell.x - 1, cell.y};
    case 2:
    case 8:
    case 9: return {cell.x + 1, cell.y};
    case 3:
    case 7:
    case 10: return {cell.x, cell.y + 1};
    case 4:
    case 5:
    case 12: return {cell.x, cell.y - 1};
    default: return {cell.x, cell.y};
    }
}

// The frame of the steps that move things on the board: no chip falls, nothing matches and the player cannot act
// until it ends.
void BeginBoardMove(GameMain& level)
{
    level.isPlaying = false;
    level.isLockDrop = true;
    ++level.animate;
}

// Lets the board go again; the step then waits for it to come to rest.
void EndBoardMove(GameMain& level)
{
    SlotGravity::Reshading();
    level.isLockDrop = false;
    level.isPlaying = true;
    level.animate = std::max(level.animate - 1, 0);
}

// One shift of a rail loop: each cell's chip, blocker and gravity flag move on to the next cell of the loop.
void MoveRailLoop(BoardManager& board, Slot& start, float seconds)
{
    const std::vector<Slot*> loop = ClosedRail(&start);
    if (loop.empty())
        return;
    const MapBoardData* const data = board.boardData.get();
    RailLoad carried = LoadOf(start);
    const Slot* from = &start;
    // The walk hands each cell's load to the next one and ends when the start has taken the last cell's load.
    for (std::size_t step = 1; step <= loop.size(); ++step) {
        Slot& next = *loop[step % loop.size()];
        const RailLoad noted = LoadOf(next);
        if (carried.blocker)
            carried.blocker->slot = &next;
        next.SetChip(carried.chip);
        next.SetBlock(carried.blocker);
        next.gravity = carried.gravity;
        if (next.slotGravity)
            next.slotGravity->SetEnabled(carried.falls);
        if (std::abs(next.x - from->x) + std::abs(next.y - from->y) > 1) {
            const auto [ex, ey] = RailEntryOf(next, data);
            const Vector3 entry = board.GetSlotPosition(ex, ey);
            if (carried.chip)
                carried.chip->GetTransform().SetPosition(entry);
            if (carried.blocker)
                carried.blocker->GetTransform().SetPosition(entry);
        }
        const Vector3 target = next.GetTransform().Position();
        if (carried.chip)
            Tweens::MoveTo(carried.chip.Get(), target, seconds);
        if (carried.blocker)
            Tweens::MoveTo(carried.blocker.Get(), target, seconds);
        carried = noted;
        from = &next;
    }
}

} // namespace

Routine GameMain::DoMoveRailBoard()
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    if (!BoardManager::main)
        co_return;
    BeginBoardMove(*this);
    const std::vector<Ref<Slot>> starts = BoardManager::main->listRailStartSlot;
    for (const Ref<Slot>& start : starts)
        if (start)
            MoveRailLoop(*BoardManager::main, *start, MoveRailAnimationDuration);
    co_await Seconds{MoveRailAnimationDuration};
    EndBoardMove(*this);
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
}

Routine GameMain::DoMoveCrow()
{
    magicalCrowHitCount = 0;
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    if (isGameResult || !BoardManager::main)
        co_return;
    BeginBoardMove(*this);
    const std::vector<Ref<BlockInterface>> crows = BoardManager::main->listCrowBlock;
    for (const Ref<BlockInterface>& crow : crows)
        if (const Ref<Crow> mover = crow.As<Crow>())
            mover->MoveCrow();
    co_await Seconds{CrowMovingTime + kCrowSettleSeconds};
    if (magicalCrowHitCount > 0)
        co_await Seconds{kMagicalCrowHitSeconds};
    EndBoardMove(*this);
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
}

Routine GameMain::DoMoveHorse()
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    if (isGameResult || !BoardManager::main)
        co_return;
    BeginBoardMove(*this);
    // A horse that escapes at the top leaves the board's list during the pass; the pass walks the list as it began.
    const std::vector<Ref<Chip>> horses = BoardManager::main->listHorseBlock;
    for (const Ref<Chip>& chip : horses)
        if (const Ref<Horse> horse = chip.As<Horse>())
            horse->MoveHorse();
    if (BoardManager::main && !BoardManager::main->listHorseBlock.empty())
        co_await Seconds{kHorseMoveSeconds};
    // Horses stacked in a column move one after another, which may outlast the common wait.
    const auto stillSwitching = [&horses] {
        return std::ranges::any_of(horses, [](const Ref<Chip>& chip) {
            const Ref<Horse> horse = chip.As<Horse>();
            return horse && horse->IsSwitching();
        });
    };
    for (float waited = 0.f; waited < kHorseQueueLimitSeconds && stillSwitching(); waited += Time::Delta())
        co_await NextFrame{};
    EndBoardMove(*this);
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
}

Routine GameMain::DoCreateHorse()
{
    co_await NextFrame{};
    BoardManager* const board = BoardManager::main.Get();
    if (!board)
        co_return;
    const int onBoard = static_cast<int>(board->listHorseBlock.size());
    const int wanted = countOfEachTargetCountPreValue[static_cast<std::size_t>(CollectBlockType::HorseChip)];
    if (onBoard < MAX_STAGE_HORSE_COUNT && onBoard < wanted)
        board->CreateHorseChip(MAX_STAGE_HORSE_COUNT - onBoard);
}

Routine GameMain::DoShotPastryBag()
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    co_await WaitUntil(&GameMain::CanIGravity, kGateInterval);
    RoutineHandle last;
    const std::vector<Ref<BlockInterface>> bags =
        BoardManager::main ? BoardManager::main->listPastryBag : std::vector<Ref<BlockInterface>>{};
    for (const Ref<BlockInterface>& bag : bags) {
        if (const Ref<PastryBag> shooter = bag.As<PastryBag>(); shooter && canMakeChocolateJail)
            last = shooter->StartRoutine(shooter->ShotChocolate());
        co_await NextFrame{};
    }
    co_await last;
    canMakeChocolateJail = true;
}

Routine GameMain::DoBreedingSlime()
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    const std::vector<Ref<BlockInterface>> slimes =
        BoardManager::main ? BoardManager::main->listSlime : std::vector<Ref<BlockInterface>>{};
    for (const Ref<BlockInterface>& slime : slimes) {
        if (const Ref<GreenSlimeParent> parent = slime.As<GreenSlimeParent>())
            parent->Breeding();
        co_await NextFrame{};
    }
}

Routine GameMain::DoBombCandyFactory()
{
    canBombCandyFactory = true;
    completeBombCandyFactory = false;
    const auto busy = [this] { return !CanIWait(); };
    bool allComplete = false;
    while (!allComplete && BoardManager::main) {
        allComplete = true;
        const std::vector<Ref<BlockInterface>> factories = BoardManager::main->listCandyFactory;
        for (const Ref<BlockInterface>& factory : factories) {
            const Ref<CandyFactory> jam = factory.As<CandyFactory>();
            if (jam && !jam->completeBombCandyFactory) {
                allComplete = false;
                co_await NextFrame{};
            }
            while (busy())
                co_await NextFrame{};
            if (!allComplete)
                break;
        }
    }
    canBombCandyFactory = false;
    completeBombCandyFactory = true;
}

void GameMain::ActiveNumberChocolate(int inOrder)
{
    if (!BoardManager::main)
        return;
    const std::vector<Ref<BlockInterface>> numbers = BoardManager::main->listNumberChocolate;
    for (const Ref<BlockInterface>& number : numbers)
        if (const Ref<NumberChocolateBlock> block = number.As<NumberChocolateBlock>())
            block->ActiveNumberChocolate(inOrder);
}
