/*
 * Plays two timed shows over the lobby's room, each as a routine started from OnStart that waits
 * out its tweens by fixed delays. The blueprint show turns one page there and back, then ends
 * through Finish, which gives input back and calls the completion callback. The ending works on a
 * copy of the room, so the lobby's own objects keep their sprites, and reads the saved variants to
 * build the copy again. After the reward it goes on by popup close events: reward, sometimes a
 * rating, then the episode list, where the music volume is restored and the show destroyed. Every
 * early exit has to join that chain, or the player would be left inside the show.
 */
#include "meta/build/EpisodeShows.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "meta/build/EpisodePrefab.h"
#include "meta/build/EpisodeSelectObjectMenu.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "popups/episode/PopupSelectEpisode.h"
#include "popups/shops/PopupRewardItems.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace KXBuildUp {

REGISTER_COMPONENT(AnimateEpisodeBlueprint);
REGISTER_COMPONENT(AnimateEpisodeEnding);

namespace {

constexpr float kEndingPunchSeconds = 0.6f;
constexpr int kEndingPunchVibrato = 6;
constexpr float kEndingPunchElasticity = 0.55f;

// The path of `object` below `root`, as Transform::Find takes it.
std::string PathBelow(const Transform& root, const Transform& object)
{
    std::string path;
    for (const Transform* at = &object; at && at != &root; at = at->Parent())
        path = path.empty() ? at->GetObject().Name() : at->GetObject().Name() + "/" + path;
    return path;
}

// The sprite fills the camera's view, as the room does.
void FitToView(SpriteRenderer& renderer, const Camera& camera)
{
    const Sprite& sprite = renderer.GetSprite();
    if (!sprite)
        return;
    const Vector2 size = sprite.Size();
    const Vector2 view = camera.VisibleSize();
    if (size.x <= 0.f || size.y <= 0.f)
        return;
    // The larger ratio covers the view completely and lets the other direction run over. A 5 by 5
    // sprite in a 10 by 20 view gets max(2, 4) = 4 and becomes 20 by 20, cut off at the sides; the
    // smaller ratio would leave bare strips.
    const float scale = std::max(view.x / size.x, view.y / size.y);
    renderer.GetTransform().SetLocalScale({scale, scale, 1.f});
}

} // namespace

void AnimateEpisodeBlueprint::Describe(Fields<AnimateEpisodeBlueprint>& f)
{
    f.Field("CamTo", &AnimateEpisodeBlueprint::CamTo);
    f.Field("ImageTo", &AnimateEpisodeBlueprint::ImageTo);
}

void AnimateEpisodeBlueprint::OnStart()
{
    StartRoutine(Play());
}

// The waits count from the start of each tween, not from its end, so a change of kTurnSeconds
// needs the delays below changed with it.
Routine AnimateEpisodeBlueprint::Play()
{
    BuildUpManager* const manager = BuildUpManager::Existing();
    UIManager& ui = *UIManager::Instance();
    if (!manager || !manager->episodePrefab || !CamTo || !ImageTo || GetTransform().ChildCount() == 0) {
        Log::Write(LogType::Exception, fmt::format("episodePrefab is null : {}", manager ? manager->EpisodeNo : 0));
        // Nothing can be shown, but Finish still runs so that whoever waits for onCompleteEvent
        // goes on.
        Finish();
        co_return;
    }
    camStart = manager->EpisodeCamera ? manager->EpisodeCamera : Ref<Camera>{Camera::Main()};
    CamTo->GetObject().SetActive(true);
    // Has to come before FitToView and the page's placing, since both measure the view of CamTo.
    if (camStart)
        CamTo->SetOrthographicSize(camStart->OrthographicSize());
    ImageTo->SetSprite(manager->episodePrefab->bluePrintImage);
    FitToView(*ImageTo, *CamTo);
    page = GetTransform().Child(0).GetObject();
    page->SetActive(false);
    // The page turns about the view's left edge.
    const float half = CamTo->VisibleSize().x / 2.f;
    // The two offsets cancel at full scale: in a view 10 wide the page sits at -5 and the picture
    // at +5, so the picture is centred while the page scales about the left edge.
    page->GetTransform().SetLocalPosition({-half, 0.f, 0.f});
    ImageTo->GetTransform().SetLocalPosition({half, 0.f, 0.f});

    // Paired with EnableEventSystem in Finish, which every way out of this routine reaches.
    ui.DisableEventSystem();
    manager->HideAllUIInSelectObjectTime(true, false);
    co_await Seconds{0.4f};

    // The page turns over from its left edge to the plan, and back.
    page->SetActive(true);
    page->GetTransform().SetLocalScale({0.f, 1.f, 1.f});
    SoundSFX::Play(SFXIndex::BlueprintPaper);
    Tweens::ScaleXTo(page, 1.f, kTurnSeconds).SetEase(Ease::Linear);
    // 1.4 seconds of turning and 1 second at rest on the plan.
    co_await Seconds{2.4f};
    Tweens::ScaleXTo(page, 0.f, kTurnSeconds).SetEase(Ease::Linear);
    SoundSFX::Play(SFXIndex::BlueprintPaper);
    // The turn back takes 1.4 seconds; the remaining 0.2 keeps the page from being destroyed
    // before the tween has reached 0.
    co_await Seconds{1.6f};

    manager->HideAllUIInSelectObjectTime(false, false);
    Finish();
}

