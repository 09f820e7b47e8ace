#pragma once

// Whether frames last as long as they really take, as in a player's game, rather than the fixed step of a driven
// one. Work done by other threads is awaited across frames only then; on a fixed step it is finished within the
// frame, so that a run repeats exactly.
class RealTime final {
public:
    static bool IsOn() { return on; }
    static void Set(bool value) { on = value; }

private:
    static inline bool on = false;
};
