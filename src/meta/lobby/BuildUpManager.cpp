#include "meta/lobby/BuildUpManager.h"

#include "engine/scene/Fields.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/bundles/AssetBundleManager.h"
#include "shell/ui/UIManager.h"

#include <fmt/format.h>

namespace KXBuildUp {

REGISTER_COMPONENT(BuildUpManager);

namespace {

constexpr std::string_view kGameBackground = "lobby/room_blurred";

} // namespace

void BuildUpManager::Describe(Fields<BuildUpManager>& f)
{
    f.Field("ObjEnterEventEpisodeButton", &BuildUpManager::ObjEnterEventEpisodeButton);
    f.Field("ObjExitEventEpisodeButton", &BuildUpManager::ObjExitEventEpisodeButton);
}

void BuildUpManager::OnCreate()
{
    MonoSingleton::OnCreate();
    PlayerDataSeams::Instance().existNextEventEpisode = &ExistNextEventEpisode;
}

int BuildUpManager::NextEventEpisodeNo()
{
    const int last = PlayerDataManager::Instance()->CurrentEventEpisodeNo;
    return last == 0 ? kEventEpisodeStartingNo + 1 : last + 1;
}

bool BuildUpManager::ExistNextEventEpisode()
{
    return ServerDataTable::Instance()->m_dicTableEpisode.contains(NextEventEpisodeNo());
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
    const auto& episodes = ServerDataTable::Instance()->m_dicTableEpisode;
    const auto row = episodes.find(episodeNo);
    const int bundleId = row != episodes.end() ? row->second.episode_bundle_id : episodeNo;
    return "ep-" + GetEpisodeFormatStringName(bundleId);
}

void BuildUpManager::LoadEpisodeDataFromAssetBundle(int episodeNo, std::shared_ptr<AssetBundle> bundle)
{
    if (!bundle) {
        StartRoutine(ReloadEpisodeBundle(episodeNo));
        return;
    }
    LoadEpisodeData(episodeNo);
}

Routine BuildUpManager::ReloadEpisodeBundle(int episodeNo)
{
    const std::string name = GetEpisodeBundleName(episodeNo);
    std::shared_ptr<AssetBundle> bundle;
    if (Abm && episodeNo > ServerDataTable::MAX_LOCAL_EPISODE) {
        const std::shared_ptr<const AssetBundleManager::Request> request = Abm->LoadBundle(name);
        while (!request->IsDone())
            co_await NextFrame{};
        if (!request->IsFailed())
            bundle = request->Bundle();
    } else {
        bundle = AssetBundleManager::LoadStreamingBundle(name);
    }
    // A bundle that could not be had leaves the room as it was; the next entry asks again.
    if (bundle) {
        UnloadCachedBundle();
        cachedAssetbundle = std::move(bundle);
    }
    LoadEpisodeData(episodeNo);
    UIManager::Instance()->HideLoading();
}

void BuildUpManager::LoadEpisodeData(int episodeNo)
{
    EpisodeNo = episodeNo;
    episodeSelectObjectMenu.HideMenu();
    textureGameBG = Sprite::Find(kGameBackground);
    RefreshEventEpisodeButtons();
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
