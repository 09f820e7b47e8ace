#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

// Places one of the two main characters, from the character pool, as the first child of its own object, playing an
// expression ("NORMAL", "HAPPY", "AMAZING"; empty for the still pose). The UI manager spawns it.
class MainCharPlacement : public Component {
public:
    static void Describe(Fields<MainCharPlacement>& f);

    int MainCharNo = 1;
    std::string Expression;
    Ref<Transform> MainChar;

protected:
    void Place();
    // Gives the character back to its pool, when it came from there and is still out.
    void ReturnToPool();
};

// A character that rises into a window from below as the window opens, and goes back to the pool with the window.
class MainCharInPopup final : public MainCharPlacement {
public:
    static constexpr float kRiseFromY = -972.f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kRiseDelay = 0.2f;

    void OnStart() override;
    void OnDestroy() override;
};

// A character placed each time its object is enabled.
class MainCharShow final : public MainCharPlacement {
public:
    void OnEnable() override;
    void HideMainChar();
};

// A character placed once, when its object starts.
class MainCharSpawn final : public MainCharPlacement {
public:
    void OnStart() override;
    void OnDestroy() override;
};
