/*
 * Carries a level from the moment it is decided to the moment the game scene is left. A win, a
 * loss and a quit run separate chains of methods, and in normal play all three set isGameResult,
 * the latch that keeps a decided level from being decided again until a continue clears it. The
 * scene changes and popups go through MatchSeams hooks, and where the hook for the clear,
 * game-over or quit popup is unset, the chain goes straight on to what the popup's callback would
 * have done. Heart and streak changes are made before the lobby is asked for.
 */
#include "board/BoardManager.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/routine/FreeRoutines.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "meta/SeasonEventData.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/ads/AdNetworkManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/GlobalSetting.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

namespace {

// Lives in the obscured preferences, while the two keys below go to the plain ones; a reader has
// to use the same store as the writer.
constexpr std::string_view kFailStreakKey = "lastLevelStreakFailCount";
constexpr std::string_view kCountFailStreakKey = "CountFailStreak";
constexpr std::string_view kDecreasingLifeKey = "IsDecreasingLife";
constexpr int kStarterPackLevel = 21;
constexpr int kSpecialOfferLevel = 101;
// Matched exactly, so the offer comes with a streak of 3 and not again at 4. kStarterPackLevel is
// an exact match too, while kSpecialOfferLevel is a lower bound.
constexpr int kSpecialOfferFailStreak = 3;
constexpr int kAreaBombBuff = 5;
constexpr int kHBombBuff = 3;
constexpr int kVBombBuff = 4;
constexpr float kFailBonusPause = 0.3f;

// Gives 0 while no level is loaded, so the reports and streak checks below need no null test of
// their own.
int LevelId()
{
    return MapData::main ? MapData::main->gid : 0;
}

void Call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Leaving a level may show an interstitial advertisement, as the advertisement options pace them.
void ShowInterstitialAtGameOut(AppEventManager::AdAccessedBy accessedBy)
{
    if (AdNetworkManager* const ads = AdNetworkManager::Instance())
        ads->ShowInterstitialAdAtGameOut(accessedBy);
}

// A booster the player armed but has not used goes back unused once the level is decided.
void CancelArmedBooster()
{
    if (UIManager* const ui = UIManager::Existing())
        ui->CancelBooster();
}

} // namespace

// Packs which boosters were used into one digit each, in the fixed order CandyPack, HBomb, VBomb;
// the counts are flattened to used or not. Two HBombs and nothing else give "010".
std::string GameMain::GetIngameUseBooster() const
{
    std::string text;
    for (const Booster::BoosterType type :
         {Booster::BoosterType::CandyPack, Booster::BoosterType::HBomb, Booster::BoosterType::VBomb})
        text += UsedBoosterCount[static_cast<std::size_t>(type)] != 0 ? '1' : '0';
    return text;
}

void GameMain::SendGameEndReport(bool isClear)
{
    NetRequestLevelClearRateLog::RequestLevelClear(LevelId(), usedMoveCount, Game_key, isClear,
                                                   AppEventManager::m_TempBox.IsPay, GetIngameUseBooster(), moveCount);
}

void GameMain::ResultGameWin()
{
    if (EnteredFromEditor()) {
        BackToMapTool();
        return;
    }
    // Without this a second call would send another report and raise the winning streak twice.
    if (isGameResult)
        return;
    SendGameEndReport(true);
    CancelArmedBooster();
    SoundManager::StopMusic();
    isPlaying = false;
    isGameResult = true;
    lastGamePlayStatus = LastGamePlayStatus::Cleared;
    StartRoutine(ProcessSweetFestival());

    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.IncreaseWinningStreakCount();
    ServerDataTable::Instance()->IncreaseDynamicBalancingWinningStreakCount();
    // The fail streak belongs to the level in CurrentLevelNo; winning a replay of another level
    // leaves it as it was. The field and the stored value are written together so that they agree
    // after a restart.
    if (LevelId() == player.CurrentLevelNo) {
        player.lastLevelStreakFailCount = 0;
        Preferences::Obscured().SetInt(kFailStreakKey, 0);
    }
}

