/*
 * Carries one decoration object from tap to finished build. A press swaps the small button for an
 * info panel, the player drags the panel's icon onto a target, and the drop either starts the
 * build or shows a floating note that coins are short. The dragged icon holds a link to its
 * button; the target reads that link from the pointer event and calls the button, which checks the
 * price and reports the finished build to BuildUpManager by object index. The manager also
 * supplies the episode number, icons, note template and tutorial state.
 */
#include "meta/build/BuildButton.h"

#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <algorithm>

namespace KXBuildUp {

REGISTER_COMPONENT(BuildButtonEvent);
REGISTER_COMPONENT(BuildButtonDragEvent);
REGISTER_COMPONENT(BuildButtonDropEvent);
REGISTER_COMPONENT(NeedSoftCoinMessage);

namespace {

// The first tutorial of the game is on the clean-up of episode 1.
bool IsFirstTutorialButton(int objectIndex)
{
    const BuildUpManager* const manager = BuildUpManager::Existing();
    return manager && manager->EpisodeNo == 1 && objectIndex == 0;
}

// A manager that does not exist yet counts as no tutorial, so asking does not need one to be
// present.
bool TutorialActive()
{
    const BuildUpManager* const manager = BuildUpManager::Existing();
    return manager && manager->IsBuildTutorialActive();
}

// Where the info panel and its arrow go for each quarter of the screen, so that the panel opens toward the middle.
struct PanelPlace {
    // The direction from the button toward the middle of the screen, not the button's own corner:
    // x is 1 when the middle lies to the right, y is 1 when its screen coordinate is larger.
    Vector2 quarter;
    Vector2 panel;
    float arrowRotation;
    Vector2 arrow;
};

// One row for each pair of signs, so exactly one row matches any button position. Panel and arrow
// values are local positions under the opened button.
constexpr std::array<PanelPlace, 4> kPanelPlaces{{
    {{-1.f, 1.f}, {-169.f, 172.f}, -45.f, {-99.f, 83.f}},
    {{1.f, 1.f}, {150.f, 169.f}, -135.f, {87.f, 94.f}},
    {{-1.f, -1.f}, {-162.f, -184.f}, 45.f, {-90.f, -95.f}},
    {{1.f, -1.f}, {163.f, -161.f}, -225.f, {92.f, -90.f}},
}};

// The result is compared with Screen::Width() and Screen::Height(), so it has to stay in screen
// units and not in the canvas's own.
Vector2 ScreenPositionOf(const GameObject& object)
{
    return Canvas::WorldToScreenOf(object).Point(object.GetTransform().LocalToWorld().origin);
}

} // namespace

// objectIndex selects the prefab data, the price and the object to build, and 0 also marks the
// tutorial button. The methods test a reference before they use it, so one left unset only drops
// its own part of the button.
void BuildButtonEvent::Describe(Fields<BuildButtonEvent>& f)
{
    f.Field("objectIndex", &BuildButtonEvent::objectIndex);
    f.Field("ObjBlocker", &BuildButtonEvent::ObjBlocker);
    f.Field("ImageIcon", &BuildButtonEvent::ImageIcon);
    f.Field("ImageIcon2", &BuildButtonEvent::ImageIcon2);
    f.Field("TextObjectName", &BuildButtonEvent::TextObjectName);
    f.Field("TextObjectPrice", &BuildButtonEvent::TextObjectPrice);
    f.Field("ObjStep1", &BuildButtonEvent::ObjStep1);
    f.Field("ObjStep2", &BuildButtonEvent::ObjStep2);
    f.Field("ObjStep2InfoPanel", &BuildButtonEvent::ObjStep2InfoPanel);
    f.Field("ObjStep2Arrow", &BuildButtonEvent::ObjStep2Arrow);
    f.Field("EffDragOK", &BuildButtonEvent::EffDragOK);
    f.Field("ObjDragIcon", &BuildButtonEvent::ObjDragIcon);
    f.Field("ObjTarget", &BuildButtonEvent::ObjTarget);
    f.Operation("OnPressBuildButton", &BuildButtonEvent::OnPressBuildButton);
}

void BuildButtonEvent::OnStart()
{
    started = true;
    SetActive(0);
    BuildUpManager& manager = *BuildUpManager::Instance();
    // Without a prefab, or without data for this index, episodePrefabData keeps its defaults and
    // the name and icon are taken from those.
    if (manager.episodePrefab)
        if (const EpisodePrefabData* const data = manager.episodePrefab->GetData(objectIndex))
            episodePrefabData = *data;
    if (TextObjectName)
        TextObjectName->SetText(episodePrefabData.GetName());
    if (TextObjectPrice)
        TextObjectPrice->SetText(std::to_string(EpisodePrefab::GetProbPrice(manager.EpisodeNo, objectIndex)));
    if (EffDragOK)
        EffDragOK->SetActive(false);
    if (!manager.SpriteBuildIcon.empty()) {
        const int count = static_cast<int>(manager.SpriteBuildIcon.size());
        // icontype counts from 1 while the list counts from 0, and values out of range go to the
        // nearest end. With 5 icons, icontype 0 gives entry 0, 3 gives entry 2 and 9 gives entry
        // 4.
        const int icon = std::clamp(episodePrefabData.table.icontype, 1, count) - 1;
        for (const Ref<Image>& image : {ImageIcon, ImageIcon2})
            if (image)
                image->SetSprite(manager.SpriteBuildIcon[static_cast<std::size_t>(icon)]);
    }
    TweenAnimationStep1Button();
}

void BuildButtonEvent::OnFrame()
{
    // A bob that has ended starts again while the small button shows; nothing is restarted while
    // the panel is open.
    if (ObjStep1 && ObjStep1->IsActiveSelf() && !step1ButtonTweener.IsPlaying())
        TweenAnimationStep1Button();
}

void BuildButtonEvent::TweenAnimationStep1Button()
{
    if (!ObjStep1)
        return;
    // The old tween goes first, so that two do not move the same button, and the position returns
    // to zero so that a bob cut off halfway does not become the new resting height.
    step1ButtonTweener.Kill();
    ObjStep1->GetTransform().SetLocalPosition({});
    // Rises 9 units in one second and comes back in the next. The random delay of up to 0.8
    // seconds keeps neighbouring buttons from moving in step.
    step1ButtonTweener = Tweens::LocalMoveYTo(ObjStep1, kBobHeight, kBobSeconds)
                             .SetEase(Ease::OutQuad)
                             .SetLoops(Tween::kForever, LoopType::Yoyo)
                             .SetDelay(Random::Looks().Range(0.f, kBobDelayAtMost));
}

bool BuildButtonEvent::IsOpened() const
{
    return ObjStep2 && ObjStep2->IsActiveSelf();
}

void BuildButtonEvent::SetActive(int step)
{
    if (step == 0) {
        // BuildCompleteEvent shrinks the whole button to nothing; without this reset it would stay
        // invisible after a build.
        GetTransform().SetLocalScale(Vector3::One());
        if (ObjStep1)
            ObjStep1->SetActive(true);
        if (ObjStep2)
            ObjStep2->SetActive(false);
        if (ObjBlocker)
            ObjBlocker->SetActive(false);
        return;
    }
    if (ObjStep1)
        ObjStep1->SetActive(false);
    if (ObjStep2) {
        ObjStep2->SetActive(true);
        // Starts flat, so that the panel grows from nothing; OutBack carries it slightly past full
        // size before it settles.
        ObjStep2->GetTransform().SetLocalScale({0.f, 0.f, 1.f});
        Tweens::ScaleTo(ObjStep2, 1.f, kOpenSeconds).SetEase(Ease::OutBack);
    }
    if (ObjBlocker) {
        ObjBlocker->SetActive(true);
        if (const Ref<Button> button = ObjBlocker->GetComponent<Button>()) {
            // This runs at each opening, so the old listener is removed first; otherwise a button
            // opened three times would close three times on one tap.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(this, [this] {
                // The test is made at the moment of the tap, so the blocker starts to work once
                // the tutorial is over, even if the panel was opened during it.
                if (!TutorialActive())
                    CloseStep2(true);
            });
        }
    }
}

