/*
 * Plays a level through pointer events and checks it as it goes. Run steps frames until the board
 * has rested long enough, then Sample records the state, checks it against the ledger and the
 * invariants, and makes one move or spends one booster. All waiting and input goes through the
 * player's own Frame, so the checks also run in the middle of a drag or a booster. Helpers end a
 * play from any depth by throwing PlayStopped, which Run turns into the record's outcome and
 * reason. The ledger exists only from the first rest or the result on.
 */
#include "drive/LevelPlayer.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "drive/DrivenGame.h"
#include "drive/Places.h"
#include "drive/PlayInvariants.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/boosters/Booster.h"
#include "ingame/display/CPanelGameUI.h"
#include "leveldata/MapData.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "shell/Utils.h"

#include <fmt/core.h>

#include <ctime>

namespace {

// A board counts as resting once it has been still for this long.
constexpr double kRestSeconds = 1.;
// With neither a resting board nor a result for this long, the level hangs.
constexpr double kHangSeconds = 120.;
// After the result, for the level's last effects and whatever they may throw.
constexpr double kAfterResultSeconds = 2.;
// Each step is delivered before the next is queued, so the game sees the drag at a quarter, a
// half, three quarters and the whole of the way.
constexpr int kDragSteps = 4;
// Counting the flagged chips walks the whole scene, so it is done every few frames while the board moves.
constexpr int kFlaggedChipsEvery = 8;

// A window that opens during play is closed once it has been up this long, as a player reads it and closes it.
constexpr double kWindowSeconds = 1.;
// A selected booster waits this long for the board to settle before the cell is pressed.
constexpr double kBoosterSettleSeconds = 0.3;
// A booster that is still selected or acting after this long refused its cell.
constexpr double kBoosterSeconds = 10.;
// With boosters, one is spent when the best move is worth less than this, and otherwise on one rest in this many.
constexpr double kPoorMove = 12.;
// Tested as a remainder of zero, so a draw of 12 spends a booster and a draw of 13 does not.
constexpr std::uint64_t kBoosterChance = 6;

// The board boosters that the player spends, with the names of their buttons on the in-game bar.
struct BoardBooster {
    Booster::BoosterType type;
    const char* button;
};
constexpr std::array kBoardBoosters{BoardBooster{Booster::BoosterType::Hammer, "BoosterHammer"},
                                    BoardBooster{Booster::BoosterType::HBomb, "BoosterHBomb"},
                                    BoardBooster{Booster::BoosterType::VBomb, "BoosterVBomb"}};

// A play that has ended before its result, hung or broken.
struct PlayStopped {
    PlayOutcome outcome;
    std::string why;
};

// Throws instead of returning a failure, so the accessors and input helpers can be used without
// checks at each call.
[[noreturn]] void Broken(std::string why)
{
    throw PlayStopped{PlayOutcome::Broken, std::move(why)};
}

// Counts the processor time of all the process's threads, and none for time spent asleep.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

// A losing player gets no boosters, even when the caller asks for them. The rules are read once
// here, so the server data table must exist by now, and later changes to it are not noticed.
LevelPlayer::LevelPlayer(DrivenGame& game, PlayPolicy policy, std::uint64_t seed, bool boosters)
    : game(game), chooser(policy, seed), boosters(boosters && policy != PlayPolicy::Losing)
{
    const ServerDataTable& switches = *ServerDataTable::Instance();
    rules = {switches.IsSpecialIlexColorAbled, switches.Is2x2UsedAbled};
}

void LevelPlayer::ReadGoals()
{
    goalTypes.clear();
    if (!MapData::main)
        Broken("no level is loaded");
    for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
        const CollectBlockType type = goal.GetCollectBlockType();
        // Goals past the tally's fixed capacity are left out. The order of `goalTypes` is also the
        // order of `tally.goals`, so the list must not change during a play.
        if (!goal.blockType.empty() && goal.count > 0 && type != CollectBlockType::Null &&
            std::ssize(goalTypes) < PlayTally::kMostGoals)
            goalTypes.push_back(type);
    }
}

GameMain& LevelPlayer::Level()
{
    // Looked up afresh on each call, because any frame may take the level away; a reference kept
    // across frames could dangle.
    if (!GameMain::main)
        Broken("the level is gone");
    return *GameMain::main;
}

BoardManager& LevelPlayer::Board()
{
    if (!BoardManager::main || !BoardManager::main->boardData)
        Broken("the board is gone");
    return *BoardManager::main;
}

