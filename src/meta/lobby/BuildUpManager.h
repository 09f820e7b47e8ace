#pragma once

#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "shell/MonoSingleton.h"

#include <functional>
#include <memory>
#include <string>

class AssetBundle;
class AssetBundleManager;

namespace KXBuildUp {

// The variant menu of a decoration object, which the back key closes first. Nothing opens it yet.
struct EpisodeSelectObjectMenu {
    bool isShow = false;
    void HideMenu() { isShow = false; }
};

// The lobby's room: which episode is shown, the bundle that it came from, and the buttons that belong to the room.
// One lives in the lobby scene and dies with it; the bundle fields are static, so that the title can fill them before
// the lobby exists and the scene controller can unload them between scenes. Until rooms are decorated step by step,
// every episode shows the one plain room of the lobby scene.
class BuildUpManager final : public MonoSingleton<BuildUpManager> {
public:
    static void Describe(Fields<BuildUpManager>& f);

    // The loader of episode bundles, made by the title.
    static inline std::shared_ptr<AssetBundleManager> Abm;
    // The bundle of the episode being played, or none.
    static inline std::shared_ptr<AssetBundle> cachedAssetbundle;
    // The picture of the room behind a level.
    static inline Sprite textureGameBG;
    static inline EpisodeSelectObjectMenu episodeSelectObjectMenu;

    static constexpr int kEventEpisodeStartingNo = 10000;

    static void UnloadCachedBundle();
    // "ep-" and the formatted bundle id of the episode's table row, or of the number itself without a row.
    static std::string GetEpisodeBundleName(int episodeNo);
    // "007" below the event episodes, "10002" from them on.
    static std::string GetEpisodeFormatStringName(int episodeNo);
    static bool IsEventEpisode(int episodeNo) { return episodeNo > kEventEpisodeStartingNo; }
    // The event episode after the player's last one: the first event episode when there was none.
    static int NextEventEpisodeNo();
    // Whether the episode table has it.
    static bool ExistNextEventEpisode();

    // Also tells the player's state how to find the next event episode.
    void OnCreate() override;

    // Loads the room from a bundle; without one, fetches the bundle first.
    void LoadEpisodeDataFromAssetBundle(int episodeNo, std::shared_ptr<AssetBundle> bundle);
    // Loads or downloads the episode's bundle, then the room.
    Routine ReloadEpisodeBundle(int episodeNo);
    // Shows or hides one of the tutorial hands of the decoration game. The plain room has none, so it does nothing.
    void SetActiveTutorial(int index, bool active);
    // The show of the episode's blueprint. The plain room has no blueprint, so the callback runs at once.
    void StartAnimateEpisodeBlueprintEffect(std::function<void()> onEnd);

    // The episode whose room is shown.
    int EpisodeNo = 1;

    // The event-episode buttons of the room.
    Ref<GameObject> ObjEnterEventEpisodeButton;
    Ref<GameObject> ObjExitEventEpisodeButton;

private:
    void LoadEpisodeData(int episodeNo);
    void RefreshEventEpisodeButtons();
};

} // namespace KXBuildUp
