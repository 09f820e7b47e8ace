/*
 * Runs the in-game display of one screen orientation: the level and goal panel, the row of booster
 * buttons, the flight of bought items and the low-moves hint. Start parks both panels off screen
 * and builds the buttons, Reset rebuilds the goals for a level, and ShowUIMainTween slides the
 * panels in. A purchase enters through BuyEffect, is kept in pendingFlights while its item flies,
 * and is credited on landing or when the component is disabled or quits. Update starts and stops
 * the hint through a flag shared on UIManager. The portrait variant adds a notch adjustment and
 * works out the board's position.
 */
#include "ingame/display/InGameUIOrientationVariable.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/boosters/ButtonBooster.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUICollectBlock.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/GoalTarget.h"
#include "leveldata/MapData.h"
#include "leveldata/pieces/MapDataCollectBlock.h"
#include "match/GameMain.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(InGameUIOrientationVariable);

namespace {

// The panels wait off screen, this far out, until the board's intro slides them in.
constexpr float kMainInfoOffscreen = -220.f;
constexpr float kBoosterOffscreen = 140.f;
constexpr float kSlideSeconds = 0.3f;

constexpr float kPunchScale = 2.f;
constexpr float kPunchUpSeconds = 0.2f;
constexpr float kPunchDownSeconds = 0.4f;
// While this gap runs, UpdateCollect still changes the number and punches the picture but adds no
// further effect.
constexpr float kCollectEffectGap = 0.1f;
constexpr float kCollectEffectSeconds = 0.9f;
constexpr float kEffectDepth = -10.f;

constexpr float kBuyGrowSeconds = 0.5f;
constexpr float kBuyPeakScale = 1.18f;
constexpr float kBuyLandScale = 0.5f;
constexpr float kAddMoveSeconds = 0.8f;
constexpr float kAddTextRise = 30.f;

constexpr int kHintMovesLeft = 5;
constexpr float kHintScale = 1.5f;
constexpr float kHintGrowSeconds = 0.5f;
constexpr float kHintShrinkDelay = 0.6f;
// Has to stay longer than one grow and shrink, 0.6 + 0.5 = 1.1 seconds, because each round of
// ShakeBooster reads the holder's scale afresh as its resting scale.
constexpr float kHintPauseSeconds = 2.f;
constexpr float kHintPauseSpread = 0.8f;

// The hint picks the first of these that the player owns, else the hammer.
constexpr std::array kHintOrder{Booster::BoosterType::CandyPack, Booster::BoosterType::HBomb,
                                Booster::BoosterType::VBomb};

// Finds the point that the effect camera shows at the same place on screen as the UI camera shows
// this one, by way of viewport coordinates. If a camera is missing, the position comes back
// unchanged.
Vector3 ToEffectCamera(Vector3 position)
{
    if (!GameMain::main || !GameMain::main->UIGameCamera || !GameMain::main->GameEffectCamera)
        return position;
    const Vector3 viewport = GameMain::main->UIGameCamera->WorldToViewportPoint(position);
    return GameMain::main->GameEffectCamera->ViewportToWorldPoint(viewport);
}

void DespawnEffect(const Ref<GameObject>& effect, float seconds)
{
    if (effect && GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(effect, seconds);
}

// Gives an empty Ref while the effect pool is disabled, so callers check the result before placing
// it.
Ref<GameObject> SpawnEffect(SpawnStringEffectType type)
{
    return GamePools::IsEnablePoolGameEffect() ? SpawnStringEffect::GetSpawnEffectObject(type) : Ref<GameObject>{};
}

// The booster that a purchase flight brings; none for moves and other items.
std::optional<Booster::BoosterType> BoosterOfPurchase(SpawnStringEffectType kind)
{
    switch (kind) {
    case SpawnStringEffectType::SuccessBuyMagicHammer: return Booster::BoosterType::Hammer;
    case SpawnStringEffectType::SuccessBuyCandyPack: return Booster::BoosterType::CandyPack;
    case SpawnStringEffectType::SuccessBuyBoosterHBomb: return Booster::BoosterType::HBomb;
    case SpawnStringEffectType::SuccessBuyBoosterVBomb: return Booster::BoosterType::VBomb;
    default: return std::nullopt;
    }
}

// A button is named after its booster, so that tutorials and scripts can find it.
std::string_view BoosterName(Booster::BoosterType type)
{
    switch (type) {
    case Booster::BoosterType::Hammer: return "Hammer";
    case Booster::BoosterType::CandyPack: return "CandyPack";
    case Booster::BoosterType::Shuffle: return "Shuffle";
    case Booster::BoosterType::HBomb: return "HBomb";
    case Booster::BoosterType::VBomb: return "VBomb";
    default: return "Other";
    }
}

int OwnedBoosters(Booster::BoosterType type)
{
    // at() throws on a type beyond the table instead of reading past its end.
    return PlayerDataManager::Instance()->BoosterCount.at(static_cast<std::size_t>(type));
}

} // namespace

void InGameUIOrientationVariable::Describe(Fields<InGameUIOrientationVariable>& f)
{
    f.Field("boosterRoot", &InGameUIOrientationVariable::boosterRoot);
    f.Field("ObjCollectParent", &InGameUIOrientationVariable::ObjCollectParent);
    f.Field("collectBlockTemplate", &InGameUIOrientationVariable::collectBlockTemplate);
    f.Field("boosterButtonTemplate", &InGameUIOrientationVariable::boosterButtonTemplate);
    f.Field("TextLevel", &InGameUIOrientationVariable::TextLevel);
    f.Field("TextMoveCount", &InGameUIOrientationVariable::TextMoveCount);
    f.Field("textTweenTime", &InGameUIOrientationVariable::textTweenTime);
    f.Field("throwEffectTime", &InGameUIOrientationVariable::throwEffectTime);
    f.Field("throwingTarget", &InGameUIOrientationVariable::throwingTarget);
    f.Field("PositionMainInfo", &InGameUIOrientationVariable::PositionMainInfo);
}

void InGameUIOrientationVariable::Start()
{
    IsInit = true;
    if (PositionMainInfo) {
        // The resting position is stored before the panel is moved away, because ShowUIMainTween
        // slides back to it. Reading it after the move would make the off-screen place the resting
        // one.
        mainUIStartAnchorPosition = PositionMainInfo->AnchoredPosition();
        PositionMainInfo->SetAnchoredPosition(mainUIStartAnchorPosition.XY() + Vector2{kMainInfoOffscreen, 0.f});
    }
    if (boosterRoot) {
        boosterUIStartAnchorPosition = boosterRoot->AnchoredPosition();
        boosterRoot->SetAnchoredPosition(boosterUIStartAnchorPosition.XY() + Vector2{kBoosterOffscreen, 0.f});
    }
    if (!boosterRoot)
        return;
    // The player's list of enabled boosters decides both which buttons exist and their order from
    // first to last.
    const auto& kinds = PlayerDataManager::Instance()->enableBoosterIndexes;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        const Ref<GameObject> made = boosterButtonTemplate
                                         ? Instantiate(boosterButtonTemplate, boosterRoot->GetTransform())
                                         : Templates::Instantiate("ButtonBooster", boosterRoot->GetTransform());
        made->GetTransform().SetLocalPosition({});
        made->GetTransform().SetLocalScale(Vector3::One());
        made->SetName(std::string{"Booster"}.append(BoosterName(kinds[index])));
        const Ref<ButtonBooster> button = made->GetComponent<ButtonBooster>();
        if (!button)
            continue;
        button->ForceStart(kinds[index]);
        // This is the index in the player's list, not in boosterUI. If an object without a
        // ButtonBooster is skipped, the later buttons keep their numbers.
        button->uiIndex = static_cast<int>(index);
        boosterUI.push_back(button);
    }
    // The buttons are switched on in a second pass, once each has its type and index.
    for (const Ref<ButtonBooster>& button : boosterUI)
        button->GetObject().SetActive(true);
    UpdateTextBoosterCount();
}

