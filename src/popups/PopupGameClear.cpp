/*
 * Runs the window after a won level as a chain of timed routines whose waits are matched to the
 * coin and jewel flights they start. OnCreate fixes the reward and records it as owed, OnStart
 * hides every group and starts either the piggy bank story, which ends by awaiting the result
 * story, or the result story alone. Payments go through PaySoftCoin, which draws on dueSoftCoin,
 * so the story, OnEventClose and OnDestroy can all pay without a coin counting twice. The back
 * panel changes the global time scale, so each way out of the story has to kill that tween and set
 * the scale back to 1.
 */
#include "popups/PopupGameClear.h"

#include "board/BoardManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUIOrientationVariable.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "meta/SeasonEventData.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupGameStart.h"
#include "popups/PopupManager.h"
#include "popups/RewardedVideo.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <algorithm>

REGISTER_COMPONENT(PopupGameClear);

namespace {

constexpr float kGroupGrowSeconds = 0.5f;
constexpr float kCountSeconds = 1.f;
constexpr float kCountDelay = 0.4f;
// Seconds of waiting for each flying coin; callers add a short fixed rest. The base 500 coins fly
// as 5, which gives 5 * 0.2 + 0.1 = 1.1 seconds before they are paid.
constexpr float kFlightStep = 0.2f;
constexpr float kBgFadeSeconds = 0.6f;
constexpr float kBgFadeDelay = 0.2f;
constexpr float kCharSlideSeconds = 0.4f;
constexpr float kPiggyGrowSeconds = 0.3f;
constexpr float kJewelTingSeconds = 0.75f;
// With kCountSeconds the jewel count ends 0.65 + 1 = 1.65 seconds after it is set up, inside the
// 1.9 seconds that PiggyBankSequence waits before it hides the bank.
constexpr float kPiggyCountDelay = 0.65f;
constexpr int kMaxFlyingCoins = 6;
// A share of the template's own scale, not an absolute size.
constexpr float kSeasonGrowFrom = 0.4f;
constexpr float kSeasonGrowSeconds = 0.6f;
constexpr Vector2 kSeasonFlightOffset{-58.f, 0.f};
constexpr std::array<int, 3> kPiggyJewelsBySteps{20, 35, 40};
// A star the score did not earn: the gold darkened to a plum shadow of itself.
constexpr Color kStarUnearned = Color::Bytes(0x5B, 0x2A, 0x6E, 165);

void SetShown(const Ref<GameObject>& obj, bool shown)
{
    if (obj)
        obj->SetActive(shown);
}

void SetShown(const Ref<RectTransform>& rect, bool shown)
{
    if (rect)
        rect->GetObject().SetActive(shown);
}

// The scale found on the object is the one it grows back to, so it must stand at its full size
// when this is called; only the height starts from zero.
void GrowFromFlat(const Ref<GameObject>& obj, float seconds)
{
    if (!obj)
        return;
    obj->SetActive(true);
    const Vector3 scale = obj->GetTransform().LocalScale();
    obj->GetTransform().SetLocalScale({scale.x, 0.f, scale.z});
    Tweens::ScaleTo(obj, scale, seconds).SetEase(Ease::OutBack);
}

void ReturnCharacter(const Ref<Transform>& character)
{
    const Ref<Pool> pool = GamePools::PoolChar();
    if (!character || !pool)
        return;
    // Only an object that the pool still counts as spawned is handed back, so one that has already
    // been returned is left alone.
    const Ref<GameObject> object{character->GetObject()};
    if (pool->IsSpawned(object))
        pool->Despawn(object);
}

// The rect's place in the template is the target, so it is read before the rect is moved down. The
// object is switched on only after the move, or it would show at its final place before the slide.
Routine SlideUp(Ref<RectTransform> rect, float fromY, float seconds)
{
    if (!rect)
        co_return;
    const Vector2 place = rect->AnchoredPosition();
    rect->SetAnchoredPosition({place.x, fromY});
    rect->GetObject().SetActive(true);
    co_await Tweens::AnchoredMoveYTo(rect, place.y, seconds).SetEase(Ease::OutBack);
}

// The viewport point of the level's goal panel or move counter, as the level's interface camera sees it.
std::optional<Vector3> LevelViewportPoint(bool moveCounter)
{
    const CPanelGameUI* const display = CPanelGameUI::Instance();
    if (!display || !display->varPortrait || !GameMain::main || !GameMain::main->UIGameCamera)
        return std::nullopt;
    const InGameUIOrientationPortrait& info = *display->varPortrait;
    const Transform* const at = moveCounter
                                    ? (info.TextMoveCount ? &info.TextMoveCount->GetTransform() : nullptr)
                                    : (info.ObjCollectParent ? &info.ObjCollectParent->GetTransform() : nullptr);
    if (!at)
        return std::nullopt;
    // The result is relative to the camera's view, not a world position. That lets a start seen by
    // the level's camera be paired with a target seen by the popup camera. Callers use the middle,
    // {0.5, 0.5}, when there is no result.
    return GameMain::main->UIGameCamera->WorldToViewportPoint(at->Position());
}

} // namespace

