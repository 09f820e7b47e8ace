#include "meta/lobby/BuildUpManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/input/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "meta/build/EpisodeBundle.h"
#include "meta/build/EpisodePrefab.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/Utils.h"
#include "shell/bundles/AssetBundleManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"
#include "shell/widgets/ScalePolygonCollider2D.h"

#include <fmt/format.h>

#include <algorithm>

namespace KXBuildUp {

REGISTER_COMPONENT(BuildUpManager);

namespace {

constexpr std::string_view kGameBackground = "lobby/room_blurred";
// At most this many build buttons are offered at once.
constexpr int kMaxActiveButtons = 3;
constexpr int kOpeningDialog = -2;
constexpr int kClosingDialog = 100;
// In pixels of the room's picture behind a level.
constexpr float kGameBackgroundBlur = 8.f;

Preferences& Store()
{
    return Preferences::Obscured();
}

ServerDataTable& Table()
{
    return *ServerDataTable::Instance();
}

void ReportMissingContent(int episodeNo)
{
    Log::Write(LogType::Exception, fmt::format("episodePrefab is null : {}", episodeNo));
}

} // namespace

void BuildUpManager::Describe(Fields<BuildUpManager>& f)
{
    f.Field("ObjEnterEventEpisodeButton", &BuildUpManager::ObjEnterEventEpisodeButton);
    f.Field("ObjExitEventEpisodeButton", &BuildUpManager::ObjExitEventEpisodeButton);
    f.Field("ObjBuildButton", &BuildUpManager::ObjBuildButton);
    f.Field("ObjViewBuildButtons", &BuildUpManager::ObjViewBuildButtons);
    f.Field("LobbyCanvas", &BuildUpManager::LobbyCanvas);
    f.Field("BuildButtonSafeArea", &BuildUpManager::BuildButtonSafeArea);
}

void BuildUpManager::OnCreate()
{
    MonoSingleton::OnCreate();
    PlayerDataSeams::Instance().existNextEventEpisode = &ExistNextEventEpisode;
}

void BuildUpManager::OnStart()
{
    if (ObjBuildButton)
        ObjBuildButton->SetActive(false);
    if (isFirstSession) {
        isFirstSession = false;
        StartRoutine(PreCacheEpisodeImages());
    }
    StartRoutine(PreDownloadNextEpisode());
}

void BuildUpManager::OnDestroy()
{
    // The menu outlives the lobby; it must not hold on to an object of a room that is gone.
    episodeSelectObjectMenu.HideMenu();
}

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

std::string BuildUpManager::GetEpisodeFormatStringName(int episodeNo)
{
    return IsEventEpisode(episodeNo) ? fmt::format("{:05}", episodeNo) : fmt::format("{:03}", episodeNo);
}

std::string BuildUpManager::GetEpisodeBundleName(int episodeNo)
{
    const auto& episodes = Table().m_dicTableEpisode;
    const auto row = episodes.find(episodeNo);
    const int bundleId = row != episodes.end() ? row->second.episode_bundle_id : episodeNo;
    return "ep-" + GetEpisodeFormatStringName(bundleId);
}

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

int BuildUpManager::GetSavedBuildIndex(int episode, int objectIndex)
{
    return Store().GetInt(ObjectKey(episode, objectIndex), 0);
}

Ref<GameObject> BuildUpManager::MakeContent(int episodeNo, const AssetBundle& bundle) const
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

void BuildUpManager::LoadEpisodeDataFromAssetBundle(int episodeNo, std::shared_ptr<AssetBundle> bundle)
{
    if (!bundle) {
        StartRoutine(ReloadEpisodeBundle(episodeNo));
        return;
    }
    const Ref<GameObject> content = MakeContent(episodeNo, *bundle);
    if (!content) {
        // A broken bundle counts as one that could not be had: it is dropped, and fetched again.
        if (Abm && bundle == cachedAssetbundle)
            Abm->Forget(bundle->Name());
        if (bundle == cachedAssetbundle)
            UnloadCachedBundle();
        StartRoutine(ReloadEpisodeBundle(episodeNo));
        return;
    }
    StartRoutine(LoadEpisodeData(episodeNo, content));
}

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
        const std::shared_ptr<AssetBundleManager> loader = Abm;
        if (!loader->IsInitialized()) {
            loader->Initialize(Table().EpisodeBundleFilePath, {});
            while (!loader->IsInitialized() && !loader->IsInitializeFailed())
                co_await NextFrame{};
        }
        if (loader->IsInitialized()) {
            const std::shared_ptr<const AssetBundleManager::Request> request = loader->LoadBundle(name);
            while (!request->IsDone()) {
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
        content = MakeContent(episodeNo, *bundle);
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
        if (!episodePrefab && episodeNo != player.CurrentEpisodeNo) {
            player.PlayingEpisodeNo = player.CurrentEpisodeNo;
            co_await ReloadEpisodeBundle(player.CurrentEpisodeNo);
        }
        co_return;
    }

    UnloadCachedBundle();
    cachedAssetbundle = std::move(bundle);
    co_await LoadEpisodeData(episodeNo, content);
    ui.HideLoading();
}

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

Routine BuildUpManager::LoadEpisodeData(int episodeNo, Ref<GameObject> objCurrentEpisode)
{
    const auto& episodes = Table().m_dicTableEpisode;
    if (const auto row = episodes.find(episodeNo); row != episodes.end())
        SoundManager::PlayMusic(row->second.sound_id == 2 ? "Lobby_2" : "Lobby_1");
    EpisodeNo = episodeNo;
    episodeSelectObjectMenu.InitMenu();
    textureGameBG = Sprite::Find(kGameBackground);
    ClearRoom();
    if (!objCurrentEpisode) {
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
    const bool firstOpening = Store().GetBool(startedKey, true);
    if (firstOpening)
        Store().SetBool(startedKey, false);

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
            holder->GetTransform().SetLocalPosition(target.LocalPosition());
            target.SetParent(holder->GetTransform(), false);
            target.SetLocalPosition({});
        }
        if (data.index != 0) {
            ChangeObject(data.index, stored, false);
            RefreshObjectCollider(data.index, stored);
        }
    }

