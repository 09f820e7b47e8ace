/*
 * Runs the lobby's room: it gets an episode's content from a bundle, puts the player's saved
 * choices back into it, offers buttons for what is still unbuilt and stores each new choice.
 * LoadEpisodeDataFromAssetBundle and ReloadEpisodeBundle both lead to LoadEpisodeData, which fills
 * the two maps keyed by object index that the build methods then read. The lasting record is in
 * the preferences, where 0 means not built; dicUserEpisodeData is the working copy for the room on
 * screen. UpdateUserEpisodeData writes both and decides when an episode is finished. Routines can
 * outlast the room they started in, so episodePrefab is tested again after waits. The rest drives
 * the tutorial hands, the sliding corner buttons and the two episode shows.
 */
#include "meta/lobby/BuildUpManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "ingame/pools/GamePools.h"
#include "meta/build/BuildButton.h"
#include "meta/build/EpisodeBundle.h"
#include "meta/build/EpisodePrefab.h"
#include "meta/build/EpisodeSelectObjectMenu.h"
#include "meta/build/EpisodeShows.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "popups/episode/PopupDialog.h"
#include "services/analytics/AppEventManager.h"
#include "services/analytics/VAppEvent.h"
#include "shell/Utils.h"
#include "shell/bundles/AssetBundleManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UISceneLoading.h"
#include "shell/widgets/ScalePolygonCollider2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace KXBuildUp {

REGISTER_COMPONENT(BuildUpManager);

namespace {

// For a room's picture that only a show draws, such as the cleared cover, which is seen again only in the episode's
// ending, or the plan: until the show reads it ahead again, it would hold its pixels on the graphics card for nothing.
// A destroyed object has left the screen by the next frame's drawing.
Routine LetGoOnceOffScreen(Texture picture)
{
    // The texture is a by-value parameter, so the coroutine keeps its own copy over both waits
    // even if the room that supplied it is destroyed in between.
    co_await NextFrame{};
    co_await NextFrame{};
    picture.LetUploadGo();
}

// The story rooms take these in turn; each event room has its own.
constexpr std::array<std::string_view, 3> kStoryGameBackgrounds = {"board/room_cottage", "board/room_bakery",
                                                                   "board/room_lighthouse"};
constexpr std::array<std::pair<int, std::string_view>, 2> kEventGameBackgrounds = {
    {{10001, "board/room_fair"}, {10002, "board/room_rink"}}};
// At most this many build buttons are offered at once.
constexpr int kMaxActiveButtons = 3;
// These two share the object_idx column of the dialog table with real object indices.
// CheckAndOpenDialog compares plain numbers, so an object numbered 100 would also bring up the
// closing rows.
constexpr int kOpeningDialog = -2;
constexpr int kClosingDialog = 100;
// In pixels of the room's picture behind a level.
constexpr float kGameBackgroundBlur = 8.f;

// Build progress is read and written through this one accessor, so a value is looked up in the
// same store it was put into.
Preferences& Store()
{
    return Preferences::Obscured();
}

ServerDataTable& Table()
{
    return *ServerDataTable::Instance();
}

// Only writes the log entry. The caller still has to leave by itself, because episodePrefab is
// empty at that point.
void ReportMissingContent(int episodeNo)
{
    Log::Write(LogType::Exception, fmt::format("episodePrefab is null : {}", episodeNo));
}

} // namespace

// The field names are plain strings, separate from the member pointers: renaming a member leaves
// its field name as it was until the string is changed too.
void BuildUpManager::Describe(Fields<BuildUpManager>& f)
{
    f.Field("ButtonEnterEventEpisode", &BuildUpManager::ButtonEnterEventEpisode);
    f.Field("ButtonExitEventEpisode", &BuildUpManager::ButtonExitEventEpisode);
    f.Field("TextEnterButtonEventEpisodeRemainTime", &BuildUpManager::TextEnterButtonEventEpisodeRemainTime);
    f.Field("SliderEventEpisodeRemainTime", &BuildUpManager::SliderEventEpisodeRemainTime);
    f.Field("TextEventEpisodeRemainTime", &BuildUpManager::TextEventEpisodeRemainTime);
    f.Field("ObjBuildButton", &BuildUpManager::ObjBuildButton);
    f.Field("ObjViewBuildButtons", &BuildUpManager::ObjViewBuildButtons);
    f.Field("LobbyCanvas", &BuildUpManager::LobbyCanvas);
    f.Field("BuildButtonSafeArea", &BuildUpManager::BuildButtonSafeArea);
    f.Field("UICamera", &BuildUpManager::UICamera);
    f.Field("EpisodeCamera", &BuildUpManager::EpisodeCamera);
    f.Field("PrefabNeedSoftCoinMessage", &BuildUpManager::PrefabNeedSoftCoinMessage);
    f.Field("PanelMessage", &BuildUpManager::PanelMessage);
    f.Field("episodeSelectObjectMenu", &BuildUpManager::episodeSelectObjectMenu);
    f.Field("PrefabAnimateEpisodeBlueprint", &BuildUpManager::PrefabAnimateEpisodeBlueprint);
    f.Field("PrefabAnimateEpisodeEnding", &BuildUpManager::PrefabAnimateEpisodeEnding);
    f.Field("HideAllUIInSelectObjectTimeCanvasGroup", &BuildUpManager::HideAllUIInSelectObjectTimeCanvasGroup);
    f.Field("SpriteBuildIcon", &BuildUpManager::SpriteBuildIcon);
    f.Field("AnchorTopLeft", &BuildUpManager::AnchorTopLeft);
    f.Field("AnchorTopRight", &BuildUpManager::AnchorTopRight);
    f.Field("AnchorBottomLeft", &BuildUpManager::AnchorBottomLeft);
    f.Field("AnchorBottomRight", &BuildUpManager::AnchorBottomRight);
    f.Field("AnchorBottomCenter", &BuildUpManager::AnchorBottomCenter);
    f.Field("ObjTutorials", &BuildUpManager::ObjTutorials);
    f.Field("ObjTutorial2Arrow", &BuildUpManager::ObjTutorial2Arrow);
    f.Field("ButtonPlayGame", &BuildUpManager::ButtonPlayGame);
}

// ExistNextEventEpisode is handed over as a static function. It needs no manager object, so the
// player data can go on calling it after this lobby is gone.
void BuildUpManager::OnCreate()
{
    MonoSingleton::OnCreate();
    LoadLocalEpisodePictures();
    PlayerDataSeams::Instance().existNextEventEpisode = &ExistNextEventEpisode;
}

void BuildUpManager::OnStart()
{
    if (ObjBuildButton)
        ObjBuildButton->SetActive(false);
    if (ButtonPlayGame) {
        const Vector3 at = ButtonPlayGame->GetTransform().Position();
        // Tutorial step 1 puts its hand at this stored world position instead of asking the button
        // again, so the hand lands where the button stood at the start even if the button has
        // since slid away.
        buttonPlayPos = {at.x, at.y};
    }
    for (const Ref<GameObject>& hand : ObjTutorials)
        if (hand)
            hand->SetActive(false);
    if (ObjTutorial2Arrow)
        ObjTutorial2Arrow->SetActive(false);
    // The flag is cleared before the routine starts, so a later OnStart that sees the same flag
    // does not cache the pictures a second time.
    if (isFirstSession) {
        isFirstSession = false;
        StartRoutine(PreCacheEpisodeImages());
    }
    StartRoutine(PreDownloadNextEpisode());
}