// The two characters and the running state are not bound here, because OnStart and the routines
// set them in code.
void PopupGameClear::Describe(Fields<PopupGameClear>& f)
{
    f.Base<Popup>();
    f.Field("ImageBG", &PopupGameClear::ImageBG);
    f.Field("TextGetCoin", &PopupGameClear::TextGetCoin);
    f.Field("ObjGroupCoin", &PopupGameClear::ObjGroupCoin);
    f.Field("ObjGroupMainView", &PopupGameClear::ObjGroupMainView);
    f.Field("ObjTextAnimator", &PopupGameClear::ObjTextAnimator);
    f.Field("PosCharLeft", &PopupGameClear::PosCharLeft);
    f.Field("PosCharRight", &PopupGameClear::PosCharRight);
    f.Field("ObjParentCoin", &PopupGameClear::ObjParentCoin);
    f.Field("PositionToCoin", &PopupGameClear::PositionToCoin);
    f.Field("ObjViewRewardedAd", &PopupGameClear::ObjViewRewardedAd);
    f.Field("TweenAnimationButtonNext", &PopupGameClear::TweenAnimationButtonNext);
    f.Field("ObjButtonGroup", &PopupGameClear::ObjButtonGroup);
    f.Field("ObjGroupPiggyBank", &PopupGameClear::ObjGroupPiggyBank);
    f.Field("ObjPiggyBankNormal", &PopupGameClear::ObjPiggyBankNormal);
    f.Field("ObjPiggyBankFull", &PopupGameClear::ObjPiggyBankFull);
    f.Field("TextPiggyBankJewel", &PopupGameClear::TextPiggyBankJewel);
    f.Field("PositionPiggyBankToJewel", &PopupGameClear::PositionPiggyBankToJewel);
    f.Field("ObjParentPiggyBank", &PopupGameClear::ObjParentPiggyBank);
    f.Field("AnimatorPiggyBankNormal", &PopupGameClear::AnimatorPiggyBankNormal);
    f.Field("AnimatorPiggyBankFull", &PopupGameClear::AnimatorPiggyBankFull);
    f.Field("ObjGroupSeasonEventCoin", &PopupGameClear::ObjGroupSeasonEventCoin);
    f.Field("TextSeasonEventCoin", &PopupGameClear::TextSeasonEventCoin);
    f.Field("ImageStars", &PopupGameClear::ImageStars);
    f.Operation("OnPressNextLevel", &PopupGameClear::OnPressNextLevel);
    f.Operation("OnPressAD", &PopupGameClear::OnPressAD);
    f.Operation("OnPressBackPanel", &PopupGameClear::OnPressBackPanel);
}

int PopupGameClear::MoveBonus(int movesLeft)
{
    // With 12 moves left the bonus is 120; with 30 the cap makes it 25 * 10 = 250, and a negative
    // count gives 0. The base 500 is added by OnCreate, not here.
    return std::clamp(movesLeft, 0, kBonusMovesCap) * kSoftCoinPerMove;
}

int PopupGameClear::getEffectCount(int amount)
{
    // 120 gives 1 coin, 250 gives 2 and 500 gives 5; from 600 on it stays at 6. The result is
    // never 0, so the waits built on it keep some length.
    return amount < 100 ? 1 : std::min(amount / 100, kMaxFlyingCoins);
}

int PopupGameClear::PiggyBankJewelsOfStep(int step)
{
    // The clamp keeps the index inside the table: step 1 gives 35, while any step above 2 gives 40
    // and a negative one 20.
    return kPiggyJewelsBySteps.at(static_cast<std::size_t>(std::clamp(step, 0, 2)));
}

