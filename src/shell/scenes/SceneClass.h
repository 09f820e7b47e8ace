#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// The root component of a scene. The scene control tells it when its scene is shown and hidden, and keeps it between
// visits when `DontDestroyAtSceneChange` is set in the scene; otherwise it is destroyed on leaving and its scene is
// loaded anew next time. Creating one makes it the scene control's current root.
class SceneClass : public Component {
public:
    static void Describe(Fields<SceneClass>& f);

    void OnCreate() override;

    // Run to its end by the scene control when the scene has been loaded or reactivated; the base waits one frame.
    virtual Routine OnSceneShow();
    // Before the in-play routines are killed, and after: the scene is being left.
    virtual void OnSceneHideStart() {}
    virtual void OnSceneHideEnd() {}

    bool DontDestroyAtSceneChange = false;
};