    co_await NextFrame{};
    if (!episodePrefab)
        co_return;

    MakeBuildButtons();
    UpdateButtonObject(false);
    LoadClientImages();
    if (firstOpening)
        CheckAndOpenDialog(kOpeningDialog);
    RefreshEventEpisodeButtons();
}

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
            const Vector2 centre = Vector2{BuildButtonSafeArea->GetTransform().LocalPosition().x,
                                           BuildButtonSafeArea->GetTransform().LocalPosition().y} +
                                   area.Center();
            Vector3 local = button->GetTransform().LocalPosition();
            local.x = std::clamp(local.x, centre.x - area.width / 2.f, centre.x + area.width / 2.f);
            local.y = std::clamp(local.y, centre.y - area.height / 2.f, centre.y + area.height / 2.f);
            button->GetTransform().SetLocalPosition(local);
        }
        button->SetName(std::to_string(data.index));
        button->SetActive(false);
    }
}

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
    const auto isBuilt = [&](int index) {
        const auto found = dicUserEpisodeData.find(index);
        return found == dicUserEpisodeData.end() || found->second != 0;
    };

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
    for (const EpisodePrefabData* data : episodePrefab->GetSortedDataByBuildOrder()) {
        const int index = data->index;
        if (isBuilt(index) || activated >= kMaxActiveButtons) {
            setActive(index, false);
            continue;
        }
        const bool ready = std::ranges::all_of(data->table.listPrecedBuildIndex,
                                               [&](int preceding) { return preceding <= 0 || isBuilt(preceding); });
        if (!ready)
            continue;
        setActive(index, true);
        if (const auto found = dicBuildButtons.find(index); found != dicBuildButtons.end() && found->second)
            listActivedButtons.push_back(found->second);
        ++activated;
    }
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

void BuildUpManager::UpdateBuildButtonState(int objectIndex)
{
    const auto found = dicBuildButtons.find(objectIndex);
    if (found == dicBuildButtons.end() || !found->second)
        return;
    const auto value = dicUserEpisodeData.find(objectIndex);
    found->second->SetActive(value == dicUserEpisodeData.end() || value->second == 0);
}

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

