/*
 * Turns each public call into one filled-in state in the tween table and returns a handle to it.
 * Property tweens pass through Start, which finds the component that has the property and lets a
 * small lambda add what the shape needs; Value, CallAfter and NewSequence fill their states
 * without that lookup. Nothing is moved here, as the table does the stepping. Kill, KillAll and
 * IsTweening work the other way, by walking the table's live states.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/tween/TweenTable.h"

#include <stdexcept>

namespace {

using Kind = PropertyKind;
using Shape = TweenState::Shape;

// Bounds the seeds drawn for shakes. The value is 1073741824, which still fits a 32-bit int; one
// more shift would not.
constexpr int kShakeSeeds = 1 << 30;

// Fills in what property tweens and Value have in common. NewSequence and CallAfter take their
// states straight from the table, so theirs keep the default target and hasTarget.
TweenState& Add(Shape shape, Component& target, Channels to, float seconds)
{
    TweenState& state = TweenTable::Add();
    state.shape = shape;
    state.target = target;
    state.hasTarget = true;
    state.to = to;
    // A negative length counts as none: -0.5 becomes 0.
    state.seconds = std::max(seconds, 0.f);
    return state;
}

// An empty or dead target quietly gives an empty handle, but a live object without the property
// throws. Both checks come before Add, so a failed start leaves no half-filled state in the table.
template <class SetUp>
Tween Start(Shape shape, TweenTarget target, Kind kind, Channels to, float seconds, SetUp setUp)
{
    if (!target.Get())
        return {};
    // The component found may differ from the one passed in. The tween is then tied to the one
    // found.
    const BoundProperty bound = FindProperty(*target.Get(), kind);
    if (!bound)
        throw std::logic_error(target.Get()->GetObject().Path() + " has no component with the value to tween");
    TweenState& state = Add(shape, *bound.component, to, seconds);
    state.property = bound.property;
    // Runs before Start returns, so the callers' lambdas may capture their parameters by
    // reference.
    setUp(state);
    return TweenTable::HandleOf(state);
}

// Needs no set-up beyond the end value, which Channels::Of packs from a float, a vector or a
// colour alike.
template <class Value>
Tween Line(TweenTarget target, Kind kind, Value to, float seconds)
{
    return Start(Shape::Line, target, kind, Channels::Of(to), seconds, [](TweenState&) {});
}

Tween Jump(TweenTarget target, Kind kind, Vector3 to, float height, int jumps, float seconds)
{
    return Start(Shape::Jump, target, kind, Channels::Of(to), seconds, [&](TweenState& state) {
        // Set here over the state's own default, before the caller gets the handle.
        state.ease = Ease::Linear;
        state.height = height;
        // Zero or fewer jumps count as one.
        state.swings = std::max(jumps, 1);
    });
}

// At least out and back.
int SwingCount(int vibrato, float seconds)
{
    // The cast drops the fraction: 10 a second over 0.55 seconds is 5.5, hence 5 swings. Over 0.1
    // seconds it is 1, raised to 2. Negative seconds arrive here unclamped and also end up as 2.
    return std::max(static_cast<int>(static_cast<float>(vibrato) * seconds), 2);
}

// For this shape the state's `to` holds the offset to swing out by, not a value to end on.
Tween Punch(TweenTarget target, Kind kind, Channels punch, float seconds, int vibrato, float elasticity)
{
    return Start(Shape::Punch, target, kind, punch, seconds, [&](TweenState& state) {
        state.swings = SwingCount(vibrato, seconds);
        state.elasticity = Clamp01(elasticity);
    });
}

} // namespace

Tween Tweens::MoveTo(TweenTarget target, Vector3 position, float seconds)
{
    return Line(target, Kind::Position, position, seconds);
}

Tween Tweens::MoveXTo(TweenTarget target, float x, float seconds)
{
    // Only x is handed over, as a property kind of its own; y and z are no part of the tween.
    return Line(target, Kind::X, x, seconds);
}

Tween Tweens::MoveYTo(TweenTarget target, float y, float seconds)
{
    return Line(target, Kind::Y, y, seconds);
}

Tween Tweens::LocalMoveTo(TweenTarget target, Vector3 position, float seconds)
{
    return Line(target, Kind::LocalPosition, position, seconds);
}

Tween Tweens::LocalMoveXTo(TweenTarget target, float x, float seconds)
{
    return Line(target, Kind::LocalX, x, seconds);
}

Tween Tweens::LocalMoveYTo(TweenTarget target, float y, float seconds)
{
    return Line(target, Kind::LocalY, y, seconds);
}

Tween Tweens::AnchoredMoveTo(TweenTarget target, Vector2 position, float seconds)
{
    // On an object with no RectTransform the lookup in Start fails and throws.
    return Line(target, Kind::AnchoredPosition, position, seconds);
}

Tween Tweens::AnchoredMoveXTo(TweenTarget target, float x, float seconds)
{
    return Line(target, Kind::AnchoredX, x, seconds);
}

Tween Tweens::AnchoredMoveYTo(TweenTarget target, float y, float seconds)
{
    return Line(target, Kind::AnchoredY, y, seconds);
}

Tween Tweens::ScaleTo(TweenTarget target, Vector3 scale, float seconds)
{
    return Line(target, Kind::Scale, scale, seconds);
}

Tween Tweens::ScaleTo(TweenTarget target, float scale, float seconds)
{
    // One number serves all three axes, z included: 2 becomes (2, 2, 2).
    return Line(target, Kind::Scale, Vector3::One() * scale, seconds);
}

Tween Tweens::ScaleXTo(TweenTarget target, float x, float seconds)
{
    return Line(target, Kind::ScaleX, x, seconds);
}

Tween Tweens::ScaleYTo(TweenTarget target, float y, float seconds)
{
    return Line(target, Kind::ScaleY, y, seconds);
}

Tween Tweens::RotateTo(TweenTarget target, float degrees, float seconds)
{
    return Line(target, Kind::Rotation, degrees, seconds);
}

Tween Tweens::LocalRotateTo(TweenTarget target, float degrees, float seconds)
{
    return Line(target, Kind::LocalRotation, degrees, seconds);
}

Tween Tweens::ColorTo(TweenTarget target, Color color, float seconds)
{
    return Line(target, Kind::Color, color, seconds);
}

Tween Tweens::FadeTo(TweenTarget target, float alpha, float seconds)
{
    // Alpha is a kind of its own, so a fade carries no red, green or blue, and a canvas group can
    // take it too.
    return Line(target, Kind::Alpha, alpha, seconds);
}

// Goes round Start, because there is no property to look up: any live component can be the owner.
Tween Tweens::Value(TweenTarget owner, float from, float to, float seconds, std::function<void(float)> apply)
{
    if (!owner.Get())
        return {};
    TweenState& state = Add(Shape::Line, *owner.Get(), Channels::Of(to), seconds);
    // With no property behind the tween, its start value has to be given here.
    state.from = Channels::Of(from);
    state.apply = {owner.Get(), std::move(apply)};
    return TweenTable::HandleOf(state);
}

Tween Tweens::JumpTo(TweenTarget target, Vector3 position, float height, int jumps, float seconds)
{
    return Jump(target, Kind::Position, position, height, jumps, seconds);
}

Tween Tweens::LocalJumpTo(TweenTarget target, Vector3 position, float height, int jumps, float seconds)
{
    return Jump(target, Kind::LocalPosition, position, height, jumps, seconds);
}

Tween Tweens::PunchPosition(TweenTarget target, Vector3 punch, float seconds, int vibrato, float elasticity)
{
    // Punches the local value, so a parent may move in the meantime and carry the target along.
    return Punch(target, Kind::LocalPosition, Channels::Of(punch), seconds, vibrato, elasticity);
}

Tween Tweens::PunchScale(TweenTarget target, Vector3 punch, float seconds, int vibrato, float elasticity)
{
    return Punch(target, Kind::Scale, Channels::Of(punch), seconds, vibrato, elasticity);
}

Tween Tweens::PunchRotation(TweenTarget target, float degrees, float seconds, int vibrato, float elasticity)
{
    return Punch(target, Kind::LocalRotation, Channels::Of(degrees), seconds, vibrato, elasticity);
}

Tween Tweens::ShakePosition(TweenTarget target, float seconds, float strength, int vibrato, float randomness,
                            bool fadeOut)
{
    // The strength travels in `to` as a single number; a shake has no end position of its own.
    return Start(Shape::Shake, target, Kind::LocalPosition, Channels::Of(strength), seconds, [&](TweenState& state) {
        state.swings = SwingCount(vibrato, seconds);
        state.randomness = randomness;
        state.fadesOut = fadeOut;
        // Drawn once as the shake starts and kept in the state, not drawn anew at each step.
        state.seed = Random::Looks().Range(0, kShakeSeeds);
    });
}

Sequence Tweens::NewSequence()
{
    // A sequence begins as a bare table state, with no target, shape or length set here.
    return Sequence{TweenTable::HandleOf(TweenTable::Add())};
}

// A tween with no target or property that only lets its time run out; the call is its completion
// callback, registered together with its owner.
Tween Tweens::CallAfter(Ref<Entity> owner, float seconds, std::function<void()> call)
{
    TweenState& state = TweenTable::Add();
    state.seconds = std::max(seconds, 0.f);
    return TweenTable::HandleOf(state).OnComplete(owner, std::move(call));
}

void Tweens::Kill(TweenTarget target)
{
    if (const Component* const component = target.Get())
        TweenTable::ForEachOutermost([&](TweenState& state) {
            // Only outermost states are visited, so a tween inside a sequence is reached through
            // that sequence. Killing in mid-walk is allowed for: FindIf goes by index, and a dead
            // state is not reused until after the next step.
            if (state.ActsOn(component->GetObject()))
                state.Kill();
        });
}

void Tweens::KillAll()
{
    // Members of a sequence are left to the sequence's own Kill. The walk takes its count at the
    // start, so tweens appended meanwhile are not visited.
    TweenTable::ForEachOutermost([](TweenState& state) { state.Kill(); });
}

bool Tweens::IsTweening(TweenTarget target)
{
    const Component* const component = target.Get();
    return component && TweenTable::FindIf([&](const TweenState& state) {
               // A state may have ended and still be alive in the table, so both are tested:
               // FindIf checks `alive`, this checks `ended`. Members of sequences are looked at
               // too, unlike in Kill.
               return !state.ended && state.ActsOn(component->GetObject());
           });
}
