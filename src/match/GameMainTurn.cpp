/*
 * Plays out what follows a move or a booster: the gates that wait for the board to settle, then
 * the blockers that act by themselves, then the end-of-match steps. The turn routines hold
 * isTurnResultEnd false while they work, which keeps GamePlaySession from declaring a loss or
 * going on to the next turn. A result reached in between is checked through isGameResult, so that
 * a decided level skips the remaining board steps. ShowTextEffect serves these turns as well as
 * the win, and holds the session through the animate counter.
 */
#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "chips/SimpleChip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/GameMainGates.h"
#include "match/MatchAnalytics.h"
#include "playerdata/PlayerDataManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

namespace {

constexpr int kWarningMoves = 5;
constexpr float kGateInterval = 0.1f;
constexpr float kClearTextSeconds = 2.f;

} // namespace

void GameMain::TurnStart()
{
    Time::SetTargetFrameRate(GlobalSetting::FPS);
    ComboCount = 0;
    if (!MapData::main)
        return;
    const std::shared_ptr<MapBoardData> board = MapData::main->CurrentMapBoardData();
    for (MapDataMovingSlot& area : board->listMovingSlot)
        area.TurnStartGamePlay();
    for (MapDataRotationSlot& area : board->listRotationSlot)
        area.TurnStartGamePlay();
}

// Spends the move and lets waitPlayResult finish the turn. isTurnResultEnd goes down in the same
// step as the count, so a last move from 1 to 0 is not judged as a loss until its matches have
// played out.
void GameMain::TurnEnd(bool /*passToBossTurn*/)
{
    bestMove.reset();
    isTurnResultEnd = false;
    SetMoveCount(moveCount - 1);
    ++usedMoveCount;
    MatchAnalytics::CountUsedMove();
    StartRoutine(waitPlayResult());
}

// A booster costs no move: neither moveCount nor usedMoveCount changes.
void GameMain::TurnEndAfterUsingBooster()
{
    bestMove.reset();
    StartRoutine(waitPlayResultAfterUsingBooster(false));
}

// Reopens play as DoGameContinue does, but leaves the music and the winning streak alone.
void GameMain::Continue()
{
    waitContinue = false;
    isPlaying = true;
    isGameResult = false;
}

Routine GameMain::waitPlayResult()
{
    co_await NextFrame{};
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    // Once the pre-values show a certain win, the blockers get no further turn that could disturb
    // the board. The warning needs exactly 5 moves, so it shows on the step from 6 to 5.
    if (!isGameResult && !IsGameSuccess(true)) {
        co_await waitDynamicBoard(false, 0.f);
        if (!isGameResult && moveCount == kWarningMoves)
            co_await ShowTextEffect(SpawnStringEffectType::TextEffect5Move);
    }
    SetLowFrameRate();
    isTurnResultEnd = true;
}

// Unlike waitDynamicBoard, this runs neither the pastry bags nor the slime, so using a booster
// does not make slime breed.
Routine GameMain::waitPlayResultAfterUsingBooster(bool firstMove)
{
    if (!isGameResult) {
        isTurnResultEnd = false;
        co_await NextFrame{};
        co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
        co_await waitDynamicBoardCommon(firstMove);
        co_await DoMatchEndProcess();
    }
    SetLowFrameRate();
    isTurnResultEnd = true;
    EventCounter();
    TurnStart();
}

// With firstMove set, rails, crows, horses and the end-of-match steps are skipped, while pastry
// bags and slime still act.
Routine GameMain::waitDynamicBoard(bool firstMove, float delayTime)
{
    while (!Slot::isFirstJellyComplete)
        co_await NextFrame{};
    if (delayTime > 0.f)
        co_await Seconds{delayTime};
    isTurnResultEnd = false;
    if (isGameResult) {
        EventCounter();
        co_return;
    }
    co_await waitDynamicBoardCommon(firstMove);
    const BoardManager* const board = BoardManager::main.Get();
    if (board && !board->listPastryBag.empty())
        co_await DoShotPastryBag();
    if (board && !board->listSlime.empty())
        co_await DoBreedingSlime();
    if (!firstMove)
        co_await DoMatchEndProcess();
    EventCounter();
}