void AnimateEpisodeBlueprint::Finish()
{
    // The flag makes a second call harmless: input is enabled and the callback run only once.
    if (finished)
        return;
    finished = true;
    Destroy(Ref<Entity>{&GetObject()});
    UIManager::Instance()->EnableEventSystem();
    // Moved into a local first, so the member is already empty when the callback runs and cannot
    // be run again from it.
    const std::function<void()> complete = std::exchange(onCompleteEvent, nullptr);
    if (complete)
        complete();
}

void AnimateEpisodeEnding::Describe(Fields<AnimateEpisodeEnding>& f)
{
    f.Field("ObjStep1", &AnimateEpisodeEnding::ObjStep1);
    f.Field("ObjStep2", &AnimateEpisodeEnding::ObjStep2);
    f.Field("Step1Cam", &AnimateEpisodeEnding::Step1Cam);
    f.Field("CamFrom", &AnimateEpisodeEnding::CamFrom);
    f.Field("CamTo", &AnimateEpisodeEnding::CamTo);
    f.Field("ImageFrom", &AnimateEpisodeEnding::ImageFrom);
    f.Field("ImageTo", &AnimateEpisodeEnding::ImageTo);
}

// Play uses this one list both for the popup and for the grant, so what is shown and what is given
// cannot differ.
std::vector<RewardItemData> AnimateEpisodeEnding::Rewards(int episodeNo)
{
    if (BuildUpManager::IsEventEpisode(episodeNo))
        return {
            {ServerItemIndex::Coin, 100}, {ServerItemIndex::SoftCoin, 1000}, {ServerItemIndex::UnlimitHeartHour, 1}};
    return {{ServerItemIndex::SoftCoin, 100}, {ServerItemIndex::UnlimitHeartHour, 1}};
}

void AnimateEpisodeEnding::OnStart()
{
    StartRoutine(Play());
}