// Returns to the small button and has the manager show the build buttons again. With showInterface
// it also undoes the HideUIButtons(true) of OnPressBuildButton.
void BuildButtonEvent::CloseStep2(bool showInterface)
{
    SetActive(0);
    BuildUpManager& manager = *BuildUpManager::Instance();
    manager.ShowActivedBuildButton();
    if (showInterface)
        manager.HideUIButtons(false);
}

bool BuildButtonEvent::OnBackKey()
{
    if (!IsOpened() || TutorialActive())
        return false;
    // The lobby's button groups stay where they are, as the player left them.
    CloseStep2(false);
    return true;
}

void BuildButtonEvent::OnPressBuildButton()
{
    BuildUpManager& manager = *BuildUpManager::Instance();
    const bool tutorial = IsFirstTutorialButton(objectIndex);
    if (tutorial)
        manager.SetActiveTutorial(0, false);
    SoundSFX::Play(SFXIndex::EpisodeObjectSelect);
    SetActive(1);
    manager.HideOtherBuildButton(this);
    manager.HideUIButtons(true);

    const Vector2 fromCentre = ScreenPositionOf(GetObject()) - Vector2{static_cast<float>(Screen::Width()) / 2.f,
                                                                       static_cast<float>(Screen::Height()) / 2.f};
    // On a 1280 by 720 screen a button at (300, 200) is (-340, -160) from the centre, which gives
    // (1, 1): the panel goes to (150, 169) with the arrow turned by -135. A button exactly on a
    // centre line counts as -1 on that axis.
    const Vector2 quarter{fromCentre.x < 0.f ? 1.f : -1.f, fromCentre.y < 0.f ? 1.f : -1.f};
    for (const PanelPlace& place : kPanelPlaces) {
        // Comparing floats exactly works here because both sides are only ever 1 or -1.
        if (place.quarter != quarter)
            continue;
        if (ObjStep2InfoPanel)
            ObjStep2InfoPanel->GetTransform().SetLocalPosition({place.panel.x, place.panel.y, 0.f});
        if (ObjStep2Arrow) {
            ObjStep2Arrow->GetTransform().SetLocalRotation(place.arrowRotation);
            ObjStep2Arrow->GetTransform().SetLocalPosition({place.arrow.x, place.arrow.y, 0.f});
        }
    }

    if (tutorial) {
        UIManager& ui = *UIManager::Instance();
        // Input stays off for 0.6 seconds, longer than the 0.3 seconds the panel takes to open, so
        // the player cannot tap or drag before tutorial step 2 appears. The callback captures
        // nothing and looks the manager up again, since it may be gone by then.
        ui.DisableEventSystem();
        Tweens::CallAfter(Ref<Entity>{&manager}, 0.6f, [] {
            UIManager::Instance()->EnableEventSystem();
            if (BuildUpManager* const owner = BuildUpManager::Existing())
                owner->SetActiveTutorial(2, true);
        });
    }
}