// Throws away the old goals and builds one entry for each usable goal of the new level. The star
// scores are not used here.
void InGameUIOrientationVariable::Reset(const std::vector<MapDataCollectBlock>& collectBlocks,
                                        const std::vector<int>& /*starPoint*/, int gid)
{
    if (TextLevel)
        TextLevel->SetText("Lv. " + std::to_string(gid));
    // The old objects are destroyed while the map still refers to them; clearing it first would
    // leave them under ObjCollectParent beside the new goals.
    for (const auto& [type, block] : dicCollectObjs)
        if (block)
            DestroyNow(Ref<GameObject>{block->GetObject()});
    dicCollectObjs.clear();
    collectOrder.clear();
    for (const MapDataCollectBlock& goal : collectBlocks) {
        // Goals without a type or with a count of zero or less get no entry.
        if (goal.blockType.empty() || goal.count <= 0 || !ObjCollectParent || !collectBlockTemplate)
            continue;
        const CollectBlockType kind = goal.GetCollectBlockType();
        const Sprite icon = CPanelGameUI::GetCollectIconSprite(goal.blockType);
        // Each kind is shown once. If a level lists the same kind twice, with 10 and then 5, the
        // entry with 10 stays and the second is skipped.
        if (kind == CollectBlockType::Null || !icon || dicCollectObjs.contains(kind))
            continue;
        const Ref<GameObject> made = Instantiate(collectBlockTemplate, ObjCollectParent->GetTransform());
        const Ref<InGameUICollectBlock> block = made->GetComponent<InGameUICollectBlock>();
        if (!block)
            continue;
        block->SetData(kind, goal.count, icon, true);
        dicCollectObjs[kind] = block;
        // Keeps the kinds in the order in which the level lists them, beside the lookup by kind.
        collectOrder.push_back(kind);
    }
    // Comes last, when the new goal entries are in place.
    AnimationController::Instance()->RegistGoalAnimation();
}