void BuildUpManager::OnDestroy()
{
    // Pointers come back even when the lobby goes in the middle of a show.
    if (blueprintShow || endingRunning)
        if (UIManager* const ui = UIManager::Existing())
            ui->EnableEventSystem();
}

// A stored 0 means that no event episode has been reached yet, and numbering then begins one after
// the starting number. Otherwise it simply counts on, so 10001 is followed by 10002. The result
// may have no row in the table, which is what ExistNextEventEpisode tests.
int BuildUpManager::NextEventEpisodeNo()
{
    const int last = PlayerDataManager::Instance()->CurrentEventEpisodeNo;
    return last == 0 ? kEventEpisodeStartingNo + 1 : last + 1;
}

bool BuildUpManager::ExistNextEventEpisode()
{
    return Table().m_dicTableEpisode.contains(NextEventEpisodeNo());
}

void BuildUpManager::UnloadCachedBundle()
{
    cachedAssetbundle.reset();
}

// Pads with zeros to a least width: story episode 7 gives "007" and event episode 10001 gives
// "10001". Longer numbers are not cut. The text is used in bundle names and also begins every
// preference key below, so a change of padding would cut players off from the progress they have
// saved.
std::string BuildUpManager::GetEpisodeFormatStringName(int episodeNo)
{
    return IsEventEpisode(episodeNo) ? fmt::format("{:05}", episodeNo) : fmt::format("{:03}", episodeNo);
}

// Episodes can share a bundle, so the name comes from the row's episode_bundle_id and not from the
// episode itself. If the row of episode 12 has bundle id 5 the name is "ep-005"; with no row at
// all it is "ep-012".
std::string BuildUpManager::GetEpisodeBundleName(int episodeNo)
{
    const auto& episodes = Table().m_dicTableEpisode;
    const auto row = episodes.find(episodeNo);
    const int bundleId = row != episodes.end() ? row->second.episode_bundle_id : episodeNo;
    return "ep-" + GetEpisodeFormatStringName(bundleId);
}

// Object 3 of episode 7 is stored under "007-3". The key uses the episode number and not the
// bundle id, so two episodes drawn from one bundle still keep separate progress.
std::string BuildUpManager::ObjectKey(int episode, int objectIndex)
{
    return fmt::format("{}-{}", GetEpisodeFormatStringName(episode), objectIndex);
}

std::string BuildUpManager::StartedKey(int episode)
{
    return GetEpisodeFormatStringName(episode) + "-Started";
}

std::string BuildUpManager::EndKey(int episode)
{
    return GetEpisodeFormatStringName(episode) + "-End";
}

// An object that has never been stored reads as 0, the same value as one not built yet, so a new
// episode needs no preparation.
int BuildUpManager::GetSavedBuildIndex(int episode, int objectIndex)
{
    return Store().GetInt(ObjectKey(episode, objectIndex), 0);
}

// The episode number is copied into the lambda because the returned wait may ask for a saved
// choice after this function has ended.
PolledWait BuildUpManager::PrefetchRoomPictures(int episode, const std::shared_ptr<const AssetBundle>& bundle)
{
    return PrefetchEpisodePictures(bundle,
                                   [episode](int objectIndex) { return GetSavedBuildIndex(episode, objectIndex); });
}

// A failure gives an empty reference and a warning in the log. Each caller decides for itself what
// to do next: fetch the bundle again or report the lost connection.
Ref<GameObject> BuildUpManager::MakeContent(int episodeNo, const std::shared_ptr<const AssetBundle>& bundle) const
{
    std::string problem;
    Ref<GameObject> content = MakeEpisodeContent(bundle, GetEpisodeBundleName(episodeNo), episodeNo, &problem);
    if (!content)
        Log::Warning(problem);
    return content;
}

void BuildUpManager::OpenConnectionLost()
{
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupConnectionLost))
        popup->BaseOpen();
}

// The quick way in, for a caller that already holds the bundle. When the bundle is null or yields
// no content, it hands over to ReloadEpisodeBundle, which fetches the bundle itself, may show the
// loading screen and reports a failure to the player.
void BuildUpManager::LoadEpisodeDataFromAssetBundle(int episodeNo, std::shared_ptr<AssetBundle> bundle)
{
    if (!bundle) {
        StartRoutine(ReloadEpisodeBundle(episodeNo));
        return;
    }
    const Ref<GameObject> content = MakeContent(episodeNo, bundle);
    if (!content) {
        // A broken bundle counts as one that could not be had: it is dropped, and fetched again.
        if (Abm && bundle == cachedAssetbundle)
            Abm->Forget(bundle->Name());
        // The bundle parameter is a shared pointer of its own, so emptying the cache here cannot
        // destroy the bundle while this function still holds it.
        if (bundle == cachedAssetbundle)
            UnloadCachedBundle();
        StartRoutine(ReloadEpisodeBundle(episodeNo));
        return;
    }
    StartRoutine(LoadEpisodeData(episodeNo, content));
}