// The goal figures are what is still to be collected, counting down to zero, and not what has been
// collected.
PlayTally LevelPlayer::Tally() const
{
    const GameMain& level = Level();
    PlayTally tally{level.moveCount, level.usedMoveCount, level.score, static_cast<int>(goalTypes.size()), {}};
    for (std::size_t i = 0; i < goalTypes.size(); ++i)
        tally.goals[i] = level.countOfEachTargetCount[static_cast<std::size_t>(goalTypes[i])];
    return tally;
}

PlayGoals LevelPlayer::GoalsLeft() const
{
    PlayGoals goals;
    const GameMain& level = Level();
    for (const CollectBlockType type : goalTypes) {
        if (level.countOfEachTargetCount[static_cast<std::size_t>(type)] <= 0)
            continue;
        const int index = static_cast<int>(type);
        // The colour types are used directly as indexes into `colours`, so this relies on their
        // coming first in the enum, with NormalPurple as the last of them. What matches none of
        // the tests below counts as a blocker.
        if (index <= static_cast<int>(CollectBlockType::NormalPurple))
            goals.colours[static_cast<std::size_t>(index)] = true;
        else if (type >= CollectBlockType::MakeSimpleBomb && type <= CollectBlockType::MakeRainbowChip)
            goals.specials = true;
        else if (type == CollectBlockType::Jelly)
            goals.jelly = true;
        else
            goals.blockers = true;
    }
    return goals;
}

// Sums up the chips and blockers of the board in one number, which lets the ledger compare two
// rests. A missing chip or blocker is folded as -1 so that it still takes its place in the
// sequence and differs from type 0.
std::uint64_t LevelPlayer::Picture() const
{
    PlayChecksum picture;
    for (const Ref<Slot>& cell : Board().Cells()) {
        picture.Fold(cell->x);
        picture.Fold(cell->y);
        const Ref<Chip> chip = cell->GetChip();
        picture.Fold(chip ? static_cast<int>(chip->chipType) : -1);
        picture.Fold(chip ? chip->id : -1);
        const Ref<BlockInterface> block = cell->GetBlock();
        picture.Fold(block ? static_cast<int>(block->blockType) : -1);
        picture.Fold(block ? block->level : -1);
    }
    return picture.Value();
}

void LevelPlayer::Frame()
{
    game.RunFrame();
    ++frames;
    // A missing level is no failure here, since frames are also run after the result, when the
    // level may close. Callers that need the level ask Level(), which throws.
    const GameMain* const level = GameMain::main.Get();
    if (!level)
        return;
    if (auto finding = PlayInvariants::CheckCounters(*level))
        Broken(*finding);
    if (frames % kFlaggedChipsEvery == 0)
        if (auto finding = PlayInvariants::CheckFlaggedChips(*level))
            Broken(*finding);
    // Before the first rest there is no tally to compare with, so only the other two checks apply.
    if (ledger)
        if (auto finding = ledger->Watch(Tally()))
            Broken(*finding);
}

// Uses this class's Frame and not the game's own DeliverInput, which would run frames that are
// neither counted nor checked.
void LevelPlayer::DeliverInput()
{
    while (Input::HasQueuedEvents())
        Frame();
}

// Tells only whether the board is still in this very frame. Run asks for an unbroken second of it,
// since a cascade can pause between two steps. The popup hook and the singletons may be unset, so
// each is tested before it is used.
bool LevelPlayer::Rests() const
{
    const GameMain& level = Level();
    // Until the first jelly has landed the game takes no move, and the level-start turn has not yet run.
    return level.isPlaying && !level.isGameResult && level.isTurnResultEnd && level.CanIWait() &&
           Slot::isFirstJellyComplete && level.throwingCollectItemCount == 0 &&
           !(AnimationAssistant::main && AnimationAssistant::main->Swaping()) &&
           !(MatchSeams::isPopupOpen && MatchSeams::isPopupOpen()) &&
           !(CPanelGameUI::Instance() && CPanelGameUI::Instance()->isPlayingBoosterItem);
}

std::string LevelPlayer::DescribeBusy() const
{
    const GameMain& level = Level();
    return fmt::format("no rest and no result for {:.0f} s: isPlaying {}, isTurnResultEnd {}, animate {}, matching {}, "
                       "gravity {}, rolling {}, fillingMilkEffectCount {}, throwingMoveEffectCount {}, "
                       "throwingCollectItemCount {}",
                       kHangSeconds, level.isPlaying, level.isTurnResultEnd, level.animate, level.matching,
                       level.gravity, level.rolling, level.fillingMilkEffectCount, level.throwingMoveEffectCount,
                       level.throwingCollectItemCount);
}

