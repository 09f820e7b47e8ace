#pragma once

#include "engine/scene/Layer.h"

class ContentNode;

// A set of layers: at first, all of them. In content it is a list of their names.
struct LayerMask {
    static constexpr LayerMask Of(Layer layer) { return {1u << static_cast<unsigned>(layer)}; }

    constexpr bool Contains(Layer layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }

    std::uint32_t bits = ~0u;
};

void ReadField(const ContentNode& node, LayerMask& value);
