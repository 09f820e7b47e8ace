/*
 * Finds the swaps open to the player, hints at one of them after a quiet spell, and shuffles the
 * board when no move is left or a booster asks for it. FindMoves tries each neighbouring pair by
 * exchanging the two chips, judging both cells and exchanging them back; hints and shuffles both
 * build on its list. A shuffle repeats RearrangePass until the board has a move and no ready
 * match. Both shuffle routines hold isPlaying at false while they work, which also stops the match
 * routine from resolving half-arranged boards. eventCount ties the parts together: each pass
 * raises it, and a hint is given only if it has grown since the last one.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/FreeRoutines.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "match/MixPairs.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/Utils.h"

#include <cmath>

namespace {

constexpr float kHintDelay = 7.f;
constexpr float kHintSteadySeconds = 0.5f;
constexpr float kShuffleMoveSpeed = 3.f;
// Both shuffles stop after this many passes, but with different results: Shuffle ends the game as
// lost, while ShuffleBooster keeps the last arrangement.
constexpr int kShufflePassLimit = 1001;

// A missing slot and an empty slot both give None, so callers need no null checks of their own.
ChipType KindAt(const BoardManager& board, int x, int y)
{
    const Slot* const cell = board.GetSlot(x, y);
    const Chip* const chip = cell ? cell->GetChip().Get() : nullptr;
    return chip ? chip->chipType : ChipType::None;
}

bool HasBlock(const MapBoardData& data, int x, int y)
{
    return data.blocks(x, y) != IBlockType::None;
}

// The neighbouring pairs that a swap may join, right pairs first and then upper pairs, each in x-major order.
template <class Visit>
void ForEachPair(const BoardManager& board, Visit&& visit)
{
    // The board data is dereferenced untested, so callers must have checked it.
    const MapBoardData& data = *board.boardData;
    const auto open = [&](int x, int y) { return data.GetSlot(x, y) && board.GetSlot(x, y) && data.tunnel(x, y) == 0; };
    const int width = std::min(MapData::MaxWidth, data.width);
    const int height = std::min(MapData::MaxHeight, data.height);
    // wallsV(x, y) stands between x and x + 1, and wallsH(x, y) between y and y + 1. Each pair is
    // visited once, from its left or lower cell, so a visitor must handle both roles of the two
    // cells itself.
    for (int x = 0; x + 1 < width; ++x)
        for (int y = 0; y < height; ++y)
            if (open(x, y) && open(x + 1, y) && !data.wallsV(x, y))
                visit(x, y, x + 1, y, true);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y + 1 < height; ++y)
            if (open(x, y) && open(x, y + 1) && !data.wallsH(x, y))
                visit(x, y, x, y + 1, false);
}

// The cast also accepts classes derived from SimpleChip, and a null chip gives false.
bool IsPlain(const Chip* chip)
{
    return chip && dynamic_cast<const SimpleChip*>(chip) != nullptr;
}

// In the one-colour mode two taps on an area or line bomb set it off where it stands: a move that the swaps do not
// show. A colour bomb so tapped only spends the move, so it leaves a board without a swap still without a move.
bool HasSpecialThatTapsSetOff(const BoardManager& board)
{
    for (const Ref<Slot>& cell : board.Cells()) {
        const Chip* const chip = cell && cell->canBeControl && !cell->block ? cell->GetChip().Get() : nullptr;
        if (chip && (chip->chipType == ChipType::SimpleBomb || chip->chipType == ChipType::HBomb ||
                     chip->chipType == ChipType::VBomb))
            return true;
    }
    return false;
}

// The plain chips in cells without a block, which a shuffle moves about.
std::vector<Ref<Chip>> ShuffledChips(const BoardManager& board)
{
    std::vector<Ref<Chip>> chips;
    for (const Ref<Slot>& cell : board.Cells())
        if (cell && !cell->block)
            if (Chip* const chip = cell->GetChip().Get(); IsPlain(chip))
                chips.emplace_back(chip);
    return chips;
}

// Turns the direction by an even angle and interpolates the length separately: from length 1 to
// length 3, t = 0.5 gives length 2 halfway through the angle. A vector near zero has no direction,
// so that case falls back to a straight blend.
Vector3 Slerp(Vector3 from, Vector3 to, float t)
{
    const float fromLength = from.Length();
    const float toLength = to.Length();
    if (fromLength < 1e-5f || toLength < 1e-5f)
        return LerpUnclamped(from, to, t);
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    const float cosine = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.f, 1.f);
    const float angle = std::acos(cosine);
    const float length = LerpUnclamped(fromLength, toLength, t);
    // For nearly parallel vectors the sine approaches zero and the divisions below would blow up,
    // so the directions are blended and normalised instead.
    if (angle < 1e-4f)
        return LerpUnclamped(a, b, t).Normalized() * length;
    const float sine = std::sin(angle);
    const Vector3 direction = a * (std::sin((1.f - t) * angle) / sine) + b * (std::sin(t * angle) / sine);
    return direction * length;
}

} // namespace

// Lists the swaps that would do something. A pair that mixes is listed without a solution, and a
// swap that forms a match carries the better of its two solutions. Callers must therefore test
// move.solution before they read it.
std::vector<GameMain::Move> GameMain::FindMoves(bool cpuAI, bool fakePosition) const
{
    std::vector<Move> moves;
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->boardData || !board->GetObject().IsActiveInHierarchy())
        return moves;
    const MapBoardData& data = *board->boardData;
    ForEachPair(*board, [&](int ax, int ay, int bx, int by, bool horizontal) {
        if (HasBlock(data, ax, ay) || HasBlock(data, bx, by))
            return;
        Move move;
        move.fromX = ax;
        move.fromY = ay;
        move.toX = bx;
        move.toY = by;
        if (MixPairs::Contains(KindAt(*board, ax, ay), KindAt(*board, bx, by))) {
            moves.push_back(std::move(move));
            return;
        }
        // Equal entries would leave the board data's pattern unchanged, so no trial is made.
        if (data.GetChip(ax, ay) == data.GetChip(bx, by))
            return;

        // From here to the second AnalizSwap the real board holds the exchanged chips. Any exit
        // added in between would leave the swap in place.
        AnalizSwap(move);
        const Slot* const a = board->GetSlot(ax, ay);
        const Slot* const b = board->GetSlot(bx, by);
        if (std::optional<Solution> atA = a->slotForChip->MatchAnaliz(cpuAI, horizontal ? false : fakePosition)) {
            move.potencial += atA->potential;
            move.solution = std::move(atA);
        }
        // The potentials add up, but one solution is kept: with 3 at a and 5 at b the move is
        // worth 8 and carries the solution at b. On a tie the one at a stays.
        if (std::optional<Solution> atB = b->slotForChip->MatchAnaliz(cpuAI, fakePosition)) {
            move.potencial += atB->potential;
            if (!move.solution || atB->potential > move.solution->potential)
                move.solution = std::move(atB);
        }
        // Read while the chips are still exchanged, so plainA describes the chip that came from b.
        // The test below treats both alike, so this does not change its result.
        const bool plainA = KindAt(*board, ax, ay) == ChipType::SimpleChip;
        const bool plainB = KindAt(*board, bx, by) == ChipType::SimpleChip;
        AnalizSwap(move);
        if (move.solution && (move.potencial != 0 || (!plainA && !plainB)))
            moves.push_back(std::move(move));
    });
    return moves;
}

// Exchanges the chips of the two cells, and a second call with the same move puts them back.
// Although const, it changes the board's slots. If a slot or chip is missing it changes nothing.
void GameMain::AnalizSwap(const Move& move) const
{
    const BoardManager* const board = BoardManager::main.Get();
    Slot* const a = board ? board->GetSlot(move.fromX, move.fromY) : nullptr;
    Slot* const b = board ? board->GetSlot(move.toX, move.toY) : nullptr;
    if (!a || !b || !a->slotForChip || !b->slotForChip)
        return;
    // Both chips are held before either cell is written, because the first SetChip replaces the
    // only other reading of chipA.
    const Ref<Chip> chipA = a->slotForChip->chip;
    const Ref<Chip> chipB = b->slotForChip->chip;
    if (!chipA || !chipB)
        return;
    a->slotForChip->SetChip(chipB);
    b->slotForChip->SetChip(chipA);
}

// Tells whether some neighbouring pair can be mixed without forming a line. Unlike FindMoves, it
// also looks at cells under a block, where a candy chip next to a plain one still counts.
bool GameMain::IsCanMixMoves() const
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->boardData)
        return false;
    const MapBoardData& data = *board->boardData;
    bool found = false;
    ForEachPair(*board, [&](int ax, int ay, int bx, int by, bool) {
        // ForEachPair cannot be stopped early. Without this guard a later pair would overwrite a
        // true result with its own.
        if (found)
            return;
        const ChipType a = KindAt(*board, ax, ay);
        const ChipType b = KindAt(*board, bx, by);
        if (a == ChipType::None || b == ChipType::None)
            return;
        const bool blockA = HasBlock(data, ax, ay);
        const bool blockB = HasBlock(data, bx, by);
        if (blockA && b != ChipType::CandyChip)
            return;
        if (blockB || a == ChipType::CandyChip) {
            found = a == ChipType::CandyChip && (b == ChipType::SimpleChip || b == ChipType::CandyChip);
            return;
        }
        if (a == ChipType::SimpleChip && b == ChipType::CandyChip) {
            found = true;
            return;
        }
        found = MixPairs::Contains(a, b);
    });
    return found;
}

bool GameMain::IsExistCandyChipOrRainbowChip() const
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!board)
        return false;
    // Cells under a block are left out, so a candy or rainbow chip held there does not count.
    for (const Ref<Slot>& cell : board->Cells()) {
        if (!cell || cell->block)
            continue;
        const Chip* const chip = cell->GetChip().Get();
        if (chip && (chip->chipType == ChipType::CandyChip || chip->chipType == ChipType::RainbowBomb))
            return true;
    }
    return false;
}

// Waits for a settled board, then for seven idle seconds, and gives at most one hint per event.
// Idle time starts from zero on each round, so any animation, fall or match in between begins the
// wait again. The first inner loop yields at least once per round, which keeps the endless loop
// from spinning within a frame.
Routine GameMain::ShowingHintRoutine()
{
    int lastHinted = 0;
    for (;;) {
        float idle = 0.f;
        // Half a second of a waiting board, counted here rather than in a routine of its own, so that a resting
        // board allocates nothing.
        for (float steady = 0.f; steady <= kHintSteadySeconds;) {
            // Measured in unscaled time and reset by a single busy frame, whereas the idle count
            // below follows scaled time.
            steady = CanIWait() ? steady + Time::UnscaledDelta() : 0.f;
            co_await NextFrame{};
        }
        while (idle < kHintDelay && animate == 0 && matching == 0 && gravity == 0 && rolling == 0 &&
               fillingMilkEffectCount == 0 && throwingMoveEffectCount == 0) {
            idle += Time::Delta();
            co_await NextFrame{};
        }
        if (idle >= kHintDelay && lastHinted < eventCount) {
            lastHinted = eventCount;
            ShowHint();
        }
    }
}

// Chooses in falling order of urgency: the tutorial's swap, a 51 block, a 33 or 41 block or box,
// the most valuable move, and last a random one. bestMove is a member, so a value already in it
// skips the tiers that test for it.
void GameMain::ShowHint()
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!isPlaying || !board || !board->boardData || !MapData::main)
        return;
    std::vector<Move> moves = FindMoves(false, false);
    // Without a swap, the first candy chip found is pointed out. If only a rainbow chip is there,
    // no hint is shown.
    if (moves.empty()) {
        if (!IsExistCandyChipOrRainbowChip())
            return;
        for (const Ref<Slot>& cell : board->Cells())
            if (cell && cell->GetChip() && cell->GetChip()->chipType == ChipType::CandyChip) {
                ShowHintLookAtMeEffect(cell->x, cell->y);
                return;
            }
        return;
    }

    const MapBoardData& data = *board->boardData;
    if (board->enabledTutorialOutlineEffect)
        for (const Move& move : moves) {
            // The tutorial may name its two cells in either order, while FindMoves lists a pair in
            // one order only, so both are compared.
            const bool forward = move.fromX == data.tutorial1X && move.fromY == data.tutorial1Y &&
                                 move.toX == data.tutorial2X && move.toY == data.tutorial2Y;
            const bool backward = move.fromX == data.tutorial2X && move.fromY == data.tutorial2Y &&
                                  move.toX == data.tutorial1X && move.toY == data.tutorial1Y;
            if (move.solution && (forward || backward))
                bestMove = move;
        }
    if (!bestMove)
        for (const Move& move : moves)
            if (move.solution && move.solution->itemBlock51Count > 0)
                bestMove = move;
    if (!bestMove)
        for (const Move& move : moves)
            if (move.solution && (move.solution->itemBlock33Count > 0 || move.solution->itemBlock41Count > 0 ||
                                  move.solution->boxCombinationCount > 0))
                bestMove = move;
    if (!bestMove) {
        // Only values above 3 count here; a board with nothing better goes on to the random draw.
        // The first move with the highest value wins.
        int best = 3;
        const Move* candidate = nullptr;
        for (const Move& move : moves) {
            int value = 0;
            if (move.solution) {
                value = move.solution->potential;
            } else {
                const Slot* const a = board->GetSlot(move.fromX, move.fromY);
                const Slot* const b = board->GetSlot(move.toX, move.toY);
                const Chip* const chipA = a ? a->GetChip().Get() : nullptr;
                const Chip* const chipB = b ? b->GetChip().Get() : nullptr;
                // A mix has no solution to read, so the product of the two chips' potentials
                // stands in for it. Two chips of 5 give 25, which is raised to 100 to put that
                // pair ahead of ordinary matches.
                value = chipA && chipB ? chipA->GetPotential() * chipB->GetPotential() : 0;
                if (value == 25)
                    value = 100;
            }
            if (value > best) {
                best = value;
                candidate = &move;
            }
        }
        if (candidate)
            bestMove = *candidate;
    }
    if (!bestMove)
        bestMove = moves[static_cast<std::size_t>(Random::Rules().Range(0, static_cast<int>(moves.size())))];
    ShowHintOf(*bestMove);
}

// Lights the chips that will form the match, not the cells where it will form. For a swap from (2,
// 3) to (3, 3) with the centre at (3, 3) and posV 2, it lights (3, 4), (3, 5) and the chip at (2,
// 3). The one now at (3, 3) will move away, so add drops the centre.
void GameMain::ShowHintOf(const Move& move)
{
    if (!move.solution) {
        ShowHintLookAtMeEffect(move.fromX, move.fromY);
        ShowHintLookAtMeEffect(move.toX, move.toY);
        return;
    }
    const Solution& s = *move.solution;
    std::vector<std::pair<int, int>> cells;
    const auto add = [&](int x, int y) {
        if ((x != s.x || y != s.y) && std::find(cells.begin(), cells.end(), std::pair{x, y}) == cells.end())
            cells.emplace_back(x, y);
    };
    if (s.h)
        for (int x = s.x - s.negH; x <= s.x + s.posH; ++x)
            add(x, s.y);
    if (s.v)
        for (int y = s.y - s.negV; y <= s.y + s.posV; ++y)
            add(s.x, y);
    // Each flagged quadrant adds its three cells beside the centre. Quadrants can share cells with
    // each other or with a line, and add keeps those from being lit twice.
    for (int i = 0; i < 4; ++i)
        if (s.boxCombinationPos[i]) {
            const int dx = findBoxCombinationOffsetX[i];
            const int dy = findBoxCombinationOffsetY[i];
            add(s.x + dx, s.y + dy);
            add(s.x, s.y + dy);
            add(s.x + dx, s.y);
        }
    add(move.fromX, move.fromY);
    add(move.toX, move.toY);
    for (const auto& [x, y] : cells)
        ShowHintLookAtMeEffect(x, y);
}

void GameMain::ShowHintLookAtMeEffect(int x, int y)
{
    const BoardManager* const board = BoardManager::main.Get();
    const Slot* const cell = board ? board->GetSlot(x, y) : nullptr;
    if (const Ref<Chip> chip = cell ? cell->GetChip() : Ref<Chip>{})
        FreeRoutines::Start(chip->LookAtMe(eventCount));
}

void GameMain::ShowHintFlashingEffect(int x, int y)
{
    const BoardManager* const board = BoardManager::main.Get();
    const Slot* const cell = board ? board->GetSlot(x, y) : nullptr;
    if (const Ref<Chip> chip = cell ? cell->GetChip() : Ref<Chip>{})
        FreeRoutines::Start(chip->Flashing(eventCount));
}

void GameMain::ShowHintCloseToYouEffect(int x, int y, Vector3 dir)
{
    const BoardManager* const board = BoardManager::main.Get();
    const Slot* const cell = board ? board->GetSlot(x, y) : nullptr;
    if (const Ref<Chip> chip = cell ? cell->GetChip() : Ref<Chip>{})
        chip->StartRoutine(chip->CloseToYou(eventCount, dir));
}

// Makes one pass of random exchanges and does not look at the outcome; the callers judge the board
// and repeat. Only pairs of plain chips trade places, so special chips stay where they are.
void GameMain::RearrangePass()
{
    ++eventCount;
    BoardManager* const board = BoardManager::main.Get();
    AnimationAssistant* const assistant = AnimationAssistant::main.Get();
    if (!board || !assistant)
        return;
    const std::vector<Ref<Slot>>& cells = board->Cells();
    for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
        const int partner = Random::Rules().Range(0, j - 1);
        Slot* const at = cells[static_cast<std::size_t>(j)].Get();
        Slot* const other = cells[static_cast<std::size_t>(partner)].Get();
        if (!at || !other || at->block)
            continue;
        Chip* const a = at->GetChip().Get();
        Chip* const b = other->GetChip().Get();
        if (IsPlain(a) && IsPlain(b))
            assistant->SwapTwoItemNow(a, b);
    }
}

// Moves the plain chips to the group's centre, or from there to their cells, in about a third of a
// second. The cell is read from the chip on every frame, so after a rearrangement the way back
// leads to the new cell.
Routine GameMain::GatherChips(bool toGroup)
{
    const BoardManager* const board = BoardManager::main.Get();
    if (!board || !board->slotGroup)
        co_return;
    const Ref<GameObject> group = board->slotGroup;
    for (float t = 0.f;; t += kShuffleMoveSpeed * Time::UnscaledDelta()) {
        // Capped at 1, so the last frame puts the chips exactly on their targets even if t
        // overshoots.
        const float at = std::min(1.f, t);
        // Either object may have gone while the routine was suspended, so both are tested on each
        // frame.
        if (!group || !BoardManager::main)
            co_return;
        const Vector3 centre = group->GetTransform().Position();
        for (const Ref<Chip>& chip : ShuffledChips(*BoardManager::main)) {
            const Vector3 home = chip->Cell()->GetTransform().Position();
            chip->GetTransform().SetPosition(toGroup ? Lerp(home, centre, at) : Lerp(centre, home, at));
        }
        if (at >= 1.f)
            co_return;
        co_await NextFrame{};
    }
}

// Runs when a turn has ended. With f set it shuffles even if moves exist, but the other reasons to
// leave the board alone still apply.
Routine GameMain::Shuffle(bool f)
{
    // The result loop asks once for each new event. A chip that starts to fall between the end of the turn and this
    // look would otherwise leave a board without a move waiting for an event that the player cannot make; so the look
    // waits for the board to settle, until the player's next turn begins, which brings events of its own.
    const auto settling = [this] { return isPlaying && isTurnResultEnd && !CanIShuffle(); };
    for (;;) {
        while (settling())
            co_await NextFrame{};
        if (!isPlaying || !CanIShuffle())
            co_return;
        co_await Seconds{0.2f};
        if (!isPlaying || !isTurnResultEnd)
            co_return;
        // The board may have started to move during the short pause. In that case the loop goes
        // back to waiting instead of giving up.
        if (CanIShuffle())
            break;
    }
    co_await EndOfFrame{};

    std::vector<Move> moves = FindMoves(false, false);
    const ServerDataTable& options = *ServerDataTable::Instance();
    const bool specialsHold =
        options.IsSpecialIlexColorAbled && BoardManager::main && HasSpecialThatTapsSetOff(*BoardManager::main);
    // A board whose goals are met is about to be won; a shuffle there could only lose it.
    if ((!moves.empty() && !f) || rolling > 0 || IsCanMixMoves() || isGameResult || specialsHold || IsGameSuccess(true))
        co_return;

    isPlaying = false;
    co_await ShowTextEffect(SpawnStringEffectType::TextEffectShuffle);
    co_await GatherChips(true);

    // The chips now lie in a heap, so this search and those in the loop use fakePosition to judge
    // them by cell.
    std::vector<Solution> solutions = FindSolutions(true);
    // Goes on until there is a move and no ready match, since a ready match would resolve itself
    // once play resumes. f forces the first pass only. Passes run for i from 0 to 1000, and the
    // loss comes at 1001 if the board still does not qualify.
    for (int i = 0; f || moves.empty() || !solutions.empty(); ++i) {
        if (i >= kShufflePassLimit) {
            // The chips go back from the heap at the centre to their cells before the loss is shown.
            co_await GatherChips(false);
            ResultGameLose(GameFailResultReason::ShuffleLimit);
            co_return;
        }
        f = false;
        RearrangePass();
        moves = FindMoves(false, true);
        solutions = FindSolutions(true);
    }

    co_await GatherChips(false);
    // Raised only after the chips are back on their cells, so matching does not start while they
    // are in flight.
    isPlaying = true;
    ++shuffleOccurredCount;
}

// The player's own shuffle: it rearranges at least once even when moves exist. The new arrangement
// is settled first, and the flight through the centre is shown afterwards.
Routine GameMain::ShuffleBooster()
{
    if (!isPlaying || !CanIShuffle())
        co_return;
    co_await Seconds{0.2f};
    if (!isPlaying || !CanIShuffle() || rolling > 0 || isGameResult)
        co_return;

    isPlaying = false;
    // The chips stand on their cells' places until the arc, so the passes judge the board by the cells.
    std::vector<Move> moves;
    std::vector<Solution> solutions;
    int passes = 0;
    do {
        EventCounter();
        RearrangePass();
        moves = FindMoves(false, true);
        solutions = FindSolutions(true);
        ++passes;
    } while ((moves.empty() || !solutions.empty()) && passes < kShufflePassLimit);

    co_await NextFrame{};
    if (!BoardManager::main || !BoardManager::main->slotGroup) {
        // Play was stopped above, so this early exit has to start it again.
        isPlaying = true;
        co_return;
    }
    const Ref<GameObject> group = BoardManager::main->slotGroup;
    std::vector<Ref<Chip>> chips = ShuffledChips(*BoardManager::main);
    // Start positions are kept by index beside chips, so a chip that vanishes in flight is skipped
    // and its entry remains.
    std::vector<Vector3> starts;
    starts.reserve(chips.size());
    for (const Ref<Chip>& chip : chips)
        starts.push_back(chip->GetTransform().Position());

    for (float t = 0.f;; t += Time::UnscaledDelta()) {
        const float at = std::min(1.f, t);
        if (!group)
            break;
        const Vector3 centre = group->GetTransform().Position();
        for (std::size_t i = 0; i < chips.size(); ++i) {
            if (!chips[i])
                continue;
            const Vector3 middle = (starts[i] + centre) * 0.5f;
            // The pivot lies one unit beside the midpoint, which bends the path. From (0, 4) to a
            // centre at (0, 0) the pivot is (-1, 2), and halfway the chip is near (1.24, 2). Chips
            // that start below zero take the pivot on the other side and bend the opposite way.
            const Vector3 pivot = middle + (starts[i].y >= 0.f ? Vector3{-1.f, 0.f, 0.f} : Vector3{1.f, 0.f, 0.f});
            chips[i]->GetTransform().SetPosition(pivot + Slerp(starts[i] - pivot, centre - pivot, at));
        }
        if (at >= 1.f)
            break;
        co_await NextFrame{};
    }

    // The second leg starts from where the chips really are, so it also works if the arc was cut
    // short because the group was gone. An empty vector fills the place of a lost chip and keeps
    // the indices aligned.
    std::vector<Vector3> arcEnds;
    arcEnds.reserve(chips.size());
    for (const Ref<Chip>& chip : chips)
        arcEnds.push_back(chip ? chip->GetTransform().Position() : Vector3{});
    // Twice the speed of the arc: half a second to the cells, against one second to the centre.
    for (float t = 0.f;; t += 2.f * Time::UnscaledDelta()) {
        const float at = std::min(1.f, t);
        for (std::size_t i = 0; i < chips.size(); ++i)
            if (chips[i] && chips[i]->Cell())
                chips[i]->GetTransform().SetPosition(Lerp(arcEnds[i], chips[i]->Cell()->GetTransform().Position(), at));
        if (at >= 1.f)
            break;
        co_await NextFrame{};
    }

    isPlaying = true;
    SetBestMovesNull();
}