Routine GameMain::ProcessSweetFestival()
{
    Time::SetTargetFrameRate(GlobalSetting::FPS);
    Call(MatchSeams::closeAllPopups);
    SoundSFX::Play(SFXIndex::GameClearBGM);
    co_await ShowTextEffect(SpawnStringEffectType::TextEffectSweetParty);
    Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
    PopupOpenWin();
}

void GameMain::PopupOpenWin()
{
    const int gid = LevelId();
    if (!EnteredFromEditor()) {
        AppEventTempBox& box = AppEventManager::m_TempBox;
        box.didClearLastPlayedLevel = true;
        ++box.sessionGameClearCount;
        AppEventManager::SendAppEventLevelClear(gid, 1, score, 0);
        AppEventManager::SendAppEventLevelClearScore(gid, 1, score, 0);
        AppEventManager::SendAppEventCreateSpecialBlock(gid, true);
        AppEventManager::SendAppEventMISCUnMatchedMove(GameFailResultReason::Clear, gid);
        AppEventManager::SendAppEventShuffleOccurred(gid, true, shuffleOccurredCount);
        // This streak counts losses on whatever level is played and a win on any of them ends it,
        // unlike lastLevelStreakFailCount, which follows the current level alone.
        box.countFailStreak = 0;
        Preferences::Plain().SetInt(kCountFailStreakKey, 0);
        Preferences::Plain().SetInt(kDecreasingLifeKey, 0);
    }
    if (EnteredFromEditor())
        return;
    PlayerDataManager::Instance()->UpdateLevelScore(gid, score, 1);
    DoGameResultProcess(true);
}

void GameMain::DoGameResultProcess(bool isWin)
{
    outOfGame = true;
    if (isWin)
        OpenClearPopup();
    else if (!EnteredFromEditor())
        ProcessGameLose();
}

void GameMain::OpenClearPopup()
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.PiggyBankClearedStage();
    if (player.enableStarterPack && player.CurrentLevelNo == kStarterPackLevel && player.PayCount == 0)
        player.StartStarterPack();
    const Ref<GameMain> self = this;
    if (MatchSeams::openClearPopup)
        MatchSeams::openClearPopup([self] {
            if (self)
                self->OnEventWinPopupClose();
        });
    else
        OnEventWinPopupClose();
}

void GameMain::OnEventWinPopupClose()
{
    if (BoardManager::main)
        BoardManager::main->RemoveBoard();
    ShowInterstitialAtGameOut(AppEventManager::AdAccessedBy::Game_Clear);
    if (EnteredFromEditor())
        BackToMapTool();
    else
        GotoGameToLobby(true);
}

// A loss is not final here: the session stays parked while the game-over popup is open, and
// DoGameContinue can reopen play. The winning streak reset below is what RestoreWinningStreakCount
// takes back on a continue.
void GameMain::ResultGameLose(GameFailResultReason reason)
{
    if (EnteredFromEditor()) {
        BackToMapTool();
        return;
    }
    if (isGameResult)
        return;
    CancelArmedBooster();
    SoundSFX::Play(SFXIndex::GameFailPopup);
    isPlaying = false;
    isGameResult = true;
    lastGamePlayStatus = LastGamePlayStatus::Failed;
    SendGameEndReport(false);

    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.ResetWinningStreakCount();
    ServerDataTable::Instance()->IncreaseDynamicBalancingTryCount();
    if (LevelId() == player.CurrentLevelNo) {
        // Raised before PopupFiveMoveMore starts, because that routine reads the count to choose
        // its gifts: a streak of 2 becomes 3 here and earns the first tier.
        ++player.lastLevelStreakFailCount;
        Preferences::Obscured().SetInt(kFailStreakKey, player.lastLevelStreakFailCount);
    }
    StartRoutine(PopupFiveMoveMore(reason));
}