// Gets the bundle in one of two ways, from the game's own files up to MAX_LOCAL_EPISODE and
// through the bundle manager above that, and then joins both in the same steps for content,
// failure and success. The present room is left alone until new content exists, so a failed load
// does not empty a lobby that already shows something.
Routine BuildUpManager::ReloadEpisodeBundle(int episodeNo)
{
    const std::string name = GetEpisodeBundleName(episodeNo);
    UIManager& ui = *UIManager::Instance();
    std::shared_ptr<AssetBundle> bundle;
    bool failed = false;
    if (episodeNo <= ServerDataTable::MAX_LOCAL_EPISODE) {
        if (!AssetBundleManager::HasStreamingBundle(name)) {
            // The rooms that ship with the game are not all drawn yet: such an episode keeps the lobby's plain room.
            Log::Warning(fmt::format("The episode bundle {} is not among the game's files", name));
            co_await LoadEpisodeData(episodeNo, {});
            ui.HideLoading();
            co_return;
        }
        bundle = AssetBundleManager::LoadStreamingBundle(name);
        failed = !bundle;
    } else {
        if (!Abm)
            Abm = std::make_shared<AssetBundleManager>();
        // The local shared pointer keeps the loader alive through the waits below, even if the
        // member is replaced or released meanwhile.
        const std::shared_ptr<AssetBundleManager> loader = Abm;
        if (!loader->IsInitialized()) {
            loader->Initialize(Table().EpisodeBundleFilePath, {});
            // The loop ends on failure as well as on success. After a failure no request is made,
            // bundle stays null and failed becomes true below.
            while (!loader->IsInitialized() && !loader->IsInitializeFailed())
                co_await NextFrame{};
        }
        if (loader->IsInitialized()) {
            const std::shared_ptr<const AssetBundleManager::Request> request = loader->LoadBundle(name);
            while (!request->IsDone()) {
                // Tested anew every frame, since a scene change can end while the download goes
                // on. Until it ends the loading screen is not raised from here.
                if (const SceneControlManager* const scenes = SceneControlManager::Instance();
                    !scenes || !scenes->IsLoadingScene)
                    ui.ShowLoading();
                co_await NextFrame{};
            }
            bundle = request->Bundle();
        }
        failed = !bundle;
    }

    Ref<GameObject> content;
    if (bundle) {
        // The wait comes before MakeContent, so that the pictures for the player's saved choices
        // have been asked for by the time the room's objects are created.
        co_await PrefetchRoomPictures(episodeNo, bundle);
        content = MakeContent(episodeNo, bundle);
        if (!content) {
            if (Abm && episodeNo > ServerDataTable::MAX_LOCAL_EPISODE)
                Abm->Forget(name);
            failed = true;
        }
    }
    if (failed) {
        ui.HideLoading();
        OpenConnectionLost();
        // A lobby left with no room at all falls back to the player's story room.
        PlayerDataManager& player = *PlayerDataManager::Instance();
        // The second condition stops the fallback from repeating itself: the inner call loads
        // CurrentEpisodeNo, so if that fails too the test is false and the routine ends. When a
        // room is already on screen there is no fallback, and that room stays.
        if (!episodePrefab && episodeNo != player.CurrentEpisodeNo) {
            player.PlayingEpisodeNo = player.CurrentEpisodeNo;
            co_await ReloadEpisodeBundle(player.CurrentEpisodeNo);
        }
        co_return;
    }

    // The old bundle is let go only now, with the new content in hand. Every failure has returned
    // before this line, so the bundle moved into the cache is never null.
    UnloadCachedBundle();
    cachedAssetbundle = std::move(bundle);
    co_await LoadEpisodeData(episodeNo, content);
    ui.HideLoading();
}

// Empties only what belongs to the room on screen. Saved choices stay in the preferences, and
// LoadEpisodeData reads them back into dicUserEpisodeData. The cover in removeObject is a child of
// the room's content and goes with it, so only the reference needs clearing.
void BuildUpManager::ClearRoom()
{
    dicUserEpisodeData.clear();
    for (auto& [index, button] : dicBuildButtons)
        if (button)
            Destroy(button);
    dicBuildButtons.clear();
    listActivedButtons.clear();
    if (episodePrefab)
        Destroy(Ref<GameObject>{episodePrefab->GetObject()});
    episodePrefab = {};
    removeObject = {};
}

// Takes over content that is already made and turns it into the current room. Empty content is
// allowed: the number, the music and the background still change, but no objects or build buttons
// appear.
Routine BuildUpManager::LoadEpisodeData(int episodeNo, Ref<GameObject> objCurrentEpisode)
{
    const auto& episodes = Table().m_dicTableEpisode;
    if (const auto row = episodes.find(episodeNo); row != episodes.end())
        SoundManager::PlayMusic(row->second.sound_id == 2 ? "Lobby_2" : "Lobby_1");
    EpisodeNo = episodeNo;
    if (episodeSelectObjectMenu)
        episodeSelectObjectMenu->InitMenu();
    textureGameBG = GameBackgroundOf(episodeNo);
    // The new content is not in episodePrefab yet, so clearing destroys the previous room and does
    // not touch the object passed in.
    ClearRoom();
    if (!objCurrentEpisode) {
        // Needed even for a room without content, so that the player who is in an event episode
        // still gets the button that leads out of it.
        RefreshEventEpisodeButtons();
        co_return;
    }

    objCurrentEpisode->GetTransform().SetParent(GetTransform(), false);
    objCurrentEpisode->SetActive(true);
    episodePrefab = objCurrentEpisode->GetComponent<EpisodePrefab>();
    if (!episodePrefab) {
        ReportMissingContent(episodeNo);
        co_return;
    }
    episodePrefab->SetMainCameraSize();

    const std::string startedKey = StartedKey(episodeNo);
    // The stored flag runs opposite to its key: it is true, also when missing, until the room is
    // first opened, and false from then on.
    const bool firstOpening = Store().GetBool(startedKey, true);
    if (firstOpening)
        Store().SetBool(startedKey, false);
    openingStoryDue = firstOpening;

    // Object 0 is the clean-up that comes before all building. While it is not done, the cover
    // picture lies over the room at the sorting order of object 0's row, or at 0 when the room has
    // no such object.
    const EpisodePrefabData* const cleanUp = episodePrefab->GetData(0);
    if (episodePrefab->removeImage && GetSavedBuildIndex(episodeNo, 0) == 0) {
        removeObject = GameObject::Create("000", objCurrentEpisode->GetTransform());
        const Ref<SpriteRenderer> cover = removeObject->AddComponent<SpriteRenderer>();
        cover->SetSprite(episodePrefab->removeImage);
        cover->sortingOrder = cleanUp ? cleanUp->table.sortingorder : 0;
    }

    for (const EpisodePrefabData& data : episodePrefab->listDatas) {
        const int stored = GetSavedBuildIndex(episodeNo, data.index);
        dicUserEpisodeData[data.index] = stored;
        if (data.target) {
            // The selection animations move and scale this holder, and leave the picture's own place alone.
            Transform& target = data.target->GetTransform();
            const Ref<GameObject> holder = GameObject::Create(std::to_string(data.index), target.Parent());
            // The holder takes over the target's local position and the target goes to zero, so
            // nothing moves on screen. A target at (50, 20) becomes a holder at (50, 20) with the
            // target at (0, 0) inside it. ObjectSelectTweening relies on this and animates the
            // target's parent.
            holder->GetTransform().SetLocalPosition(target.LocalPosition());
            target.SetParent(holder->GetTransform(), false);
            target.SetLocalPosition({});
        }
        // Object 0 has no choice to draw here: its state is the cover being there or not. The
        // collider comes after the picture because it is fitted to the sprite then shown.
        if (data.index != 0) {
            ChangeObject(data.index, stored, false);
            RefreshObjectCollider(data.index, stored);
        }
    }

    // During this frame the lobby may have cleared the room or moved on, so episodePrefab is
    // tested again before the buttons are made from it.
    co_await NextFrame{};
    if (!episodePrefab)
        co_return;

    // MakeBuildButtons leaves every button inactive, and UpdateButtonObject then chooses which to
    // show, so the order matters.
    MakeBuildButtons();
    UpdateButtonObject(false);
    LoadClientImages();
    if (firstOpening)
        CheckAndOpenDialog(kOpeningDialog);
    RefreshEventEpisodeButtons();
}