void BuildUpManager::RefreshObjectCollider(int objectIndex, int value)
{
    if (value == 0 || !episodePrefab)
        return;
    const EpisodePrefabData* const data = episodePrefab->GetData(objectIndex);
    if (!data || !data->target)
        return;
    for (const Ref<SpriteRenderer>& renderer : data->target->GetComponentsInChildren<SpriteRenderer>(true)) {
        GameObject& object = renderer->GetObject();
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
    Tweens::Kill(holder.Get());

    // The target's offset goes into the holder first, so that a repeated selection starts from the same place.
    Vector3 parentPosition = holder->LocalPosition() + target.LocalPosition();
    Vector3 targetPosition{};
    if (const Ref<SpriteRenderer> renderer = data->target->GetComponent<SpriteRenderer>();
        renderer && renderer->GetSprite()) {
        const Rect bounds = renderer->GetSprite().Bounds();
        const Vector2 centre{bounds.width / 2.f, bounds.height / 2.f};
        Vector2 offset{};
        switch (row.pivot) {
        case Pivot::LEFT: offset = {-centre.x, 0.f}; break;
        case Pivot::RIGHT: offset = {centre.x, 0.f}; break;
        case Pivot::TOP: offset = {0.f, centre.y}; break;
        case Pivot::BOTTOM: offset = {0.f, -centre.y}; break;
        case Pivot::CENTER: break;
        }
        parentPosition += Vector3{offset.x, offset.y, 0.f};
        targetPosition -= Vector3{offset.x, offset.y, 0.f};
    }
    holder->SetLocalPosition(parentPosition);
    target.SetLocalPosition(targetPosition);
    holder->SetLocalScale(Vector3::One());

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
    episodeSelectObjectMenu.ShowMenu(objectIndex, value != dicUserEpisodeData.end() ? value->second : 0, false);
}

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
    const int previous = dicUserEpisodeData.contains(objectIndex) ? dicUserEpisodeData[objectIndex] : 0;
    dicUserEpisodeData[objectIndex] = subIndex;
    Store().SetInt(ObjectKey(EpisodeNo, objectIndex), subIndex);

    for (const int other : data->table.listBundleProbIndex) {
        if (other == 0 || GetSavedBuildIndex(EpisodeNo, other) != 0)
            continue;
        ChangeObject(other, subIndex, false);
        ObjectSelectTweening(other, true);
        RefreshObjectCollider(other, subIndex);
        dicUserEpisodeData[other] = subIndex;
        Store().SetInt(ObjectKey(EpisodeNo, other), subIndex);
    }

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

    const int price = EpisodePrefab::GetProbPrice(EpisodeNo, objectIndex);
    const int before = player.SoftCoin();
    if (firstBuild) {
        player.DecreaseSoftCoin(price);
        ++AppEventManager::m_TempBox.continuousBuildCount;
    }
    AppEventManager::SendAppEventFirstTimeBuildProb(EpisodeNo, objectIndex, subIndex, price, before, player.SoftCoin(),
                                                    firstBuild, lastBuild);
}

bool BuildUpManager::CheckAndOpenDialog(int objectIndex)
{
    std::vector<PacketDataSpecDialog> rows;
    for (const PacketDataSpecDialog& row : Table().m_listTableEpisodeDialog)
        if (row.episode == EpisodeNo && row.object_idx == objectIndex)
            rows.push_back(row);
    if (rows.empty())
        return false;
    PopupManager& popups = *PopupManager::Instance();
    if (Popup* const popup = popups.Create(PopupType::PopupEpisodeDialog)) {
        popups.SetBlocking(popup, false, false);
        popup->BaseOpen();
    }
    return true;
}

Routine BuildUpManager::ProcessCleanUp()
{
    UpdateButtonObject(true);
    co_await Seconds{0.6f};
    if (removeObject)
        Destroy(removeObject);
    removeObject = {};
    UpdateUserEpisodeData(0, 1);
    co_await Seconds{0.5f};
    UpdateButtonObject(false);
}

Texture BuildUpManager::CreateGameBackgroundTexture()
{
    const Camera* const camera = Camera::Main();
    if (!episodePrefab || !camera || Screen::Width() <= 0)
        return {};
    const int width = episodePrefab->GetHalfWidthByDataType();
    const int height = static_cast<int>(static_cast<float>(width) / static_cast<float>(Screen::Width()) *
                                        static_cast<float>(Screen::Height()));
    if (width <= 0 || height <= 0)
        return {};
    Texture picture = camera->RenderToTexture(width, height, kGameBackgroundBlur);
    textureGameBG = Sprite::FromTexture(picture);
    return picture;
}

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

void BuildUpManager::RefreshEventEpisodeButtons()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const bool playingEvent = player.IsPlayingEventEpisode;
    const bool showingEvent = IsEventEpisode(EpisodeNo);
    if (ObjEnterEventEpisodeButton)
        ObjEnterEventEpisodeButton->SetActive(playingEvent && !showingEvent);
    if (ObjExitEventEpisodeButton)
        ObjExitEventEpisodeButton->SetActive(showingEvent);
}

void BuildUpManager::SetActiveTutorial(int /*index*/, bool /*active*/) {}

void BuildUpManager::StartAnimateEpisodeBlueprintEffect(std::function<void()> onEnd)
{
    if (onEnd)
        onEnd();
}

} // namespace KXBuildUp