int PopupGameClear::StarsEarned(int score, const std::array<int, 3>& starScores)
{
    // Every star score is tested on its own, so their order does not matter. A score of 1200
    // against 1000, 2000 and 3000 gives 1 star, and so does a score of 500, through the lower
    // bound.
    const auto reached = std::ranges::count_if(starScores, [score](int needed) { return score >= needed; });
    return std::max(1, static_cast<int>(reached));
}

void PopupGameClear::OnCreate()
{
    // The window is made in the frame that stores the win, so that what it owes is stored with the win.
    const int movesLeft = GameMain::main ? GameMain::main->MoveCount() : 0;
    // Without a running game there are no moves to count and the reward is the base alone. The
    // earned amount feeds the display and the video bonus, while the due amount shrinks with each
    // payment.
    earnedSoftCoin = kBaseSoftCoin + MoveBonus(movesLeft);
    dueSoftCoin = earnedSoftCoin;
    PlayerDataManager::Instance()->OweClearSoftCoin(earnedSoftCoin);
}

void PopupGameClear::OnStart()
{
    if (TextGetCoin)
        TextGetCoin->SetText("0");
    UIManager& ui = *UIManager::Instance();
    if (PosCharLeft)
        ObjMainChar1 = ui.SetMainChar(1, PosCharLeft->GetTransform(), "HAPPY", 2);
    if (PosCharRight)
        ObjMainChar2 = ui.SetMainChar(2, PosCharRight->GetTransform(), "HAPPY", 3);
    // The characters are already placed, but their holders stay hidden until ResultSequence slides
    // them up.
    SetShown(PosCharLeft, false);
    SetShown(PosCharRight, false);
    SetShown(ObjViewRewardedAd, RewardedVideo::CanView(1));
    if (TweenAnimationButtonNext)
        Tweens::Kill(TweenAnimationButtonNext);
    SetShown(ObjGroupCoin, false);
    SetShown(ObjGroupMainView, false);
    SetShown(ObjTextAnimator, false);
    SetShown(ObjGroupPiggyBank, false);
    SetShown(ObjGroupSeasonEventCoin, false);
    ShowButtons(false);
    // The title's stars tell the level's result as the score bar told it during play.
    const int stars =
        MapData::main && GameMain::main ? StarsEarned(GameMain::main->Score(), MapData::main->scorePoint) : 3;
    for (std::size_t index = 0; index < ImageStars.size(); ++index)
        if (ImageStars[index])
            ImageStars[index]->SetColor(static_cast<int>(index) < stars ? Color::White() : kStarUnearned);
    if (ImageBG) {
        Color color = ImageBG->GetColor();
        // The template's alpha is kept as the end of the fade before the image is made
        // transparent.
        const float alpha = color.a;
        color.a = 0.f;
        ImageBG->SetColor(color);
        Tweens::FadeTo(ImageBG, alpha, kBgFadeSeconds).SetDelay(kBgFadeDelay);
    }
    if (BoardManager::main)
        BoardManager::main->RemoveBoard();

    // Only one story is started here, since PiggyBankSequence awaits ResultSequence itself;
    // starting both would run the result twice.
    if (PlayerDataManager::Instance()->IsEnablePiggyBank())
        StartRoutine(PiggyBankSequence());
    else
        StartRoutine(ResultSequence());
}

void PopupGameClear::ShowButtons(bool show)
{
    SetShown(ObjButtonGroup, show);
}

// This is display only: when the target or the popup camera is missing nothing flies, and the
// payment, made separately by the caller, is not affected.
void PopupGameClear::FlyCoins(bool fromMoves, int count, float jumpPower, bool toCoinParent, bool endSound)
{
    PopupManager& manager = *PopupManager::Instance();
    if (!PositionToCoin || !manager.PopupCamera)
        return;
    const Vector3 to = manager.PopupCamera->WorldToViewportPoint(PositionToCoin->Position());
    const Vector3 from = LevelViewportPoint(fromMoves).value_or(Vector3{0.5f, 0.5f, 0.f});
    const Ref<GameObject> hit = toCoinParent && ObjParentCoin ? Ref<GameObject>{ObjParentCoin->GetObject()} : nullptr;
    UIManager::Instance()->ShowGetCoinEffectToTarget(true, count, from, to, manager.popupCanvas, jumpPower, hit,
                                                     endSound, {});
}

