#pragma once

#include <cstdint>
#include <string_view>

// Decides which cameras see an object. In content a child without a "layer" takes its parent's.
enum class Layer : std::uint8_t { Default, Background, Effect, UI, Popup, Overlay, Cover };

constexpr std::string_view EnumNames(Layer)
{
    return "Default Background Effect UI Popup Overlay Cover";
}