// Makes one button for each object of the room, built or not. Making them all at once lets later
// steps switch buttons on and off without creating any.
void BuildUpManager::MakeBuildButtons()
{
    if (!ObjBuildButton)
        return;
    const Ref<Transform> parent =
        ObjViewBuildButtons ? Ref<Transform>{ObjViewBuildButtons->GetTransform()} : Ref<Transform>{GetTransform()};
    for (const EpisodePrefabData& data : episodePrefab->listDatas) {
        const Ref<GameObject> button = Instantiate(ObjBuildButton, parent);
        button->SetActive(true);
        dicBuildButtons[data.index] = button;
        const Vector3 world{data.buttonPosition.x, data.buttonPosition.y, 0.f};
        Vector3 position = LobbyCanvas ? Utils::WorldToUISpace(LobbyCanvas, world) : world;
        button->GetTransform().SetPosition(position);
        if (BuildButtonSafeArea) {
            // Kept inside the area, so that no button sits under the lobby's own buttons or off the screen.
            const Rect area = BuildButtonSafeArea->GetRect();
            // Rect centre plus local position gives the area's middle as seen from its parent. The
            // clamp below is right only while the buttons' parent shares that local space.
            const Vector2 centre = Vector2{BuildButtonSafeArea->GetTransform().LocalPosition().x,
                                           BuildButtonSafeArea->GetTransform().LocalPosition().y} +
                                   area.Center();
            Vector3 local = button->GetTransform().LocalPosition();
            // With a centre of 0 and a width of 600 the limits are -300 and 300, so a button that
            // would stand at 420 is moved to 300. One already inside keeps its place.
            local.x = std::clamp(local.x, centre.x - area.width / 2.f, centre.x + area.width / 2.f);
            local.y = std::clamp(local.y, centre.y - area.height / 2.f, centre.y + area.height / 2.f);
            button->GetTransform().SetLocalPosition(local);
        }
        button->SetName(std::to_string(data.index));
        if (const Ref<BuildButtonEvent> event = button->GetComponent<BuildButtonEvent>())
            event->objectIndex = data.index;
        button->SetActive(false);
    }
}

// Works out afresh which objects are on offer and keeps them in listActivedButtons. With hide set,
// only the common parent is switched off; the choice below is still made, so the list is up to
// date when the parent returns.
void BuildUpManager::UpdateButtonObject(bool hide)
{
    if (ObjViewBuildButtons)
        ObjViewBuildButtons->SetActive(!hide);
    if (!episodePrefab)
        return;
    const auto setActive = [&](int index, bool active) {
        if (const auto found = dicBuildButtons.find(index); found != dicBuildButtons.end() && found->second)
            found->second->SetActive(active);
    };
    // An index that the room does not know counts as built, so a preceding index with no object
    // behind it cannot hold up the objects that name it.
    const auto isBuilt = [&](int index) {
        const auto found = dicUserEpisodeData.find(index);
        return found == dicUserEpisodeData.end() || found->second != 0;
    };

    // Until the clean-up is done it is the only thing offered, whatever the build order says.
    if (episodePrefab->GetData(0) && !isBuilt(0)) {
        listActivedButtons.clear();
        for (const auto& [index, button] : dicBuildButtons)
            setActive(index, index == 0);
        if (const auto found = dicBuildButtons.find(0); found != dicBuildButtons.end() && found->second)
            listActivedButtons.push_back(found->second);
        return;
    }

    listActivedButtons.clear();
    int activated = 0;
    // Goes through the objects in build order and stops offering at three. If objects 1 to 5 are
    // unbuilt and wait for nothing, 1, 2 and 3 are shown; once 1 is built, the next call shows 2,
    // 3 and 4.
    for (const EpisodePrefabData* data : episodePrefab->GetSortedDataByBuildOrder()) {
        const int index = data->index;
        if (isBuilt(index) || activated >= kMaxActiveButtons) {
            setActive(index, false);
            continue;
        }
        // Every preceding object must be built. Entries of 0 or less name no object and are passed
        // over.
        const bool ready = std::ranges::all_of(data->table.listPrecedBuildIndex,
                                               [&](int preceding) { return preceding <= 0 || isBuilt(preceding); });
        if (!ready)
            continue;
        setActive(index, true);
        if (const auto found = dicBuildButtons.find(index); found != dicBuildButtons.end() && found->second)
            listActivedButtons.push_back(found->second);
        ++activated;
    }
    // If no unbuilt object has its conditions met, for instance because two wait for each other,
    // the first unbuilt one with a button is offered anyway. Without this the room could never be
    // finished.
    if (activated == 0)
        for (const EpisodePrefabData* data : episodePrefab->GetSortedDataByBuildOrder()) {
            const auto found = dicBuildButtons.find(data->index);
            if (isBuilt(data->index) || found == dicBuildButtons.end() || !found->second)
                continue;
            found->second->SetActive(true);
            listActivedButtons.push_back(found->second);
            break;
        }
}

// Looks only at the object's own value. The limit of three and the preceding objects play no part,
// and listActivedButtons is not changed.
void BuildUpManager::UpdateBuildButtonState(int objectIndex)
{
    const auto found = dicBuildButtons.find(objectIndex);
    if (found == dicBuildButtons.end() || !found->second)
        return;
    const auto value = dicUserEpisodeData.find(objectIndex);
    found->second->SetActive(value == dicUserEpisodeData.end() || value->second == 0);
}

// Changes only what is drawn, so the menu can be open on a choice that is not stored yet; saving
// is left to UpdateUserEpisodeData. Value 0 puts the base picture back and adds no press handling,
// while a built object answers a press with its menu.
void BuildUpManager::ChangeObject(int objectIndex, int value, bool tweening)
{
    if (!episodePrefab) {
        ReportMissingContent(EpisodeNo);
        return;
    }
    const EpisodePrefabData* const data = episodePrefab->GetData(objectIndex);
    if (!data)
        return;
    if (value == 0) {
        data->SetBaseImage();
        return;
    }
    data->ChangeImage(value);
    if (data->target)
        for (const Ref<SpriteRenderer>& renderer : data->target->GetComponentsInChildren<SpriteRenderer>(true)) {
            // This method runs on every change of picture. A second listener on the same renderer
            // would make one press call OnPressObject twice.
            if (renderer->GetComponent<EventTrigger>())
                continue;
            const Ref<EventTrigger> trigger = renderer->GetObject().AddComponent<EventTrigger>();
            trigger->AddListener(EventTriggerType::PointerDown,
                                 Callback<const PointerEvent&>{
                                     this, [this, objectIndex](const PointerEvent&) { OnPressObject(objectIndex); }});
        }
    if (tweening)
        ObjectSelectTweening(objectIndex, false);
}

