#pragma once

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "shell/MonoSingleton.h"
#include "shell/SceneType.h"
#include "shell/ui/SceneChangeEffect.h"

#include <map>

class SceneClass;
class UISceneLoading;

// The only place that switches scenes. The first scene holds it for the whole run; every other scene is loaded on
// top of that one and never unloaded. A switch closes a cover, hides the old root and keeps or destroys it, loads
// the new scene or reactivates its kept root, shows it and opens the cover again. The switch runs on this object, so
// it outlives any scene root.
class SceneControlManager final : public MonoSingleton<SceneControlManager> {
public:
    static void Describe(Fields<SceneControlManager>& f);

    void OnCreate() override;

    // Start-up only: loads the title scene over the first one.
    void LoadTitleScene();
    // A switch to the type shown already does nothing. A colour of (0, 0, 0, 0) means opaque black.
    void LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect, Color fadeColor = {0, 0, 0, 0});
    // Readies the cover of a switch that is about to come, so that the switch's first frames do not wait for it.
    void ReadCoverAhead(SceneChangeEffect sceneChangeEffect) const;
    // A fresh game scene while the game scene is shown: a retry, or the next level.
    void ReloadGameScene();
    // Hides and drops the current root; the one before it becomes current again.
    void RemoveCurrentScene();
    // The level editor's root, at its start.
    void SetFirstMapToolSet(Ref<SceneClass> mapToolSceneClass);

    Ref<SceneClass> CurrentScene;
    SceneType CurrentSceneType = SceneType::None;
    std::map<SceneType, Ref<SceneClass>> dicAllSceneClass;
    bool isLoadGamePool = false;
    bool IsLoadingScene = false;
    // Whether the switch turned the pointers off, so that it turns them on again.
    bool MainEventSystem = false;
    Ref<SceneClass> OldScene;
    SceneType OldSceneType = SceneType::None;
    Ref<UISceneLoading> sceneChangeLoading;

private:
    Routine LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect, Color fadeColor);
    Routine processReloadGameScene();
    void DisableEventSystem();
    void HideAndDropOldScene(SceneType newSceneType);
};
