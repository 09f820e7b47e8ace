/*
 * Slides a message panel into view, holds it, slides it out and then closes the popup. ShowTween
 * runs the way in and the hold; both the end of the hold and an early close lead to StartHide,
 * which lets HideTween run only once. HideTween then sets tweenIsOver, without which OnEventClose
 * does not pass the close on to the base class. The start message adds goal icons and, on some
 * levels, an offer of extra moves for a video that lengthens the hold.
 */
#include "popups/PopupGameMessage.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ingame/display/CPanelGameUI.h"
#include "ingame/display/InGameUICollectBlock.h"
#include "leveldata/MapData.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/RewardedVideo.h"
#include "services/analytics/AppEventManager.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/GlobalSetting.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UISceneLoading.h"

REGISTER_COMPONENT(PopupGameMessage);
REGISTER_COMPONENT(PopupGameMessageStart);
REGISTER_COMPONENT(PopupGameMessageClear);

namespace {

constexpr Vector2 kExtraMovesButtonFrom{0.f, -22.f};
constexpr float kExtraMovesButtonSeconds = 0.5f;

} // namespace

void PopupGameMessage::Describe(Fields<PopupGameMessage>& f)
{
    f.Base<Popup>();
    f.Field("BGRectTransform", &PopupGameMessage::BGRectTransform);
    f.Field("resizePosMax", &PopupGameMessage::resizePosMax);
    f.Field("resizePosMin", &PopupGameMessage::resizePosMin);
    f.Field("fromY", &PopupGameMessage::fromY);
    f.Field("ObjectMainView", &PopupGameMessage::ObjectMainView);
    f.Field("TextMessage", &PopupGameMessage::TextMessage);
    f.Field("tweenValueInTime", &PopupGameMessage::tweenValueInTime);
    f.Field("tweenValueOutTime", &PopupGameMessage::tweenValueOutTime);
    f.Field("tweenValueShowingTime", &PopupGameMessage::tweenValueShowingTime);
}

void PopupGameMessage::OnStart()
{
    // Set for the slides; OnEventClose sets LOW_FPS.
    Time::SetTargetFrameRate(GlobalSetting::FPS);
    CoroutineShowTween = StartRoutine(ShowTween());
}

Routine PopupGameMessage::ShowTween()
{
    // The panel is put out of view before the first wait, so it does not show while the loading
    // screen fades.
    if (ObjectMainView)
        ObjectMainView->GetTransform().SetLocalPosition({0.f, kHiddenY, 0.f});
    if (popupType == PopupType::PopupGameMessageStart)
        co_await Seconds{UISceneLoading::FadeOutDefaultTimes};
    if (ObjectMainView)
        Tweens::LocalMoveYTo(ObjectMainView, 0.f, tweenValueInTime).SetEase(Ease::OutCubic);
    SoundSFX::Play(SFXIndex::SlidePopupShow);
    co_await Seconds{tweenValueInTime};
    isShowing = true;
    co_await Seconds{tweenValueShowingTime};
    // Cleared before hiding starts, so that the OnEventClose at the end of HideTween is not taken
    // for an early close.
    isShowing = false;
    if (!stopShowDelay)
        StartHide();
}

void PopupGameMessage::StartHide()
{
    if (hiding)
        return;
    hiding = true;
    StartRoutine(HideTween());
}

Routine PopupGameMessage::HideTween()
{
    if (ObjectMainView) {
        // An earlier tween on the panel is stopped first, or two would move it at once.
        Tweens::Kill(ObjectMainView);
        Tweens::LocalMoveYTo(ObjectMainView, kHiddenY, tweenValueOutTime).SetEase(Ease::InCubic);
    }
    // The two waits add up to tweenValueOutTime; the sound falls between them, at the
    // kHideSoundShare part of the slide.
    co_await Seconds{kHideSoundShare * tweenValueOutTime};
    SoundSFX::Play(SFXIndex::SlidePopupHide);
    co_await Seconds{(1.f - kHideSoundShare) * tweenValueOutTime};
    tweenIsOver = true;
    // Outside the game scene the close callback is dropped before the popup closes.
    if (AppEventSeams::Instance().currentSceneType() != SceneType::Game)
        eventClose = {};
    OnEventClose();
}

