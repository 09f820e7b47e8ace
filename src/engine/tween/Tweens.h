#pragma once

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

// What a tween acts on: an object or any of its components, by Ref, pointer or reference.
class TweenTarget final {
public:
    TweenTarget(Component* component) : component(component) {}
    TweenTarget(Component& component) : component(&component) {}
    TweenTarget(GameObject* object) : component(object ? &object->GetTransform() : nullptr) {}
    TweenTarget(GameObject& object) : TweenTarget(&object) {}
    template <class T>
    TweenTarget(const Ref<T>& target) : TweenTarget(target.Get())
    {}

    // Null when there is none, or it is dead.
    Component* Get() const { return component && component->IsAlive() ? component : nullptr; }

private:
    Component* component;
};

// Starts and kills tweens. A tween takes its first step in the frame that started it, looks its target up at each
// step, and ends exactly on its end value. It goes on while the target is inactive or pooled. An empty or dead target
// gives a tween that has already ended.
class Tweens final {
public:
    static Tween MoveTo(TweenTarget target, Vector3 position, float seconds);
    static Tween MoveXTo(TweenTarget target, float x, float seconds);
    static Tween MoveYTo(TweenTarget target, float y, float seconds);
    static Tween LocalMoveTo(TweenTarget target, Vector3 position, float seconds);
    static Tween LocalMoveXTo(TweenTarget target, float x, float seconds);
    static Tween LocalMoveYTo(TweenTarget target, float y, float seconds);
    // These three need a RectTransform on the object.
    static Tween AnchoredMoveTo(TweenTarget target, Vector2 position, float seconds);
    static Tween AnchoredMoveXTo(TweenTarget target, float x, float seconds);
    static Tween AnchoredMoveYTo(TweenTarget target, float y, float seconds);

    static Tween ScaleTo(TweenTarget target, Vector3 scale, float seconds);
    static Tween ScaleTo(TweenTarget target, float scale, float seconds);
    static Tween ScaleXTo(TweenTarget target, float x, float seconds);
    static Tween ScaleYTo(TweenTarget target, float y, float seconds);
    // By the whole difference of the angles: from 0 to 720 is two turns.
    static Tween RotateTo(TweenTarget target, float degrees, float seconds);
    static Tween LocalRotateTo(TweenTarget target, float degrees, float seconds);

    // On the sprite renderer, UI graphic or (for fading) canvas group given, or else on the object's own.
    static Tween ColorTo(TweenTarget target, Color color, float seconds);
    static Tween FadeTo(TweenTarget target, float alpha, float seconds);

    // Hands each value to `apply`, for as long as the owner lives.
    static Tween Value(TweenTarget owner, float from, float to, float seconds, std::function<void(float)> apply);

    // In `jumps` arcs that rise `height` above the straight line.
    static Tween JumpTo(TweenTarget target, Vector3 position, float height, int jumps, float seconds);
    static Tween LocalJumpTo(TweenTarget target, Vector3 position, float height, int jumps, float seconds);

    // Swings out by `punch` and back to rest, `vibrato` swings a second. Elasticity (0..1) is how far it swings to the
    // other side. Punches and shakes that overlap share one rest value, so the target never drifts.
    static Tween PunchPosition(TweenTarget target, Vector3 punch, float seconds, int vibrato = 10,
                               float elasticity = 1.f);
    static Tween PunchScale(TweenTarget target, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.f);
    static Tween PunchRotation(TweenTarget target, float degrees, float seconds, int vibrato = 10,
                               float elasticity = 1.f);
    // Throws the local position to and fro; each throw strays up to `randomness` degrees from straight back.
    static Tween ShakePosition(TweenTarget target, float seconds, float strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);

    static Sequence NewSequence();
    static Tween CallAfter(Ref<Entity> owner, float seconds, std::function<void()> call);

    // Every tween on any component of the target's object, and every sequence that holds one.
    static void Kill(TweenTarget target);
    static void KillAll();
    static bool IsTweening(TweenTarget target);
};
