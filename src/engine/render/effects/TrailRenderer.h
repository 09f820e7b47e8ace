#pragma once

#include "engine/render/effects/Strip.h"

// A ribbon that starts at its object and runs back along the way it came in the last `time` seconds. The way is noted
// while drawing, so a trail that nobody sees costs nothing. Disabling it, as a pool does, forgets the way.
class TrailRenderer final : public Strip {
public:
    static void Describe(Fields<TrailRenderer>& f);

    float GetTime() const { return time; }
    // 0 hides the trail and forgets its way, so that the object can jump without leaving a streak.
    void SetTime(float seconds);
    void Clear();

    void DrawTinted(DrawList& list, Color tint) override;
    void OnDisable() override;

private:
    float time = 0.3f;
    // Newest first, with the time at which the object came to each.
    std::vector<Vector2> points;
    std::vector<double> times;
};
