/*
 * Runs a window from opening to its way out. BaseOpen registers it with the popup manager,
 * switches it on and starts the slide and the staggered pops. OK and close either slide the window
 * out first or close it at once, depending on ShowOpenCloseTweenEffect; the negative way out
 * closes at once in both cases. The closing flag, set by whichever way out comes first, shuts out
 * the others. Each path ends alike: copy the action, let the manager close the window, then run
 * the copy.
 */
#include "popups/Popup.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/GlobalSetting.h"
#include "shell/localization/LocalizingText.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>

REGISTER_COMPONENT(Popup);
REGISTER_COMPONENT(AnimatePopupCloseButton);

namespace {

bool InGameScene()
{
    return AppEventSeams::Instance().currentSceneType() == SceneType::Game;
}

bool Exists(const Ref<GameObject>& obj)
{
    return static_cast<bool>(obj);
}

bool Shown(const Ref<GameObject>& obj)
{
    return obj && obj->IsActiveSelf();
}

} // namespace

void PopupLayout::Describe(Fields<PopupLayout>& f)
{
    f.Field("obj", &PopupLayout::obj);
    f.Field("posAndScale", &PopupLayout::posAndScale);
    f.Field("type", &PopupLayout::type);
}

void Popup::Describe(Fields<Popup>& f)
{
    f.Field("PriorityAtLobby", &Popup::PriorityAtLobby);
    f.Field("ImportantPriorityAtLobby", &Popup::ImportantPriorityAtLobby);
    f.Field("MainView", &Popup::MainView);
    f.Field("CloseTweeningButtons", &Popup::CloseTweeningButtons);
    f.Field("DefaultTweeningButtons", &Popup::DefaultTweeningButtons);
    f.Field("DoBackBlur", &Popup::DoBackBlur);
    f.Field("UseClosingByBlocker", &Popup::UseClosingByBlocker);
    f.Field("layoutObjects", &Popup::layoutObjects);
    f.Field("layouts", &Popup::layouts);
    f.Field("ListTweenObjects", &Popup::ListTweenObjects);
    f.Field("listTweenObjectsDelay", &Popup::listTweenObjectsDelay);
    f.Field("orgScale", &Popup::orgScale);
    f.Field("ShowOpenCloseTweenEffect", &Popup::ShowOpenCloseTweenEffect);
    f.Field("tweeningObjects", &Popup::tweeningObjects);
    f.Field("tweenTimeToOpen", &Popup::tweenTimeToOpen);
    f.Field("tweenTimeToClose", &Popup::tweenTimeToClose);
    f.Field("DisableBackKey", &Popup::DisableBackKey);
    f.Field("enableOpenCloseSound", &Popup::enableOpenCloseSound);
    f.Operation("OnEventOK", &Popup::OnEventOK);
    f.Operation("OnEventNegative", &Popup::OnEventNegative);
    f.Operation("OnEventClose", &Popup::OnEventClose);
    f.Operation("BaseOpen", &Popup::BaseOpen);
}

Popup::Popup() : PopupOpenDateTime(Clock::Now()) {}

void Popup::SoundPlayShow()
{
    if (enableOpenCloseSound)
        SoundSFX::Play(SFXIndex::ZoomPopupShow);
}

void Popup::SoundPlayHide() {}

Popup& Popup::SetBlocking(bool touchBlock, bool show)
{
    PopupManager::Instance()->SetBlocking(this, touchBlock, show);
    return *this;
}

Popup& Popup::SetDisableBackKey()
{
    DisableBackKey = true;
    return *this;
}

Popup& Popup::SetCloseEvent(Action action)
{
    eventClose = std::move(action);
    return *this;
}

Popup& Popup::SetOKEvent(Action action)
{
    eventOK = std::move(action);
    return *this;
}

Popup& Popup::SetNegativeEvent(Action action)
{
    eventNegative = std::move(action);
    return *this;
}

void Popup::BaseOpen()
{
    PopupManager& manager = *PopupManager::Instance();
    manager.IsActive = true;
    SoundPlayShow();
    manager.AddOpenedPopup(this);
    GetObject().SetActive(true);
    if (MainView)
        MainView->SetActive(true);
    StartOpenAnimation();
    if (const Ref<UITweenList> list = GetComponent<UITweenList>())
        list->PlayTweenListOpen();
}