// Plays in bonus items by the length of the fail streak, opens the game-over popup and last
// considers a special offer. A streak of 2 gives nothing, 3 to 5 give two kAreaBombBuff items, and
// 6 or more adds one kHBombBuff and one kVBombBuff.
Routine GameMain::PopupFiveMoveMore(GameFailResultReason reason)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    const int failStreak = player.lastLevelStreakFailCount;
    if (!isRecvLevelFailBonus) {
        isRecvLevelFailBonus = true;
        if (failStreak >= 3) {
            co_await playWithBuffItems(kAreaBombBuff, 0, 1.f);
            co_await playWithBuffItems(kAreaBombBuff, 0, 1.f);
            if (failStreak >= 6) {
                co_await playWithBuffItems(kHBombBuff, 0, 1.f);
                co_await playWithBuffItems(kVBombBuff, 0, 1.f);
            }
            co_await Seconds{kFailBonusPause};
        }
        failReason = reason;
        const Ref<GameMain> self = this;
        if (MatchSeams::openGameOver)
            MatchSeams::openGameOver([self] {
                if (self)
                    self->PopupOpenLose();
            });
        isRecvLevelFailBonus = false;
        if (!MatchSeams::openGameOver)
            PopupOpenLose();
    }

    if (failStreak != kSpecialOfferFailStreak || player.CurrentLevelNo < kSpecialOfferLevel ||
        player.IsStarterPackAvailable() || player.GetAvailableSpecialOfferIndex() != -1)
        co_return;
    std::vector<SpecialOfferSaveData>& offers = player.specialOfferSaveDatas;
    if (offers.empty() || player.CurrentLevelNo < player.SpecialOfferRestartPlayableLevel)
        co_return;
    // Takes the first offer from index 1 on that has not been bought, and the last one when there
    // is none, so index 0 is reached only when the list holds a single offer. With four offers and
    // number 1 already bought, 2 is chosen.
    std::size_t chosen = offers.size() - 1;
    for (std::size_t j = 1; j < offers.size(); ++j)
        if (!offers[j].AlreadyPurchased) {
            chosen = j;
            break;
        }
    offers[chosen].Start();
    if (MatchSeams::openSpecialOffer)
        MatchSeams::openSpecialOffer(static_cast<int>(chosen));
}

// Undoes the latches of a loss so that GamePlaySession, parked on waitContinue, goes on with the
// same board. The move count is untouched: AddExtraMoves raises it, and that returns at once
// unless isPlaying is set, so this has to run first.
void GameMain::DoGameContinue()
{
    PlayGameBGM();
    waitContinue = false;
    isGameResult = false;
    isPlaying = true;
    PlayerDataManager::Instance()->RestoreWinningStreakCount();
}

void GameMain::AddExtraMoves()
{
    if (!isPlaying)
        return;
    SetMoveCount(moveCount + 5);
    waitContinue = false;
}

void GameMain::AppEventGameFail()
{
    AppEventTempBox& box = AppEventManager::m_TempBox;
    PlayerDataManager& player = *PlayerDataManager::Instance();
    if (player.IsFirstSession)
        box.firstSessionFailCheck = false;
    ++box.countFailStreak;
    Preferences::Plain().SetInt(kCountFailStreakKey, box.countFailStreak);
    ++box.sessionGameFailCount;
    box.didClearLastPlayedLevel = false;
    box.didPlayerQuit = 0;
    const int gid = LevelId();
    AppEventManager::SendAppEventLevelFail(gid, 0, score, moveCount, countOfEachTargetCount);
    AppEventManager::SendAppEventMISCUnMatchedMove(GameFailResultReason::Other, gid);
    AppEventManager::SendAppEventCreateSpecialBlock(gid, false);
    AppEventManager::SendAppEventShuffleOccurred(gid, false, shuffleOccurredCount);
}

// The heart is taken before DoGameResultProcess, which asks for the lobby; the fail event and the
// heart check both read the move count and the loaded level.
void GameMain::PopupOpenLose()
{
    if (UIManager* const ui = UIManager::Existing())
        ui->HideCoinCurrencyMenuLayer(true);
    AppEventGameFail();
    CheckDecreaseHeart(static_cast<int>(AppEventManager::PlayerAction::Game_Over));
    DoGameResultProcess(false);
    if (SeasonEventData::IsPlayingSeasonEvent())
        SeasonEventData::DecreaseSeasonEventCoin();
}

void GameMain::ProcessGameLose()
{
    OpenFailPopup();
}

void GameMain::OpenFailPopup()
{
    ShowInterstitialAtGameOut(AppEventManager::AdAccessedBy::Game_Fail);
    Call(MatchSeams::loadLobby);
}

