/*
 * Moves one tween along its time and writes the pose that belongs there. Advance adds the frame's
 * time and leads to Seek or, at the end, Finish; Seek splits the position into a pass and a time
 * within it, then either poses the target or hands the time to the steps of a sequence. The start
 * value is fixed at the first Seek, not at creation. Callbacks run in between and may kill the
 * tween, so alive is tested again after them.
 */
#include "engine/tween/TweenState.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenTable.h"

#include <limits>
#include <ranges>

double TweenState::Length() const
{
    return loops < 0 ? std::numeric_limits<double>::infinity() : seconds * loops;
}

bool TweenState::HasLostTarget() const
{
    // hasTarget tells a target that is gone from one that was never given. A sequence is lost with
    // any of its steps.
    return (hasTarget && !target) ||
           std::ranges::any_of(steps, [](const Step& step) { return step.tween->HasLostTarget(); });
}

bool TweenState::ActsOn(const GameObject& object) const
{
    return (target && &target->GetObject() == &object) ||
           std::ranges::any_of(steps, [&](const Step& step) { return step.tween->ActsOn(object); });
}

void TweenState::Advance(float frameSeconds)
{
    elapsed += frameSeconds;
    const double position = elapsed - delay;
    // The slack lets a frame that lands a hair before the end finish now, not a frame later.
    if (position + Time::kSlack >= Length())
        Finish();
    else if (position >= 0.)
        Seek(position);
}

void TweenState::Finish()
{
    Seek(Length());
    if (!alive)
        return;
    // Set before Kill, which would otherwise write the rest value of a swing once more.
    ended = true;
    // Dead before its callback runs, which may well start the next tween on this target.
    if (!keptAfterEnd && !sequence)
        Kill();
    onComplete();
}

void TweenState::Rewind()
{
    // Last step first, so that where several steps change one property, the start value of the
    // earliest is written last and stays.
    for (const Step& step : steps | std::views::reverse)
        step.tween->Rewind();
    if (knowsFrom && shape != Shape::Timeline)
        Write(from);
    started = ended = false;
    elapsed = passTime = 0.;
    pass = 0;
}

// With the target at 10 and a relative value of 5, to becomes 15 and the swap makes it run from 15
// to 10. Setting knowsFrom stops Start from reading the moved target or adding the offset again.
void TweenState::StartFromGivenValue()
{
    if (shape != Shape::Line || HasLostTarget())
        return;
    if (property)
        from = property->get(*target);
    if (std::exchange(relative, false))
        to = to + from;
    std::swap(from, to);
    knowsFrom = true;
    Write(from);
}

void TweenState::Kill()
{
    for (const Step& step : steps | std::views::reverse)
        step.tween->Kill();
    // Must come before alive is cleared, since Write ignores a dead tween.
    if (alive && Swings() && started && !ended)
        Write(from);
    alive = false;
}

void TweenState::Start()
{
    started = true;
    // Read once only; after a Rewind the tween keeps its first start value.
    if (!std::exchange(knowsFrom, true)) {
        // A punch that starts while another swings the same property takes over its rest value. If
        // the rest is 1 and the first has it at 1.2, the second also settles at 1.
        const TweenState* const swinging = !Swings() ? nullptr : TweenTable::FindIf([this](const TweenState& other) {
            return &other != this && other.Swings() && other.started && !other.ended && other.target == target &&
                   other.property == property;
        });
        if (swinging)
            from = swinging->from;
        else if (property && target)
            from = property->get(*target);
        if (relative && !Swings())
            to = to + from;
    }
    onStart();
}

