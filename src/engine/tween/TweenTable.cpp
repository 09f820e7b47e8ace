/*
 * Owns the tween states, hands them out by token and advances them once a frame. A state moves
 * from spare to running and back, but keeps its slot for good. Each recycling raises the slot's
 * generation, which makes older tokens stop matching.
 */
#include "engine/tween/TweenTable.h"

#include "engine/core/Time.h"
#include "engine/scene/Frame.h"

TweenTable::TweenTable()
{
    Frame::Attach(FramePhase::Tweens, [this] { Step(); });
}

TweenTable& TweenTable::Instance()
{
    // Never freed: components kill their tweens while the process ends.
    static auto* const table = new TweenTable;
    return *table;
}

TweenState& TweenTable::Add()
{
    TweenTable& table = Instance();
    if (table.spare.empty()) {
        TweenState& made = *table.slots.emplace_back(std::make_unique<TweenState>()).state;
        made.slot = static_cast<std::uint32_t>(table.slots.size() - 1);
        // Room for all, so that recycling allocates nothing.
        table.spare.reserve(table.slots.capacity());
        table.spare.push_back(&made);
    }
    TweenState& state = *table.running.emplace_back(table.spare.back());
    table.spare.pop_back();
    state.alive = true;
    return state;
}

// Generation in the upper 32 bits, slot in the lower: generation 2 in slot 3 gives 8589934595.
Tween TweenTable::HandleOf(const TweenState& state)
{
    return Tween{std::uint64_t{Instance().slots[state.slot].generation} << 32 | state.slot};
}

TweenState* TweenTable::Find(std::uint64_t token)
{
    if (token == 0)
        return nullptr;
    const Slot& slot = Instance().slots[static_cast<std::uint32_t>(token)];
    return slot.generation == token >> 32 && slot.state->alive ? slot.state.get() : nullptr;
}

void TweenTable::Step()
{
    ForEachOutermost([](TweenState& state) {
        if (state.HasLostTarget())
            state.Kill();
        else if (!state.ended)
            state.Advance(state.unscaled ? Time::UnscaledDelta() : Time::Delta());
    });
    // A sequence points at its steps, so a step that was killed alone stays until its sequence dies.
    const auto isFree = [](const TweenState& state) {
        const TweenState* outermost = &state;
        while (outermost->sequence)
            outermost = outermost->sequence;
        return !outermost->alive;
    };
    const std::size_t firstFreed = spare.size();
    // The pointer added to spare is never null, so the condition both moves the state and has it
    // erased.
    std::erase_if(running, [&](TweenState* state) { return isFree(*state) && spare.emplace_back(state); });
    // Recycling waits until the sweep is over, because it clears the sequence links that isFree
    // follows from other states.
    for (std::size_t i = firstFreed; i < spare.size(); ++i)
        Recycle(*spare[i]);
}

void TweenTable::Recycle(TweenState& state)
{
    const std::uint32_t slot = state.slot;
    // Resets everything, callbacks included; only the slot number has to survive, as HandleOf
    // relies on it.
    state = {};
    state.slot = slot;
    ++slots[slot].generation;
}