void InGameUIOrientationVariable::UpdateTextBoosterCount()
{
    for (const Ref<ButtonBooster>& button : boosterUI)
        if (button)
            button->UpdateTextBoosterCount();
}

// Slides both panels from their off-screen places to the positions stored by Start, so Start has
// to have run first.
void InGameUIOrientationVariable::ShowUIMainTween()
{
    if (PositionMainInfo)
        Tweens::AnchoredMoveXTo(PositionMainInfo, mainUIStartAnchorPosition.x, kSlideSeconds).SetEase(Ease::OutBack);
    if (boosterRoot)
        Tweens::AnchoredMoveXTo(boosterRoot, boosterUIStartAnchorPosition.x, kSlideSeconds).SetEase(Ease::OutBack);
}

// Sets the new count of one goal, punches its picture and adds a short effect. A kind that has no
// entry in this level is ignored.
void InGameUIOrientationVariable::UpdateCollect(CollectBlockType type, int count)
{
    const auto found = dicCollectObjs.find(type);
    if (found == dicCollectObjs.end() || !found->second)
        return;
    InGameUICollectBlock& block = *found->second;
    block.UpdateTargetCount(count, 0);
    if (!block.ImageTarget)
        return;
    Transform& picture = block.ImageTarget->GetTransform();
    // Collects can come faster than the 0.6 second punch. The running tween is dropped and the
    // scale put back to 1, so that each punch starts from the same size.
    Tweens::Kill(picture);
    picture.SetLocalScale(Vector3::One());
    Tweens::NewSequence()
        .Append(Tweens::ScaleTo(picture, kPunchScale, kPunchUpSeconds))
        .Append(Tweens::ScaleTo(picture, 1.f, kPunchDownSeconds));
    // The number and the punch are already done at this point; only the effect depends on the
    // object being active and the gap being over.
    if (!GetObject().IsActiveInHierarchy() || !enableCreateCollectEffect)
        return;
    StartRoutine(ReopenCollectEffect());
    if (const Ref<GameObject> effect = SpawnEffect(SpawnStringEffectType::BringDownUIEffectDecrease)) {
        effect->GetTransform().SetParent(picture, false);
        effect->GetTransform().SetLocalPosition({0.f, 0.f, kEffectDepth});
        DespawnEffect(effect, kCollectEffectSeconds);
    }
}