// Call it after ChangeObject, since the collider takes its outline from the sprite in place at
// that moment. An unbuilt object, with value 0, is left as it is.
void BuildUpManager::RefreshObjectCollider(int objectIndex, int value)
{
    if (value == 0 || !episodePrefab)
        return;
    const EpisodePrefabData* const data = episodePrefab->GetData(objectIndex);
    if (!data || !data->target)
        return;
    for (const Ref<SpriteRenderer>& renderer : data->target->GetComponentsInChildren<SpriteRenderer>(true)) {
        GameObject& object = renderer->GetObject();
        // The old parts are destroyed at once and not at the end of the frame, so the object does
        // not carry two colliders when the new one is added.
        if (const Ref<PolygonCollider2D> old = object.GetComponent<PolygonCollider2D>())
            DestroyNow(old);
        if (const Ref<ScalePolygonCollider2D> old = object.GetComponent<ScalePolygonCollider2D>())
            DestroyNow(old);
        const Ref<PolygonCollider2D> collider = object.AddComponent<PolygonCollider2D>();
        collider->FitToSprite();
        const Ref<ScalePolygonCollider2D> scaler = object.AddComponent<ScalePolygonCollider2D>();
        scaler->m_polygonCollider = collider;
        scaler->m_scale = 30.f;
    }
}

// Animates the holder that LoadEpisodeData put around the target. Effect types other than 1 and 2
// mean no animation.
void BuildUpManager::ObjectSelectTweening(int objectIndex, bool hardTween)
{
    if (!episodePrefab)
        return;
    const EpisodePrefabData* const data = episodePrefab->GetData(objectIndex);
    if (!data || !data->target)
        return;
    const EpisodeObjectData& row = data->table;
    if (row.effecttype != 1 && row.effecttype != 2)
        return;
    Transform& target = data->target->GetTransform();
    const Ref<Transform> holder = target.Parent();
    if (!holder)
        return;
    // A running animation is stopped first, as two at once would both write the holder's scale.
    Tweens::Kill(holder.Get());

    ApplySelectionPivot(*data, target);

    // The strong form for type 1: in 0.3 seconds the object grows from 0.74 to 1.1 and rises by
    // 20, rests for 0.1, then returns to 1 and sinks by 20. The two moves are relative and cancel
    // out, so a holder at height 50 goes to 70 and back to 50. Type 2 has no strong form and takes
    // the punch below.
    if (hardTween && row.effecttype == 1) {
        holder->SetLocalScale({0.74f, 0.74f, 1.f});
        Tweens::ScaleTo(holder.Get(), Vector3{1.1f, 1.1f, 1.f}, 0.3f).SetEase(Ease::OutQuart);
        Tweens::ScaleTo(holder.Get(), Vector3::One(), 0.3f).SetDelay(0.4f).SetEase(Ease::OutBack);
        Tweens::LocalMoveTo(holder.Get(), {0.f, 20.f, 0.f}, 0.3f).SetRelative().SetEase(Ease::OutQuart);
        Tweens::LocalMoveTo(holder.Get(), {0.f, -20.f, 0.f}, 0.3f).SetRelative().SetDelay(0.4f).SetEase(Ease::OutBack);
        return;
    }
    if (row.effecttype == 1)
        Tweens::PunchScale(holder.Get(), {0.1f, 0.1f, 1.f}, 0.6f, 6, 0.55f);
    else
        Tweens::PunchScale(holder.Get(), {0.08f, 0.08f, 1.f}, 0.4f, 4, 0.1f);
}

void BuildUpManager::OnPressObject(int objectIndex)
{
    SoundSFX::Play(SFXIndex::EpisodeObjectSelect);
    ObjectSelectTweening(objectIndex, false);
    const auto value = dicUserEpisodeData.find(objectIndex);
    if (episodeSelectObjectMenu)
        episodeSelectObjectMenu->ShowMenu(objectIndex, value != dicUserEpisodeData.end() ? value->second : 0, false);
}

// Stores a choice and everything that follows from it: linked objects, dialogs, the end of the
// episode, the price and the analytics event. It serves both a first build and a later change of
// style, and the previous value tells them apart.
void BuildUpManager::UpdateUserEpisodeData(int objectIndex, int subIndex)
{
    if (!episodePrefab) {
        ReportMissingContent(EpisodeNo);
        return;
    }
    const EpisodePrefabData* const data = episodePrefab->GetData(objectIndex);
    if (!data) {
        Log::Write(LogType::Exception, fmt::format("episode {} has no object {}", EpisodeNo, objectIndex));
        return;
    }
    // Read before it is overwritten, because a previous 0 is what makes this a first build, which
    // is paid for and can open a dialog.
    const int previous = dicUserEpisodeData.contains(objectIndex) ? dicUserEpisodeData[objectIndex] : 0;
    dicUserEpisodeData[objectIndex] = subIndex;
    Store().SetInt(ObjectKey(EpisodeNo, objectIndex), subIndex);

    // Linked objects that are not built yet take the same choice without a price of their own.
    // Those already built keep the style the player gave them.
    for (const int other : data->table.listBundleProbIndex) {
        if (other == 0 || GetSavedBuildIndex(EpisodeNo, other) != 0)
            continue;
        ChangeObject(other, subIndex, false);
        ObjectSelectTweening(other, true);
        RefreshObjectCollider(other, subIndex);
        dicUserEpisodeData[other] = subIndex;
        Store().SetInt(ObjectKey(EpisodeNo, other), subIndex);
    }

    // Counted after the linked objects are stored, so they count too. In a room of five with three
    // built, an object that brings one linked object along finishes the room.
    const int built =
        static_cast<int>(std::ranges::count_if(episodePrefab->listDatas, [&](const EpisodePrefabData& object) {
            return dicUserEpisodeData[object.index] != 0;
        }));
    const bool firstBuild = previous == 0;
    bool lastBuild = false;
    PlayerDataManager& player = *PlayerDataManager::Instance();
    if (built < episodePrefab->GetDataCount()) {
        if (firstBuild)
            CheckAndOpenDialog(objectIndex);
    } else if (!Store().GetBool(EndKey(EpisodeNo), false)) {
        // The stored end mark lets this happen once for each episode; restyling a finished room
        // comes past the count again but stops at the mark. The last story episode sets
        // AllClearedEpisode in place of a higher number. Otherwise the number goes up, say from 7
        // to 8, only if the finished room is the player's current one, so finishing an earlier one
        // does not move the player on.
        if (IsEventEpisode(EpisodeNo)) {
            player.EndEventEpisode(true);
        } else if (EpisodeNo + 1 > ServerDataTable::MAX_EPISODE) {
            player.AllClearedEpisode = true;
            player.SaveCurrentEpisodeNo();
        } else if (EpisodeNo == player.CurrentEpisodeNo) {
            player.CurrentEpisodeNo = player.CurrentEpisodeNo + 1;
            player.SaveCurrentEpisodeNo();
        }
        Store().SetBool(EndKey(EpisodeNo), true);
        CheckAndOpenDialog(kClosingDialog);
        lastBuild = true;
    }

    // EpisodeNo is still the room on screen, even when CurrentEpisodeNo has just gone up, so the
    // price belongs to the room where the object was built.
    const int price = EpisodePrefab::GetProbPrice(EpisodeNo, objectIndex);
    // Taken before the coins are spent, so the analytics event can carry the balance on both
    // sides. For a change of style the two are equal, because only a first build is charged.
    const int before = player.SoftCoin();
    if (firstBuild) {
        player.DecreaseSoftCoin(price);
        ++AppEventManager::m_TempBox.continuousBuildCount;
    }
    AppEventManager::SendAppEventFirstTimeBuildProb(EpisodeNo, objectIndex, subIndex, price, before, player.SoftCoin(),
                                                    firstBuild, lastBuild);
}

