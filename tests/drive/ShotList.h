#pragma once

#include "popups/PopupType.h"

#include <optional>
#include <string>
#include <vector>

// One picture of the shots command: a scene as it starts, or a window of the registry alone over a room.
struct Shot {
    // The picture's file name without ".png": "scene-Lobby", "window-PopupShopCoin".
    std::string name;
    // The scene that the game starts with.
    std::string scene;
    // The window opened, as the game opens it, once the first scene has started.
    std::optional<PopupType> window;
    // The day that the game starts on, when it matters to the picture; the driver's ordinary day otherwise.
    std::string date;
};

// Every scene of the content, then every window that the registry holds a template for.
std::vector<Shot> AllShots();