// Closes the gate that UpdateCollect checks and opens it again after 0.1 seconds, so a burst of
// collects within that time shares one effect.
Routine InGameUIOrientationVariable::ReopenCollectEffect()
{
    enableCreateCollectEffect = false;
    co_await Seconds(kCollectEffectGap);
    enableCreateCollectEffect = true;
}

// Gives collected pieces a place to fly to. A kind without an entry falls back to the goals'
// parent, while a known entry that has lost its block or picture gives the zero vector.
Vector3 InGameUIOrientationVariable::GetCollectObjectPosition(CollectBlockType type)
{
    const auto found = dicCollectObjs.find(type);
    if (found != dicCollectObjs.end())
        return found->second && found->second->ImageTarget ? found->second->ImageTarget->GetTransform().Position()
                                                           : Vector3{};
    return ObjCollectParent ? ObjCollectParent->GetTransform().Position() : Vector3{};
}

Vector3 InGameUIOrientationVariable::GetGameCameraPosition(Ref<GameObject> obj)
{
    return obj ? ToEffectCamera(obj->GetTransform().Position()) : Vector3{};
}

void InGameUIOrientationVariable::BuyEffect(SpawnStringEffectType EffectType, Ref<GameObject> target, int NumOfItem,
                                            AppEventManager::ItemEarnedBy earnedBy, bool gameContinue, Vector3 startPos)
{
    // Counted busy at once, so that the turn cannot end between the purchase and the flight's first frame.
    if (GameMain::main)
        ++GameMain::main->throwingMoveEffectCount;
    StartRoutine(BuyFlight(EffectType, target, NumOfItem, earnedBy, gameContinue, startPos));
}

