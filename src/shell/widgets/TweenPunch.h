#pragma once

#include "engine/tween/UITweener.h"

// The swing of a punch: out by `amplitude` and back, decaying to rest by the end. 0 at factor 0 and 1.
float Punch(float amplitude, float factor, float period = 0.3f);

// An interface tween that punches its object's position from `from` towards `to` and lets it settle back on `from`.
// The sign of each axis of `to` picks the direction; an axis where `to` is 0 keeps its last swing.
class TweenPunchPosition final : public UITweener {
public:
    static void Describe(Fields<TweenPunchPosition>& f);
    static Ref<TweenPunchPosition> Begin(GameObject& object, float duration, Vector3 pos);

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

    Vector3 value() const;
    void value(Vector3 v);
    Vector3 position() const { return value(); }
    void position(Vector3 v) { value(v); }

    Vector3 from;
    Vector3 to;
    bool worldSpace = false;
    Vector3 vecGap;
    Vector3 vecAmplitude;
    float m_fPeriod = 0.3f;
    float m_fSpace = 0.f;

private:
    void UpdatePunchPositionTargets(float factor);
};

// The same on the local scale, resting at (1, 1, 1) unless set.
class TweenPunchScale final : public UITweener {
public:
    static void Describe(Fields<TweenPunchScale>& f);
    static Ref<TweenPunchScale> Begin(GameObject& object, float duration, Vector3 scale);

    void OnCreate() override;
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

    Vector3 value() const;
    void value(Vector3 v);
    Vector3 scale() const { return value(); }
    void scale(Vector3 v) { value(v); }

    Vector3 from = Vector3::One();
    Vector3 to = Vector3::One();
    Ref<Transform> mTrans;
    Vector3 vecGap;
    Vector3 vecAmplitude;
    float m_fPeriod = 0.3f;
    float m_fSpace = 0.f;

private:
    void UpdatePunchScaleTargets(float factor);
};