Routine AnimateEpisodeEnding::Play()
{
    BuildUpManager* const manager = BuildUpManager::Existing();
    if (ObjStep1)
        ObjStep1->SetActive(true);
    if (ObjStep2)
        ObjStep2->SetActive(false);
    // An open variant menu would still hold its preview and its camera pan; closing it comes
    // before the main camera is read and the room copied.
    if (manager && manager->episodeSelectObjectMenu)
        manager->episodeSelectObjectMenu->HideMenu();
    if (!manager || !manager->episodePrefab || !ObjStep1 || !Step1Cam) {
        Log::Write(LogType::Exception, fmt::format("episodePrefab is null : {}", manager ? manager->EpisodeNo : 0));
        // Without a room to copy, the show skips to the step that follows the reward popup, which
        // leads on to the episode list and destroys this object.
        OnPressRewardItem();
        co_return;
    }
    const int episodeNo = manager->EpisodeNo;

    // Muted for the whole show; OpenPopupSelectEpisode sets the volume again from the player's
    // setting.
    SoundManager::SetMusicVolume(0.f);
    SoundSFX::Play(SFXIndex::EpisodeEndingBGM);
    if (const Camera* const main = Camera::Main())
        Step1Cam->SetOrthographicSize(main->OrthographicSize());
    // Kept as the size the zoom below ends on, after the camera has taken over the lobby's view.
    const float size = Step1Cam->OrthographicSize();

    const EpisodePrefab& original = *manager->episodePrefab;
    const Ref<GameObject> room = Instantiate(Ref<GameObject>{original.GetObject()}, ObjStep1->GetTransform());
    room->GetTransform().SetLocalPosition({});
    // The copy is only pictures: whoever looks for the room's content finds the one in the lobby.
    if (const Ref<EpisodePrefab> content = room->GetComponent<EpisodePrefab>())
        DestroyNow(content);
    room->SetActive(true);
    // The copy's objects, found by their places in the room.
    struct Copied {
        // Points into `listDatas` of the lobby's room and is used across the waits below, so that
        // list must not be changed while the show runs.
        const EpisodePrefabData* data;
        Ref<GameObject> target;
    };
    std::vector<Copied> copies;
    for (const EpisodePrefabData& data : original.listDatas) {
        Ref<GameObject> target;
        if (data.target)
            if (const Ref<Transform> found =
                    room->GetTransform().Find(PathBelow(original.GetTransform(), data.target->GetTransform())))
                target = found->GetObject();
        // Entries are added even when no target was found, so the copy count still matches the
        // data; later steps check the target.
        copies.push_back({&data, target});
    }
    Ref<GameObject> cover;
    const Texture coverPage = original.removeImage.Page();
    if (original.removeImage) {
        // The cover lies over the copied room until the first wait is over and takes the sorting
        // order of entry 0, if there is one.
        cover = GameObject::Create("000", room->GetTransform());
        const Ref<SpriteRenderer> renderer = cover->AddComponent<SpriteRenderer>();
        renderer->SetSprite(original.removeImage);
        if (const EpisodePrefabData* const clean = original.GetData(0))
            renderer->sortingOrder = clean->table.sortingorder;
    }
    co_await Seconds{1.9f};

    if (cover)
        Destroy(cover);
    // Every object but entry 0 goes back to its unbuilt picture in the same step that removes the
    // cover. Entry 0 is left alone here and in the build loop.
    for (const Copied& copy : copies)
        if (copy.data->index != 0 && copy.target)
            if (const Ref<SpriteRenderer> renderer = copy.target->GetComponent<SpriteRenderer>())
                renderer->SetSprite(copy.data->baseImage);
    Step1Cam->SetOrthographicSize(size * 0.7f);
    // Zooms out while the objects appear, at the loop's pace of 0.15 seconds for each entry. With
    // 10 entries and a size of 5 it goes from 3.5 to 5 in 1.5 seconds.
    Tweens::Value(Step1Cam, size * 0.7f, size, static_cast<float>(copies.size()) * 0.15f, [this](float value) {
        if (Step1Cam)
            Step1Cam->SetOrthographicSize(value);
    }).SetEase(Ease::OutQuad);
    // Lets the destroyed cover disappear before its texture page is released below.
    co_await Seconds{0.3f};
    // Gone with its copy of the room, and not seen again.
    coverPage.LetUploadGo();

    for (const EpisodePrefabData* data : original.GetSortedDataByBuildOrder()) {
        if (data->index == 0)
            continue;
        // Matched by address, which works because both sides point at the same data of the lobby's
        // room.
        const auto copy = std::ranges::find_if(copies, [&](const Copied& c) { return c.data == data; });
        if (copy == copies.end() || !copy->target)
            continue;
        // Saved variants 1 to 3 pick images 0 to 2. Any other value, or an empty image, leaves the
        // unbuilt picture in place, though the object still gets its punch and sound.
        const int variant = BuildUpManager::GetSavedBuildIndex(episodeNo, data->index);
        if (variant >= 1 && variant <= 3 && data->images[static_cast<std::size_t>(variant - 1)])
            if (const Ref<SpriteRenderer> renderer = copy->target->GetComponent<SpriteRenderer>())
                renderer->SetSprite(data->images[static_cast<std::size_t>(variant - 1)]);
        // The punch scales the object's parent. When that parent is the room itself it is left
        // out, because the whole room would jump.
        if (Transform* const holder = copy->target->GetTransform().Parent();
            holder && holder != &room->GetTransform()) {
            ApplySelectionPivot(*data, copy->target->GetTransform());
            // The punch is relative to the current scale, so the holder starts from exactly one.
            holder->SetLocalScale(Vector3::One());
            Tweens::PunchScale(*holder, {0.12f, 0.12f, 1.f}, kEndingPunchSeconds, kEndingPunchVibrato,
                               kEndingPunchElasticity);
        }
        SoundSFX::PlayCap(SFXIndex::EpisodeEndingInstall);
        co_await Seconds{0.15f};
    }
    co_await Seconds{1.8f};

    const std::vector<RewardItemData> rewards = Rewards(episodeNo);
    // The close event can come after this object is gone; the captured reference is tested before
    // use.
    const Ref<AnimateEpisodeEnding> self{this};
    if (auto* const popup = PopupManager::Instance()->Create<PopupRewardItems>(PopupType::PopupRewardItems)) {
        popup->SetCloseEvent([self] {
            if (self)
                self->OnPressRewardItem();
        });
        popup->Open(rewards);
    }
    UIManager::Instance()->EnableEventSystem();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // Granted outside the popup's branch, so the player gets the items even if the popup could not
    // be created.
    for (const RewardItemData& item : rewards)
        player.RewardServerItem(item.item_index, item.value, AppEventManager::ItemEarnedBy::EpisodeClear, -1, false);
    // If the reward popup is not the current one, its close event cannot be relied on to carry the
    // show on, so the next step is called directly.
    if (PopupManager::Instance()->CurrentPopupType != PopupType::PopupRewardItems)
        OnPressRewardItem();
}