Routine PopupGameClear::CountCoins(int from, int to)
{
    // The label is held by its own reference and tested again at each step, so the count does not
    // depend on the window still being there. Adding 0.5 rounds to the nearest whole coin.
    const Ref<Text> label = TextGetCoin;
    if (!label)
        co_return;
    co_await Seconds{kCountDelay};
    co_await Tweens::Value(label, static_cast<float>(from), static_cast<float>(to), kCountSeconds, [label](float v) {
        // Grouped as the coin bar groups it, so that the two counts read alike.
        if (label)
            label->SetText(Utils::GetCurrencyNumberString(static_cast<int>(v + 0.5f)));
    });
}

void PopupGameClear::PaySoftCoin(int amount)
{
    // The payment is cut to what is still due. Of 620 coins, 500 paid by the story leave 120; if
    // closing pays those, a later call for the bonus finds 0 due and returns.
    const int paid = std::min(amount, dueSoftCoin);
    if (paid <= 0)
        return;
    dueSoftCoin -= paid;
    PlayerDataManager::Instance()->PayClearSoftCoin(paid);
}

void PopupGameClear::PayAllDue()
{
    if (paidAtClose)
        return;
    // Set before paying, so that the call from OnDestroy does nothing after the one from
    // OnEventClose.
    paidAtClose = true;
    PaySoftCoin(dueSoftCoin);
}

Routine PopupGameClear::ResultSequence()
{
    GrowFromFlat(ObjGroupCoin, kGroupGrowSeconds);
    const int bonus = earnedSoftCoin - kBaseSoftCoin;
    const int baseCount = getEffectCount(kBaseSoftCoin);
    FlyCoins(false, baseCount, 0.3f, true, true);
    // The count runs on while the story goes ahead. It ends about 1.4 seconds from here, and the
    // bonus count, started at 1.1 with its own 0.4 delay, begins at 1.5, so the two do not write
    // the label at once.
    StartRoutine(CountCoins(0, kBaseSoftCoin));
    co_await Seconds{static_cast<float>(baseCount) * kFlightStep + 0.1f};

    PaySoftCoin(kBaseSoftCoin);
    if (bonus > 0) {
        const int bonusCount = getEffectCount(bonus);
        FlyCoins(true, bonusCount, 0.5f, true, true);
        StartRoutine(CountCoins(kBaseSoftCoin, kBaseSoftCoin + bonus));
        co_await Seconds{static_cast<float>(bonusCount) * kFlightStep + 0.5f};
        PaySoftCoin(bonus);
    }

    SetShown(ObjGroupMainView, true);
    SetShown(ObjTextAnimator, true);
    ShowButtons(true);
    SoundSFX::Play(SFXIndex::GameClearCoinEnd, false, 0.5f);

    if (SeasonEventData::IsPlayingSeasonEvent())
        co_await SeasonCoinSequence();

    // The second character sets off while the first is still rising.
    StartRoutine(SlideUp(PosCharLeft, kCharFromY, kCharSlideSeconds));
    co_await Seconds{0.2f};
    StartRoutine(SlideUp(PosCharRight, kCharFromY, kCharSlideSeconds));
    // From here a press on the back panel has no effect. The tween is killed before the scale is
    // reset, or its next step would raise the scale again.
    timeSkip = true;
    tweenerTimeSkip.Kill();
    Time::SetScale(1.f);
}