// The result says whether the table has dialog rows for this object in the current episode, not
// whether the popup opened: it is true even if no popup could be created.
bool BuildUpManager::CheckAndOpenDialog(int objectIndex)
{
    std::vector<PacketDataSpecDialog> rows;
    for (const PacketDataSpecDialog& row : Table().m_listTableEpisodeDialog)
        if (row.episode == EpisodeNo && row.object_idx == objectIndex)
            rows.push_back(row);
    if (rows.empty())
        return false;
    PopupManager& popups = *PopupManager::Instance();
    if (auto* const popup = popups.Create<PopupDialog>(PopupType::PopupEpisodeDialog)) {
        popup->SetBlocking(false, false);
        popup->Open(std::move(rows));
    }
    return true;
}

// Hides the buttons, takes the cover away after 0.6 seconds, stores object 0 as built and half a
// second later offers buttons again. The store has to come before the last step, or
// UpdateButtonObject would offer the clean-up once more.
Routine BuildUpManager::ProcessCleanUp()
{
    UpdateButtonObject(true);
    co_await Seconds{0.6f};
    // The room may have been cleared during the wait, so both the cover and episodePrefab are
    // tested before use.
    if (removeObject) {
        Destroy(removeObject);
        if (episodePrefab)
            StartRoutine(LetGoOnceOffScreen(episodePrefab->removeImage.Page()));
    }
    removeObject = {};
    UpdateUserEpisodeData(0, 1);
    co_await Seconds{0.5f};
    UpdateButtonObject(false);
}

// Takes a blurred picture of the room as it stands and also makes it the background for the next
// level, in place of the fixed one from GameBackgroundOf. With no room, camera or usable size it
// returns an empty texture and leaves textureGameBG alone.
Texture BuildUpManager::CreateGameBackgroundTexture()
{
    const Camera* const camera = Camera::Main();
    if (!episodePrefab || !camera || Screen::Width() <= 0)
        return {};
    // What the camera shows, at one pixel for every two units: the room's whole width is its half width in pixels.
    const Vector2 size = camera->VisibleSize() / 2.f;
    // A camera that shows 1080 by 1920 units gives a picture of 540 by 960 pixels.
    const int width = static_cast<int>(std::lround(size.x));
    const int height = static_cast<int>(std::lround(size.y));
    if (width <= 0 || height <= 0)
        return {};
    // The room and its people only: the build pins and the lobby's corner buttons would stand blurred behind the
    // board as controls that do nothing. They are back before the next frame.
    std::vector<GameObject*> hidden;
    // Only parts that are active now are hidden and noted, so the loop after the picture does not
    // switch on something that was off before.
    const auto hide = [&hidden](Component* part) {
        if (part && part->GetObject().IsActiveSelf()) {
            part->GetObject().SetActive(false);
            hidden.push_back(&part->GetObject());
        }
    };
    hide(LobbyCanvas.Get());
    for (const Ref<RectTransform>& corner :
         {AnchorTopLeft, AnchorTopRight, AnchorBottomLeft, AnchorBottomRight, AnchorBottomCenter})
        hide(corner.Get());
    Texture picture = camera->RenderToTexture(width, height, kGameBackgroundBlur);
    for (GameObject* const part : hidden)
        part->SetActive(true);
    textureGameBG = Sprite::FromTexture(picture);
    return picture;
}

// Story rooms repeat in threes from episode 1: episode 3 gives index 2, the lighthouse, and
// episode 4 gives index 0, the cottage again. An event episode missing from the list, and any
// number below 1, also gets index 0, so the lookup cannot go out of range.
Sprite BuildUpManager::GameBackgroundOf(int episodeNo)
{
    for (const auto& [episode, name] : kEventGameBackgrounds)
        if (episode == episodeNo)
            return Sprite::Find(name);
    const int story = IsEventEpisode(episodeNo) ? 0 : std::max(episodeNo - 1, 0);
    return Sprite::Find(kStoryGameBackgrounds.at(static_cast<std::size_t>(story) % kStoryGameBackgrounds.size()));
}

// Fetches the next story episode early, once the lobby has been open for three seconds. It does
// not set up the loader itself and gives up if the loader is not ready. It also does nothing while
// another room than the player's current story room is shown, or when the next episode ships with
// the game, has no table row or is cached already.
Routine BuildUpManager::PreDownloadNextEpisode()
{
    co_await Seconds{3.f};
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    if (!Abm || !Abm->IsInitialized() || EpisodeNo != player.CurrentEpisodeNo)
        co_return;
    const int next = EpisodeNo + 1;
    if (next <= ServerDataTable::MAX_LOCAL_EPISODE || next > ServerDataTable::MAX_EPISODE ||
        !Table().m_dicTableEpisode.contains(next))
        co_return;
    const std::string name = GetEpisodeBundleName(next);
    if (Abm->IsCached(name))
        co_return;
    // Kept in the download cache only; the bundle itself is let go once it is there.
    const std::shared_ptr<const AssetBundleManager::Request> request = Abm->LoadBundle(name);
    while (!request->IsDone())
        co_await NextFrame{};
}

// The way in shows while an event is running and a story room is on screen, the way out whenever
// an event room is. The two can never show together. The time slider needs the room on screen to
// be the current event's own.
void BuildUpManager::RefreshEventEpisodeButtons()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const bool playingEvent = player.IsPlayingEventEpisode;
    const bool showingEvent = IsEventEpisode(EpisodeNo);
    if (ButtonEnterEventEpisode)
        ButtonEnterEventEpisode->SetActive(playingEvent && !showingEvent);
    if (ButtonExitEventEpisode)
        ButtonExitEventEpisode->SetActive(showingEvent);
    if (SliderEventEpisodeRemainTime)
        SliderEventEpisodeRemainTime->GetObject().SetActive(playingEvent && EpisodeNo == player.CurrentEventEpisodeNo);
    UpdateEventEpisodeSlider();
}

namespace {

constexpr float kTutorialHandAlpha = 0.6f;
constexpr float kTutorialFadeSeconds = 0.3f;
constexpr float kAnchorSeconds = 0.35f;
constexpr float kInterfaceFadeSeconds = 0.5f;
constexpr float kBuildEffectSeconds = 1.3f;
constexpr float kAnchorOffset = 200.f;

Ref<Image> HandImage(const Ref<GameObject>& hand)
{
    return hand ? hand->GetComponentInChildren<Image>(true) : Ref<Image>{};
}

} // namespace

// With no object to stand on, the hand keeps its place and the caller positions it, as step 1
// does. The old fade is stopped before the alpha goes to 0, as it would otherwise go on writing
// the same colour.
void BuildUpManager::PlaceTutorialHand(const Ref<GameObject>& hand, const Ref<GameObject>& on)
{
    if (!hand)
        return;
    if (on)
        hand->GetTransform().SetPosition(on->GetTransform().Position());
    hand->SetActive(true);
    if (const Ref<Image> image = HandImage(hand)) {
        Tweens::Kill(image);
        Color colour = image->GetColor();
        colour.a = 0.f;
        image->SetColor(colour);
        Tweens::FadeTo(image, kTutorialHandAlpha, kTutorialFadeSeconds);
    }
}

