#pragma once

#include "engine/scene/Component.h"

#include <deque>

class CanvasGroup;
class Text;

// Shows the platform's toasts over everything else, one after the other. The application makes it from the template
// "Toasts" and it lives as long as the game.
class ToastView final : public Component {
public:
    static void Describe(Fields<ToastView>& f);

private:
    struct Message {
        std::string text;
        float seconds;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Ref<CanvasGroup> panel;
    Ref<Text> label;
    // The first is the one on show.
    std::deque<Message> messages;
    float shownSeconds = 0.f;
};