Routine PopupGameClear::SeasonCoinSequence()
{
    ShowButtons(false);
    UIManager::holdOnUpdateSeasonEventCoin = true;
    // The amount has to be read before ResetSeasonEventCoin. It is added to the player's data
    // before anything is shown, so the display that follows is not needed for the payment.
    const int amount = SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet();
    PlayerDataManager::Instance()->IncreaseSeasonEventCoin(amount);
    SeasonEventData::ResetSeasonEventCoin();
    co_await Seconds{0.4f};

    if (TextSeasonEventCoin)
        TextSeasonEventCoin->SetText(std::to_string(amount));
    if (ObjGroupSeasonEventCoin) {
        ObjGroupSeasonEventCoin->SetActive(true);
        const Vector3 scale = ObjGroupSeasonEventCoin->GetTransform().LocalScale();
        ObjGroupSeasonEventCoin->GetTransform().SetLocalScale(scale * kSeasonGrowFrom);
        Tweens::ScaleTo(ObjGroupSeasonEventCoin, scale, kSeasonGrowSeconds).SetEase(Ease::OutBack);
    }
    co_await Seconds{0.5f};

    // A speed-up that is still on ends before the season coins fly.
    tweenerTimeSkip.Kill();
    Time::SetScale(1.f);
    const Ref<PopupGameClear> self = this;
    const Ref<Transform> from = TextSeasonEventCoin ? Ref<Transform>{&TextSeasonEventCoin->GetTransform()} : nullptr;
    UIManager::Instance()->ShowGetSeasonEventCoinEffect(
        from, kSeasonFlightOffset,
        [self] {
            // The buttons, hidden at the start of this routine, come back through the effect's
            // callback; the window may be gone by then, hence the test.
            if (self)
                self->ShowButtons(true);
        },
        amount);
    co_await Seconds{0.4f};
}

Routine PopupGameClear::PiggyBankSequence()
{
    doingPiggyBankEffect = true;
    if (ObjGroupPiggyBank) {
        ObjGroupPiggyBank->SetActive(true);
        GrowFromFlat(ObjGroupPiggyBank, kPiggyGrowSeconds);
    }
    co_await NextFrame{};

    PlayerDataManager& player = *PlayerDataManager::Instance();
    const int jewels = PiggyBankJewelsOfStep(player.PiggyBankStep);
    const int before = player.PiggyBankJewel;
    // Fullness is judged before this clear's jewels are added, so a bank that fills up now still
    // plays its normal animation and counts up.
    const bool full = before == player.GetCurrentPiggyBankMaxJewel();
    OpenPiggyBankPopup = false;
    // Each of the two player flags is cleared when used, so each raises the static
    // OpenPiggyBankPopup one time; the reset above drops a value left by an earlier window.
    if (full && player.FirstPiggyBankFull) {
        OpenPiggyBankPopup = true;
        player.FirstPiggyBankFull = false;
    } else if (!full && player.FirstPiggyBank) {
        OpenPiggyBankPopup = true;
        player.FirstPiggyBank = false;
    }
    SetShown(ObjPiggyBankNormal, !full);
    SetShown(ObjPiggyBankFull, full);
    if (TextPiggyBankJewel)
        TextPiggyBankJewel->SetText(std::to_string(before));
    if (AnimatorPiggyBankNormal)
        AnimatorPiggyBankNormal->SetEnabled(false);
    if (AnimatorPiggyBankFull)
        AnimatorPiggyBankFull->SetEnabled(false);
    player.IncreasePiggyBankJewel(jewels);
    // Read back from the player rather than computed as before + jewels, so the label ends on what
    // the bank really holds.
    const int after = player.PiggyBankJewel;

    PopupManager& manager = *PopupManager::Instance();
    if (PositionPiggyBankToJewel && manager.PopupCamera) {
        const Vector3 to = manager.PopupCamera->WorldToViewportPoint(PositionPiggyBankToJewel->Position());
        const Vector3 from = LevelViewportPoint(false).value_or(Vector3{0.5f, 0.5f, 0.f});
        const Ref<Animator> animator = full ? AnimatorPiggyBankFull : AnimatorPiggyBankNormal;
        const Ref<GameObject> fullBank = ObjPiggyBankFull;
        UIManager::Instance()->ShowGetCoinEffectToTarget(
            false, kJewelFlights, from, to, manager.popupCanvas, 0.3f, nullptr, false, [animator, full, fullBank] {
                // The animators were disabled above so that the bank stays still until this
                // callback. It uses captured references instead of the window, and tests them. The
                // extra spark and its sound belong to a full bank only.
                if (animator) {
                    animator->SetEnabled(true);
                    animator->Play(full ? "PiggyBank_Full" : "PiggyBank");
                }
                if (!full || !fullBank)
                    return;
                if (const Ref<Pool> effects = GamePools::PoolGameEffect())
                    if (const Ref<GameObject> ting = effects->Spawn("PiggyBankJewelTing")) {
                        ting->GetTransform().SetParent(fullBank->GetTransform(), false);
                        ting->GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
                        effects->Despawn(ting, kJewelTingSeconds);
                    }
                SoundSFX::PlayCap(SFXIndex::PiggyBankJewelTing);
            });
    }
    if (!full && TextPiggyBankJewel) {
        const Ref<Text> label = TextPiggyBankJewel;
        Tweens::Value(label, static_cast<float>(before), static_cast<float>(after), kCountSeconds, [label](float v) {
            if (label)
                label->SetText(std::to_string(static_cast<int>(v + 0.5f)));
        }).SetDelay(kPiggyCountDelay);
    }
    co_await Seconds{0.9f};
    co_await Seconds{1.f};
    doingPiggyBankEffect = false;
    SetShown(ObjGroupPiggyBank, false);
    co_await NextFrame{};
    co_await ResultSequence();
}