// The arrow is switched off whichever hand is named. A hand that is already hidden ends the method
// early, so the progress report for hand 0 goes out only when that hand really disappears.
void BuildUpManager::HideTutorialHand(int index)
{
    if (index < 0 || index >= static_cast<int>(ObjTutorials.size()))
        return;
    const Ref<GameObject>& hand = ObjTutorials[static_cast<std::size_t>(index)];
    if (ObjTutorial2Arrow)
        ObjTutorial2Arrow->SetActive(false);
    if (!hand || !hand->IsActiveSelf())
        return;
    // The drag sequence loops for ever and would keep moving and fading the hidden hand.
    if (index == 2)
        dragHand.Kill();
    hand->SetActive(false);
    if (index == 0)
        Velmora::Analytics::VAppEvent::ReportProgress(1);
}

// Step 0 points at the clean-up button, step 1 at the play button and step 2 shows the drag on the
// clean-up button. The flag is set even for an index with no hand, and IsBuildTutorialActive
// builds on it.
void BuildUpManager::SetActiveTutorial(int index, bool active)
{
    isActiveTutorial = active;
    if (index < 0 || index >= static_cast<int>(ObjTutorials.size()))
        return;
    const Ref<GameObject>& hand = ObjTutorials[static_cast<std::size_t>(index)];
    if (!active) {
        HideTutorialHand(index);
        return;
    }
    const auto button = dicBuildButtons.find(0);
    const Ref<BuildButtonEvent> first = button != dicBuildButtons.end() && button->second
                                            ? button->second->GetComponent<BuildButtonEvent>()
                                            : Ref<BuildButtonEvent>{};
    switch (index) {
    case 0: PlaceTutorialHand(hand, button != dicBuildButtons.end() ? button->second : Ref<GameObject>{}); break;
    case 1:
        if (ObjTutorial2Arrow && ButtonPlayGame) {
            ObjTutorial2Arrow->GetTransform().SetParent(ButtonPlayGame->GetTransform(), false);
            ObjTutorial2Arrow->GetTransform().SetLocalPosition({-13.f, 33.f, 0.f});
            ObjTutorial2Arrow->SetActive(true);
        }
        PlaceTutorialHand(hand, {});
        if (hand) {
            // Only x and y are taken from the stored position; the hand keeps its own depth. The
            // small shift that follows is in the hand's local space.
            hand->GetTransform().SetPosition({buttonPlayPos.x, buttonPlayPos.y, hand->GetTransform().Position().z});
            const Vector3 at = hand->GetTransform().LocalPosition();
            hand->GetTransform().SetLocalPosition({at.x - 23.f, at.y + 2.f, at.z});
        }
        // Brings the corner groups back to their places, in case they were hidden when this step
        // begins.
        HideUIButtons(false);
        break;
    case 2: {
        HideTutorialHand(0);
        isActiveTutorial = true;
        if (!hand || !first || !first->ObjDragIcon || !first->ObjTarget)
            break;
        PlaceTutorialHand(hand, first->ObjDragIcon);
        // Both ends are taken in world space, since the icon, the target and the hand need not
        // share a parent.
        const Vector3 from = first->ObjDragIcon->GetTransform().Position();
        const Vector3 to = first->ObjTarget->GetTransform().Position();
        const Ref<Image> image = HandImage(hand);
        dragHand.Kill();
        hand->GetTransform().SetPosition(from);
        // One round lasts 1.7 seconds: 0.3 at rest, 1 moving to the target and 0.4 fading out.
        // Then it starts again from the icon.
        dragHand = Tweens::NewSequence()
                       .AppendInterval(0.2f)
                       .AppendInterval(0.1f)
                       .Append(Tweens::MoveTo(hand, to, 1.f))
                       .Append(Tweens::FadeTo(image, 0.f, 0.4f));
        dragHand.SetLoops(Tween::kForever, LoopType::Restart);
        break;
    }
    default: break;
    }
}

// Called when a button's build is done. Object 0 goes through ProcessCleanUp, which stores it. For
// any other object choice 1 is shown and the menu opens on it, but nothing is saved or charged
// here.
void BuildUpManager::CompleteBuild(int objectIndex)
{
    const auto found = dicBuildButtons.find(objectIndex);
    if (found != dicBuildButtons.end() && found->second) {
        found->second->SetActive(false);
        std::erase(listActivedButtons, found->second);
    }
    if (objectIndex == 0) {
        StartRoutine(ProcessCleanUp());
        return;
    }
    if (episodeSelectObjectMenu)
        episodeSelectObjectMenu->ShowMenu(objectIndex, 1, true);
    ChangeObject(objectIndex, 1, true);
    if (found != dicBuildButtons.end() && found->second)
        found->second->SetActive(false);
}

void BuildUpManager::ShowBuildEffect(int objectIndex, BuildUpEffectType buildEffectType)
{
    if (!episodePrefab)
        return;
    const EpisodePrefabData* const data = episodePrefab->GetData(objectIndex);
    if (!data) {
        Log::Write(LogType::Exception, fmt::format("episode {} has no object {}", EpisodeNo, objectIndex));
        return;
    }
    const std::string& size = data->table.effectsize;
    // The size "clean" is a whole effect name by itself. Any other is put after the type plus one,
    // so a type with value 0 and size "small" gives "1_small". The pool has to know its effects by
    // these names.
    const std::string name = size == "clean" ? size : fmt::format("{}_{}", static_cast<int>(buildEffectType) + 1, size);
    const Ref<Pool> pool = GamePools::PoolBuildUp();
    if (!pool)
        return;
    Vector3 at{};
    // The clean-up effect plays where the cover is, as long as the cover exists; otherwise the
    // target's place is used. With neither, the effect appears at the origin.
    if (objectIndex == 0 && removeObject)
        at = removeObject->GetTransform().Position();
    else if (data->target)
        at = data->target->GetTransform().Position();
    if (const Ref<GameObject> effect = pool->Spawn(name, at))
        pool->Despawn(effect, kBuildEffectSeconds);
}

// Brings back exactly the buttons that UpdateButtonObject last put on the list, undoing
// HideOtherBuildButton without working out the offer again.
void BuildUpManager::ShowActivedBuildButton()
{
    for (const Ref<GameObject>& button : listActivedButtons)
        if (button)
            button->SetActive(true);
}

// Leaves only the given button visible among those on offer. A null argument hides them all.
void BuildUpManager::HideOtherBuildButton(const BuildButtonEvent* ignoreButton)
{
    for (const Ref<GameObject>& button : listActivedButtons)
        if (button)
            button->SetActive(ignoreButton && &ignoreButton->GetObject() == button.Get());
}