Vector2 LevelPlayer::ScreenPointOf(int x, int y) const
{
    const Slot* const cell = Board().GetSlot(x, y);
    if (!cell)
        Broken(fmt::format("there is no cell ({}, {}) to touch", x, y));
    const std::optional<Vector2> point = CellOnScreen(*cell);
    if (!point)
        Broken(fmt::format("no camera shows the cell ({}, {}) on the screen", x, y));
    return *point;
}

// The pointer arrives before the button goes down, so the press happens at `point` and not where
// the last gesture ended.
void LevelPlayer::Press(Vector2 point)
{
    Input::QueueMouseMove(point);
    DeliverInput();
    Input::QueueMouseButton(MouseButton::Left, true);
    DeliverInput();
}

void LevelPlayer::Release()
{
    Input::QueueMouseButton(MouseButton::Left, false);
    DeliverInput();
}

void LevelPlayer::Click(Vector2 point)
{
    Press(point);
    Release();
}

void LevelPlayer::CloseWindow()
{
    Popup* const window = PopupManager::Instance()->Current();
    if (!window)
        return;
    GameObject& object = window->GetObject();
    // The whole window is searched for an active \"Close\" before \"Ok\" is considered, so a
    // window with both is closed and not confirmed.
    for (const char* const name : {"Close", "Ok"}) {
        Ref<GameObject> button;
        object.VisitInChildren<Transform>([&](const Transform& transform) {
            GameObject& child = transform.GetObject();
            // The test of `button` keeps the first match when several children share the name.
            if (!button && child.IsActiveInHierarchy() && child.Name() == name)
                button = child;
            return !button;
        });
        if (button) {
            Click(CentreOnScreen(*button));
            return;
        }
    }
    Broken(fmt::format("the window {} opened during play, and it has no close button", object.Name()));
}

// Looks for the cell where a booster helps the goals most: the hammer's own chip, or the whole row or column that a
// line booster clears. Only a plain chip is struck, which every board booster takes.
bool LevelPlayer::UseBooster(const PlayBoard& seen, double bestWorth)
{
    // The random number is drawn only for a good move. A best move worth 11 goes straight on to
    // the boosters; one worth 20 does so only when the draw is divisible by six.
    if (bestWorth >= kPoorMove && chooser.Next() % kBoosterChance != 0)
        return false;
    const GameMain& level = Level();
    if (level.moveCount <= 0)
        return false;
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    std::vector<BoardBooster> owned;
    // Owning a booster is not enough: its button must be shown too, or there would be nothing to
    // click.
    for (const BoardBooster& booster : kBoardBoosters)
        if (player.BoosterCount[static_cast<std::size_t>(booster.type)] > 0 && FindActive(booster.button))
            owned.push_back(booster);
    if (owned.empty())
        return false;
    const BoardBooster booster = owned[chooser.Next() % owned.size()];

    const PlayGoals goals = GoalsLeft();
    // Adds up what clearing one cell does for the open goals. A chip of a wanted colour on a cell
    // still without jelly, with jelly a goal, is worth 10 + 8 = 18; an unwanted one under a
    // blocker, with blockers a goal, 1 + 9 = 10. A cell that does not exist adds nothing to its
    // line.
    const auto worthOfCell = [&](int x, int y) {
        const PlayCell& cell = seen.At(x, y);
        if (!cell.exists)
            return 0.;
        double worth = cell.id >= 0 && cell.id < 6 && goals.colours[static_cast<std::size_t>(cell.id)] ? 10. : 1.;
        if (goals.jelly && !cell.paintedJelly)
            worth += 8.;
        if (goals.blockers && cell.blocked)
            worth += 9.;
        if (goals.specials && cell.kind != ChipType::SimpleChip && cell.hasChip)
            worth += 6.;
        return worth;
    };
    std::optional<std::array<int, 2>> best;
    double bestCell = 0.;
    for (int x = 0; x < seen.Width(); ++x)
        for (int y = 0; y < seen.Height(); ++y) {
            const PlayCell& cell = seen.At(x, y);
            if (!cell.exists || !cell.controllable || cell.blocked || !cell.hasChip ||
                cell.kind != ChipType::SimpleChip || cell.id < 0 || cell.id >= 6)
                continue;
            // A line booster is judged by its whole line, including cells that could not be struck
            // themselves. A row worth 10, 1 and 18 gives 29 to every cell in it that can be
            // struck.
            double worth = 0.;
            if (booster.type == Booster::BoosterType::Hammer)
                worth = worthOfCell(x, y);
            else if (booster.type == Booster::BoosterType::HBomb)
                for (int i = 0; i < seen.Width(); ++i)
                    worth += worthOfCell(i, y);
            else
                for (int i = 0; i < seen.Height(); ++i)
                    worth += worthOfCell(x, i);
            // Only a strictly better cell replaces the best, so ties go to the lowest x and then
            // the lowest y, and the same board gives the same choice.
            if (!best || worth > bestCell) {
                best = {x, y};
                bestCell = worth;
            }
        }
    // Up to here no input was sent and no frame run, so the caller can still make an ordinary move
    // from the same reading of the board.
    if (!best)
        return false;
    const Vector2 cell = ScreenPointOf((*best)[0], (*best)[1]);

    // The button selects the booster; the cell is pressed once the bar has shown it.
    Click(CentreOnScreen(*FindActive(booster.button)));
    for (const double end = Time::UnscaledNow() + kBoosterSettleSeconds; Time::UnscaledNow() < end;)
        Frame();
    // Without this check, a button that did nothing would turn the next click into a plain touch
    // on the board.
    CPanelGameUI* const display = CPanelGameUI::Instance();
    if (!display || !display->isPlayingBoosterItem)
        Broken(fmt::format("the button {} did not select its booster", booster.button));
    Click(cell);
    // The result ends the wait as well, since the booster may have finished the level. Level()
    // throws if the level goes away meanwhile.
    for (const double end = Time::UnscaledNow() + kBoosterSeconds;
         display->isPlayingBoosterItem && !Level().isGameResult;) {
        if (Time::UnscaledNow() > end)
            Broken(fmt::format("the booster of {} is still at work on ({}, {}) after {:.0f} s", booster.button,
                               (*best)[0], (*best)[1], kBoosterSeconds));
        Frame();
    }
    return true;
}