// The rating popup is put in between only at episode number 2, and its close event then opens the
// episode list. If it cannot be created, the list opens straight away.
void AnimateEpisodeEnding::OnPressRewardItem()
{
    if (PlayerDataManager::Instance()->CurrentEpisodeNo == 2) {
        const Ref<AnimateEpisodeEnding> self{this};
        if (Popup* const rating = PopupManager::Instance()->Create(PopupType::PopupRating)) {
            rating->SetCloseEvent([self] {
                if (self)
                    self->OpenPopupSelectEpisode();
            });
            rating->SetDisableBackKey();
            rating->SetBlocking(false, true);
            rating->BaseOpen();
            return;
        }
    }
    OpenPopupSelectEpisode();
}

void AnimateEpisodeEnding::OpenPopupSelectEpisode()
{
    BuildUpManager* const manager = BuildUpManager::Existing();
    if (manager)
        manager->HideAllUIInSelectObjectTime(false, false);
    const int episodeNo = manager ? manager->EpisodeNo : 0;
    const bool event = BuildUpManager::IsEventEpisode(episodeNo);
    // Set before the popup is created and opened, so the list finds the right kind of episode from
    // the start.
    PopupSelectEpisode::CurrentEpisodeType = event ? SelectEpisodeType::Event : SelectEpisodeType::Normal;
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupSelectEpisode)) {
        popup->SetBlocking(false, true);
        // Only the story's list is told to go to the next panel; an event episode opens its list
        // without it.
        if (auto* const list = dynamic_cast<PopupSelectEpisode*>(popup); list && !event)
            list->nextPanel = true;
        popup->BaseOpen();
    }
    SoundManager::SetMusicVolume(PlayerDataManager::Instance()->IsOnSoundBGM ? 1.f : 0.f);
    // Comes last, as this step ends the show whether or not the list could be created.
    Destroy(Ref<Entity>{&GetObject()});
}

// Both images drift 30 to the left, rest for 0.4 seconds and drift back; with the first pause the
// whole takes 0.8 + 1.3 + 0.4 + 1.3 = 3.8 seconds.
Routine AnimateEpisodeEnding::DoStep2CameraTransition()
{
    if (!ObjStep2 || !ImageFrom || !ImageTo)
        co_return;
    ObjStep2->SetActive(true);
    const Ref<RectTransform> from = ImageFrom->GetObject().GetComponent<RectTransform>();
    const Ref<RectTransform> to = ImageTo->GetObject().GetComponent<RectTransform>();
    const Vector2 fromPlace = from ? from->AnchoredPosition() : Vector2{};
    const Vector2 toPlace = to ? to->AnchoredPosition() : Vector2{};
    co_await Seconds{0.8f};
    // Relative moves, so each image keeps its own starting place and the two stay the same
    // distance apart.
    for (const Ref<RawImage>& image : {ImageFrom, ImageTo})
        Tweens::AnchoredMoveXTo(image, -30.f, 1.3f).SetRelative().SetEase(Ease::OutCirc);
    co_await Seconds{1.3f};
    co_await Seconds{0.4f};
    for (const Ref<RawImage>& image : {ImageFrom, ImageTo})
        Tweens::AnchoredMoveXTo(image, 30.f, 1.3f).SetRelative().SetEase(Ease::OutCirc);
    co_await Seconds{1.3f};
    // Puts back the exact starting places, so a small remainder from the relative moves cannot add
    // up if the transition runs again.
    if (from)
        from->SetAnchoredPosition(fromPlace);
    if (to)
        to->SetAnchoredPosition(toPlace);
    ObjStep2->SetActive(false);
}

} // namespace KXBuildUp