void PopupGameMessage::OnEventClose()
{
    // An early close only starts the hiding and returns. HideTween calls this again at its end;
    // isShowing may still be true then, but stopShowDelay is set, so the call goes on to the real
    // close.
    if (isShowing && !stopShowDelay) {
        stopShowDelay = true;
        StartHide();
        return;
    }
    if (tweenIsOver)
        Popup::OnEventClose();
    Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
}

void PopupGameMessageStart::Describe(Fields<PopupGameMessageStart>& f)
{
    f.Base<PopupGameMessage>();
    f.Field("PrefabCollect", &PopupGameMessageStart::PrefabCollect);
    f.Field("TargetList", &PopupGameMessageStart::TargetList);
    f.Field("TextTreasureCountForDailyBonusLevel", &PopupGameMessageStart::TextTreasureCountForDailyBonusLevel);
    f.Field("ObjAddMoveCountByAD", &PopupGameMessageStart::ObjAddMoveCountByAD);
    f.Operation("OnPressButtonAddMoveCountByAD", &PopupGameMessageStart::OnPressButtonAddMoveCountByAD);
}

void PopupGameMessageStart::OnStart()
{
    PopupGameMessage::OnStart();
    // This flag is shared by all start messages, so each new one clears what an earlier level
    // left.
    GetMoveCountByAD = false;
    OfferExtraMoves();
    MakeGoalIcons();
}

void PopupGameMessageStart::OfferExtraMoves()
{
    if (!ObjAddMoveCountByAD)
        return;
    ObjAddMoveCountByAD->SetActive(false);
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const int level = MapData::main ? MapData::main->gid : 0;
    // All four must hold: the player has failed in the current streak, has not paid, has reached
    // kExtraMovesFromLevel, and plays the current level rather than another one. Without map data
    // the level counts as 0.
    const bool offered = player.lastLevelStreakFailCount > 0 && player.PayCount == 0 && level >= kExtraMovesFromLevel &&
                         level == player.CurrentLevelNo;
    // The offer is a video; without one there is nothing to offer.
    if (!offered || !RewardedVideo::CanView(1))
        return;
    ObjAddMoveCountByAD->SetActive(true);
    // The hold can still be lengthened although ShowTween is already running, because it reads
    // this value only after the slide-in wait.
    tweenValueShowingTime += kExtraMovesHoldSeconds;
    Transform& button = ObjAddMoveCountByAD->GetTransform();
    const Vector3 place = button.LocalPosition();
    button.SetLocalPosition({kExtraMovesButtonFrom, place.z});
    Tweens::LocalMoveTo(button, place, kExtraMovesButtonSeconds)
        .SetEase(Ease::InOutBack)
        .SetDelay(tweenValueInTime + UISceneLoading::FadeOutDefaultTimes);
}

void PopupGameMessageStart::MakeGoalIcons()
{
    if (!TargetList || !PrefabCollect || !MapData::main)
        return;
    // A goal without a block name gets no icon. For the others, the type and the picture are set
    // only when both are known.
    for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
        if (goal.blockType.empty())
            continue;
        const Ref<GameObject> made = Instantiate(PrefabCollect, TargetList);
        const Ref<CollectBlockOnlyIcon> icon = made ? made->GetComponent<CollectBlockOnlyIcon>() : nullptr;
        const CollectBlockType type = goal.GetCollectBlockType();
        if (!icon || type == CollectBlockType::Null)
            continue;
        if (const Sprite sprite = CPanelGameUI::GetCollectIconSprite(goal.blockType))
            icon->SetData(type, sprite);
    }
}

void PopupGameMessageStart::OnPressButtonAddMoveCountByAD()
{
    if (IsClosing() || GetMoveCountByAD || !RewardedVideo::CanView(1))
        return;
    RewardedVideo::show([self = Ref<PopupGameMessageStart>(this)] {
        // Set before the window is tested, so a finished video counts even if the message has gone
        // meanwhile.
        GetMoveCountByAD = true;
        AppEventManager::SendAppEventAdCompleteSimple(AppEventManager::AdAccessedBy::PreMoveBooster);
        if (!self)
            return;
        if (self->isShowing && !self->stopShowDelay) {
            self->stopShowDelay = true;
            // The hold is stopped here, since it would otherwise run on to its own end; clearing
            // isShowing matches what ShowTween would have done before hiding.
            self->CoroutineShowTween.Stop();
            self->isShowing = false;
            self->StartHide();
        }
    });
}

void PopupGameMessageClear::Describe(Fields<PopupGameMessageClear>& f)
{
    f.Base<PopupGameMessage>();
}
