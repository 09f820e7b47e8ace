#include "shell/scenes/SceneControlManager.h"

#include "engine/audio/SoundManager.h"
#include "engine/render/Display.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "match/MatchSeams.h"
#include "meta/SeasonEventData.h"
#include "meta/lobby/BuildUpManager.h"
#include "playerdata/tables/TableSeams.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/scenes/SceneClass.h"
#include "shell/ui/UISceneLoading.h"

REGISTER_COMPONENT(SceneControlManager);

namespace {

constexpr std::string_view kLobbySceneName = "Lobby";
constexpr std::string_view kGameSceneName = "Game";
constexpr std::string_view kGamePoolSceneName = "GamePool";
// How long a closed cover waits at most for its pictures to go up, in frames.
constexpr int kMostFramesBeforeOpening = 50;
constexpr std::string_view kTitleSpriteFolder = "title";

// The scene control that answers the seams. Asking makes none: a question put while the world is torn down finds
// no scene shown.
Ref<SceneControlManager> answering;

SceneType ShownSceneType()
{
    return answering ? answering->CurrentSceneType : SceneType::None;
}

// Without running their close actions: the scene they belong to is going.
void CloseAllPopups()
{
    PopupManager::Instance()->CloseAllPopup(false);
}

} // namespace

void SceneControlManager::Describe(Fields<SceneControlManager>& f)
{
    f.Field("sceneChangeLoading", &SceneControlManager::sceneChangeLoading);
}

void SceneControlManager::OnCreate()
{
    MonoSingleton::OnCreate();
    answering = this;
    AppEventSeams::Instance().currentSceneType = ShownSceneType;
    AppEventSeams::Instance().isMapTool = [] { return ShownSceneType() == SceneType::MapTool; };
    TableSeams::Instance().isLobbyScene = [] { return ShownSceneType() == SceneType::Lobby; };
    // Through the living manager only: a hook of one that has died must not make another in the middle of a level.
    MatchSeams::loadLobby = [] {
        if (answering)
            answering->LoadScene(SceneType::Lobby, SceneChangeEffect::Color);
    };
    MatchSeams::reloadGame = [] {
        if (answering)
            answering->ReloadGameScene();
    };
    MatchSeams::loadEditor = [] {
        if (answering)
            answering->LoadScene(SceneType::MapTool, SceneChangeEffect::Color);
    };
    MatchSeams::enteredFromEditor = [] { return answering && answering->OldSceneType == SceneType::MapTool; };
}

void SceneControlManager::LoadTitleScene()
{
    CurrentSceneType = SceneType::Title;
    dicAllSceneClass[SceneType::Title] = CurrentScene;
    // The title's root makes itself current when it wakes, by the next frame. A season event has a title of its own.
    (void)Scenes::Load(SeasonEventData::GetSeasonEventTitleSceneName());
}

void SceneControlManager::LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect, Color fadeColor)
{
    if (newSceneType == CurrentSceneType)
        return;
    DisableEventSystem();
    OldScene = CurrentScene;
    OldSceneType = CurrentSceneType;
    StartRoutine(LoadSceneAsync(newSceneType, sceneChangeEffect, fadeColor));
}

void SceneControlManager::ReadCoverAhead(SceneChangeEffect sceneChangeEffect) const
{
    if (sceneChangeLoading)
        sceneChangeLoading->ReadAhead(sceneChangeEffect);
}

void SceneControlManager::DisableEventSystem()
{
    // A second switch that starts while the first has the pointers off leaves them to the first.
    if (!EventSystem::IsEnabled())
        return;
    EventSystem::Disable();
    MainEventSystem = true;
}

