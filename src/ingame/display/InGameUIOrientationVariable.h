#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/CollectBlockType.h"
#include "services/analytics/AppEventManager.h"
#include "shell/widgets/RotationCheckGameCamera.h"

#include <map>
#include <vector>

class ButtonBooster;
class Image;
class InGameUICollectBlock;
class MapDataCollectBlock;

enum class OrientationType { Portrait, Landscape };

// The in-game display's layout: the level and move panel, one goal block per goal and the row of booster buttons.
// It belongs to the display of the game scene; it is started once per scene and reset at each level's start.
class InGameUIOrientationVariable : public Component {
public:
    static void Describe(Fields<InGameUIOrientationVariable>& f);

    void OnStart() override { Start(); }
    void OnFrame() override { Update(); }
    void OnDisable() override;
    void OnQuit() override;
    virtual void Start();
    virtual void Reset(const std::vector<MapDataCollectBlock>& collectBlocks, const std::vector<int>& starPoint,
                       int gid);
    virtual void Update();

    void UpdateTextBoosterCount();
    // Slides the two panels in from the sides; the board's intro calls it.
    void ShowUIMainTween();
    void UpdateCollect(CollectBlockType type, int count);
    Vector3 GetCollectObjectPosition(CollectBlockType type);
    // The object's place seen through the display's camera, as a place of the effect camera.
    Vector3 GetGameCameraPosition(Ref<GameObject> obj);
    // Flies a bought item from the screen's middle to its counter and credits it there.
    void BuyEffect(SpawnStringEffectType EffectType, Ref<GameObject> target, int NumOfItem,
                   AppEventManager::ItemEarnedBy earnedBy, bool gameContinue, Vector3 startPos);
    virtual Vector3 GetBoardPosition() { return {}; }

    bool IsInit = false;
    Ref<RectTransform> boosterRoot;
    std::vector<Ref<ButtonBooster>> boosterUI;
    bool enableCreateCollectEffect = true;
    std::map<CollectBlockType, Ref<InGameUICollectBlock>> dicCollectObjs;
    // In the order of the level's goals, which is the order that they are shown in.
    std::vector<CollectBlockType> collectOrder;
    Ref<GameObject> ObjCollectParent;
    OrientationType orientationType = OrientationType::Portrait;
    Ref<GameObject> collectBlockTemplate;
    Ref<GameObject> boosterButtonTemplate;
    Ref<Text> TextLevel;
    Ref<Text> TextMoveCount;
    float textTweenTime = 1.2f;
    float throwEffectTime = 1.5f;
    Ref<GameObject> throwingTarget;
    Ref<RectTransform> PositionMainInfo;
    bool playedShakeBooster = false;
    Vector3 mainUIStartAnchorPosition;
    Vector3 boosterUIStartAnchorPosition;
    Ref<Image> shakeBoosterImage;
    Vector3 shakeBoosterOrgPosition;

protected:
    struct PendingFlight {
        SpawnStringEffectType kind;
        int count;
        AppEventManager::ItemEarnedBy earnedBy;
        bool gameContinue;
    };

    Routine BuyFlight(SpawnStringEffectType EffectType, Ref<GameObject> target, int NumOfItem,
                      AppEventManager::ItemEarnedBy earnedBy, bool gameContinue, Vector3 startPos);
    static void Credit(const PendingFlight& flight);
    void CreditPendingFlights();
    Routine ReopenCollectEffect();
    void StartShakeBooster();
    void StopShakeBooster();
    Routine ShakeBooster(Ref<ButtonBooster> button);

    // Bought items in the air: credited on landing, or when the display goes before they land.
    std::vector<std::pair<int, PendingFlight>> pendingFlights;
    int nextFlightId = 0;
    RoutineHandle shakeRoutine;
};

// The layout in use: the board in the middle, level, moves and goals on the left, boosters on the right.
class InGameUIOrientationPortrait final : public InGameUIOrientationVariable {
public:
    static void Describe(Fields<InGameUIOrientationPortrait>& f);

    void Start() override;
    void Update() override;
    Vector3 GetBoardPosition() override;

    // Where the booster panel's holder stands on a notched screen laid on its side.
    static constexpr float kNotchRightX = -90.f;
    static constexpr float kNotchLeftX = -50.f;

    float StarPositionLength = 149.f;
    Ref<Transform> AnchorBoardPositionTop;
    Ref<Transform> AnchorBoardPositionBottom;
    // Unknown until the first frame has read the screen.
    DeviceOrientation prevScreenOrientation = DeviceOrientation::Unknown;
};
