/*
 * Forwards the calls made on a handle to the TweenState behind it. The token is looked up anew
 * each time, so a handle whose state has died or been recycled finds nothing and the call has no
 * effect. Options write one field and return the handle for chaining. The Sequence calls link the
 * states of other tweens into the sequence's own list of steps, each with its begin and end.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenTable.h"
#include "engine/tween/Tweens.h"

#include <stdexcept>

namespace {

// Value is deduced from the field alone, so the argument converts to the field's type, such as a
// float delay to double.
template <class Value>
void SetOption(std::uint64_t token, Value TweenState::* option, std::type_identity_t<Value> value)
{
    if (TweenState* const state = TweenTable::Find(token))
        state->*option = std::move(value);
}

// Finding the state is not enough: a kept tween stays alive after its end, and one that lost its
// target is killed only at the table's next step.
bool HasEnded(std::uint64_t token)
{
    const TweenState* const state = TweenTable::Find(token);
    return !state || state->ended || state->HasLostTarget();
}

} // namespace

Tween Tween::SetEase(Ease ease) const
{
    SetOption(token, &TweenState::ease, ease);
    return *this;
}

Tween Tween::SetDelay(float seconds) const
{
    SetOption(token, &TweenState::delay, std::max(seconds, 0.f));
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const
{
    // Zero plays once, while a negative count stays as it is and means endless.
    SetOption(token, &TweenState::loops, count == 0 ? 1 : count);
    SetOption(token, &TweenState::loopType, type);
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const
{
    SetOption(token, &TweenState::unscaled, unscaled);
    return *this;
}

Tween Tween::SetRelative() const
{
    SetOption(token, &TweenState::relative, true);
    return *this;
}

Tween Tween::KeepAfterEnd() const
{
    SetOption(token, &TweenState::keptAfterEnd, true);
    return *this;
}

Tween Tween::OnStart(Ref<Entity> owner, std::function<void()> call) const
{
    SetOption(token, &TweenState::onStart, {owner, std::move(call)});
    return *this;
}

Tween Tween::OnUpdate(Ref<Entity> owner, std::function<void()> call) const
{
    SetOption(token, &TweenState::onUpdate, {owner, std::move(call)});
    return *this;
}

Tween Tween::OnComplete(Ref<Entity> owner, std::function<void()> call) const
{
    SetOption(token, &TweenState::onComplete, {owner, std::move(call)});
    return *this;
}

Tween Tween::From() const
{
    if (TweenState* const state = TweenTable::Find(token))
        state->StartFromGivenValue();
    return *this;
}

bool Tween::IsPlaying() const
{
    return !HasEnded(token);
}

void Tween::Kill() const
{
    if (TweenState* const state = TweenTable::Find(token))
        state->Kill();
}

void Tween::Complete() const
{
    // IsPlaying is false when Find gave null, so it has to be tested before loops is read. An
    // endless tween has infinite length and no end to jump to.
    if (TweenState* const state = TweenTable::Find(token); IsPlaying() && state->loops > 0)
        state->Finish();
}

void Tween::Restart() const
{
    if (TweenState* const state = TweenTable::Find(token))
        state->Rewind();
}

PolledWait Tween::operator co_await() const
{
    return {&HasEnded, token};
}

// Moves the start for Join to the present end. Appending 0.3 s and 0.2 s, then joining 0.5 s,
// gives beginnings 0, 0.3 and 0.3 and a length of 0.8 s.
Sequence Sequence::Append(Tween step) const
{
    if (TweenState* const state = TweenTable::Find(token))
        state->lastAppend = state->seconds;
    return Join(step);
}

Sequence Sequence::Join(Tween step) const
{
    const TweenState* const state = TweenTable::Find(token);
    return Insert(state ? static_cast<float>(state->lastAppend) : 0.f, step);
}

Sequence Sequence::Insert(float atSeconds, Tween step) const
{
    TweenState* const state = TweenTable::Find(token);
    TweenState* const inner = TweenTable::Find(step.token);
    // Without its sequence the step would otherwise play by itself.
    if (!state)
        step.Kill();
    if (!state || !inner)
        return *this;
    if (inner->loops < 0 || inner->sequence || inner == state)
        throw std::logic_error("a sequence takes only fresh, finite tweens; to repeat, call SetLoops on the sequence");

    // From here on the state lives as long as its sequence, and Finish no longer kills it, so it
    // can be rewound.
    inner->sequence = state;
    // The step's delay becomes part of its beginning: inserted at 1 with a delay of 0.5, it begins
    // at 1.5.
    const double begin = atSeconds + inner->delay;
    // Rounded like the start of the next step, so that this one always ends before that one reads its start value.
    const double end = static_cast<float>(begin + inner->Length());
    // Equal beginnings keep the order of insertion. Rounding may put the end of a very short step
    // before its beginning, hence the min.
    state->steps.insert(std::ranges::upper_bound(state->steps, begin, {}, &TweenState::Step::begin),
                        {inner, std::min(begin, end), end});
    state->seconds = std::max(state->seconds, end);
    return *this;
}

// The pause counts as the last append, so a Join after it starts together with the pause.
Sequence Sequence::AppendInterval(float seconds) const
{
    return Append(Tweens::CallAfter({}, seconds, {}));
}

Sequence Sequence::AppendCallback(Ref<Entity> owner, std::function<void()> call) const
{
    return Append(Tweens::CallAfter(owner, 0.f, std::move(call)));
}