// Works once per window, because timeSkip is set by the first press and also by the end of the
// story.
void PopupGameClear::OnPressBackPanel()
{
    if (timeSkip)
        return;
    timeSkip = true;
    SoundSFX::Play(SFXIndex::ButtonClick);
    tweenerTimeSkip =
        Tweens::Value(this, Time::Scale(), kTimeSkipScale, kTimeSkipSeconds, [](float v) { Time::SetScale(v); })
            .SetEase(Ease::OutCirc)
            .SetUnscaled();
}

void PopupGameClear::OnFrame()
{
    // The key counts only while this window is the current one, so a back press meant for a window
    // above it does not speed up the story.
    if (!timeSkip && Input::GetKeyUp(KeyCode::Escape) && PopupManager::Instance()->Current() == this)
        OnPressBackPanel();
}

void PopupGameClear::OnPressAD()
{
    if (IsClosing() || !RewardedVideo::CanView(1))
        return;
    RewardedVideo::show([self = Ref<PopupGameClear>(this)] {
        // The video can outlast the window; the bonus routine is started only if the window is
        // still there.
        if (!self)
            return;
        SetShown(self->ObjViewRewardedAd, false);
        UIManager::Instance()->HideLoading();
        AppEventManager::SendAppEventAdCompleteSimple(AppEventManager::AdAccessedBy::GameClearRewardSoftCoin50Percent);
        self->StartRoutine(self->BonusSequence());
    });
}

Routine PopupGameClear::BonusSequence()
{
    SetShown(ObjViewRewardedAd, false);
    const int bonus = earnedSoftCoin / 2;
    // Kept before earnedSoftCoin is overwritten, because the count goes on from it. For 750
    // earned, the bonus is 375, the label runs from 750 to 1125, and 3 coins give a wait of 0.7
    // seconds.
    const int before = earnedSoftCoin;
    earnedSoftCoin = bonus;
    dueSoftCoin += bonus;
    // The bonus is recorded as owed before its flight, as the clear reward is in OnCreate, so
    // closing during the flight still pays it through dueSoftCoin.
    PlayerDataManager::Instance()->OweClearSoftCoin(bonus);
    const int count = getEffectCount(bonus);
    FlyCoins(false, count, 0.3f, true, true);
    StartRoutine(CountCoins(before, before + bonus));
    co_await Seconds{static_cast<float>(count) * kFlightStep + 0.1f};
    PaySoftCoin(bonus);
    co_await Seconds{1.1f};
}

void PopupGameClear::OnPressNextLevel()
{
    if (IsClosing())
        return;
    const int level = PlayerDataManager::Instance()->CurrentLevelNo;
    // The map data is replaced before the start window is made, so that window finds the data of
    // the level it opens.
    MapData::main = std::make_shared<MapData>(level);
    if (auto* const start = PopupManager::Instance()->Create<PopupGameStart>(PopupType::PopupGameStart))
        start->Open(level);
}

void PopupGameClear::OnEventClose()
{
    if (IsClosing())
        return;
    // The rest is paid and the characters go back to their pool before the base class starts
    // closing; the guard above makes a second close do nothing.
    PayAllDue();
    ReturnCharacter(ObjMainChar1);
    ReturnCharacter(ObjMainChar2);
    ObjMainChar1 = {};
    ObjMainChar2 = {};
    Popup::OnEventClose();
}

void PopupGameClear::OnDestroy()
{
    // Covers a window that is destroyed without OnEventClose. The time scale is global, so a
    // speed-up left on would go on after the window.
    PayAllDue();
    tweenerTimeSkip.Kill();
    Time::SetScale(1.f);
}
