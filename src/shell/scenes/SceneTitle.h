#pragma once

#include "engine/scene/Ref.h"
#include "shell/scenes/SceneClass.h"

class Button;
class GameObject;
class Text;

// The root of the title scene. It shows the version, stops at the forced-update window when the server demands an
// update, and otherwise checks the server's tables, loads the bundle of the player's episode (downloading it with a
// ladder of fallbacks, or from the game's own files) and shows the start button, which goes on to the lobby.
class SceneTitle final : public SceneClass {
public:
    static void Describe(Fields<SceneTitle>& f);

    // The longest wait for the table check.
    static constexpr float kTableCheckSeconds = 10.f;

    void OnStart() override;

    void OnPressGameStart();

    Ref<Text> TextVersion;
    Ref<Text> TextInfo;
    Ref<Button> GameStartButton;
    Ref<GameObject> ObjButtonTestUpdateReady;
    // Failed bundle loads in this visit; after one, a load that succeeds goes on to the lobby by itself.
    int retryCount = 0;

private:
    Routine CheckingAssets();
    Routine downloadAssetBundle();
    Routine loadStreamingAssetBundle();
    void initAssetBundleManager();
    void ShowStartButton();
    void RetryDownloadAfterConnectionLost();
    static void SendSessionEvents();
};
