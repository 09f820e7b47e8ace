#pragma once

#include <string_view>

namespace velmora::vq::maptool {

// The tabs of the editor's main menu, each with its palette or panel.
enum class MenuType { Drop = 0, Slot = 1, Direction = 2, Block = 3, Obstacle = 4, Mode = 5, Collect = 6 };

constexpr std::string_view EnumNames(MenuType)
{
    return "Drop Slot Direction Block Obstacle Mode Collect";
}

} // namespace velmora::vq::maptool
