#pragma once

#include "engine/tween/TweenState.h"

#include <memory>

// Holds and steps every tween, oldest first; private to this folder. A dead tween's state is reused only after the
// next step, so a callback may kill anything, the tween that called it included.
class TweenTable final {
public:
    static TweenState& Add();
    static Tween HandleOf(const TweenState& state);
    // Null once the tween has died.
    static TweenState* Find(std::uint64_t token);

    // The first live tween that `matches`, which may start and kill tweens.
    template <class Predicate>
    static TweenState* FindIf(Predicate matches)
    {
        const std::vector<TweenState*>& running = Instance().running;
        for (std::size_t i = 0, count = running.size(); i < count; ++i)
            if (running[i]->alive && matches(*running[i]))
                return running[i];
        return nullptr;
    }

    template <class Visit>
    static void ForEachOutermost(Visit visit)
    {
        FindIf([&](TweenState& state) {
            if (!state.sequence)
                visit(state);
            return false;
        });
    }

private:
    struct Slot {
        std::unique_ptr<TweenState> state;
        std::uint32_t generation = 1;
    };

    TweenTable();
    static TweenTable& Instance();
    void Step();
    void Recycle(TweenState& state);

    std::vector<Slot> slots;
    std::vector<TweenState*> running;
    std::vector<TweenState*> spare;
};