// Slides the five corner groups off the screen or back. Running moves are stopped first, so a
// change of direction halfway starts from where the group is at that moment.
void BuildUpManager::HideUIButtons(bool hide)
{
    for (const Tween& move : anchorMoves)
        move.Kill();
    anchorMoves.clear();
    const std::array<std::pair<Ref<RectTransform>, Vector2>, 5> anchors{{
        {AnchorTopLeft, {-kAnchorOffset, kAnchorOffset}},
        {AnchorTopRight, {kAnchorOffset, kAnchorOffset}},
        {AnchorBottomLeft, {-kAnchorOffset, -kAnchorOffset}},
        {AnchorBottomRight, {kAnchorOffset, -kAnchorOffset}},
        {AnchorBottomCenter, {0.f, -kAnchorOffset}},
    }};
    // Each group moves from and back to where the lobby placed it.
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const auto& [anchor, away] = anchors[i];
        if (!anchor)
            continue;
        // The resting place is measured only the first time. Measuring again while a group is away
        // or still sliding would take that spot for its home, and it would drift further with each
        // call. From a rest of (0, 0) the top left group goes to (-200, 200).
        if (!anchorRest[i])
            anchorRest[i] = anchor->AnchoredPosition();
        const Vector2 rest = *anchorRest[i];
        anchorMoves.push_back(hide ? Tweens::AnchoredMoveTo(anchor, rest + away, kAnchorSeconds).SetEase(Ease::InQuad)
                                   : Tweens::AnchoredMoveTo(anchor, rest, kAnchorSeconds).SetEase(Ease::OutQuad));
    }
}

// Clears the view while the player chooses an object's style, and restores it afterwards. With
// exceptHideBuildButton, hiding leaves both the canvas group and the build buttons as they are,
// and showing does not work out the buttons again.
void BuildUpManager::HideAllUIInSelectObjectTime(bool hide, bool exceptHideBuildButton)
{
    UIManager& ui = *UIManager::Instance();
    canvasFade.Kill();
    if (hide) {
        ui.HideCoinCurrencyMenuLayer(true);
        if (exceptHideBuildButton) {
            HideUIButtons(true);
            return;
        }
        if (HideAllUIInSelectObjectTimeCanvasGroup)
            canvasFade = Tweens::FadeTo(HideAllUIInSelectObjectTimeCanvasGroup, 0.f, kInterfaceFadeSeconds);
        HideUIButtons(true);
        UpdateButtonObject(true);
        return;
    }
    ui.SetCoinCurrencyMenuLayer(false);
    if (HideAllUIInSelectObjectTimeCanvasGroup)
        canvasFade = Tweens::FadeTo(HideAllUIInSelectObjectTimeCanvasGroup, 1.f, kInterfaceFadeSeconds);
    HideUIButtons(false);
    if (!exceptHideBuildButton)
        UpdateButtonObject(false);
}

// With the flag set, the answer is no in just one case: hand 1 is showing and neither hand 0 nor
// hand 2 is. The back key is then free to close the menu.
bool BuildUpManager::IsBuildTutorialActive() const
{
    if (!isActiveTutorial)
        return false;
    const auto shown = [&](std::size_t index) {
        return index < ObjTutorials.size() && ObjTutorials[index] && ObjTutorials[index]->IsActiveSelf();
    };
    // Between the first hand and the drag the tutorial still holds, though neither hand shows for a moment.
    return shown(0) || shown(2) || !shown(1);
}

// endingRunning covers the time when the screen is darkening and endingShow does not exist yet.
bool BuildUpManager::IsShowRunning() const
{
    return blueprintShow || endingShow || endingRunning;
}

// Returns true when the key has been used up here. A running show swallows it, then an open menu,
// then the first opened build button. During the build tutorial an open menu swallows the key
// without closing, so the player cannot step out of it.
bool BuildUpManager::OnBackKey()
{
    if (IsShowRunning())
        return true;
    if (episodeSelectObjectMenu && episodeSelectObjectMenu->IsShow()) {
        if (!IsBuildTutorialActive())
            episodeSelectObjectMenu->OnPressCancel();
        return true;
    }
    for (const auto& [index, button] : dicBuildButtons) {
        const Ref<BuildButtonEvent> event = button ? button->GetComponent<BuildButtonEvent>() : Ref<BuildButtonEvent>{};
        if (event && event->IsOpened()) {
            event->OnBackKey();
            return true;
        }
    }
    return false;
}

// Without a prefab the completion callback runs at once, so the caller's flow goes on as if the
// show had ended. A call made while a show is up is dropped together with its callback.
void BuildUpManager::StartAnimateEpisodeBlueprintEffect(std::function<void()> onCompleteEvent)
{
    if (blueprintShow)
        return;
    if (!PrefabAnimateEpisodeBlueprint) {
        if (onCompleteEvent)
            onCompleteEvent();
        return;
    }
    const Texture plan = episodePrefab ? episodePrefab->bluePrintImage.Page() : Texture{};
    plan.ReadAhead();
    blueprintShow = Instantiate(PrefabAnimateEpisodeBlueprint, GetTransform());
    // The callback holds its own copy of the plan and looks the manager up when it runs, since the
    // lobby and its room may be gone by then. It is set before the show is activated below.
    if (const Ref<AnimateEpisodeBlueprint> show = blueprintShow->GetComponent<AnimateEpisodeBlueprint>())
        show->onCompleteEvent = [plan, complete = std::move(onCompleteEvent)] {
            if (BuildUpManager* const manager = Existing())
                manager->StartRoutine(LetGoOnceOffScreen(plan));
            if (complete)
                complete();
        };
    blueprintShow->SetActive(true);
}

void BuildUpManager::StartAnimateEpisodeEnding()
{
    StartRoutine(AnimateEpisodeEnding());
}

Routine BuildUpManager::AnimateEpisodeEnding()
{
    // Set before the first wait, so the back key is held and OnDestroy gives pointers back even if
    // the lobby goes while the screen darkens.
    endingRunning = true;
    // The ending shows the room's cover again from its first frame: it is read while the screen darkens.
    if (episodePrefab)
        episodePrefab->removeImage.Page().ReadAhead();
    UIManager& ui = *UIManager::Instance();
    ui.DisableEventSystem();
    const SceneControlManager* const scenes = SceneControlManager::Existing();
    const Ref<UISceneLoading> cover = scenes ? scenes->sceneChangeLoading : Ref<UISceneLoading>{};
    if (cover)
        co_await cover->StartSceneChangeEffect(SceneChangeEffect::Color, Color{0.f, 0.f, 0.f, 1.f});
    if (PrefabAnimateEpisodeEnding) {
        endingShow = Instantiate(PrefabAnimateEpisodeEnding, GetTransform());
        endingShow->SetActive(true);
    } else {
        // With no ending to play there is nothing to keep pointers off for, so they come back at
        // once.
        ui.EnableEventSystem();
    }
    // The fade runs on the UI manager and not on this object, so that it is not tied to the
    // lobby's life, and this routine does not wait for it.
    if (cover)
        ui.StartRoutine(cover->FadeOut());
    endingRunning = false;
}

} // namespace KXBuildUp
