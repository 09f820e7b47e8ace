/*
 * Brings a level from its map data to open play and then runs it until it is won or lost.
 * StartProto installs the level and shows its goal, the message's end sets off the board's
 * opening, and OnBoardAnimationCompleted opens play and starts the session. From there
 * GamePlaySession loops: it waits until the board rests, judges the goals, and calls ResultGameWin
 * or ResultGameLose. It learns the state of the board from shared counters such as animate,
 * matching and gravity, so a counter left above zero holds the loop. StartSession stops the
 * routines already running, so whatever must last into play has to start after it.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/packets/LevelReportPackets.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/analytics/AppEventManager.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "shell/scenes/SceneGame.h"
#include "shell/sound/SoundSFX.h"

namespace {

// Ties a goal to its opening jingle; musicDelay is the number of seconds from the start of the
// jingle to the background music.
struct StartJingle {
    GoalTarget goal;
    SFXIndex jingle;
    float musicDelay;
};

constexpr std::array kStartJingles{
    StartJingle{GoalTarget::Score, SFXIndex::GameStartGoalTargetNormal, 3.6f},
    StartJingle{GoalTarget::BringDown, SFXIndex::GameStartGoalTargetBringDown, 3.6f},
    StartJingle{GoalTarget::Toffeeway, SFXIndex::GameStartGoalTargetToffeeway, 3.6f},
    StartJingle{GoalTarget::RescueVS, SFXIndex::GameStartGoalTargetVS, 4.366f},
    StartJingle{GoalTarget::RescueGingerMan, SFXIndex::GameStartGoalTargetGingerman, 4.366f},
    StartJingle{GoalTarget::Jelly, SFXIndex::GameStartGoalTargetJelly, 2.7f},
    StartJingle{GoalTarget::Digging, SFXIndex::GameStartGoalTargetDigging, 2.7f},
};

// Without a start window the goal still shows for a moment; it stays past the music's delay, so that the music has
// begun before play starts and stops the level's routines.
constexpr float kStartMessageMargin = 0.1f;
// Taken together, the background stands at scale 1.3 for 0.1 s and then eases to its own scale in
// 0.8 s, so it settles 0.9 s after the start.
constexpr float kBackgroundStartScale = 1.3f;
constexpr float kBackgroundScaleSeconds = 0.8f;
constexpr float kBackgroundScaleDelay = 0.1f;
constexpr float kToffeewayStartDelay = 1.f;

// Gives null for a goal that has no entry; StartProto then plays no jingle and starts the music
// with no delay.
const StartJingle* JingleOf(GoalTarget goal)
{
    for (const StartJingle& entry : kStartJingles)
        if (entry.goal == goal)
            return &entry;
    return nullptr;
}

void SetHighFrameRate(bool high)
{
    Time::SetTargetFrameRate(high ? GlobalSetting::FPS : GlobalSetting::LOW_FPS);
}

// The room's picture, a packed sprite or a picture of its own, fills the background; without one the scene's own
// placeholder stays.
void ShowBackground(RawImage& image, const Sprite& picture)
{
    if (!picture)
        return;
    // The sprite's V runs opposite to the image's, so V is mirrored and the height is taken as low
    // minus high. Corners (0.25, 0.75) and (0.5, 0.25) give x 0.25, y 0.25, width 0.25 and height
    // 0.5.
    const Vector2 low = picture.UV({0.f, 0.f});
    const Vector2 high = picture.UV({1.f, 1.f});
    image.SetTexture(picture.Page());
    image.SetUVRect({low.x, 1.f - low.y, high.x - low.x, low.y - high.y});
}

} // namespace

bool GameMain::EnteredFromEditor() const
{
    return MatchSeams::enteredFromEditor && MatchSeams::enteredFromEditor();
}

int GameMain::LevelMoveCount() const
{
    return MapData::main ? MapData::main->moveCount : 0;
}

void GameMain::OnStart()
{
    // The game scene's root starts the level when the scene has one.
    if (FindInScene<SceneGame>())
        return;
    if (MatchSeams::startLevel) {
        MatchSeams::startLevel(*this);
        return;
    }
    if (MapData::main)
        StartProto(MapData::main);
    else
        StartProto(1);
}

// Writes one digit for each pre-booster in the order of runPreBooster, so the first and third of
// three switched on give "101".
std::string GameMain::GetConvertLogPrevBooster()
{
    std::string text;
    for (const bool on : PlayerDataManager::Instance()->runPreBooster)
        text += on ? '1' : '0';
    return text;
}

void GameMain::CompleteGameStart()
{
    AppEventTempBox& box = AppEventManager::m_TempBox;
    ++box.sessionGamePlayCount;
    const int gid = MapData::main ? MapData::main->gid : 0;
    AppEventManager::SendAppEventLevelStart(gid, box.prevGamePlayCount, box.prevGameClearCount, box.prevGameFailCount,
                                            box.prevGameStar, box.prevGameBestScore);
    // The handler is unowned and captures nothing, so the reply can be taken even after this
    // object has gone; OnStartCompleteServer is static for the same reason.
    NetRequestLevelClearRateLog::RequestLevelStart(
        gid, GetConvertLogPrevBooster(),
        NetReqCompleteHandler<ResPacketLevelClearRateLog>::Unowned(
            [](const ResPacketLevelClearRateLog* reply) { OnStartCompleteServer(reply); }));
}

// Keeps the key that SendGameEndReport later sends with the result. A missing reply, an error code
// or a reply without data leaves Game_key as it was.
void GameMain::OnStartCompleteServer(const ResPacketLevelClearRateLog* reply)
{
    if (reply && reply->error_code == 0 && reply->data)
        Game_key = reply->data->game_key;
}

void GameMain::StartProto(int level)
{
    StartProto(std::make_shared<MapData>(level));
}

void GameMain::StartProto(std::shared_ptr<MapData> mapData)
{
    if (!mapData)
        return;
    Utils::SetCustomKeyForCrashReport("gid", mapData->gid);
    MapData::main = mapData;
    MapData& level = *mapData;
    level.currentBoardDataIndex = 0;
    level.currentLineDataIndex = 0;
    isRecvLevelFailBonus = false;

    // A test play from the editor keeps the edited level's own count.
    if (!EnteredFromEditor()) {
        // Balancing and the winning streak are alternatives and do not add up. With balancing on,
        // 30 moves less 2 plus 5 give 33; with it off, a streak decrease of 3 gives 27. The result
        // is written into the level itself, so LevelMoveCount returns the adjusted number and the
        // heart check compares against that.
        const ServerDataTable& options = *ServerDataTable::Instance();
        if (options.DynamicBalancingOnOff)
            level.moveCount = level.moveCount - options.GetDynamicBalancingDecreaseMoveCount(level.gid) +
                              options.GetDynamicBalancingIncreaseMoveCount(level.gid);
        else
            level.moveCount -= PlayerDataManager::Instance()->GetWinningStreakDecreaseMoveCount();
    }
    AppEventManager::m_TempBox.InitGamePlay();

    if (BoardManager::main)
        BoardManager::main->StartBoard();
    if (CPanelGameUI* const display = CPanelGameUI::Instance()) {
        const std::vector<int> stars(level.scorePoint.begin(), level.scorePoint.end());
        const std::vector<MapDataCollectBlock> goals(level.collectBlocks.begin(), level.collectBlocks.end());
        display->Reset(0, moveCount, stars, goals, level.gid);
    }
    if (ImageBG) {
        ShowBackground(*ImageBG, KXBuildUp::BuildUpManager::textureGameBG);
        orgGameBGColor = ImageBG->GetColor();
    }
    isPlaying = false;

    const StartJingle* const jingle = JingleOf(level.target);
    const float musicDelay = jingle ? jingle->musicDelay : 0.f;
    if (EnteredFromEditor()) {
        OnMessageStartCompleted();
    } else if (MatchSeams::openStartMessage) {
        MatchSeams::openStartMessage([self = Ref<GameMain>(this)] {
            if (self)
                self->OnMessageStartCompleted();
        });
    } else {
        // For a Score goal the music starts after 3.6 s and the message ends after 3.7 s; for a
        // goal without a jingle the message ends after 0.1 s.
        Tweens::CallAfter(this, musicDelay + kStartMessageMargin, [this] { OnMessageStartCompleted(); });
    }

    SoundManager::StopMusic();
    if (jingle)
        SoundSFX::Play(jingle->jingle);
    StartRoutine(SoundConnectDelay(musicDelay));
    AppEventManager::SendAppEventTimeSpent(SceneType::Lobby, level.gid);

    if (ImageBG) {
        // Read before the enlargement below, because the tween has to end at the scene's own
        // scale.
        const Vector3 own = ImageBG->GetTransform().LocalScale();
        ImageBG->GetTransform().SetLocalScale({kBackgroundStartScale, kBackgroundStartScale, 1.f});
        Tweens::ScaleTo(ImageBG, own, kBackgroundScaleSeconds).SetEase(Ease::OutQuad).SetDelay(kBackgroundScaleDelay);
    }
    if (CPanelGameUI* const display = CPanelGameUI::Instance())
        display->UpdateTextBoosterCount();
    IsDropAbled = true;
}

void GameMain::OnMessageStartCompleted()
{
    if (BoardManager::main)
        StartRoutine(BoardManager::main->AnimateBoardStart());
    else
        OnBoardAnimationCompleted();
}

void GameMain::OnBoardAnimationCompleted()
{
    SetEnabled(true);
    isPlaying = true;
    StartSession();
    SetHighFrameRate(true);
    const GoalTarget goal = MapData::main ? MapData::main->target : GoalTarget::Score;
    if (goal == GoalTarget::Jelly)
        PaintFirstJelly();
    float delay = 0.f;
    if (goal == GoalTarget::Toffeeway) {
        isPlaying = false;
        delay = kToffeewayStartDelay;
    }
    // Has to follow StartSession, which would otherwise stop this routine again. For Toffeeway it
    // begins one second later, with isPlaying already taken back.
    StartRoutine(firstDyanmicBoard(delay));
    if (MapData::main) {
        const int tutorial = ServerDataTable::Instance()->GetTutorialIndex(MapData::main->gid);
        if (tutorial != -1 && MatchSeams::openLiteTutorial)
            MatchSeams::openLiteTutorial(tutorial);
    }
    // Cleared before the effect is thrown, so the rewarded moves are shown for one start and not
    // for the next.
    if (rewardMove3ByADStart) {
        rewardMove3ByADStart = false;
        if (CPanelGameUI* const display = CPanelGameUI::Instance())
            display->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 3, false);
    }
    IngameSettings::SetIsAutoRelevanceAction(false);
}

void GameMain::PaintFirstJelly()
{
    // The start jelly flies to its cells and the empty tiles are laid; play opens when the first jelly lands, or at
    // once on a board without any.
    if (BoardManager* const board = BoardManager::main.Get()) {
        board->GenerateJellyFirst();
        board->GenerateEmptyTile();
    } else {
        Slot::isFirstJellyComplete = true;
    }
}

// Clears away what an earlier session left running before starting the new one, so that two
// GamePlaySession loops never judge the same board. The solution search runs through FreeRoutines,
// which StopAllRoutines does not reach, hence the separate KillAll.
void GameMain::StartSession(GoalTarget /*sessionType*/, Limitation /*limitationType*/)
{
    FreeRoutines::KillAll();
    StopAllRoutines();
    // The flights that counted these ended with the routines.
    throwingCollectItemCount = 0;
    throwingIntervalCount = 0;
    // waitDynamicBoard waits on this flag. Goals without a start jelly have nothing that would
    // land and set it, so without this line their first turn would not get past that wait.
    if (!MapData::main || MapData::main->target != GoalTarget::Jelly)
        Slot::isFirstJellyComplete = true;
    StartRoutine(GamePlaySession());
    StartRoutine(ShowingHintRoutine());
    FreeRoutines::Start(FindingSolutionsRoutine());
    bestMove.reset();
    if (const Ref<AnimationController> idle = FindInScene<AnimationController>())
        idle->ProcessAnimation();
}

