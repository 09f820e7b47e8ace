#pragma once

#include "engine/scene/Component.h"

#include <string>

class ClipPlayer;

// A panel that is shown and hidden through two named clips of its object's animator. A clip with an empty name
// shows or hides at once.
class CPanel : public Component {
public:
    static void Describe(Fields<CPanel>& f);

    // Panel clips playing anywhere now.
    static inline int uiAnimation = 0;

    void SetActive(bool a);
    void OnFrame() override;

    std::string currentClip;
    std::string hide;
    std::string show;

private:
    void Play(const std::string& clip);

    Ref<ClipPlayer> clipPlayer;
    float clipTime = 0.f;
};