void GameMain::OnPressButtonExit()
{
    // The win is already being celebrated; leaving now would lose it and a heart.
    if (isGameResult)
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    // With no move spent no heart is taken, so the question is skipped, as it is for unlimited
    // hearts. At 25 of 25 moves the level closes at once; at 24 the player is asked.
    if (moveCount >= LevelMoveCount() || PlayerDataManager::Instance()->IsUnlimitHeart()) {
        OnEventExitYes();
        return;
    }
    const Ref<GameMain> self = this;
    if (MatchSeams::openQuitConfirm)
        MatchSeams::openQuitConfirm([self] {
            if (self)
                self->OnEventExitYes();
        });
    else
        OnEventExitYes();
}

void GameMain::OnEventExitYes()
{
    AppEventManager::m_TempBox.didPlayerQuit = -1;
    ShowInterstitialAtGameOut(AppEventManager::AdAccessedBy::Game_Exit);
    GameQuitProgress(false);
}

void GameMain::OnEventGameRetry()
{
    AppEventManager::m_TempBox.didPlayerQuit = 1;
    GameQuitProgress(true);
}

// The flags change first and the routines are stopped next, so that none of them acts on the board
// once it is removed. KillAll covers what runs through FreeRoutines, such as the solution search,
// and StopAllRoutines covers this object's own routines.
void GameMain::GameQuitProgress(bool IsExitRetry)
{
    isPlaying = false;
    isGameResult = true;
    lastGamePlayStatus = LastGamePlayStatus::Canceled;
    Call(MatchSeams::closeAllPopups);
    FreeRoutines::KillAll();
    StopAllRoutines();
    if (BoardManager::main)
        BoardManager::main->RemoveBoard();

    // A level left at its full count, say 25 of 25, is not counted as a try: winning streak,
    // balancing and event coin stay as they are.
    const bool moved = moveCount < LevelMoveCount();
    if (moved) {
        PlayerDataManager::Instance()->ResetWinningStreakCount();
        ServerDataTable::Instance()->IncreaseDynamicBalancingTryCount();
        if (SeasonEventData::IsPlayingSeasonEvent())
            SeasonEventData::DecreaseSeasonEventCoin();
    }
    SendGameEndReport(false);
    if (EnteredFromEditor()) {
        BackToMapTool();
        return;
    }
    CheckDecreaseHeart(static_cast<int>(AppEventManager::PlayerAction::Player_Did_Quit));

    AppEventTempBox& box = AppEventManager::m_TempBox;
    box.didClearLastPlayedLevel = false;
    // A quit raises the session's fail count but neither of the fail streaks, so it does not bring
    // the gifts of PopupFiveMoveMore any nearer.
    ++box.sessionGameFailCount;
    const int gid = LevelId();
    AppEventManager::SendAppEventLevelFail(gid, 0, score, moveCount, countOfEachTargetCount);
    AppEventManager::SendAppEventMISCUnMatchedMove(GameFailResultReason::UserManualQuitButton, gid);
    AppEventManager::SendAppEventCreateSpecialBlock(gid, false);
    AppEventManager::SendAppEventShuffleOccurred(gid, false, shuffleOccurredCount);
    if (IsExitRetry && !IsGettingItem)
        AppEventManager::SendAppEventLevelResetWithoutUsingMove(gid);

    if (IsExitRetry)
        Call(MatchSeams::reloadGame);
    else
        GotoGameToLobby(false);
}

// Compares with the level's count as StartProto adjusted it, so a level left before its first move
// costs nothing.
void GameMain::CheckDecreaseHeart(int playerAction)
{
    if (moveCount < LevelMoveCount())
        PlayerDataManager::Instance()->DecreaseHeart(static_cast<AppEventManager::PlayerAction>(playerAction),
                                                     LevelId());
}

void GameMain::GotoGameToLobby(bool /*isWin*/)
{
    Call(MatchSeams::loadLobby);
    AppEventManager::SendAppEventTimeSpent(SceneType::Game, LevelId());
}

void GameMain::BackToMapTool()
{
    Call(MatchSeams::loadEditor);
}
