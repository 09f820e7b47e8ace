/*
 * The base of a scene's root, which registers itself on creation so that a switch finds the new
 * root in CurrentScene once its load has finished.
 */
#include "shell/scenes/SceneClass.h"

#include "engine/scene/Fields.h"
#include "shell/scenes/SceneControlManager.h"

REGISTER_COMPONENT(SceneClass);

void SceneClass::Describe(Fields<SceneClass>& f)
{
    f.Field("DontDestroyAtSceneChange", &SceneClass::DontDestroyAtSceneChange);
}

void SceneClass::OnCreate()
{
    SceneControlManager::Instance()->CurrentScene = this;
}

Routine SceneClass::OnSceneShow()
{
    co_await NextFrame{};
}
