/*
 * Runs the variant chooser of one room object, from opening it, through live previews, to apply or
 * cancel. ShowMenu records the object and the starting variant, then OnToggleObject changes the
 * room at once through BuildUpManager while the choice stays provisional. OnPressApply stores the
 * last previewed variant and OnPressCancel puts the first one back; both end in HideMenu, which
 * undoes the camera pan and slides the panel out. InitMenu has to run before the first ShowMenu,
 * which only fills toggles that already exist. Variants count from 1 here, and 0 stands for an
 * object not built yet.
 */
#include "meta/build/EpisodeSelectObjectMenu.h"

#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "meta/build/BuildButton.h"
#include "meta/build/EpisodePrefab.h"
#include "meta/lobby/BuildUpManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/sound/SoundSFX.h"

#include <fmt/format.h>

#include <algorithm>

namespace KXBuildUp {

REGISTER_COMPONENT(UIEpisodeSelectObjectMenu);

namespace {

constexpr int kVariants = 3;
// A target this close to the bottom or top of the view pans the camera toward it.
constexpr float kLowViewport = 0.2f;
constexpr float kHighViewport = 0.8f;
// Share of the camera's travel added beyond the target when panning, before the result is clamped
// to the room's edge.
constexpr float kPanShare = 0.7f;

Ref<RectTransform> RectOf(const Ref<GameObject>& object)
{
    return object ? object->GetComponent<RectTransform>() : Ref<RectTransform>{};
}

} // namespace

void UIEpisodeSelectObjectMenu::Describe(Fields<UIEpisodeSelectObjectMenu>& f)
{
    f.Field("BaseObjectButton", &UIEpisodeSelectObjectMenu::BaseObjectButton);
    f.Field("TextObjectName", &UIEpisodeSelectObjectMenu::TextObjectName);
    f.Field("ObjBlocker", &UIEpisodeSelectObjectMenu::ObjBlocker);
    f.Field("ObjViewMenu", &UIEpisodeSelectObjectMenu::ObjViewMenu);
    f.Operation("OnToggleObject", &UIEpisodeSelectObjectMenu::OnToggleObject);
    f.Operation("OnPressApply", &UIEpisodeSelectObjectMenu::OnPressApply);
    f.Operation("OnPressCancel", &UIEpisodeSelectObjectMenu::OnPressCancel);
}

// The flag is set before the check for BaseObjectButton, so a call without a button leaves the
// list empty and later calls do not try again.
void UIEpisodeSelectObjectMenu::InitMenu()
{
    if (isInit)
        return;
    isInit = true;
    GetObject().SetActive(true);
    if (ObjBlocker)
        ObjBlocker->SetActive(false);
    if (ObjViewMenu)
        ObjViewMenu->SetActive(false);
    listToggleObject.clear();
    if (!BaseObjectButton)
        return;
    // The original button is entry 0 and its copies follow, so list position k stands for variant
    // k + 1 everywhere in this class.
    listToggleObject.push_back(BaseObjectButton);
    Transform* const parent = BaseObjectButton->GetTransform().Parent();
    for (int copy = 1; copy < kVariants; ++copy) {
        const Ref<Toggle> toggle = Instantiate(BaseObjectButton, Ref<Transform>{parent});
        toggle->GetObject().SetName(fmt::format("Variant{}", copy + 1));
        listToggleObject.push_back(toggle);
    }
    BaseObjectButton->GetObject().SetName("Variant1");
}

// Does nothing without a manager and a room. `toggleOnIndex` counts from 1; a value outside 1 to 3
// leaves all toggles off.
void UIEpisodeSelectObjectMenu::ShowMenu(int objectIndex, int toggleOnIndex, bool defaultValue)
{
    BuildUpManager* const manager = BuildUpManager::Existing();
    if (!manager || !manager->episodePrefab)
        return;
    isShow = true;
    // Kept false until the end, so that the SetIsOn calls below cannot pass for the player's
    // choice and preview a variant through OnToggleObject.
    init = false;
    lastSelectIndex = toggleOnIndex;
    // What cancel returns to. A first build opens with a variant already chosen but has to fall
    // back to 0, the unbuilt state; a change of an existing build falls back to the variant it
    // had.
    firstSelectIndex = defaultValue ? 0 : toggleOnIndex;
    manager->HideAllUIInSelectObjectTime(true, false);

    const EpisodePrefabData* const data = manager->episodePrefab->GetData(objectIndex);
    if (!data) {
        isShow = false;
        return;
    }

    Camera* const camera = Camera::Main();
    if (data->table.effecttype != 0 && camera && data->target) {
        const float room = static_cast<float>(manager->episodePrefab->GetHeightByDataType());
        // The furthest the camera may move from 0 either way before its view passes the room's
        // edge. With a room value of 10 and an orthographic size of 5 the bound is 5; a low target
        // at y -3 asks for -3 - 3.5 = -6.5 and is clamped to -5.
        const float bound = room - camera->OrthographicSize();
        const Vector3 target = data->target->GetTransform().Position();
        const float viewport = camera->WorldToViewportPoint(target).y;
        if (viewport <= kLowViewport)
            PanCamera(std::max(-bound, target.y - kPanShare * bound));
        else if (viewport >= kHighViewport)
            PanCamera(std::min(bound, target.y + kPanShare * bound));
    }

    if (TextObjectName)
        TextObjectName->SetText(data->GetName());
    for (std::size_t k = 0; k < listToggleObject.size(); ++k) {
        const Ref<Toggle>& toggle = listToggleObject[k];
        if (!toggle)
            continue;
        // Both the "Icon" child and the picture are optional; a toggle without them, or beyond the
        // end of `icons`, keeps the sprite it has.
        if (const Ref<Transform> icon = toggle->GetTransform().Find("Icon"))
            if (const Ref<Image> image = icon->GetObject().GetComponent<Image>(); image && k < data->icons.size())
                image->SetSprite(data->icons[k]);
        toggle->SetIsOn(static_cast<int>(k) + 1 == toggleOnIndex);
    }

    currentMenuObjectIndex = objectIndex;
    if (ObjBlocker)
        ObjBlocker->SetActive(true);
    if (ObjViewMenu) {
        ObjViewMenu->SetActive(true);
        if (const Ref<RectTransform> panel = RectOf(ObjViewMenu)) {
            // A closing slide may still be running. It is stopped and the panel put back at 0, so
            // that each opening rises the full height of the panel from the same place.
            slide.Kill();
            panel->SetAnchoredPosition({panel->AnchoredPosition().x, 0.f});
            slide = Tweens::AnchoredMoveYTo(ObjViewMenu, panel->SizeDelta().y, kSlideSeconds).SetEase(Ease::OutBack);
        }
    }
    init = true;
}

// Only one pan runs at a time: the earlier tween is killed first, or two of them would pull the
// camera's y to different places.
void UIEpisodeSelectObjectMenu::PanCamera(float y)
{
    Camera* const camera = Camera::Main();
    if (!camera)
        return;
    mainCameraTween.Kill();
    mainCameraTween = Tweens::MoveYTo(camera->GetObject(), y, kPanSeconds).SetEase(Ease::OutSine);
}

// Also called when the menu is not open, as the episode ending does. In that case `wasShown` keeps
// it from moving the camera or bringing back interface that this menu did not hide.
void UIEpisodeSelectObjectMenu::HideMenu()
{
    const bool wasShown = isShow;
    isShow = false;
    init = false;
    if (Camera* const camera = Camera::Main()) {
        mainCameraTween.Kill();
        if (wasShown)
            mainCameraTween = Tweens::MoveYTo(camera->GetObject(), 0.f, kPanSeconds).SetEase(Ease::OutSine);
    }
    if (BuildUpManager* const manager = BuildUpManager::Existing(); manager && wasShown) {
        // Comes after apply or cancel has settled the object, so the button is refreshed from the
        // final state and not from a preview.
        manager->UpdateBuildButtonState(currentMenuObjectIndex);
        manager->HideAllUIInSelectObjectTime(false, false);
    }
    if (ObjViewMenu && ObjViewMenu->IsActiveSelf()) {
        slide.Kill();
        // The panel and the blocker stay active until the slide is over. The check of `isShow`
        // keeps a late completion from closing a menu that has been opened again in the meantime.
        slide =
            Tweens::AnchoredMoveYTo(ObjViewMenu, 0.f, kSlideSeconds).SetEase(Ease::OutBack).OnComplete(this, [this] {
                if (isShow)
                    return;
                if (ObjViewMenu)
                    ObjViewMenu->SetActive(false);
                if (ObjBlocker)
                    ObjBlocker->SetActive(false);
            });
    } else if (ObjBlocker) {
        // With the panel already inactive there is no slide to wait for, so the blocker goes off
        // at once.
        ObjBlocker->SetActive(false);
    }
}

void UIEpisodeSelectObjectMenu::OnToggleObject(bool changed)
{
    // Switching from variant 1 to 3 can report two changes; the one for the toggle going off
    // arrives with `changed` false and is dropped here, so the preview runs once.
    if (!init || !changed)
        return;
    BuildUpManager* const manager = BuildUpManager::Existing();
    if (!manager)
        return;
    // The event does not say which toggle it came from, so the list is searched. The first one
    // that is on wins: position 2 gives variant 3.
    for (std::size_t k = 0; k < listToggleObject.size(); ++k) {
        if (!listToggleObject[k] || !listToggleObject[k]->IsOn())
            continue;
        lastSelectIndex = static_cast<int>(k) + 1;
        manager->ChangeObject(currentMenuObjectIndex, lastSelectIndex, true);
        SoundSFX::Play(SFXIndex::EpisodeObjectSelect);
        manager->ShowBuildEffect(currentMenuObjectIndex, BuildUpEffectType::Select);
        break;
    }
}

// Works from `lastSelectIndex`, which ShowMenu has set already, so pressing apply without touching
// a toggle keeps the variant the menu opened with.
void UIEpisodeSelectObjectMenu::OnPressApply()
{
    BuildUpManager* const manager = BuildUpManager::Existing();
    if (!isShow || !manager)
        return;
    const int objectIndex = currentMenuObjectIndex;
    SoundSFX::Play(SFXIndex::EpisodeObjectInstall);
    manager->ShowBuildEffect(objectIndex, BuildUpEffectType::Finally);
    manager->ObjectSelectTweening(objectIndex, true);
    manager->UpdateUserEpisodeData(objectIndex, lastSelectIndex);
    manager->RefreshObjectCollider(objectIndex, lastSelectIndex);
    // Last, because it refreshes the build button, which has to come after the user's data has
    // been updated.
    HideMenu();
}

void UIEpisodeSelectObjectMenu::OnPressCancel()
{
    BuildUpManager* const manager = BuildUpManager::Existing();
    if (!isShow)
        return;
    // Only the restoring and the analytics event need the manager and its room; the menu closes
    // without them too.
    if (manager && manager->episodePrefab) {
        manager->ChangeObject(currentMenuObjectIndex, firstSelectIndex, false);
        if (manager->episodePrefab->GetData(currentMenuObjectIndex))
            AppEventManager::SendAppEventBuildProbFailed(
                manager->EpisodeNo, currentMenuObjectIndex,
                EpisodePrefab::GetProbPrice(manager->EpisodeNo, currentMenuObjectIndex),
                AppEventManager::BuildFailedReason::UserCancel);
    }
    HideMenu();
}

} // namespace KXBuildUp
