#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Property.h"
#include "engine/tween/Tween.h"

// Everything about one tween; private to this folder. TweenTable owns it and reuses it once the tween has died.
// Its pose is a function of its position in time alone, which is what lets sequences run it backwards and restart it.
struct TweenState {
    enum class Shape { Line, Jump, Punch, Shake, Timeline };

    struct Step {
        TweenState* tween;
        double begin;
        double end;
    };

    // Of all passes together, without the delay.
    double Length() const;
    bool HasLostTarget() const;
    bool ActsOn(const GameObject& object) const;

    void Advance(float seconds);
    void Finish();
    void Rewind();
    void StartFromGivenValue();
    void Kill();

    Shape shape = Shape::Timeline;
    Ref<Component> target;
    bool hasTarget = false;
    // Null for a value tween, which has `apply` instead.
    const Property* property = nullptr;
    Channels from;
    // The end value, or the strength of a punch or shake.
    Channels to;
    bool knowsFrom = false;
    bool relative = false;

    // Arcs of a jump; swings of a punch or shake.
    int swings = 1;
    float height = 0.f;
    float elasticity = 0.f;
    float randomness = 0.f;
    bool fadesOut = true;
    int seed = 0;

    double seconds = 0.;
    double delay = 0.;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool keptAfterEnd = false;

    Callback<float> apply;
    Callback<> onStart;
    Callback<> onUpdate;
    Callback<> onComplete;

    // In the order of their beginnings.
    std::vector<Step> steps;
    double lastAppend = 0.;
    TweenState* sequence = nullptr;

    std::uint32_t slot = 0;
    bool alive = false;
    bool started = false;
    bool ended = false;
    double elapsed = 0.;
    std::int64_t pass = 0;
    double passTime = 0.;

private:
    bool Swings() const { return shape == Shape::Punch || shape == Shape::Shake; }
    void Start();
    void Seek(double position);
    void SeekSteps(double time);
    void SeekStepsBackwards(double time);
    void Pose(float fraction);
    Channels Swing(int index) const;
    void Write(Channels value);
};