// The pooled objects and the old slot group are cleared even when no game exists; the rest needs
// one.
void GameMain::Reset()
{
    GameMain* const game = main.Get();
    if (GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->DespawnAll();
    if (GamePools::IsEnablePoolGameBlocks())
        GamePools::PoolGameBlocks()->DespawnAll();
    if (BoardManager::main && BoardManager::main->oldSlotGroup)
        Destroy(BoardManager::main->oldSlotGroup);
    if (!game)
        return;
    // These counters mean that something is still moving. One carried over from the last level
    // would keep GamePlaySession waiting for a board that already rests.
    game->animate = 0;
    game->gravity = 0;
    game->matching = 0;
    game->rolling = 0;
    game->isTurnResultEnd = true;
    game->eventCount = 0;
    game->lastMovementId = 0;
    game->score = 0;
    game->outOfGame = false;
    game->fillingMilkEffectCount = 0;
    game->isPlaying = true;
    game->isGameResult = false;
    game->SetMoveCount(MapData::main ? MapData::main->moveCount : 0);
    game->shuffleOccurredCount = 0;
    game->countOfEachTargetCount.fill(0);
    game->countOfEachTargetCountPreValue.fill(0);
    game->UsedBoosterCount.fill(0);
    game->reachedTheTarget = false;
}

void GameMain::ResetBoard()
{
    if (main)
        main->fillingMilkEffectCount = 0;
}

void GameMain::PlayGameBGM()
{
    SoundManager::PlayMusic("BGM");
}

Routine GameMain::SoundConnectDelay(float delay)
{
    co_await Seconds{delay};
    PlayGameBGM();
}

// Tells whether no goal has anything left, and rewrites reachedTheTarget on each call. The
// pre-values may reach zero while items are still on their way, so true asks whether the win is
// certain and false whether it has arrived. Counts of 0, 3, 0 fail; a level without a valid goal
// fails too, as isCollectMode is off.
bool GameMain::IsGameSuccess(bool isPreValueCheck)
{
    reachedTheTarget = false;
    if (!isCollectMode)
        return false;
    const auto& counts = isPreValueCheck ? countOfEachTargetCountPreValue : countOfEachTargetCount;
    for (const int left : counts)
        if (left > 0)
            return false;
    reachedTheTarget = true;
    return true;
}

Routine GameMain::WaitGate(bool (GameMain::*gate)() const, float interval)
{
    while (!(this->*gate)())
        co_await Seconds{interval};
}

// Fills the goal counts, waits for play to open and then loops once per resting board: judge, let
// the turn finish, shuffle if needed. It ends only on a win; after a loss it stays parked, so that
// a continue resumes with the counts it had.
Routine GameMain::GamePlaySession()
{
    isCollectMode = false;
    targetBringDownCount = targetBringDownRemainCount;
    countOfEachTargetCount.fill(0);
    countOfEachTargetCountPreValue.fill(0);
    if (MapData::main)
        for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
            const CollectBlockType type = goal.GetCollectBlockType();
            // Entries without a type or with a count of zero or less are not goals. A type listed
            // twice is not summed: the later count replaces the earlier, so 10 and then 5 leave 5.
            if (goal.blockType.empty() || goal.count <= 0 || type == CollectBlockType::Null)
                continue;
            const auto index = static_cast<std::size_t>(type);
            CountOfEachTargetCountOrigionValue[index] = goal.count;
            countOfEachTargetCountPreValue[index] = goal.count;
            countOfEachTargetCount[index] = goal.count;
            isCollectMode = true;
            if (type == CollectBlockType::OreoCracker || type == CollectBlockType::BringDown)
                targetBringDownRemainCount = targetBringDownCount = goal.count;
        }
    AppEventManager::m_TempBox.SetTotalCollectCount(countOfEachTargetCount);
    ActiveNumberChocolate(1);
    while (!isPlaying)
        co_await NextFrame{};

    const auto boardBusy = [this] {
        return animate != 0 || matching != 0 || gravity != 0 || rolling != 0 || fillingMilkEffectCount != 0 ||
               throwingMoveEffectCount != 0 || !completeBombCandyFactory;
    };
    for (;;) {
        while (boardBusy())
            co_await NextFrame{};
        if (moveCount <= 0) {
            co_await Seconds{0.1f};
            // Something that was still on its way (such as the next number chocolate, freed by the last) may have
            // set the board moving again; the result waits until it rests.
            if (boardBusy())
                continue;
        }
        // Judged before the moves are, so a goal met with the last move wins instead of losing.
        if (IsGameSuccess(false)) {
            ResultGameWin();
            co_return;
        }
        // The win is certain but its last items are still flying; the result waits until the real
        // counts reach zero too.
        if (IsGameSuccess(true)) {
            while (!IsGameSuccess(false))
                co_await NextFrame{};
            ResultGameWin();
            co_return;
        }
        // TurnEnd clears isTurnResultEnd and waitPlayResult sets it again, so a loss is not
        // declared while the last move's after-effects can still meet a goal.
        if (moveCount <= 0 && isTurnResultEnd) {
            // Goals that lower no pre-value are only met when their last item lands.
            while (throwingCollectItemCount > 0)
                co_await NextFrame{};
            if (IsGameSuccess(false)) {
                ResultGameWin();
                co_return;
            }
            // With a first star at 1000, a score of 800 is reported as ScoreNoStar and 1200 as
            // MissionFailed.
            const bool belowFirstStar = MapData::main && score < MapData::main->scorePoint[0];
            ResultGameLose(belowFirstStar ? GameFailResultReason::ScoreNoStar : GameFailResultReason::MissionFailed);
            // Parks the loop without ending it; DoGameContinue, Continue and AddExtraMoves release
            // it.
            waitContinue = true;
            while (waitContinue)
                co_await NextFrame{};
        }
        while (!isTurnResultEnd || animate != 0 || matching != 0 || gravity != 0 || rolling != 0)
            co_await NextFrame{};
        if (isGameResult) {
            co_await NextFrame{};
        } else {
            // An open gate is passed without starting the routine that waits, which a resting board would start and
            // end every frame.
            if (!CanINextTurn())
                co_await WaitGate(&GameMain::CanINextTurn, 0.1f);
            while (fillingMilkEffectCount != 0)
                co_await NextFrame{};
            // Allows one shuffle for each value of eventCount. With shuffleOrder 3 and eventCount
            // 4 the board is checked and shuffleOrder becomes 4, so the next pass skips it until
            // eventCount rises again.
            if (isPlaying && shuffleOrder < eventCount) {
                // An item still on its way may meet the goals, and a won board is not shuffled.
                while (throwingCollectItemCount > 0)
                    co_await NextFrame{};
                if (!IsGameSuccess(false) && !IsGameSuccess(true)) {
                    shuffleOrder = eventCount;
                    co_await Shuffle(false);
                }
            }
            if (!CanINextTurn())
                co_await WaitGate(&GameMain::CanINextTurn, 0.1f);
            co_await NextFrame{};
        }
        while (!isPlaying)
            co_await NextFrame{};
    }
}