// Grows the bought item, flies it to its target, then credits it and shows the amount. The
// parameters are taken by value because the coroutine goes on after BuyEffect has returned, when
// references to its arguments would dangle.
Routine InGameUIOrientationVariable::BuyFlight(SpawnStringEffectType EffectType, Ref<GameObject> target, int NumOfItem,
                                               AppEventManager::ItemEarnedBy earnedBy, bool gameContinue,
                                               Vector3 startPos)
{
    // Flights can overlap, and erasing one shifts the others in the vector, so each is found again
    // by its number and not by its position.
    const int flight = nextFlightId++;
    // Recorded before the first wait, so that CreditPendingFlights can still pay for the item if
    // the display goes away during the flight.
    pendingFlights.emplace_back(flight, PendingFlight{EffectType, NumOfItem, earnedBy, gameContinue});

    // The item is only the picture of the purchase. Without it, the sounds, the waits and the
    // credit below still take place.
    const Ref<GameObject> item = SpawnEffect(EffectType);
    if (item) {
        Transform& placed = item->GetTransform();
        const bool digging = MapData::main && MapData::main->target == GoalTarget::Digging;
        const Camera* const camera = Camera::Main();
        const Vector3 centre = camera ? camera->GetTransform().Position() : Vector3{};
        // In a digging level the item starts at the caller's startPos; elsewhere it starts at the
        // centre of the main camera's view, with z at 0.
        placed.SetPosition(digging ? startPos : Vector3{centre.x, centre.y, 0.f});
        placed.SetLocalScale({0.f, 0.f, 1.f});
        for (const Ref<SpriteRenderer>& sprite : item->GetComponentsInChildren<SpriteRenderer>())
            sprite->sortingLayer = SortingLayer::GameEffect;
        Tweens::ScaleTo(placed, 1.f, kBuyGrowSeconds);
        // The time covers the growth and the whole flight, so the item goes back to the pool as it
        // lands.
        DespawnEffect(item, throwEffectTime + kBuyGrowSeconds);
    }
    SoundSFX::Play(SFXIndex::BuyBooster);
    co_await Seconds(kBuyGrowSeconds);

    if (item && target) {
        // Read after the growth, so the flight aims at where the target is now. The point is then
        // fixed for the rest of the flight.
        const Vector3 to = GetGameCameraPosition(target);
        const bool portrait = CPanelGameUI::Instance() && CPanelGameUI::Instance()->IsOrientationPortrait;
        // The two axes use different curves, which bends the path. The curve that overshoots runs
        // along x in portrait and along y in landscape.
        const Ease alongX = portrait ? Ease::InOutBack : Ease::InOutCubic;
        const Ease alongY = portrait ? Ease::InOutCubic : Ease::InOutBack;
        // The size peaks at 1.18 halfway and falls to 0.5 at landing; the two halves together last
        // as long as the move.
        const float half = throwEffectTime * 0.5f;
        Tweens::MoveXTo(item, to.x, throwEffectTime).SetEase(alongX);
        Tweens::MoveYTo(item, to.y, throwEffectTime).SetEase(alongY);
        Tweens::NewSequence()
            .Append(Tweens::ScaleTo(item, kBuyPeakScale, half))
            .Append(Tweens::ScaleTo(item, kBuyLandScale, half));
    }
    co_await Seconds(throwEffectTime);

    SoundSFX::Play(SFXIndex::IncreaseBooster);
    // If CreditPendingFlights has already emptied the list, the number is not found and the item
    // is not credited a second time.
    const auto pending = std::ranges::find(pendingFlights, flight, &std::pair<int, PendingFlight>::first);
    if (pending != pendingFlights.end()) {
        Credit(pending->second);
        pendingFlights.erase(pending);
    }
    // Only the spark and the "+3" style text need the target. The credit above has been given even
    // if the target is gone.
    if (target) {
        if (const Ref<GameObject> spark = SpawnEffect(SpawnStringEffectType::UIEffectAddMove)) {
            spark->GetTransform().SetParent(target->GetTransform(), false);
            spark->GetTransform().SetLocalPosition({0.f, 0.f, kEffectDepth});
            DespawnEffect(spark, kAddMoveSeconds);
        }
        if (const Ref<GameObject> text = SpawnEffect(SpawnStringEffectType::TextEffectAddStuffs)) {
            Transform& placed = text->GetTransform();
            placed.SetParent(target->GetTransform(), false);
            placed.SetLocalPosition({});
            placed.SetLocalScale(Vector3::One());
            if (const Ref<Text> label = text->GetComponentInChildren<Text>())
                label->SetText("+" + std::to_string(NumOfItem));
            Tweens::LocalMoveYTo(placed, kAddTextRise, textTweenTime).SetEase(Ease::OutBack);
            DespawnEffect(text, textTweenTime);
        }
    }
    // Matches the increment in BuyEffect and comes after the credit, so the flight counts as busy
    // until its moves or boosters have been added.
    if (GameMain::main)
        --GameMain::main->throwingMoveEffectCount;
}

