#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "leveldata/CollectBlockType.h"
#include "leveldata/GoalTarget.h"
#include "leveldata/RescueGingerManSize.h"
#include "match/GameFailResultReason.h"
#include "match/LastGamePlayStatus.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Camera;
class GameObject;
class MapData;
class Pool;
class RawImage;
class ResPacketLevelClearRateLog;
enum class SpawnStringEffectType;

// Whose turn it is when the player plays against the computer. Only the player's turn is ever played.
enum class VSTurn { Player, CPU };

// What a level limits; the level flow takes it and ignores it.
enum class Limitation { Move, Time };

// The level in play: moves left, score, goal counters, the busy counters that say whether anything on the board is
// still moving, and the gates built from them. One lives in the game scene and is reached through `main`; every load
// of the scene brings a new one, so a retry starts from fresh fields. Every routine of a level runs on it, except the
// match finder, which runs on the second scheduler so that leaving the scene can kill it with the rest.
class GameMain final : public Component {
public:
    // The match that one cell takes part in as its centre.
    class Solution {
    public:
        Solution();

        // A match that makes a special chip.
        bool IsCreateItemBlock() const
        {
            return boxCombinationCount > 0 || itemBlock33Count > 0 || itemBlock41Count > 0 || itemBlock51Count > 0;
        }

        int aiBackStoneCount = 0;
        int aiBackStoneIncludeRescueGingerManCount = 0;
        int aiBackStoneNullCount = 0;
        int boxCombinationCount = 0;
        std::array<bool, 4> boxCombinationPos{};
        int color = 0;
        int count = 0;
        bool h = false;
        int itemBlock33Count = 0;
        int itemBlock22Count = 0;
        int itemBlock41Count = 0;
        int itemBlock51Count = 0;
        int negH = 0;
        int negV = 0;
        int posH = 0;
        int posV = 0;
        int potential = 0;
        bool v = false;
        int x = 0;
        int y = 0;
    };

    // A swap that the move finder found worth making: to is the right or upper neighbour of from.
    class Move {
    public:
        Move();

        int fromX = 0;
        int fromY = 0;
        int potencial = 0;
        // Empty for two specials that combine.
        std::optional<Solution> solution;
        int toX = 0;
        int toY = 0;
    };

    // Raises a busy counter of the level for as long as it lives. It holds the level by handle, so that it lowers
    // nothing when the level is already gone.
    class BusyScope final {
    public:
        explicit BusyScope(int GameMain::* counter);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Ref<GameMain> level;
        int GameMain::* counter;
    };

    static inline Ref<GameMain> main;
    static inline LastGamePlayStatus lastGamePlayStatus = LastGamePlayStatus::NonPlay;
    static constexpr float BounceTweenTime = 0.3f;
    static constexpr float BlockDropDelayTime = 0.25f;
    static inline int DefaultSortingLayerID = 0;
    static inline int GameEffectSortingLayerID = 0;
    static inline bool rewardMove3ByADStart = false;
    static inline int Game_key = 0;
    static constexpr float throwFlyingTime = 0.5f;
    static constexpr float CrowMovingTime = 0.583f;

    static void Describe(Fields<GameMain>& fields);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Gates: pure tests of the busy counters.
    bool CanIAnimate() const;
    bool CanIMatch() const;
    bool CanINextTurn() const;
    bool CanIShuffle() const;
    bool CanIGravity() const;
    bool CanIWait() const;
    bool CanISpewCandyFactory() const;

    void EventCounter() { ++eventCount; }
    int Score() const { return score; }
    void SetScore(int value);
    int MoveCount() const { return moveCount; }
    // Never below 0; the display follows.
    void SetMoveCount(int value);
    void IncreaseMoveCount(int count) { SetMoveCount(moveCount + count); }
    int GetMovementID() { return ++lastMovementId; }
    void PlaySoundBlockRemove();
    void PlaySoundBlockDrop();
    void SetGameBGFade(bool fade);

    // Match analysis and resolution.
    std::vector<Solution> FindSolutions(bool fakePosition) const;
    Routine FindingSolutionsRoutine();
    void MatchSolution(const Solution& solution);
    void IncCombo();

