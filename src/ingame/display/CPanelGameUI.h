#pragma once

#include "engine/render/Sprite.h"
#include "ingame/display/CPanel.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/CollectBlockType.h"
#include "services/analytics/AppEventManager.h"

#include <vector>

class Image;
class InGameUIOrientationPortrait;
class MapDataCollectBlock;
class Text;

// The in-game display of a level: level number, moves left with their warning colours, goals, booster buttons and
// the score. The match engine drives it; boosters take its in-use lock. There is one in each game scene, and it dies
// with the scene.
class CPanelGameUI final : public CPanel {
public:
    enum class GameCameraMaskingType { Toffeeway, Digging };

    static void Describe(Fields<CPanelGameUI>& f);

    // Half the side of the square that a digging board shows, in world units.
    static constexpr float MaskBoardOffsetValue = 312.f;
    static constexpr int kWarningMoves = 5;

    // The display of the game scene, or null when none is loaded.
    static CPanelGameUI* Instance();
    static std::string GetCollectIconNormalBlockName(std::string_view blockTypeName);
    // The icon of a goal's code; empty when there is none.
    static Sprite GetCollectIconSprite(std::string_view blockTypeName);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Reset(int startScore, int moveCount, const std::vector<int>& starPosition,
               const std::vector<MapDataCollectBlock>& collectBlocks, int gid);
    int currentMoveCount() const { return _currentMoveCount; }
    void SetMoveCount(int moveCount);
    int currentScore() const { return _currentScore; }
    void SetTargetScore(int score);

    void UpdateCollect(CollectBlockType type, int count);
    Vector3 GetCollectObjectPosition(CollectBlockType type);
    Vector3 GetCollectObjectGameCameraPosition(CollectBlockType type);
    void UpdateTextBoosterCount();

    void ThrowPurchasedItemEffect(SpawnStringEffectType type, int count, bool gameContinue);
    void ThrowPurchasedItemEffectForDigging(SpawnStringEffectType type, int count, Vector3 startPos, bool gameContinue);
    void ThrowPurchasedBoosterItemEffect(SpawnStringEffectType type, int boosterTypeToInt, int count,
                                         AppEventManager::ItemEarnedBy earnedBy, bool gameContinue);

    Sprite InitGameCameraMasking(GameCameraMaskingType type);
    void EnableGameCameraMasking(GameCameraMaskingType type);
    void DisableGameCameraMasking();
    Vector3 GetBoardPosition() const { return {}; }

    int _currentMoveCount = 0;
    int _currentScore = 0;
    Ref<Image> ImageBGMask;
    Ref<GameObject> ObjBGMask;
    Ref<Image> ImageGameMaskBG;
    bool IsOrientationPortrait = false;
    bool isPlayingBoosterItem = false;
    float lerpScoreTimeDuration = 0.f;
    int targetScore = 0;
    int oldScore = 0;
    Ref<GameObject> ObjOptionButton;
    Ref<GameObject> ObjSeasonEventCoin;
    Ref<Text> TextSeasonEventCountCount;
    // The score as a number, and as a bar with a mark at each star's score that lights up once it is reached.
    Ref<Text> TextScore;
    Ref<Image> ImageScoreFill;
    std::vector<Ref<Image>> ImageScoreStars;
    Sprite SpriteStarOn;
    Sprite SpriteStarOff;
    Color orangeColor = Color::Bytes(255, 164, 0);
    Color redColor = Color::Bytes(255, 0, 0);
    Color yellowColor = Color::Bytes(255, 255, 36);
    Ref<GameObject> TestVersionWatermark;
    Ref<InGameUIOrientationPortrait> varPortrait;

private:
    static inline Ref<CPanelGameUI> _instance;

    void PlaceScoreStars();
    void ShowScore();

    std::vector<int> starScores;
    int starsLit = 0;
};