void Popup::StartOpenAnimation()
{
    // Replaces the time that the constructor took, so the stamp tells when the window opened and
    // not when it was made.
    PopupOpenDateTime = Clock::Now();
    if (ShowOpenCloseTweenEffect) {
        // The slide runs at the full frame rate; afterwards only the game scene drops back to the
        // low one.
        Time::SetTargetFrameRate(GlobalSetting::FPS);
        Transform& at = GetTransform();
        const Vector3 place = at.LocalPosition();
        // Only y is animated, and it ends at 0 whatever height the template had; x and z are kept.
        at.SetLocalPosition({place.x, kSlideFromY, place.z});
        Tweens::LocalMoveYTo(at, 0.f, tweenTimeToOpen).SetEase(Ease::OutBack).OnComplete(this, [] {
            if (InGameScene())
                Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
        });
    }

    // The later groups wait for the longest delay among the shown entries. With delays 0.1 and
    // 0.3, no list delay and three shown list objects, the close buttons pop at 0.4, the list at
    // 0.4, 0.5 and 0.6, and totalListDelay comes to 0.6. TweenScaleObject adds another 0.2 to the
    // pops when the window slides.
    tweeningMaxDelay = 0.f;
    for (const TweeningPopupObject& entry : tweeningObjects)
        if (Shown(entry.obj))
            tweeningMaxDelay = std::max(tweeningMaxDelay, entry.delay);
    totalListDelay = tweeningMaxDelay + listTweenObjectsDelay;
    for (const Ref<GameObject>& obj : ListTweenObjects)
        if (Shown(obj))
            totalListDelay += kListStep;

    // These need only exist: a hidden button is animated too, unlike in the other groups, which
    // pass over hidden objects.
    for (const Ref<GameObject>& obj : DefaultTweeningButtons)
        if (Exists(obj))
            TweenScaleObject(obj, kButtonPopSeconds, 0.f);
    if (!DefaultTweeningButtons.empty())
        SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow);

    for (const TweeningPopupObject& entry : tweeningObjects)
        if (Shown(entry.obj))
            TweenScaleObject(entry.obj, entry.duration, entry.delay);
    if (!tweeningObjects.empty())
        SoundSFX::PlayCapDelay(*this, tweeningObjects.front().delay, SFXIndex::PopupOpenEffectMid);

    for (const Ref<GameObject>& obj : CloseTweeningButtons)
        if (Shown(obj))
            TweenScaleObject(obj, kButtonPopSeconds, tweeningMaxDelay + kListStep);
    if (!CloseTweeningButtons.empty())
        SoundSFX::PlayCapDelay(*this, tweeningMaxDelay + 2 * kListStep, SFXIndex::PopupOpenEffectHigh);

    float delay = tweeningMaxDelay + kListStep + listTweenObjectsDelay;
    for (std::size_t i = 0; i < ListTweenObjects.size(); ++i) {
        const Ref<GameObject>& obj = ListTweenObjects[i];
        if (!Shown(obj))
            continue;
        TweenScaleObject(obj, kButtonPopSeconds, delay);
        const bool last = i + 1 == ListTweenObjects.size();
        SoundSFX::PlayCapDelay(*this, delay, last ? SFXIndex::PopupOpenEffectLow : SFXIndex::PopupOpenEffectHigh);
        // Reached for shown objects only, so a hidden one leaves no gap in the rhythm.
        delay += kListStep;
    }
}

void Popup::TweenScaleObject(Ref<GameObject> obj, float duration, float delay)
{
    if (!obj)
        return;
    const GameObject* const key = obj.Get();
    // The first scale seen is kept for good. If the object is animated again halfway through a
    // pop, its scale at that moment may be near zero, and taking that as the target would leave it
    // shrunken.
    const auto [at, fresh] = dicTweeningBaseScale.try_emplace(key, obj->GetTransform().LocalScale());
    Tweens::Kill(obj);
    obj->GetTransform().SetLocalScale({0.f, 0.f, 1.f});
    Tweens::ScaleTo(obj, at->second, duration)
        .SetEase(Ease::OutBack)
        .SetDelay(ShowOpenCloseTweenEffect ? delay + kFollowSlideDelay : delay);
}

void Popup::OnEventOK()
{
    if (closing)
        return;
    // Set before anything else happens, so a second press during the slide cannot close the window
    // twice or run another action.
    closing = true;
    if (ShowOpenCloseTweenEffect) {
        doingOKEventAnimate = true;
        SlideOut(true);
        return;
    }
    // The manager destroys the window as it closes, and eventOK with it, so the action is copied
    // first and no member is touched after Close. The other ways out keep the same order.
    const Action action = eventOK;
    PopupManager::Instance()->Close(this);
    RunAction(action);
}

