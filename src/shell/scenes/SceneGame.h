#pragma once

#include "engine/scene/Ref.h"
#include "shell/scenes/SceneClass.h"

class GameObject;

// The root of the game scene. Showing it starts the level; hiding it clears the board and the pools of the level.
// It keeps no object between visits, so that each entry and each retry builds a fresh scene.
class SceneGame final : public SceneClass {
public:
    static void Describe(Fields<SceneGame>& f);

    void OnStart() override;
    Routine OnSceneShow() override;
    void OnSceneHideStart() override;
    void OnSceneHideEnd() override;

    Ref<GameObject> ObjPoolGameCharacterEffectHollin;
    Ref<GameObject> ObjPoolGameCharacterEffectWitch;
    Ref<GameObject> ObjPoolGamePlaying;
    Ref<GameObject> PrefabGamePlayingPool;
};