void TweenState::Seek(double position)
{
    if (!started)
        Start();
    if (!alive)
        return;

    // The end belongs to the last pass: with three loops of 0.5 s, position 1.2 is pass 2 at 0.2,
    // and 1.5 is pass 2 at 0.5, not pass 3 at 0. Testing seconds also avoids a division by zero.
    const bool atEnd = position >= Length() || seconds <= 0.;
    const std::int64_t newPass = atEnd ? std::max(loops - 1, 0) : static_cast<std::int64_t>(position / seconds);
    const double time = atEnd ? seconds : position - static_cast<double>(newPass) * seconds;
    const auto isBackwards = [this](std::int64_t index) { return loopType == LoopType::Yoyo && index % 2 == 1; };

    if (shape == Shape::Timeline) {
        // Passes that a long frame skipped are still played out, so that none of their callbacks is lost.
        for (; pass < newPass && alive; ++pass) {
            SeekSteps(isBackwards(pass) ? 0. : seconds);
            // A yoyo keeps passTime, so the next pass runs back from where this one stopped.
            if (loopType == LoopType::Restart) {
                for (const Step& step : steps | std::views::reverse)
                    step.tween->Rewind();
                passTime = 0.;
            }
        }
        pass = newPass;
        SeekSteps(isBackwards(pass) ? seconds - time : time);
    } else {
        const float fraction = atEnd ? 1.f : static_cast<float>(time / seconds);
        Pose(isBackwards(newPass) ? 1.f - fraction : fraction);
    }
    if (alive)
        onUpdate();
}

void TweenState::SeekSteps(double time)
{
    // Stores the new time while comparing with the old one.
    if (time < std::exchange(passTime, time))
        return SeekStepsBackwards(time);
    // By index, because a step's callback may append to this sequence.
    for (std::size_t i = 0; i < steps.size() && alive && steps[i].begin <= time; ++i) {
        // A copy, because a callback that appends may move the vector's contents.
        const Step step = steps[i];
        if (step.tween->ended || !step.tween->alive)
            continue;
        if (time >= step.end)
            step.tween->Finish();
        else
            step.tween->Seek(time - step.begin);
    }
}

void TweenState::SeekStepsBackwards(double time)
{
    for (std::size_t i = steps.size(); i-- > 0 && alive;) {
        const Step step = steps[i];
        if (!step.tween->started || time >= step.end)
            continue;
        // Reopens the step so that the next forward pass plays it again. Finish is not called
        // here, so the step's own onComplete stays silent on the way back.
        step.tween->ended = false;
        step.tween->Seek(std::max(time - step.begin, 0.));
        // Back at its beginning the step counts as not started, so further backward frames skip
        // it.
        step.tween->started = time > step.begin;
    }
}

void TweenState::Pose(float fraction)
{
    if (Swings()) {
        // With 10 swings, fraction 0.55 gives 5.5, halfway from turning point 5 to 6. Fraction 1
        // gives points 10 and 11, both zero, so it ends exactly at rest.
        const float along = fraction * static_cast<float>(swings);
        const int index = static_cast<int>(along);
        const float t = Eased(ease, along - static_cast<float>(index));
        return Write(from + LerpUnclamped(Swing(index), Swing(index + 1), t));
    }
    const float t = Eased(ease, fraction);
    Channels value = LerpUnclamped(from, to, t);
    if (shape == Shape::Jump) {
        // With two arcs, t = 0.25 gives arc 0.5 and the full height; t = 1 wraps to 0 and lands.
        const float arc = std::fmod(t * static_cast<float>(swings), 1.f);
        value.y += height * 4.f * arc * (1.f - arc);
    }
    Write(value);
}

// The offset from rest at a turning point. The first and the last are zero.
Channels TweenState::Swing(int index) const
{
    if (index <= 0 || index >= swings)
        return {};
    // With 10 swings the strength is 1 at point 1, 0.6 at point 5 and 0.2 at point 9.
    const float left = fadesOut ? 1.f - static_cast<float>(index - 1) / static_cast<float>(swings) : 1.f;
    if (shape == Shape::Punch)
        return to * (index % 2 == 1 ? left : -left * elasticity);
    // Seeded by the point's index, so each visit to a turning point, forwards or backwards, finds
    // the same offset.
    const float stray = Random{static_cast<std::uint64_t>(seed + index)}.Range(-randomness, randomness);
    const float angle = Radians(static_cast<float>(seed % 360 + index % 2 * 180) + stray);
    return Channels{std::cos(angle), std::sin(angle)} * (to.x * left);
}

void TweenState::Write(Channels value)
{
    if (!alive)
        return;
    if (!property)
        apply(value.x);
    else if (Component* const component = target.Get())
        property->set(*component, value);
}
