#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

// Lines that code draws over the world for a developer: each is drawn at the next render and stays for its duration
// in seconds, or for that one render when it has none. The drawer makes itself when the first line comes; release
// builds never ask for one.
class DebugLines final : public Renderer {
public:
    static void Describe(Fields<DebugLines>& f);

    struct Line {
        Vector3 start;
        Vector3 end;
        Color color;
        // The line goes once the clock has passed this, and not before it was drawn once, unless no camera drew it in
        // the frame after it came.
        double until = 0.;
        std::int64_t frame = 0;
        bool drawn = false;
    };

    static constexpr float kWidth = 2.f;

    static void Add(Vector3 start, Vector3 end, Color color, float duration);
    // The lines waiting or shown, for the tests.
    static const std::vector<Line>& Lines() { return lines; }
    static void Clear() { lines.clear(); }

    void Draw(DrawList& list) override;
    void OnAfterFrame() override;

private:
    static inline std::vector<Line> lines;
};