void BuildButtonEvent::OnDropIcon()
{
    BuildUpManager& manager = *BuildUpManager::Instance();
    if (manager.isActiveTutorial)
        manager.SetActiveTutorial(2, false);
    const int price = EpisodePrefab::GetProbPrice(manager.EpisodeNo, objectIndex);
    // A balance equal to the price is enough. This only compares: the price is not subtracted
    // here. When coins are short the panel stays open, so the icon can be dropped again.
    if (PlayerDataManager::Instance()->SoftCoin() < price) {
        NeedSoftCoinMessage::Create(price);
        AppEventManager::SendAppEventBuildProbFailed(manager.EpisodeNo, objectIndex, price,
                                                     AppEventManager::BuildFailedReason::InsufficientSoftCoin);
        return;
    }
    SoundSFX::Play(SFXIndex::EpisodeObjectInstall);
    manager.ShowBuildEffect(objectIndex, BuildUpEffectType::Install);
    BuildCompleteEvent();
}

// Shrinks the button and tells the manager only when that has ended. The listener removed from the
// blocker comes back with the next SetActive(1), and the drag icon is switched on again for the
// next opening.
void BuildButtonEvent::BuildCompleteEvent()
{
    // The button takes no second drop while it shrinks.
    if (ObjBlocker)
        if (const Ref<Button> button = ObjBlocker->GetComponent<Button>())
            button->onClick.RemoveAllListeners();
    if (ObjDragIcon)
        ObjDragIcon->SetActive(false);
    Tweens::ScaleTo(GetObject(), 0.f, kCompleteSeconds).SetEase(Ease::OutQuart).OnComplete(this, [this] {
        SetActive(0);
        if (ObjDragIcon)
            ObjDragIcon->SetActive(true);
        BuildUpManager::Instance()->CompleteBuild(objectIndex);
    });
}

void BuildButtonDragEvent::Describe(Fields<BuildButtonDragEvent>& f)
{
    f.Field("baseEvent", &BuildButtonDragEvent::baseEvent);
}

void BuildButtonDragEvent::OnBeginDrag(const PointerEvent& event)
{
    // Has to be set before the OnDrag call below, which ignores events while no drag is running.
    dragging = true;
    const Vector3 at = GetTransform().LocalPosition();
    basePosition = {at.x, at.y};
    // The icon lets the pointer through to the target under it.
    if (const Ref<Image> image = GetObject().GetComponent<Image>())
        image->SetRaycastTarget(false);
    OnDrag(event);
}

void BuildButtonDragEvent::OnDrag(const PointerEvent& event)
{
    if (!dragging)
        return;
    const Transform* const parent = GetTransform().Parent();
    if (!parent)
        return;
    // A local position is relative to the parent, so the pointer is converted into the parent's
    // space; z is kept, so the icon's depth does not change.
    const Vector2 local = event.PositionIn(*parent);
    GetTransform().SetLocalPosition({local.x, local.y, GetTransform().LocalPosition().z});
}

