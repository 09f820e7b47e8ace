#pragma once

#include "engine/scene/Frame.h"
#include "engine/scene/Ref.h"

#include <utility>
#include <vector>

// A component that is enabled after a frame's start hooks starts only in the next frame, so it would be drawn once
// as it was made. A class whose components must be ready in the frame that enables them keeps one of these: what
// it adds while enabling is handed to `ready` just before that frame's layout, if it is still enabled then.
template <class T>
class ReadyBeforeLayout final {
public:
    // Within the layout phase a lower order runs first.
    ReadyBeforeLayout(int order, void (*ready)(T&)) : ready(ready)
    {
        Frame::Attach(FramePhase::Layout, [this] { Run(); }, order);
    }

    ReadyBeforeLayout(const ReadyBeforeLayout&) = delete;
    ReadyBeforeLayout& operator=(const ReadyBeforeLayout&) = delete;

    void Add(T& component) { waiting.emplace_back(&component); }

private:
    void Run()
    {
        for (const Ref<T>& component : std::exchange(waiting, {}))
            if (component && component->IsActiveAndEnabled())
                ready(*component);
    }

    void (*ready)(T&);
    std::vector<Ref<T>> waiting;
};
