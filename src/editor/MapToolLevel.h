#pragma once

#include <memory>
#include <optional>
#include <string>

class MapData;

namespace velmora::vq::maptool {

// A level of its own with the same header and boards, as the records of a save would give it back. Building a board
// for play changes the level it reads, so a test play builds from such a copy.
std::shared_ptr<MapData> CopyOfLevel(const MapData& level);

// Why the level cannot be saved as it stands, naming the board and the cell; none when it can.
std::optional<std::string> FindUnsavableCell(const MapData& level);

} // namespace velmora::vq::maptool