void BuildButtonDragEvent::OnEndDrag(const PointerEvent& /*event*/)
{
    Return();
}

void BuildButtonDragEvent::OnDisable()
{
    Return();
}

// Both the end of a drag and the disabling of the icon lead here, and one drag can cause both, in
// either order. The flag lets the first call restore the place and the raycast, and makes a second
// one do nothing.
void BuildButtonDragEvent::Return()
{
    if (!dragging)
        return;
    dragging = false;
    GetTransform().SetLocalPosition({basePosition.x, basePosition.y, GetTransform().LocalPosition().z});
    if (const Ref<Image> image = GetObject().GetComponent<Image>())
        image->SetRaycastTarget(true);
}

void BuildButtonDropEvent::Describe(Fields<BuildButtonDropEvent>& f)
{
    f.Field("EffDragOK", &BuildButtonDropEvent::EffDragOK);
    f.Field("onColor", &BuildButtonDropEvent::onColor);
    f.Field("offColor", &BuildButtonDropEvent::offColor);
}

void BuildButtonDropEvent::OnStart()
{
    image = GetObject().GetComponent<Image>();
}

namespace {

// Empty when nothing is dragged or when the dragged object is not a build icon, so a plain hover
// or a foreign object neither lights the target nor builds.
Ref<BuildButtonEvent> OwnerOfDragged(const PointerEvent& event)
{
    if (!event.dragged)
        return {};
    const Ref<BuildButtonDragEvent> icon = event.dragged->GetComponent<BuildButtonDragEvent>();
    return icon ? icon->baseEvent : Ref<BuildButtonEvent>{};
}

} // namespace

void BuildButtonDropEvent::OnPointerEnter(const PointerEvent& event)
{
    // The glow is switched on through the icon's owner but off through this target's own
    // EffDragOK, so both references must name the same object for it to go out.
    if (const Ref<BuildButtonEvent> owner = OwnerOfDragged(event); owner && owner->EffDragOK)
        owner->EffDragOK->SetActive(true);
}

void BuildButtonDropEvent::OnPointerExit(const PointerEvent& /*event*/)
{
    if (EffDragOK)
        EffDragOK->SetActive(false);
}

void BuildButtonDropEvent::OnDrop(const PointerEvent& event)
{
    if (EffDragOK)
        EffDragOK->SetActive(false);
    // The button to build comes from the icon, not from the target it was dropped on.
    if (const Ref<BuildButtonEvent> owner = OwnerOfDragged(event))
        owner->OnDropIcon();
}

void NeedSoftCoinMessage::Describe(Fields<NeedSoftCoinMessage>& f)
{
    f.Field("TextNeedCoinValue", &NeedSoftCoinMessage::TextNeedCoinValue);
    f.Field("animationTime", &NeedSoftCoinMessage::animationTime);
    f.Field("easeType", &NeedSoftCoinMessage::easeType);
}

void NeedSoftCoinMessage::Create(int needSoftCoin)
{
    const BuildUpManager* const manager = BuildUpManager::Existing();
    // Without a manager, template or panel there is no note and no sound, and the caller is not
    // told.
    if (!manager || !manager->PrefabNeedSoftCoinMessage || !manager->PanelMessage)
        return;
    const Ref<GameObject> copy = Instantiate(manager->PrefabNeedSoftCoinMessage, manager->PanelMessage);
    copy->GetTransform().SetLocalPosition({});
    copy->SetActive(true);
    if (const Ref<NeedSoftCoinMessage> message = copy->GetComponent<NeedSoftCoinMessage>();
        message && message->TextNeedCoinValue)
        message->TextNeedCoinValue->SetText(Utils::GetCurrencyNumberString(needSoftCoin));
    SoundSFX::Play(SFXIndex::EpisodeObjectNotEnoughtCoin);
}

void NeedSoftCoinMessage::OnStart()
{
    // All the effects take their length from animationTime, so they end together. SetRelative
    // makes kRise a distance from the note's starting place, not a final height.
    Tweens::LocalMoveYTo(GetObject(), kRise, animationTime).SetRelative().SetEase(easeType);
    Tweens::FadeTo(GetObject(), 0.f, animationTime).SetEase(easeType);
    GetTransform().SetLocalScale({0.85f, 0.85f, 1.f});
    // Two half-length loops go up and back: with one second, the scale runs from 0.85 to 1 at 0.5
    // seconds and is 0.85 again at the end, when the note has faded out and is destroyed.
    Tweens::ScaleTo(GetObject(), 1.f, animationTime / 2.f).SetLoops(2, LoopType::Yoyo);
    Destroy(Ref<Entity>{&GetObject()}, animationTime);
}

} // namespace KXBuildUp
