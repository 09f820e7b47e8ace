#pragma once

#include "shell/SceneType.h"

#include <functional>
#include <string>

// What analytics asks of the scenes, windows and editor above it. Their owners set these at start-up; until then the
// game counts as being in no particular scene, with no window open and outside the level editor.
struct AppEventSeams {
    static AppEventSeams& Instance()
    {
        static AppEventSeams seams;
        return seams;
    }

    // The level editor runs; it sends no analytics.
    std::function<bool()> isMapTool = [] { return false; };
    std::function<SceneType()> currentSceneType = [] { return SceneType::FirstLoad; };
    // The class name of the window on top, such as "PopupGameOver"; empty when none is open.
    std::function<std::string()> currentPopupName = [] { return std::string{}; };
};