    // Moves, hints and shuffles.
    std::vector<Move> FindMoves(bool cpuAI, bool fakePosition) const;
    void AnalizSwap(const Move& move) const;
    bool IsCanMixMoves() const;
    bool IsExistCandyChipOrRainbowChip() const;
    Routine ShowingHintRoutine();
    void ShowHint();
    void ShowHintLookAtMeEffect(int x, int y);
    void ShowHintFlashingEffect(int x, int y);
    void ShowHintCloseToYouEffect(int x, int y, Vector3 dir);
    Routine Shuffle(bool f);
    Routine ShuffleBooster();

    // Level start and the result loop.
    static void CompleteGameStart();
    static std::string GetConvertLogPrevBooster();
    static void OnStartCompleteServer(const ResPacketLevelClearRateLog* reply);
    void StartProto(int level);
    void StartProto(std::shared_ptr<MapData> mapData);
    void OnMessageStartCompleted();
    void OnBoardAnimationCompleted();
    void StartSession(GoalTarget sessionType = GoalTarget::Score, Limitation limitationType = Limitation::Move);
    static void Reset();
    static void ResetBoard();
    void PlayGameBGM();
    Routine SoundConnectDelay(float delay);
    Routine GamePlaySession();
    bool IsGameSuccess(bool isPreValueCheck);

    // The turn.
    void TurnStart();
    void TurnEnd(bool passToBossTurn);
    void TurnEndAfterUsingBooster();
    void SetBestMovesNull() { bestMove.reset(); }
    Routine ShowTextEffect(SpawnStringEffectType type);
    bool CheckDiggingCondition();
    Routine waitPlayResult();
    Routine waitPlayResultAfterUsingBooster(bool firstMove);
    Routine waitDynamicBoard(bool firstMove, float delayTime);
    Routine waitDynamicBoardCommon(bool moveBoardForce);
    Routine DoMatchEndProcess();
    void StartCombo() { ComboCount = 0; }
    void Continue();

    // The board's own moves at the end of a turn.
    Routine DoMoveRailBoard();
    Routine DoMoveCrow();
    Routine DoMoveHorse();
    Routine DoCreateHorse();
    Routine DoShotPastryBag();
    Routine DoBreedingSlime();
    Routine DoBombCandyFactory();
    void ActiveNumberChocolate(int inOrder);

    // Goals and the items that fly to their counters.
    void DecreaseCollectCandy(Vector3 startPos, int id);
    void DecreaseCollectMakeSpecialBlock(CollectBlockType collectBlockType, Vector3 startPos, int id);
    void DecreaseCollect(CollectBlockType collectBlockType, bool countPrevValue);
    void PrevThrowCollectItem(CollectBlockType collectBlockType);
    bool IsCompletePrevThrowCollectItem(CollectBlockType collectBlockType) const;
    bool IsCollectItem(CollectBlockType collectBlockType) const;
    static float CalculateThrowingTime(Vector3 startPos, Vector3 targetPos);
    // `pool` is where the item goes back to, or null when it is to be destroyed.
    void ThrowCollectItem(Ref<GameObject> objThrowItem, CollectBlockType collectBlockType, float startDelay,
                          Ref<Pool> pool, bool forceDelay);
    void CheckRescueGingerMan(int x, int y);
    Routine WaitCompleteThrowCollectItem(float duration, Ref<GameObject> destroyItem, CollectBlockType collectBlockType,
                                         Ref<Pool> pool, bool isCollectItem);
    Routine ResetThrowingTerm();
    Routine ThrowDiggingCandy(Ref<GameObject> objThrowItem, Vector3 startPos, Vector3 targetPos, float throwTime);
    Routine AnimateRescueGingerManObject(Ref<GameObject> objBear, RescueGingerManSize size);
    static void RemoveThrowCollectItem(Ref<GameObject> destroyItem, Ref<Pool> pool);

    // Win, loss and continue.
    void ResultGameWin();
    void ResultGameLose(GameFailResultReason reason);
    void DoGameContinue();
    void PopupOpenLose();
    void OnEventWinPopupClose();
    void AddExtraMoves();
    Routine ProcessSweetFestival();
    Routine PopupFiveMoveMore(GameFailResultReason reason);
    std::string GetIngameUseBooster() const;
    void PopupOpenWin();
    void DoGameResultProcess(bool isWin);
    void OpenClearPopup();
    void ProcessGameLose();
    void OpenFailPopup();
    void AppEventGameFail();