// Pays out one landed flight. Moves go to the running level and boosters to the player's data; any
// other kind adds nothing and just refreshes the counts.
void InGameUIOrientationVariable::Credit(const PendingFlight& flight)
{
    if (flight.kind == SpawnStringEffectType::SuccessBuyMove && GameMain::main) {
        // The moves are added before the game continues, so that play resumes with them already
        // counted.
        GameMain::main->IncreaseMoveCount(flight.count);
        if (flight.gameContinue)
            GameMain::main->DoGameContinue();
    } else if (const std::optional<Booster::BoosterType> booster = BoosterOfPurchase(flight.kind)) {
        PlayerDataManager::Instance()->IncreaseBoosterData(*booster, flight.count, flight.earnedBy);
    }
    // Refreshes through the panel and not just this object, after the new count has been stored.
    if (CPanelGameUI* const display = CPanelGameUI::Instance())
        display->UpdateTextBoosterCount();
}

void InGameUIOrientationVariable::CreditPendingFlights()
{
    // Bought boosters are the player's even when the level goes before they land; bought moves belong to the level
    // and go with it.
    for (const auto& [flight, pending] : std::exchange(pendingFlights, {})) {
        if (const std::optional<Booster::BoosterType> booster = BoosterOfPurchase(pending.kind))
            PlayerDataManager::Instance()->IncreaseBoosterData(*booster, pending.count, pending.earnedBy);
        if (GameMain::main)
            --GameMain::main->throwingMoveEffectCount;
    }
}

void InGameUIOrientationVariable::OnDisable()
{
    CreditPendingFlights();
}

void InGameUIOrientationVariable::OnQuit()
{
    CreditPendingFlights();
}

// Shows the low-moves hint while a running level has 1 to 5 moves left. With 5 moves it starts; if
// a purchase raises them to 10, or the result is reached, it stops.
void InGameUIOrientationVariable::Update()
{
    const bool lowMoves = GameMain::main && GameMain::main->isPlaying && !GameMain::main->isGameResult &&
                          GameMain::main->moveCount >= 1 && GameMain::main->moveCount <= kHintMovesLeft;
    const bool shaking = UIManager::Instance()->shakeSelectedBooster;
    // playedShakeBooster keeps the hint from being set up again in each later frame with few
    // moves.
    if (lowMoves && !shaking && !playedShakeBooster)
        StartShakeBooster();
    else if (!lowMoves && shaking)
        StopShakeBooster();
}

void InGameUIOrientationVariable::StartShakeBooster()
{
    // The hammer is the fallback even if the player owns none. With no candy packs and two HBombs,
    // the loop picks HBomb.
    Booster::BoosterType chosen = Booster::BoosterType::Hammer;
    for (const Booster::BoosterType kind : kHintOrder)
        if (OwnedBoosters(kind) > 0) {
            chosen = kind;
            break;
        }
    const auto button = std::ranges::find_if(
        boosterUI, [chosen](const Ref<ButtonBooster>& each) { return each && each->boosterType == chosen; });
    // Set before the button is checked, so that a booster without a button or picture is not
    // searched for again every frame.
    playedShakeBooster = true;
    if (button == boosterUI.end() || !(*button)->itemImage)
        return;
    // Has to be true before the routine starts, because ShakeBooster's loop tests it first and
    // would end at once.
    UIManager::Instance()->shakeSelectedBooster = true;
    shakeBoosterImage = (*button)->itemImage;
    // Remembered so that StopShakeBooster can put the picture back.
    shakeBoosterOrgPosition = shakeBoosterImage->GetTransform().LocalPosition();
    shakeRoutine = StartRoutine(ShakeBooster(*button));
}

void InGameUIOrientationVariable::StopShakeBooster()
{
    UIManager::Instance()->shakeSelectedBooster = false;
    shakeRoutine.Stop();
    if (shakeBoosterImage)
        shakeBoosterImage->GetTransform().SetLocalPosition(shakeBoosterOrgPosition);
}

