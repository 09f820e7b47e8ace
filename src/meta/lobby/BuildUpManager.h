#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RawImage.h"
#include "shell/MonoSingleton.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AssetBundle;
class AssetBundleManager;
class Canvas;
class GameObject;
class RectTransform;

namespace KXBuildUp {

class EpisodePrefab;

// The variant menu of a decoration object, which the back key closes first. Until the menu has its window it only
// remembers which object it was opened on.
struct EpisodeSelectObjectMenu {
    bool isShow = false;
    int objectIndex = -1;
    int currentValue = 0;
    void InitMenu() { HideMenu(); }
    void ShowMenu(int index, int current, bool /*firstBuild*/)
    {
        isShow = true;
        objectIndex = index;
        currentValue = current;
    }
    void HideMenu() { isShow = false; }
};

// The pictures of an episode that the episode list, the event popups and the dialogs show.
enum class DownloadEpisodeImageType { TitleImage = 0, CharImage = 1, CharImage1 = 2, CharImage2 = 3 };

// The lobby's room: which episode is shown, the bundle that it came from, the player's choices in it and the build
// buttons that belong to it. One lives in the lobby scene and dies with it; the bundle fields are static, so that the
// title can fill them before the lobby exists and the scene controller can unload them between scenes. A shipped
// episode whose bundle is not among the game's files shows the one plain room of the lobby scene.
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
    static constexpr int EVENT_EPISODE_STARTING_NO = kEventEpisodeStartingNo;
    // The image pre-caching has not started in this run.
    static inline bool isFirstSession = true;

    // The stored variant of a decoration object: 0 while it is not built.
    static int GetSavedBuildIndex(int episode, int objectIndex);
    // The keys of the player's choices in the obscured store.
    static std::string ObjectKey(int episode, int objectIndex);
    static std::string StartedKey(int episode);
    static std::string EndKey(int episode);

    // The names of an episode's pictures in the image folder.
    static std::string GetTitleImageFileName(int episodeNo);
    static std::string GetClientImageFileName(int episodeNo);
    static std::string GetClientImageFileName1(int episodeNo);
    static std::string GetClientImageFileName2(int episodeNo);
    // Where downloaded pictures are kept.
    static std::filesystem::path EpisodeImageFolder();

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
    void OnStart() override;
    void OnDestroy() override;

    // Loads the room from a bundle; without one, fetches the bundle first.
    void LoadEpisodeDataFromAssetBundle(int episodeNo, std::shared_ptr<AssetBundle> bundle);
    // Loads or downloads the episode's bundle, then the room. A bundle that cannot be had, or is broken, opens the
    // connection-lost window and leaves the room as it was.
    Routine ReloadEpisodeBundle(int episodeNo);
    // Replaces the room with the given content, over two frames; without content the room stays empty.
    Routine LoadEpisodeData(int episodeNo, Ref<GameObject> objCurrentEpisode);

    // Which build buttons are offered: the clean-up alone until it is built, then up to three objects whose
    // preceding objects are built, and always at least one while an object with a button is not built.
    void UpdateButtonObject(bool hide);
    // An object's button shows exactly while it is not built.
    void UpdateBuildButtonState(int objectIndex);
    // Draws variant `value` of an object (0 is its worn picture) and makes a built one touchable.
    void ChangeObject(int objectIndex, int value, bool tweening);
    void RefreshObjectCollider(int objectIndex, int value);
    // The small bounce of a selected object; the hard one when it is first built.
    void ObjectSelectTweening(int objectIndex, bool hardTween);
    // A built object was touched: the variant menu opens on its variant.
    void OnPressObject(int objectIndex);
    // A variant was applied: stores it, charges the first build and ends the episode when it is complete.
    void UpdateUserEpisodeData(int objectIndex, int subIndex);
    // Opens the story dialog of an object, -2 for the episode's opening and 100 for its end. True when there is one.
    bool CheckAndOpenDialog(int objectIndex);
    // The clean-up of the room: the cover goes and object 0 counts as built.
    Routine ProcessCleanUp();
    // A blurred picture of the room for behind a level, kept in textureGameBG as well; empty without a room.
    Texture CreateGameBackgroundTexture();

    // Puts an episode's picture into a raw image: from the game's own pictures for the shipped episodes, else from
    // the image folder, downloading it once.
    Routine LoadEpisodeImage(Ref<RawImage> targetImage, int episodeNo, DownloadEpisodeImageType imageType);
    // Downloads a picture that is not kept yet and keeps it; `onComplete` gets it. A kept one is left alone.
    Routine cachingEpisodeImage(std::string fileName, std::function<void(const Texture&)> onComplete);
    // Shows or hides one of the tutorial hands of the decoration game. The plain room has none, so it does nothing.
    void SetActiveTutorial(int index, bool active);
    // The show of the episode's blueprint. The plain room has no blueprint, so the callback runs at once.
    void StartAnimateEpisodeBlueprintEffect(std::function<void()> onEnd);

    // The episode whose room is shown.
    int EpisodeNo = 1;

    // The loaded room and the player's choices in it.
    Ref<EpisodePrefab> episodePrefab;
    std::map<int, int> dicUserEpisodeData;
    // The build button of each object, by index.
    std::map<int, Ref<GameObject>> dicBuildButtons;
    std::vector<Ref<GameObject>> listActivedButtons;
    // The clean-up cover, until object 0 is built.
    Ref<GameObject> removeObject;

    Ref<GameObject> ObjBuildButton;
    Ref<GameObject> ObjViewBuildButtons;
    Ref<Canvas> LobbyCanvas;
    Ref<RectTransform> BuildButtonSafeArea;
    // The title and client pictures of the shipped episodes, by episode number minus 1.
    std::vector<Texture> TextureLocalEpisodeBG;
    std::vector<Texture> TextureLocalEpisodeClient;
    std::array<Ref<RawImage>, 3> clientImages;

    // The event-episode buttons of the room.
    Ref<GameObject> ObjEnterEventEpisodeButton;
    Ref<GameObject> ObjExitEventEpisodeButton;

private:
    void ClearRoom();
    void MakeBuildButtons();
    void LoadClientImages();
    Routine PreCacheEpisodeImages();
    Routine PreDownloadNextEpisode();
    void RefreshEventEpisodeButtons();
    // The content of the bundle, or none when it is broken.
    Ref<GameObject> MakeContent(int episodeNo, const AssetBundle& bundle) const;
    static void OpenConnectionLost();
};

} // namespace KXBuildUp
