#pragma once

#include "engine/scene/Component.h"

// Endless idle motion for scenery such as clouds, petals and a floating logo, in a parent whose origin is the middle of
// the screen. What travels out of view on one side comes back on the other, whatever the window's shape.
class Drift final : public Component {
public:
    static void Describe(Fields<Drift>& f);

private:
    void OnStart() override;
    void OnFrame() override;

    // Units and degrees a second.
    Vector2 velocity;
    float spin = 0.f;
    // How far beyond the screen's edge it is wholly out of view.
    float margin = 0.f;
    // How far it swings and rocks to either side, once in `period` seconds. `phase` is the part of a swing gone by.
    Vector2 sway;
    float rock = 0.f;
    float period = 4.f;
    float phase = 0.f;

    Vector3 centre;
    float heading = 0.f;
};