Routine SceneControlManager::LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                            Color fadeColor)
{
    IsLoadingScene = true;
    CloseAllPopups();
    if (fadeColor == Color::Clear())
        fadeColor.a = 1.f;
    if (sceneChangeLoading)
        co_await sceneChangeLoading->StartSceneChangeEffect(sceneChangeEffect, fadeColor);

    if (OldScene)
        OldScene->OnSceneHideStart();
    if (CurrentSceneType == SceneType::Game)
        FreeRoutines::KillAll();
    HideAndDropOldScene(newSceneType);

    if (const auto cached = dicAllSceneClass.find(newSceneType); cached != dicAllSceneClass.end()) {
        CurrentScene = cached->second;
        CurrentSceneType = newSceneType;
        if (CurrentScene)
            CurrentScene->GetObject().SetActive(true);
    } else if (newSceneType == SceneType::Lobby) {
        SoundManager::StopEffects();
        co_await Scenes::Load(std::string{kLobbySceneName});
    } else if (newSceneType == SceneType::Game) {
        if (!isLoadGamePool) {
            co_await Scenes::Load(std::string{kGamePoolSceneName});
            isLoadGamePool = true;
        }
        co_await Scenes::Load(std::string{kGameSceneName});
    }

    if (CurrentScene) {
        dicAllSceneClass.try_emplace(newSceneType, CurrentScene);
        CurrentSceneType = newSceneType;
        co_await CurrentScene->OnSceneShow();
    }

    // In a window, the cover opens once what it hides is uploaded, a share each frame, so that no frame of the opening
    // stalls on a picture; what the scene showed last is drawn under it once first. The share is one of real time, so
    // a game drawn offscreen on a virtual clock, whose frames must not hang on the machine's speed, does not wait.
    if (sceneChangeLoading && sceneChangeEffect != SceneChangeEffect::None && Display::Mode() == DisplayMode::Window)
        for (int frame = 0; frame < kMostFramesBeforeOpening; ++frame) {
            co_await NextFrame{};
            if (!Painter::IsUploadingAhead())
                break;
        }
    if (sceneChangeLoading) {
        if (sceneChangeEffect == SceneChangeEffect::Curtain)
            co_await sceneChangeLoading->FadeOutForCurtain();
        else
            co_await sceneChangeLoading->FadeOut();
    }
    if (MainEventSystem) {
        EventSystem::Enable();
        MainEventSystem = false;
    }
    IsLoadingScene = false;
}

void SceneControlManager::HideAndDropOldScene(SceneType newSceneType)
{
    if (!OldScene)
        return;
    OldScene->OnSceneHideEnd();
    if (OldScene->DontDestroyAtSceneChange) {
        OldScene->GetObject().SetActive(false);
    } else {
        dicAllSceneClass.erase(OldSceneType);
        // At once, so that a root which no load replaces counts as gone for the rest of the switch.
        DestroyNow(Ref<Entity>{OldScene->GetObject()});
        OldScene = {};
        // Only the title draws the title's pages, and it is seen once a run: they would be held for nothing.
        if (OldSceneType == SceneType::Title)
            Sprite::LetPagesGo(kTitleSpriteFolder);
    }
    // The episode's bundle is not kept during a level; the lobby loads it again.
    if (OldSceneType == SceneType::Lobby && newSceneType == SceneType::Game)
        KXBuildUp::BuildUpManager::UnloadCachedBundle();
}

void SceneControlManager::ReloadGameScene()
{
    StartRoutine(processReloadGameScene());
}

Routine SceneControlManager::processReloadGameScene()
{
    DisableEventSystem();
    CloseAllPopups();
    if (sceneChangeLoading)
        co_await sceneChangeLoading->StartSceneChangeEffect(SceneChangeEffect::Color, {0.f, 0.f, 0.f, 1.f});
    RemoveCurrentScene();
    OldScene = CurrentScene;
    OldSceneType = CurrentSceneType;
    co_await LoadSceneAsync(SceneType::Game, SceneChangeEffect::None, Color::Clear());
}

void SceneControlManager::RemoveCurrentScene()
{
    if (CurrentScene) {
        CurrentScene->OnSceneHideStart();
        CurrentScene->OnSceneHideEnd();
    }
    if (CurrentSceneType == SceneType::Game)
        FreeRoutines::KillAll();
    if (CurrentScene && CurrentScene->DontDestroyAtSceneChange) {
        CurrentScene->GetObject().SetActive(false);
    } else {
        dicAllSceneClass.erase(CurrentSceneType);
        if (CurrentScene)
            DestroyNow(Ref<Entity>{CurrentScene->GetObject()});
    }
    CurrentScene = OldScene;
    CurrentSceneType = OldSceneType;
}

void SceneControlManager::SetFirstMapToolSet(Ref<SceneClass> mapToolSceneClass)
{
    dicAllSceneClass[SceneType::MapTool] = mapToolSceneClass;
    CurrentScene = mapToolSceneClass;
    CurrentSceneType = SceneType::MapTool;
}