// Skips the slide even when the window has one, so the action runs within this call.
void Popup::OnEventNegative()
{
    if (closing)
        return;
    closing = true;
    const Action action = eventNegative;
    PopupManager::Instance()->Close(this);
    RunAction(action);
}

void Popup::OnEventClose()
{
    if (closing)
        return;
    closing = true;
    if (enableOpenCloseSound)
        SoundSFX::Play(SFXIndex::PopupHideAfterClick);
    if (ShowOpenCloseTweenEffect) {
        doingCloseAnimate = true;
        SlideOut(false);
        return;
    }
    const Action action = eventClose;
    PopupManager::Instance()->Close(this);
    RunAction(action);
}

void Popup::SlideOut(bool isOK)
{
    Time::SetTargetFrameRate(GlobalSetting::FPS);
    // The window may still be sliding in; without this, two tweens would pull the same y in
    // opposite directions.
    Tweens::Kill(GetTransform());
    Tweens::LocalMoveYTo(GetTransform(), kSlideFromY, tweenTimeToClose)
        .SetEase(Ease::OutQuint)
        .OnComplete(this, [this, isOK] { FinishSlide(isOK); });
}

void Popup::FinishSlide(bool isOK)
{
    // Lowered before the window closes, because the checks below may destroy it.
    if (InGameScene())
        Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
    if (isOK)
        CheckAnimateOKEvent();
    else
        CheckAnimateCloseEvent();
}

// Ends the slide that OnEventOK began. The flag is cleared at the first call, so a repeated call,
// or one without a slide under way, returns before it can close the window or run the action
// again.
void Popup::CheckAnimateOKEvent()
{
    if (!doingOKEventAnimate)
        return;
    doingOKEventAnimate = false;
    const Action action = eventOK;
    PopupManager::Instance()->Close(this);
    RunAction(action);
}

// The counterpart for OnEventClose, with its own flag, so that a slide started by OK never runs
// the close action.
void Popup::CheckAnimateCloseEvent()
{
    if (!doingCloseAnimate)
        return;
    doingCloseAnimate = false;
    const Action action = eventClose;
    PopupManager::Instance()->Close(this);
    RunAction(action);
}

void Popup::SetOwnText(const Ref<Text>& label, const std::string& value)
{
    if (!label)
        return;
    // The component goes before the text is set; left in place, it could put the template's words
    // back over the new ones.
    if (const Ref<LocalizingText> localised = label->GetComponent<LocalizingText>())
        DestroyNow(localised);
    label->SetText(value);
}

void Popup::RunAction(const Action& action)
{
    // Calling an empty std::function throws, so a way out without an action is passed over.
    if (action)
        Log::Guard("a window's action", action);
}

// Adds without replacing: several entries may share a variant, and ChangeLayout then shows them
// all.
void Popup::SetLayout(LayoutType type, Ref<GameObject> obj, std::array<float, 4> posAndScale)
{
    layouts.push_back({std::move(obj), posAndScale, type});
}

// Hides every object of layoutObjects first and shows the matching ones afterwards, since an
// object may be in both lists; the other order would hide it again. A variant without entries
// leaves the whole group hidden.
void Popup::ChangeLayout(LayoutType type)
{
    for (const Ref<GameObject>& obj : layoutObjects)
        if (obj)
            obj->SetActive(false);
    for (const PopupLayout& layout : layouts) {
        if (layout.type != type || !layout.obj)
            continue;
        layout.obj->SetActive(true);
        const auto& [x, y, width, height] = layout.posAndScale;
        // Only four zeros together keep the template's place. For example, {0, 0, 200, 80} moves
        // the object to the origin and resizes it.
        if (x == 0.f && y == 0.f && width == 0.f && height == 0.f)
            continue;
        layout.obj->GetTransform().SetLocalPosition({x, y, 0.f});
        if (const Ref<RectTransform> rect = layout.obj->GetComponent<RectTransform>())
            rect->SetSizeDelta({width, height});
    }
}

void AnimatePopupCloseButton::Describe(Fields<AnimatePopupCloseButton>& /*f*/) {}

void AnimatePopupCloseButton::OnStart()
{
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    if (!rect)
        return;
    const Vector2 place = rect->AnchoredPosition();
    // Starts from the mirrored height: a button placed at y 40 begins at -40 and reaches 40 after
    // kRiseSeconds.
    rect->SetAnchoredPosition({place.x, -place.y});
    Tweens::AnchoredMoveYTo(rect, place.y, kRiseSeconds).SetEase(Ease::OutQuad);
}
