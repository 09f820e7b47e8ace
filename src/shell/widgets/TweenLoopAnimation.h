#pragma once

#include "engine/scene/Component.h"

// Restarts the tween animation of its object every `delay` seconds, for ever.
class TweenLoopAnimation final : public Component {
public:
    static void Describe(Fields<TweenLoopAnimation>& f);

    void OnStart() override;

    float delay = 0.f;

private:
    Routine Loop();
};