void LevelPlayer::Act(const PlayMove& move)
{
    const Vector2 from = ScreenPointOf(move.x, move.y);
    if (move.kind == PlayMove::Kind::DoubleTap) {
        for (int tap = 0; tap < 2; ++tap) {
            Press(from);
            Release();
        }
        return;
    }
    // The target is the neighbouring cell on the move's side; if it is missing or off the screen,
    // the play breaks before the button goes down.
    const Vector2 to = ScreenPointOf(move.x + Utils::SideOffsetX(move.side), move.y + Utils::SideOffsetY(move.side));
    Press(from);
    // From x = 100 to x = 180 the pointer stops at 120, 140, 160 and 180. The last step is exactly
    // the target, so the release falls on it.
    for (int step = 1; step <= kDragSteps; ++step) {
        Input::QueueMouseMove(Lerp(from, to, static_cast<float>(step) / kDragSteps));
        DeliverInput();
    }
    Release();
}

void LevelPlayer::Sample()
{
    // Tally, picture and board are read with no frame between them, so they describe the same
    // moment.
    const PlayTally tally = Tally();
    const std::uint64_t picture = Picture();
    const PlayBoard seen = PlayBoard::Read(Board());
    // Once any rest has shown a cell that gives moves, the flag stays set for the whole play,
    // because that cell may be cleared before its moves are counted.
    for (int x = 0; x < seen.Width(); ++x)
        for (int y = 0; y < seen.Height(); ++y)
            grantsSeen = grantsSeen || seen.At(x, y).givesMoves;
    if (!ledger)
        ledger.emplace(tally);
    else if (auto finding = ledger->Rest(tally, picture, grantsSeen))
        Broken(*finding);
    // Folds each rest into the play's checksum, so two plays that differ at a rest can be told
    // apart by one number.
    checksum.Fold(picture);
    checksum.Fold(tally.moves);
    checksum.Fold(tally.score);
    for (int i = 0; i < tally.goalCount; ++i)
        checksum.Fold(tally.goals[static_cast<std::size_t>(i)]);

    // Refusals pile up until a move is taken. If A and then B are refused, the chooser gets both
    // to avoid; once C is accepted, the list starts empty again.
    if (lastMove && ledger->LastRefused())
        refused.push_back(*lastMove);
    else
        refused.clear();
    if (tally.moves <= 0)
        Broken("the board rests with no moves left and no result");
    if (!goalTypes.empty() && tally.GoalsMet())
        Broken("every goal is met, and the level goes on");
    if (auto finding = PlayInvariants::CheckRestingBoard(Level(), Board(), seen, rules))
        Broken(*finding);

    const std::optional<PlayMove> move = chooser.Choose(seen, rules, GoalsLeft(), refused);
    if (!move)
        Broken(fmt::format("the game refused all {} moves that the board offers", refused.size()));
    if (boosters) {
        // The ledger has to hear of the booster before it is used, because UseBooster runs frames
        // and each of them is checked by Watch.
        if (auto finding = ledger->ActBooster(tally, picture))
            Broken(*finding);
        if (UseBooster(seen, PlayChooser::Worth(seen, *move, rules, GoalsLeft()))) {
            ++record.boosters;
            // A booster is no move, so the next rest must not blame an earlier move for a refusal.
            lastMove.reset();
            return;
        }
    }
    // Also reached after ActBooster when UseBooster declined. It declines before running any
    // frame, so `tally` and `picture` still hold.
    if (auto finding = ledger->Act(tally, picture))
        Broken(*finding);
    lastMove = move;
    Act(*move);
}

