#pragma once

#include "engine/scene/GameObject.h"

// Loads the trees of content/scenes on top of what is there. A scene goes when its root is destroyed.
class Scenes final {
public:
    // Loads at the start of the next frame; the result may be awaited.
    static PolledWait Load(std::string name);
    // Throws ContentError for a missing or wrong scene.
    static Ref<GameObject> LoadNow(std::string_view name);
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();

private:
    friend class Frame;

    static void FinishLoads();
};
