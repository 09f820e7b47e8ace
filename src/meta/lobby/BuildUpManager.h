#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"
#include "shell/MonoSingleton.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AssetBundle;
class AssetBundleManager;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Slider;
class Text;

namespace KXBuildUp {

class BuildButtonEvent;
class EpisodePrefab;
class UIEpisodeSelectObjectMenu;
enum class BuildUpEffectType;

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

    static constexpr int kEventEpisodeStartingNo = 10000;
    static constexpr int EVENT_EPISODE_STARTING_NO = kEventEpisodeStartingNo;
    // The image pre-caching has not started in this run.
    static inline bool isFirstSession = true;

    // The stored variant of a decoration object: 0 while it is not built.
    static int GetSavedBuildIndex(int episode, int objectIndex);
    // Starts decoding the pictures of the episode's room that the player's choices show, ahead of its making.
    static PolledWait PrefetchRoomPictures(int episode, const std::shared_ptr<const AssetBundle>& bundle);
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
    // 10001 is the first event episode, 1 in the event order.
    static int ChangeToEventEpisodeOrder(int episodeNo) { return episodeNo - kEventEpisodeStartingNo; }
    static int GetEventEpisodeNo(int eventEpisodeNo) { return eventEpisodeNo + kEventEpisodeStartingNo; }
    // How many event episodes the episode table holds.
    static int GetEventEpisodeCount();

    // Also tells the player's state how to find the next event episode.
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // The event episode's count-down, and its end when its time is up.
    void OnFrame() override;

    // After an event episode expired: the player's story room comes back, unless a level is being played, in which
    // case the lobby brings it back when it is shown again.
    void OnEventExpireEventEpisode();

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
    // The painted scene behind the levels played while an episode is shown: each room has one of its own kind.
    static Sprite GameBackgroundOf(int episodeNo);

    // Puts an episode's picture into a raw image: from the game's own pictures for the shipped episodes, else from
    // the image folder, downloading it once.
    Routine LoadEpisodeImage(Ref<RawImage> targetImage, int episodeNo, DownloadEpisodeImageType imageType);
    // Downloads a picture that is not kept yet and keeps it; `onComplete` gets it. A kept one is left alone.
    Routine cachingEpisodeImage(std::string fileName, std::function<void(const Texture&)> onComplete);
    // Shows or hides one of the three tutorial hands of the first episode: 0 taps the first button, 1 starts a level,
    // 2 drags the icon.
    void SetActiveTutorial(int index, bool active);
    // The show of the episode's blueprint; `onCompleteEvent` runs once when it ends, at once when there is none.
    void StartAnimateEpisodeBlueprintEffect(std::function<void()> onCompleteEvent);
    // The cover closes, the ending show of the episode starts under it, and the cover opens again.
    void StartAnimateEpisodeEnding();
    // A tutorial of the build steps shows (the hand on the first button or the drag), which keeps an opened button
    // and the variant menu open. The hand on the start button does not: with it, a button opened without the coins
    // to build could never close again.
    bool IsBuildTutorialActive() const;
    // Whether a show runs: nothing in the lobby answers the player then.
    bool IsShowRunning() const;

    // An object's build button was used: the clean-up starts, or the variant menu opens on a first build.
    void CompleteBuild(int objectIndex);
    // The effect of a build step at the object, from the build pool; returned to it after a while.
    void ShowBuildEffect(int objectIndex, BuildUpEffectType buildEffectType);
    void ShowActivedBuildButton();
    // Of the buttons on offer, only `ignoreButton` stays.
    void HideOtherBuildButton(const BuildButtonEvent* ignoreButton);
    // Moves the lobby's five button groups off the screen, or back.
    void HideUIButtons(bool hide);
    // Hides the lobby's interface while a variant is chosen or a story plays; `exceptHideBuildButton` leaves the
    // build buttons and the interface's fade alone.
    void HideAllUIInSelectObjectTime(bool hide, bool exceptHideBuildButton);
    // The back key in the lobby: true when the room took it (a variant menu, an opened build button, a tutorial or a
    // show); otherwise the app may quit.
    bool OnBackKey();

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
    // The title and client pictures of the shipped episodes, by episode number minus 1; read from the game's files
    // when the scene gives none.
    std::vector<Texture> TextureLocalEpisodeBG;
    std::vector<Texture> TextureLocalEpisodeClient;
    std::array<Ref<RawImage>, 3> clientImages;

    Ref<Camera> UICamera;
    Ref<Camera> EpisodeCamera;
    Ref<GameObject> PrefabNeedSoftCoinMessage;
    Ref<Transform> PanelMessage;
    Ref<UIEpisodeSelectObjectMenu> episodeSelectObjectMenu;
    Ref<GameObject> PrefabAnimateEpisodeBlueprint;
    Ref<GameObject> PrefabAnimateEpisodeEnding;
    Ref<CanvasGroup> HideAllUIInSelectObjectTimeCanvasGroup;
    // Build-button icons, by the row's icontype from 1.
    std::vector<Sprite> SpriteBuildIcon;
    Ref<RectTransform> AnchorTopLeft;
    Ref<RectTransform> AnchorTopRight;
    Ref<RectTransform> AnchorBottomLeft;
    Ref<RectTransform> AnchorBottomRight;
    Ref<RectTransform> AnchorBottomCenter;
    std::vector<Ref<GameObject>> ObjTutorials;
    Ref<GameObject> ObjTutorial2Arrow;
    Ref<Button> ButtonPlayGame;
    // The episode's client pictures, as the dialogs show them; the same as clientImages.
    Ref<RawImage> ImageClientChar;
    Ref<RawImage> ImageClientChar1;
    Ref<RawImage> ImageClientChar2;
    bool isActiveTutorial = false;
    // Set when the room last loaded plays its first opening story; the lobby holds back its season notice until
    // that opening is over.
    bool openingStoryDue = false;
    Vector2 buttonPlayPos;

    // The event-episode buttons of the room.
    Ref<GameObject> ButtonEnterEventEpisode;
    Ref<GameObject> ButtonExitEventEpisode;
    Ref<Text> TextEnterButtonEventEpisodeRemainTime;
    // The share of the event room that is built, with the time left beside it.
    Ref<Slider> SliderEventEpisodeRemainTime;
    Ref<Text> TextEventEpisodeRemainTime;

private:
    void ClearRoom();
    void LoadLocalEpisodePictures();
    void MakeBuildButtons();
    void LoadClientImages();
    Routine PreCacheEpisodeImages();
    Routine PreDownloadNextEpisode();
    void RefreshEventEpisodeButtons();
    Routine AnimateEpisodeEnding();
    void PlaceTutorialHand(const Ref<GameObject>& hand, const Ref<GameObject>& on);
    void HideTutorialHand(int index);
    Ref<GameObject> blueprintShow;
    Ref<GameObject> endingShow;
    bool endingRunning = false;
    std::vector<Tween> anchorMoves;
    std::array<std::optional<Vector2>, 5> anchorRest;
    Tween canvasFade;
    Sequence dragHand;
    void UpdateEventEpisodeTimer();
    void UpdateEventEpisodeSlider();
    // The content of the bundle, or none when it is broken.
    Ref<GameObject> MakeContent(int episodeNo, const std::shared_ptr<const AssetBundle>& bundle) const;
    static void OpenConnectionLost();
};

} // namespace KXBuildUp