void LevelPlayer::FinishAfterResult()
{
    const GameMain& level = Level();
    const bool won = GameMain::lastGamePlayStatus == LastGamePlayStatus::Cleared;
    // Taken before the extra frames, so the record and the ledger judge the figures at the moment
    // of the result, whatever the closing effects do to them.
    const PlayTally tally = Tally();
    record.result = won ? PlayOutcome::Won : PlayOutcome::Lost;
    record.movesLeft = tally.moves;
    record.score = tally.score;
    // The reason may be set now or in a later frame, and the level may vanish before the wait is
    // over, so it is gathered frame by frame. `level` must not be used after the loop.
    bool shuffleLimit = level.failReason == GameFailResultReason::ShuffleLimit;
    // What the result starts runs on; a loss names its reason on the way.
    for (const double end = Time::UnscaledNow() + kAfterResultSeconds; Time::UnscaledNow() < end && GameMain::main;) {
        Frame();
        if (GameMain::main)
            shuffleLimit = shuffleLimit || GameMain::main->failReason == GameFailResultReason::ShuffleLimit;
    }
    // A level can end before its first rest; the ledger then starts from the final tally.
    if (!ledger)
        ledger.emplace(tally);
    if (auto finding = ledger->Result(won, tally, shuffleLimit, !goalTypes.empty()))
        Broken(*finding);
    checksum.Fold(static_cast<int>(record.result));
    checksum.Fold(tally.moves);
    checksum.Fold(tally.score);
}

// Plays once per object: the record, ledger, checksum and frame count are not reset for a second
// call.
PlayRecord LevelPlayer::Run(const std::function<void()>& begin)
{
    const double cpuStart = CpuSeconds();
    startTime = Time::UnscaledNow();
    lastProgress = startTime;
    try {
        if (begin) {
            begin();
            // It ran a frame at least.
            ++frames;
        }
        ReadGoals();
        for (;;) {
            Frame();
            if (Level().isGameResult) {
                FinishAfterResult();
                break;
            }
            const double now = Time::UnscaledNow();
            // A window that the level opens in play, such as a tutorial card, is read and closed.
            if (MatchSeams::isPopupOpen && MatchSeams::isPopupOpen() && Level().isPlaying) {
                // The window must stay up without a break for the full time; a frame without one
                // starts the count again.
                if (!windowSince)
                    windowSince = now;
                else if (now - *windowSince >= kWindowSeconds) {
                    windowSince.reset();
                    CloseWindow();
                    lastProgress = Time::UnscaledNow();
                }
            } else {
                windowSince.reset();
            }
            if (!Rests()) {
                restingSince.reset();
            } else if (!restingSince) {
                restingSince = now;
            } else if (now - *restingSince >= kRestSeconds - 1e-6) {
                // Cleared before Sample, which runs frames of its own, so the next move again
                // needs a full second of rest. With a rest begun at 10.0, Sample runs at the first
                // frame from 11.0 on.
                restingSince.reset();
                Sample();
                lastProgress = Time::UnscaledNow();
            }
            // The time is read again because closing a window or making a move may have taken many
            // frames since `now`.
            if (Time::UnscaledNow() - lastProgress > kHangSeconds)
                throw PlayStopped{PlayOutcome::Hung, DescribeBusy()};
        }
    } catch (const PlayStopped& stop) {
        record.result = stop.outcome;
        record.why = stop.why;
    } catch (const std::exception& error) {
        // Covers what `begin` or the game itself throws, such as a logged exception that RunFrame
        // passes on.
        record.result = PlayOutcome::Broken;
        record.why = error.what();
    }
    // A play that passed has its figures from the moment of the result. Any other takes them from
    // the level as it stands, if there still is one.
    if (GameMain::main && !record.Passed()) {
        record.movesLeft = GameMain::main->moveCount;
        record.score = GameMain::main->score;
    }
    record.frames = frames;
    record.gameSeconds = Time::UnscaledNow() - startTime;
    record.cpuSeconds = CpuSeconds() - cpuStart;
    record.checksum = checksum.Value();
    return record;
}