// Repeats the hint for as long as the shared flag is set and the button and its picture still
// exist; both are tested again after each pause.
Routine InGameUIOrientationVariable::ShakeBooster(Ref<ButtonBooster> button)
{
    while (UIManager::Instance()->shakeSelectedBooster && button && button->itemImage) {
        // The picture's parent is scaled, not the picture itself. Without a parent there is
        // nothing to scale and the hint ends.
        Transform* const holder = button->itemImage->GetTransform().Parent();
        if (!holder)
            break;
        const Vector3 rest = holder->LocalScale();
        Tweens::ScaleTo(*holder, kHintScale, kHintGrowSeconds);
        // The growth ends at 0.5 seconds, the size holds until 0.6, and the shrink ends at 1.1,
        // well before the next round.
        Tweens::ScaleTo(*holder, rest, kHintGrowSeconds).SetDelay(kHintShrinkDelay);
        // The pause is drawn anew each round, between 2 and 2.8 seconds, so the hint does not keep
        // a fixed beat.
        co_await Seconds(kHintPauseSeconds + Random::Looks().Range(0.f, kHintPauseSpread));
    }
}

REGISTER_COMPONENT(InGameUIOrientationPortrait);

void InGameUIOrientationPortrait::Describe(Fields<InGameUIOrientationPortrait>& f)
{
    // Brings in the fields of the base display, which the portrait one needs as well.
    f.Base<InGameUIOrientationVariable>();
    f.Field("StarPositionLength", &InGameUIOrientationPortrait::StarPositionLength);
    f.Field("AnchorBoardPositionTop", &InGameUIOrientationPortrait::AnchorBoardPositionTop);
    f.Field("AnchorBoardPositionBottom", &InGameUIOrientationPortrait::AnchorBoardPositionBottom);
}

void InGameUIOrientationPortrait::Start()
{
    // The base Start stores the panel positions and builds the booster buttons; the portrait type
    // only adds its orientation to that.
    InGameUIOrientationVariable::Start();
    orientationType = OrientationType::Portrait;
}

void InGameUIOrientationPortrait::Update()
{
    // The base Update has to be called here, or the low-moves hint would not run in portrait.
    InGameUIOrientationVariable::Update();
    // On a notched screen laid on its side, the booster panel's holder moves clear of the notch.
    const DeviceOrientation orientation = RotationCheckGameCamera::CurrentOrientation();
    // The panel is touched only in the frame where the device's orientation changes.
    if (orientation == prevScreenOrientation)
        return;
    if (UIManager::IsNotchScreen() &&
        (orientation == DeviceOrientation::LandscapeRight || orientation == DeviceOrientation::LandscapeLeft)) {
        // The holder is two levels above boosterRoot. If either parent or its RectTransform is
        // missing, nothing moves.
        Transform* const row = boosterRoot ? boosterRoot->GetTransform().Parent() : nullptr;
        Transform* const holder = row ? row->Parent() : nullptr;
        if (const Ref<RectTransform> rect = holder ? holder->GetObject().GetComponent<RectTransform>() : nullptr) {
            const float x = orientation == DeviceOrientation::LandscapeRight ? kNotchRightX : kNotchLeftX;
            // Only x depends on the side of the notch; the current y is kept.
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        }
    }
    // Stored even when nothing was moved, so that the same orientation is not handled again in the
    // next frame.
    prevScreenOrientation = orientation;
}

// Finds the world point of the main camera that lies on screen midway between the two UI anchors.
// Anchors at y 400 and -200 give a middle of 100, which goes through the UI camera's viewport into
// the main camera's world. Without the anchors or either camera the result is the zero vector.
Vector3 InGameUIOrientationPortrait::GetBoardPosition()
{
    const Camera* const main = Camera::Main();
    if (!AnchorBoardPositionTop || !AnchorBoardPositionBottom || !main || !GameMain::main ||
        !GameMain::main->UIGameCamera)
        return {};
    const Vector3 middle = (AnchorBoardPositionTop->Position() + AnchorBoardPositionBottom->Position()) * 0.5f;
    return main->ViewportToWorldPoint(GameMain::main->UIGameCamera->WorldToViewportPoint(middle));
}