    // Quit, retry and the ways out of the scene.
    void OnPressButtonExit();
    void OnEventExitYes();
    void OnEventGameRetry();
    void GameQuitProgress(bool IsExitRetry);
    // `playerAction` is the analytics tag: 0 a game over, 1 a quit.
    void CheckDecreaseHeart(int playerAction);
    void GotoGameToLobby(bool isWin);
    void BackToMapTool();

    // The gifts handed out before the first move.
    Routine firstDyanmicBoard(float delayTime);
    Routine playWithBuffItems(int buffID, int moveCount, float delay);
    Routine playWithWinningStreakItems(int buffID);

    Ref<Camera> UIGameCamera;
    Ref<Camera> GameEffectCamera;
    Ref<RawImage> ImageBG;
    std::string SpriteFilledMilk;
    bool doingStartCameraTween = false;
    int animate = 0;
    int matching = 0;
    int rolling = 0;
    int gravity = 0;
    int lastMovementId = 0;
    int swapEvent = 0;
    int eventCount = 0;
    bool isPlaying = false;
    bool isBonusTime = false;
    bool isGameResult = false;
    bool isLockDrop = false;
    bool reachedTheTarget = false;
    bool isTurnResultEnd = true;
    bool isJustGenerateChip = false;
    int fillingMilkEffectCount = 0;
    int throwingMoveEffectCount = 0;
    bool isFirstBoardSetting = false;
    int targetBringDownCount = 0;
    int createdBringDownCount = 0;
    int targetBringDownRemainCount = 0;
    bool isCollectMode = false;
    bool waitContinue = false;
    std::array<int, static_cast<int>(CollectBlockType::Max)> countOfEachTargetCount{};
    std::array<int, static_cast<int>(CollectBlockType::Max)> countOfEachTargetCountPreValue{};
    std::array<int, 8> UsedBoosterCount{};
    GameFailResultReason failReason = GameFailResultReason::None;
    int shuffleOccurredCount = 0;
    int targetOreoMilkHeight = 0;
    int curOreoMilkHeight = -1;
    bool canMakeOreoCracker = false;
    bool IsGettingItem = false;
    bool IsUseBooster = false;
    bool isConnectedToffeeway = false;
    bool isConnectedOnlyToffeeway = false;
    bool outOfGame = false;
    int score = 0;
    bool IsDropAbled = true;
    VSTurn currentTurn = VSTurn::Player;
    int moveCount = 0;
    int usedMoveCount = 0;
    int ComboCount = 0;
    std::array<int, static_cast<int>(CollectBlockType::Max)> CountOfEachTargetCountOrigionValue{};
    bool alredyGetMoveByAD = false;
    bool WinningStreaking = false;
    Color orgGameBGColor;
    int MAX_STAGE_HORSE_COUNT = 8;
    bool isRecvLevelFailBonus = false;
    bool soundBlockCrushCap = false;
    bool soundBlockDropCap = false;
    float movingSlotTime = 1.f;
    Ease movingSlotEase = Ease::Linear;
    int throwingCollectItemCount = 0;
    int throwingIntervalCount = 0;
    float throwingIntervalTime = 0.2f;
    int magicalCrowHitCount = 0;
    float MoveRailAnimationDuration = 0.4f;
    bool canBombCandyFactory = false;
    bool completeBombCandyFactory = true;
    bool canMakeChocolateJail = false;
    int chameleonColorChanged = 0;
    int shuffleOrder = 0;
    int SpewingCandyFactoryCount = 0;
    std::array<int, 4> findBoxCombinationOffsetX{-1, 1, 1, -1};
    std::array<int, 4> findBoxCombinationOffsetY{1, -1, 1, -1};
    std::optional<Move> bestMove;
    float showTextEffectBaseDelayTime = 0.9f;

private:
    bool EnteredFromEditor() const;
    void PaintFirstJelly();
    int LevelMoveCount() const;
    void SendGameEndReport(bool isClear);
    void ShowHintOf(const Move& move);
    void RearrangePass();
    Routine GatherChips(bool toGroup);
    Routine WaitGate(bool (GameMain::*gate)() const, float interval);
};

// Defaulted out here, where the class is complete, so that optional records can be made in place.
inline GameMain::Solution::Solution() = default;
inline GameMain::Move::Move() = default;