Routine GameMain::waitDynamicBoardCommon(bool moveBoardForce)
{
    while (!completeBombCandyFactory)
        co_await NextFrame{};
    if (isGameResult)
        co_return;
    if (moveBoardForce) {
        SetBestMovesNull();
        co_return;
    }
    // True while a horse stands on the board or the goal still wants one. It is asked again after
    // DoMoveHorse, whose moves may have changed the answer.
    const auto horsesToMove = [this] {
        const BoardManager* const board = BoardManager::main.Get();
        return (board && !board->listHorseBlock.empty()) ||
               countOfEachTargetCountPreValue[static_cast<std::size_t>(CollectBlockType::HorseChip)] > 0;
    };
    if (const BoardManager* const board = BoardManager::main.Get()) {
        if (!board->listRailStartSlot.empty())
            co_await DoMoveRailBoard();
        // Read through main again, since DoMoveRailBoard may have taken many frames since the
        // pointer was fetched.
        if (BoardManager::main && !BoardManager::main->listCrowBlock.empty())
            co_await DoMoveCrow();
    }
    if (horsesToMove())
        co_await DoMoveHorse();
    if (horsesToMove())
        co_await DoCreateHorse();
    SetBestMovesNull();
}

Routine GameMain::DoMatchEndProcess()
{
    co_await WaitUntil(&GameMain::CanIWait, kGateInterval);
    if (BoardManager::main && !BoardManager::main->listCandyFactory.empty())
        co_await DoBombCandyFactory();
    co_await WaitUntil(&GameMain::CanISpewCandyFactory, 0.2f);
    if (MapData::main && MapData::main->target == GoalTarget::Digging && CheckDiggingCondition())
        co_await BoardManager::main->ProcessDigMoveNextLine();
}

bool GameMain::CheckDiggingCondition()
{
    const BoardManager* const board = BoardManager::main.Get();
    const int h = board ? board->SearchHighestDigBlock() : 0;
    if (h < 2) {
        movingSlotEase = Ease::Linear;
        movingSlotTime = BoardManager::MOVING_SLOT_TIME * 0.3f;
        return board && !board->DigCheckLineDataIndexEnd();
    }
    movingSlotEase = Ease::OutBounce;
    movingSlotTime = BoardManager::MOVING_SLOT_TIME;
    return h == 2 && !board->DigCheckLineDataIndexEnd();
}

Routine GameMain::ShowTextEffect(SpawnStringEffectType type)
{
    float shown = showTextEffectBaseDelayTime;
    if (!BoardManager::main || !BoardManager::main->slotGroup)
        co_return;
    SoundSFX::Play(SFXIndex::SlidePopupShow);
    SoundSFX::Play(SFXIndex::SlidePopupHide, false, shown);
    if (type == SpawnStringEffectType::TextEffectSweetParty)
        SoundSFX::Play(SFXIndex::SweetFestivalStart);
    if (type == SpawnStringEffectType::TextEffectShuffle)
        SoundSFX::Play(SFXIndex::Shuffle);
    // Lives until the routine ends, waits included, so the session sees animate as busy while the
    // text is shown.
    const BusyScope busy{&GameMain::animate};

    if (type != SpawnStringEffectType::TextEffectSweetParty) {
        if (const Ref<GameObject> effect = SpawnStringEffect::GetSpawnEffectObject(type)) {
            if (const Camera* const camera = Camera::Main()) {
                const Vector3 centre = camera->GetTransform().Position();
                effect->GetTransform().SetPosition({centre.x, centre.y, 0.f});
            }
            if (const Ref<Pool> pool = GamePools::PoolGameEffect())
                pool->Despawn(effect, shown);
        }
        co_await NextFrame{};
        co_await Seconds{shown};
        co_return;
    }

    if (ContentAssistant::main && ContentAssistant::main->Has("IngameClearTXT")) {
        const Ref<GameObject> text = ContentAssistant::main->GetItem("IngameClearTXT");
        if (CPanelGameUI* const display = CPanelGameUI::Instance())
            text->GetTransform().SetParent(display->GetTransform(), false);
        text->GetTransform().SetLocalPosition({});
        Destroy(text, kClearTextSeconds);
    }
    // The clear text is destroyed after the same two seconds, so the win popup does not open over
    // it.
    shown = kClearTextSeconds;
    co_await Seconds{shown};
}
